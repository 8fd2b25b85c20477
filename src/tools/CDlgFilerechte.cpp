/*
 * Builds the directory-rights window and keeps its two folder paths in settings. The constructor
 * loads the last source and target from settings into both the value fields and the edits. The
 * copy button is enabled only while rights::MayCopyRights accepts the edits' texts. Browsing and
 * copying first take the edits' texts into m_sourceValue and m_targetValue; onCopy hands them to
 * rights::CopyDirectoryRights and shows its log. done writes the value fields back to settings
 * whenever the window closes.
 */
#include "tools/CDlgFilerechte.h"

#include "controls/BrowseForFolder.h"
#include "controls/CMyStaticTitel.h"
#include "engine/RightsCopy.h"
#include "model/CSettings.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QPushButton *MakeButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLineEdit *MakeEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

CDlgFilerechte::CDlgFilerechte(IUserPrompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("CDlgFilerechte"));
    setWindowTitle(LoadStr(TextId::RightsCaption));
    buildControls();
    const model::DirectoryRightsSettings settings = model::AppSettings().ReadDirectoryRights();
    m_sourceValue = settings.QuellVerz;
    m_targetValue = settings.ZielVerz;
    m_source->setText(m_sourceValue);
    m_target->setText(m_targetValue);
    // This explicit call covers loaded values that leave an edit's text unchanged, for which no
    // textChanged fires.
    updateCopyButton();
    resize(746, 300);
}

void CDlgFilerechte::buildControls()
{
    m_title = new CMyStaticTitel(this);
    m_title->setObjectName(QStringLiteral("Title"));
    m_title->SetText(LoadStr(TextId::RightsNote));
    m_source = MakeEdit("SourceEdit", this);
    m_target = MakeEdit("TargetEdit", this);
    QPushButton *browseSource = MakeButton(ControlText(1127), "BrowseSourceButton", this);
    QPushButton *browseTarget = MakeButton(ControlText(1128), "BrowseTargetButton", this);
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("LogEdit"));
    m_log->setReadOnly(true);
    m_copy = MakeButton(ControlText(1129), "CopyButton", this);
    m_copy->setDefault(true);
    m_close = MakeButton(LoadStr(TextId::RightsCloseWindow), "CloseButton", this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_title, 0, 0, 1, 3);
    grid->addWidget(new QLabel(LoadStr(TextId::RightsSourceLabel), this), 1, 0);
    grid->addWidget(m_source, 1, 1);
    grid->addWidget(browseSource, 1, 2);
    grid->addWidget(new QLabel(LoadStr(TextId::RightsTargetLabel), this), 2, 0);
    grid->addWidget(m_target, 2, 1);
    grid->addWidget(browseTarget, 2, 2);
    grid->addWidget(m_log, 3, 0, 1, 3);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_copy);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    grid->addLayout(buttons, 4, 0, 1, 3);

    // Any edit of either path re-checks whether copying is allowed.
    connect(m_source, &QLineEdit::textChanged, this, &CDlgFilerechte::updateCopyButton);
    connect(m_target, &QLineEdit::textChanged, this, &CDlgFilerechte::updateCopyButton);
    // Each browse button passes its own edit, value field and picker title.
    connect(browseSource, &QPushButton::clicked, this,
            [this] { onBrowse(m_source, m_sourceValue, TextId::ChooseSourceTitle); });
    connect(browseTarget, &QPushButton::clicked, this,
            [this] { onBrowse(m_target, m_targetValue, TextId::ChooseTargetTitle); });
    connect(m_copy, &QPushButton::clicked, this, &CDlgFilerechte::onCopy);
    connect(m_close, &QPushButton::clicked, this, &CDlgFilerechte::reject);
}

void CDlgFilerechte::takeValues()
{
    m_sourceValue = m_source->text();
    m_targetValue = m_target->text();
}

void CDlgFilerechte::updateCopyButton()
{
    m_copy->setEnabled(rights::MayCopyRights(m_source->text(), m_target->text()));
}

void CDlgFilerechte::onBrowse(QLineEdit *edit, QString &value, int titleId)
{
    // Taking both values first keeps what was typed into the other edit and lets the picker start
    // from this edit's current text. value is passed by reference, and the picker's result is read
    // back from it.
    takeValues();
    BrowseForFolder(m_prompts, this, LoadStr(titleId), value);
    edit->setText(value);
    updateCopyButton();
}

void CDlgFilerechte::onCopy()
{
    // The copy uses, and done later saves, exactly the texts shown when Copy was pressed.
    takeValues();
    m_log->clear();
    // The log keeps the line ends of the design; the edit shows each "\r\n" as one break.
    QString log = rights::CopyDirectoryRights(m_sourceValue, m_targetValue).Log;
    m_log->setPlainText(log.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// done runs for every way of closing. The values saved are those taken by the last browse or copy,
// or those loaded at construction.
void CDlgFilerechte::done(int result)
{
    // Settings are never worth an error message: inputs that cannot be kept are forgotten.
    (void)model::AppSettings().WriteDirectoryRights({m_sourceValue, m_targetValue});
    QDialog::done(result);
}
