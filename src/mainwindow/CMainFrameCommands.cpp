#include "mainwindow/CMainFrame.h"

#include "controls/CMyListCtrl.h"
#include "controls/UserPrompts.h"
#include "mainwindow/CAboutDlg.h"
#include "mainwindow/CDlgHilfe.h"
#include "mainwindow/CSheetParam.h"
#include "mainwindow/CViewSich.h"
#include "mainwindow/CZelvaronDoc.h"
#include "mainwindow/CommandIds.h"
#include "mainwindow/EditCommands.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/MainStatusBar.h"
#include "mainwindow/PageUserPrompts.h"
#include "mainwindow/ProjectCommands.h"
#include "progress/CDlgSichProgress.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"
#include "tools/CDlgChangeString.h"
#include "tools/CDlgFilerechte.h"
#include "tools/CDlgStreams.h"
#include "unattended/CDlgBatchFenster.h"
#include "update/NetworkState.h"
#include "update/UpdateLauncher.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QToolBar>

#include <utility>

namespace {

std::optional<EditCommand> editCommand(int id)
{
    switch (id) {
    case CommandId::EditUndo:
        return EditCommand::Undo;
    case CommandId::EditCut:
        return EditCommand::Cut;
    case CommandId::EditCopy:
        return EditCommand::Copy;
    case CommandId::EditPaste:
        return EditCommand::Paste;
    default:
        return std::nullopt;
    }
}

} // namespace

void CMainFrame::runCommand(int id)
{
    using namespace CommandId;
    if (const std::optional<EditCommand> edit = editCommand(id)) {
        RunEditCommand(*edit, QApplication::focusWidget());
        return;
    }
    if (const MainCommand *command = FindMainCommand(id); command && command->Page >= 0) {
        m_view->SelectPage(command->Page);
        return;
    }
    switch (id) {
    case FileNew:
        m_files->OnFileNew();
        break;
    case FileOpen:
        m_files->OnFileOpen();
        break;
    case FileSave:
        m_files->OnFileSave();
        break;
    case FileSaveAs:
        m_files->OnFileSaveAs();
        break;
    case Parameter: {
        CSheetParam sheet(m_prompts, this);
        m_prompts.Exec(sheet);
        break;
    }
    case AppExit:
        close();
        break;
    case ToolStreams: {
        CDlgStreams dialog(m_prompts, this);
        m_prompts.Exec(dialog);
        break;
    }
    case ToolReplace:
        runReplacement();
        break;
    case ToolRights: {
        CDlgFilerechte dialog(m_prompts, this);
        m_prompts.Exec(dialog);
        break;
    }
    case Run:
        m_view->StartRun(model::StartKind::User);
        break;
    case RetryRun:
        m_view->StartRetryRun(QString());
        break;
    case Help:
        showHelp();
        break;
    case About:
        showAbout();
        break;
    case SoftwareUpdate:
        m_updates->Launch(m_updates->ProgramFields(QString()));
        break;
    default:
        break;
    }
}

// The window works on a copy of the project as the list and the pages show it; what it
// changes comes back into the project, which is then modified.
void CMainFrame::runReplacement()
{
    m_view->List().FinishEditor(EditorFinish::Commit);
    if (!m_view->TakePageValues())
        return;
    CDlgChangeString dialog(m_doc->Project(), m_prompts, this);
    ui::CUserPagePrompts pagePrompts(m_prompts);
    dialog.SetFileViewer([&](const QString &path) { pagePrompts.ShowFile(&dialog, path); });
    connect(&dialog, &CDlgChangeString::ProjectEdited, this, [this](const model::CProjectData &edited) {
        model::CProjectData &project = m_doc->Project();
        project.Jobs = edited.Jobs;
        project.Option.LogFile = edited.Option.LogFile;
        project.Pruefdatei.CheckFile = edited.Pruefdatei.CheckFile;
        project.Dateien.RetryListFile = edited.Dateien.RetryListFile;
        project.Modified = true;
        m_view->ShowProjectValues();
    });
    m_prompts.Exec(dialog);
}

// At most one help window: the command brings back the one that exists.
void CMainFrame::showHelp()
{
    if (!m_help) {
        m_help = new CDlgHilfe(this);
        // The window is only a QWidget any more when it reports its end, and the guarded
        // pointer is cleared only after that: let go of it first, so that the check mark goes
        // and nothing looks at the dying window as a help window.
        connect(m_help, &QObject::destroyed, this, [this] {
            m_help = nullptr;
            UpdateCommandStates();
        });
    }
    m_help->setWindowState(m_help->windowState() & ~Qt::WindowMinimized);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
    UpdateCommandStates();
}

