/*
 * Builds the string-replacement window over a private copy of the project and runs the replacement
 * on that copy. Construction lays out four groups of controls, then fills them from
 * replacement::InitialRequest and from the project's record-file paths. onReplace turns the
 * controls into a ProjectReplacementRequest and runs replacement::ReplaceInProject with an
 * observer that drives the status line and progress bar. It emits ProjectEdited only when that run
 * changed the copy. The pick and show buttons of the two content rows work on their own line edit
 * through onPickFile and onShowFile; showing needs a viewer set by SetFileViewer.
 */
#include "tools/CDlgChangeString.h"

#include "controls/UserPrompts.h"
#include "engine/CUtil.h"
#include "engine/ProjectReplacement.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Progress values are divided by this. A file of 2,500,000 bytes with 1,200,000 done shows as 1200
// of 2500, and large sizes fit the bar's int range.
constexpr int kProgressUnit = 1000;
constexpr int kWidth = 694; // the window's 462 dialog units

// The check box takes its caption from ControlText by control number.
QCheckBox *MakeCheck(int controlId, const char *name, QWidget *parent)
{
    auto *check = new QCheckBox(ControlText(controlId), parent);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

QLineEdit *MakeEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPushButton *MakeButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// "Textdatei (*.txt)|*.txt|Alle Dateien (*.*)|*.*||" as Qt name filters.
QStringList TextFileFilters()
{
    // The list alternates description and pattern items, and only the descriptions are kept, since
    // Qt reads the parenthesised patterns from them. For "A (*.txt)|*.txt|B (*.*)|*.*||" the
    // result is "A (*.txt)" and "B (*.*)". The empty items from the doubled pipes are skipped, and
    // the i + 1 test drops a last item that has no partner.
    const QStringList parts = LoadStr(TextId::TextFileFilterList).split(u'|', Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(parts[i]);
    return filters;
}

} // namespace

CDlgChangeString::CDlgChangeString(const model::CProjectData &project, IUserPrompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_project(project)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("CDlgChangeString"));
    setWindowTitle(LoadStr(TextId::ReplaceCaption));
    buildControls();
    showInitialValues();
    // The width is fixed, and the height follows the hint of the laid-out controls, which exist by
    // now.
    resize(kWidth, sizeHint().height());
}

void CDlgChangeString::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildStringsGroup());
    layout->addWidget(buildListGroup());
    layout->addWidget(buildPathsGroup());
    layout->addWidget(buildContentsGroup());
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusText"));
    // The status line is drawn in blue by overriding the label's window-text colour.
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 200));
    m_status->setPalette(palette);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setTextVisible(false);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    m_replace = MakeButton(LoadStr(TextId::ReplaceButton), QStringLiteral("ReplaceButton"), this);
    m_replace->setDefault(true);
    QPushButton *cancel = MakeButton(LoadStr(TextId::Cancel), QStringLiteral("CloseButton"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_replace);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_replace, &QPushButton::clicked, this, &CDlgChangeString::onReplace);
    // Cancel closes through reject; results leave the window only through ProjectEdited and
    // Project().
    connect(cancel, &QPushButton::clicked, this, &CDlgChangeString::reject);
}

QWidget *CDlgChangeString::buildStringsGroup()
{
    auto *group = new QGroupBox(LoadStr(TextId::ReplaceGroupStrings), this);
    auto *grid = new QGridLayout(group);
    m_old = MakeEdit("OldEdit", group);
    m_new = MakeEdit("NewEdit", group);
    m_matchCase = MakeCheck(1120, "MatchCaseCheck", group);
    grid->addWidget(new QLabel(LoadStr(TextId::ReplaceOldLabel), group), 0, 0);
    grid->addWidget(m_old, 0, 1);
    grid->addWidget(new QLabel(LoadStr(TextId::ReplaceNewLabel), group), 1, 0);
    grid->addWidget(m_new, 1, 1);
    grid->addWidget(m_matchCase, 2, 1);
    return group;
}

