/*
 * Builds the general options page, a note above a temp-directory field with a browse button, and
 * writes that field to the application settings when applied. Typing or browsing sets m_changed
 * and emits Changed, which the owning sheet uses to enable its Apply button. Apply writes only
 * while m_changed is set and always clears it afterwards.
 */
#include "mainwindow/CPropPageAllgemein.h"

#include "controls/BrowseButton.h"
#include "controls/BrowseForFolder.h"
#include "controls/CMyStaticTitel.h"
#include "engine/CUtil.h"
#include "model/CSettings.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kBrowseButton = 1101;
constexpr int kNarrowestNoteWidth = 460;

CMyStaticTitel *noteTitle(QWidget *parent)
{
    auto *title = new CMyStaticTitel(parent);
    title->setObjectName(QStringLiteral("Title1086"));
    QString note = LoadStr(TextId::TempDirNote);
    // The note may carry CRLF breaks; each becomes a single newline before the title lays the text
    // out.
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    title->SetText(note);
    // A dialog does not grow with the height its note needs for its width, so the note asks
    // for the height it needs at the narrowest width the sheet allows.
    title->setMinimumHeight(title->heightForWidth(kNarrowestNoteWidth));
    return title;
}

} // namespace

CPropPageAllgemein::CPropPageAllgemein(IUserPrompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("CPropPageAllgemein"));
    setWindowTitle(LoadStr(TextId::PageGeneral));
    // The field is filled once, at construction, from CUtil::GetTempDirectory(); later changes to
    // that directory do not reach it.
    m_tempDir = new QLineEdit(CUtil::GetTempDirectory(), this);
    m_tempDir->setObjectName(QStringLiteral("TempDir"));
    QPushButton *browse = CreateBrowseButton(kBrowseButton, this);
    browse->setObjectName(QStringLiteral("BrowseTempDir"));

    auto *group = new QGroupBox(LoadStr(TextId::GroupTempDir), this);
    auto *row = new QHBoxLayout(group);
    // Stretch 1 gives the field all spare width in the row, so the browse button keeps its own
    // size.
    row->addWidget(m_tempDir, 1);
    row->addWidget(browse);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(noteTitle(this));
    layout->addWidget(group);
    // The stretch takes the leftover height, so the note and group stay at the top of the page.
    layout->addStretch(1);

    // textChanged is emitted for setText as well when the text differs, so a browse result also
    // reaches markChanged through this connection.
    connect(m_tempDir, &QLineEdit::textChanged, this, &CPropPageAllgemein::markChanged);
    connect(browse, &QPushButton::clicked, this, &CPropPageAllgemein::OnBrowse);
}

QString CPropPageAllgemein::TempDirectory() const
{
    return m_tempDir->text();
}

void CPropPageAllgemein::markChanged()
{
    m_changed = true;
    emit Changed();
}

void CPropPageAllgemein::OnBrowse()
{
    QString path = m_tempDir->text();
    BrowseForFolder(m_prompts, this, LoadStr(TextId::ChooseTempDirTitle), path);
    m_tempDir->setText(path);
    // Marks the page changed even when BrowseForFolder left path as it was, so the next Apply
    // still writes the field.
    markChanged();
}

void CPropPageAllgemein::Apply()
{
    // Settings are never worth an error message; the field keeps what the user typed.
    if (m_changed)
        (void)model::AppSettings().WriteTempPath(m_tempDir->text());
    // Cleared whether or not the write succeeded, so a failed write is not retried until the field
    // changes again.
    m_changed = false;
}