void CMainFrame::showAbout()
{
    CAboutDlg about(m_prompts, m_doc->PathName(), BuiltAboutLinks(), this);
    m_prompts.Exec(about);
}

void CMainFrame::UpdateCommandStates()
{
    if (!m_view)
        return;
    QWidget *focus = QApplication::focusWidget();
    for (int id : {CommandId::EditUndo, CommandId::EditCut, CommandId::EditCopy, CommandId::EditPaste})
        m_actions[id]->setEnabled(CanRunEditCommand(*editCommand(id), focus));
    m_actions[CommandId::Run]->setEnabled(m_view->CanStartRun());
    m_statusBar->ShowStartRefusal(*m_actions[CommandId::Run], m_view->StartRefusal());
    m_actions[CommandId::RetryRun]->setEnabled(m_progress->CanStartRun());
    m_actions[CommandId::ViewToolbar]->setChecked(!m_toolBar->isHidden());
    m_actions[CommandId::Help]->setChecked(m_help != nullptr);
    m_actions[CommandId::SoftwareUpdate]->setEnabled(NetworkReported());
}

void CMainFrame::PostStartRequest()
{
    QMetaObject::invokeMethod(this, [this] { OnStartRequest(); }, Qt::QueuedConnection);
}

void CMainFrame::OnStartRequest()
{
    CDlgBatchFenster countdown(this);
    if (m_prompts.Exec(countdown) != QDialog::Rejected)
        m_view->StartRun(model::StartKind::Countdown);
}

// While a run is in progress the window stays: closing it asks whether to cancel the run. The
// window of a run that has ended closes with it and carries out the run's end actions.
void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (m_progress->IsRunInProgress()) {
        event->ignore();
        m_progress->Cancel();
        return;
    }
    if (m_progress->IsWindowOpen())
        m_progress->Cancel();
    if (!m_files->SaveModified()) {
        event->ignore();
        return;
    }
    m_files->CloseProject();
    event->accept();
}

// While minimised the run window may write its progress into the title; restoring the window
// brings back the title it had.
void CMainFrame::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized()) {
        m_titleWhileMinimized = windowTitle();
    } else if (!m_titleWhileMinimized.isEmpty()) {
        setWindowTitle(m_titleWhileMinimized);
        m_titleWhileMinimized.clear();
    }
}

bool CMainFrame::IsMainWindowMinimized() const
{
    return isMinimized();
}

void CMainFrame::MinimizeMainWindow()
{
    setWindowState(windowState() | Qt::WindowMinimized);
}

void CMainFrame::RestoreMainWindow()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
}

void CMainFrame::OpenHandedOverFile(const QString &path)
{
    RestoreMainWindow();
    raise();
    activateWindow();
    if (path.isEmpty())
        return;
    if (m_progress->IsRunInProgress()) {
        m_prompts.ShowMessage(this, FormatStr(TextId::HandOverDuringRun, {path}), MessageIcon::Warning);
        return;
    }
    // The run's window keeps the project locked until it is closed.
    if (m_progress->IsWindowOpen()) {
        m_prompts.ShowMessage(this, FormatStr(TextId::HandOverDuringDialog, {path}), MessageIcon::Warning);
        return;
    }
    // A modal window holds the project's data (the parameter sheet, a job entry) or asks a
    // question about it; opening another project under it would pull the project away.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        m_prompts.ShowMessage(modal, FormatStr(TextId::HandOverDuringDialog, {path}), MessageIcon::Warning);
        return;
    }
    m_files->OpenDocumentFile(path);
}

void CMainFrame::SetMinimizedTitle(const QString &title)
{
    setWindowTitle(title);
}

void CMainFrame::ShowJobStatus(int jobIndex, const QString &text)
{
    if (m_view)
        m_view->SetJobStatus(jobIndex, text);
}

void CMainFrame::EnableView()
{
    m_statusBar->ClearMessage();
    if (m_view)
        m_view->EnableListButtons(CViewSich::ListButtons::Enabled);
}

void CMainFrame::ClearDocumentModified()
{
    m_modifiedBeforeRunEnd = m_doc->IsModified();
    m_doc->SetModified(false);
}

// Without it, edits made before the run would later be closed without the save question.
void CMainFrame::RestoreDocumentModified()
{
    if (std::exchange(m_modifiedBeforeRunEnd, false))
        m_doc->SetModified(true);
}

void CMainFrame::CloseMainWindow()
{
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}