QWidget *CDlgChangeString::buildListGroup()
{
    auto *group = new QGroupBox(LoadStr(TextId::ReplaceGroupList), this);
    auto *box = new QVBoxLayout(group);
    m_sourceColumn = MakeCheck(1107, "SourceColumnCheck", group);
    m_targetColumn = MakeCheck(1108, "TargetColumnCheck", group);
    box->addWidget(m_sourceColumn);
    box->addWidget(m_targetColumn);
    return group;
}

QWidget *CDlgChangeString::buildPathsGroup()
{
    auto *group = new QGroupBox(LoadStr(TextId::ReplaceGroupFileNames), this);
    auto *grid = new QGridLayout(group);
    const auto row = [&](int line, int checkId, const char *check, const char *edit) {
        PathRow path{MakeCheck(checkId, check, group), MakeEdit(edit, group)};
        // These edits only show the project's current paths; the replacement rewrites those paths
        // and showPaths refreshes the text.
        path.Edit->setReadOnly(true);
        grid->addWidget(path.Check, line, 0);
        grid->addWidget(path.Edit, line, 1);
        return path;
    };
    m_logPath = row(0, 2075, "LogPathCheck", "LogPathEdit");
    m_checkPath = row(1, 2076, "CheckPathCheck", "CheckPathEdit");
    m_retryPath = row(2, 2077, "RetryPathCheck", "RetryPathEdit");
    grid->setColumnStretch(1, 1);
    return group;
}

CDlgChangeString::PathRow CDlgChangeString::addContentRow(QGridLayout *grid, int row, int checkId, const char *name)
{
    QWidget *group = grid->parentWidget();
    const QByteArray base(name);
    // Object names are built from the base name: "CheckContent" gives CheckContentCheck,
    // CheckContentEdit, CheckContentPickButton and CheckContentShowButton.
    PathRow path{MakeCheck(checkId, (base + "Check").constData(), group),
                 MakeEdit((base + "Edit").constData(), group)};
    QPushButton *pick = MakeButton(ControlText(1112), QString::fromLatin1(base + "PickButton"), group);
    QPushButton *show = MakeButton(ControlText(1113), QString::fromLatin1(base + "ShowButton"), group);
    grid->addWidget(path.Check, row, 0);
    grid->addWidget(path.Edit, row, 1);
    grid->addWidget(pick, row, 2);
    grid->addWidget(show, row, 3);
    // Each lambda captures its own row's edit, so a row's buttons act only on that row.
    QLineEdit *edit = path.Edit;
    connect(pick, &QPushButton::clicked, this, [this, edit] { onPickFile(edit); });
    connect(show, &QPushButton::clicked, this, [this, edit] { onShowFile(edit); });
    return path;
}

QWidget *CDlgChangeString::buildContentsGroup()
{
    auto *group = new QGroupBox(LoadStr(TextId::ReplaceGroupContents), this);
    auto *grid = new QGridLayout(group);
    m_checkContent = addContentRow(grid, 0, 1110, "CheckContent");
    m_retryContent = addContentRow(grid, 1, 1114, "RetryContent");
    grid->setColumnStretch(1, 1);
    return group;
}

void CDlgChangeString::showInitialValues()
{
    const replacement::ProjectReplacementRequest initial = replacement::InitialRequest(m_project);
    m_sourceColumn->setChecked(initial.SourceColumn);
    m_targetColumn->setChecked(initial.TargetColumn);
    m_checkContent.Edit->setText(initial.CheckFileContent);
    // A content row starts checked only when InitialRequest supplied a file for it.
    m_checkContent.Check->setChecked(!initial.CheckFileContent.isEmpty());
    m_retryContent.Edit->setText(initial.RetryListContent);
    m_retryContent.Check->setChecked(!initial.RetryListContent.isEmpty());
    showPaths();
    // A record-file row whose path is empty in the project is unchecked and disabled, so it cannot
    // go into a request.
    for (const PathRow *path : {&m_logPath, &m_checkPath, &m_retryPath}) {
        const bool set = !path->Edit->text().isEmpty();
        path->Check->setChecked(set);
        path->Check->setEnabled(set);
    }
    m_status->clear();
    m_progress->setValue(0);
}

