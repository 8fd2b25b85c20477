/*
 * Shows a file's text in a read-only window. OpenFileViewer checks that the file exists, reads it
 * with model::ReadRecordFile and only then builds a CFileViewer and brings it to the front. The
 * viewer normalizes line ends, uses the system's fixed font without wrapping, and deletes itself
 * on close, so the returned pointer is valid only until the window is closed.
 */
#include "mainwindow/PageFileViewer.h"

#include "engine/CUtil.h"
#include "mainwindow/PageTexts.h"
#include "model/RecordFileText.h"
#include "resources/Strings.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>


namespace ui {

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;

} // namespace

CFileViewer::CFileViewer(const QString &path, const QString &text, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_view(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("FileViewer"));
    // The window deletes itself when closed, so no owner has to free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(path);
    m_view->setObjectName(QStringLiteral("FileViewerText"));
    m_view->setReadOnly(true);
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QString lines = text;
    // CRLF is replaced before lone CR; in the reverse order "a\r\nb" would become "a\n\nb" with an
    // empty line.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    m_view->setPlainText(lines);

    auto *close = new QPushButton(LoadStr(PageText::Close), this);
    close->setObjectName(QStringLiteral("FileViewerClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window like the button does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    resize(kWidth, kHeight);
}

QString CFileViewer::Text() const
{
    return m_view->toPlainText();
}

CFileViewer *OpenFileViewer(QWidget *parent, const QString &path, std::optional<model::FileError> &error)
{
    // Reset first, so a missing file does not leave a stale error from an earlier call.
    error.reset();
    if (!CUtil::PathExists(path))
        return nullptr;
    QString text;
    // A read error is reported to the caller and no window is made.
    error = model::ReadRecordFile(path, text);
    if (error)
        return nullptr;
    auto *viewer = new CFileViewer(path, text, parent);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

} // namespace ui