void CDlgChangeString::showPaths()
{
    m_logPath.Edit->setText(m_project.Option.LogFile);
    m_checkPath.Edit->setText(m_project.Pruefdatei.CheckFile);
    m_retryPath.Edit->setText(m_project.Dateien.RetryListFile);
}

void CDlgChangeString::onReplace()
{
    m_status->clear();
    m_progress->setValue(0);
    // An empty search string is refused before any request is built, and nothing is changed.
    if (m_old->text().isEmpty()) {
        m_prompts.ShowMessage(this, LoadStr(TextId::OldStringEmpty), MessageIcon::None);
        return;
    }
    replacement::ProjectReplacementRequest request;
    request.Old = m_old->text();
    request.New = m_new->text();
    request.Rule = m_matchCase->isChecked() ? replacement::CaseRule::Exact : replacement::CaseRule::FoldAsciiLetters;
    request.SourceColumn = m_sourceColumn->isChecked();
    request.TargetColumn = m_targetColumn->isChecked();
    request.LogFilePath = m_logPath.Check->isChecked();
    request.CheckFilePath = m_checkPath.Check->isChecked();
    request.RetryListPath = m_retryPath.Check->isChecked();
    // An unchecked content row leaves the request's field at its default, whatever its edit holds.
    if (m_checkContent.Check->isChecked())
        request.CheckFileContent = m_checkContent.Edit->text();
    if (m_retryContent.Check->isChecked())
        request.RetryListContent = m_retryContent.Edit->text();

    replacement::ReplacementObserver observer;
    // repaint draws the new status at once, because ReplaceInProject runs on this thread and the
    // event loop cannot paint until it returns.
    observer.FileStarts = [this](replacement::ContentFile which) {
        m_status->setText(LoadStr(which == replacement::ContentFile::CheckFile ? TextId::ReplaceStatusCheckFile
                                                                                : TextId::ReplaceStatusRetryList));
        m_progress->setValue(0);
        m_status->repaint();
    };
    observer.Progress = [this](qint64 position, qint64 length) {
        m_progress->setRange(0, int(length / kProgressUnit));
        m_progress->setValue(int(position / kProgressUnit));
    };
    // Modified is cleared around the call so that edited reflects only this run, and the old flag
    // is then OR-ed back. For example, a project that was already modified and whose run changes
    // nothing keeps Modified true and emits no ProjectEdited.
    const bool wasModified = m_project.Modified;
    m_project.Modified = false;
    const replacement::ProjectReplacementReport report = replacement::ReplaceInProject(m_project, request, observer);
    const bool edited = m_project.Modified;
    m_project.Modified = wasModified || edited;
    if (edited) {
        // Paths may have been rewritten, so the read-only path edits are refreshed before the
        // project is handed on.
        showPaths();
        emit ProjectEdited(m_project);
    }
    // Each content file whose result holds an error gets its own stop message with the file path
    // and the system's error text. The done status is shown either way.
    for (const replacement::ContentOutcome &content : report.Contents) {
        if (!content.Result)
            m_prompts.ShowMessage(this, FormatStr(TextId::FileNotRewritten,
                                                  {content.Path, CUtil::GetErrorText(content.Result.error().Code).trimmed()}),
                                  MessageIcon::Stop);
    }
    m_status->setText(LoadStr(TextId::ReplaceStatusDone));
}

void CDlgChangeString::onPickFile(QLineEdit *edit)
{
    QString path = m_prompts.OpenFileName(this, edit->text(), TextFileFilters());
    // An empty path means the file dialog returned no file, and the edit keeps its text.
    if (path.isEmpty())
        return;
    // A chosen name without an extension gets ".txt".
    if (CUtil::GetExtension(path).isEmpty())
        path += QStringLiteral(".txt");
    edit->setText(path);
}

void CDlgChangeString::onShowFile(QLineEdit *edit)
{
    // Nothing happens when no viewer is set or when the edit's path does not exist.
    if (m_viewer && CUtil::PathExists(edit->text()))
        m_viewer(edit->text());
}
