/*
 * Starts and ends the application. InitInstance sets up the settings and parses the command line,
 * then takes one of three paths: a status mode only shows the status and removes the autostart
 * entry; a start that is not a batch start first tries to hand its file to a running instance;
 * otherwise it builds the main frame, opens the file, shows the frame, posts a start request for a
 * batch start and listens for later hand-overs. ExitInstance saves the frame's recent files.
 */
#include "mainwindow/CZelvaronApp.h"

#include "controls/UserPrompts.h"
#include "engine/StatusAutostartEntry.h"
#include "mainwindow/CMainFrame.h"
#include "mainwindow/InstanceChannel.h"
#include "mainwindow/ProjectCommands.h"
#include "model/CMyCommandLineInfo.h"
#include "model/CSettings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"
#include "unattended/CDlgMessage.h"

#include <QFileInfo>

CZelvaronApp::CZelvaronApp(IUserPrompts &prompts)
    : m_prompts(prompts)
{
}

CZelvaronApp::~CZelvaronApp() = default;

CZelvaronApp::StartResult CZelvaronApp::InitInstance(const QStringList &arguments)
{
    // Settings are set up first because later steps read AppSettings.
    model::InitAppSettings();
    const model::CMyCommandLineInfo info = model::CMyCommandLineInfo::Parse(arguments);
    if (const auto status = info.GetStatusMode(); status != model::CMyCommandLineInfo::StatusMode::None) {
        CDlgMessage message(status == model::CMyCommandLineInfo::StatusMode::Ok ? CDlgMessage::Mode::Ok
                                                                                 : CDlgMessage::Mode::Error,
                            info.StatusText());
        // The entry is removed before the message is shown; paths that could not be removed are
        // reported after the user closes it.
        const QStringList left = StatusAutostartEntry::Remove();
        m_prompts.Exec(message);
        // An entry that stays would show this status again at every log-in.
        for (const QString &path : left)
            m_prompts.ShowMessage(nullptr, FormatStr(TextId::AutostartEntryLeft, {path}), MessageIcon::Warning);
        return StartResult::StatusShown;
    }
    const bool open = info.Command == model::CMyCommandLineInfo::ShellCommand::FileOpen;
    // An absolute path lets a running instance with another working directory find the same file.
    const QString path = open ? QFileInfo(info.FileName).absoluteFilePath() : QString();
    // A batch start never hands over; it always runs in its own window.
    if (!info.Batch && HandOverToRunningInstance(InstanceSocketPath(), path) == HandOver::Delivered)
        return StartResult::HandedOver;
    const QStringList recent = model::AppSettings().RecentFiles();
    m_frame = std::make_unique<CMainFrame>(m_prompts, recent);
    // If opening the file emits AutostartOpened, m_batch is cleared before the check below, so no
    // start request is posted.
    QObject::connect(m_frame.get(), &CMainFrame::AutostartOpened, m_frame.get(), [this] { m_batch = false; });
    m_batch = info.Batch;
    if (open)
        m_frame->Files().OpenDocumentFile(path);
    m_frame->show();
    // Repaints at once so the frame is drawn before a batch start request is posted.
    m_frame->repaint();
    if (m_batch)
        m_frame->PostStartRequest();
    // Cleared after start-up, so a later AutostartOpened changes nothing.
    m_batch = false;
    listenForHandOvers();
    return StartResult::MainWindow;
}

// Without the channel (another program of the session answers on it, as one started with
// "/BATCH" beside a running one finds) this program simply takes no hand-overs.
void CZelvaronApp::listenForHandOvers()
{
    auto server = std::make_unique<InstanceServer>(InstanceSocketPath());
    // The server is kept only when it listens; otherwise it is destroyed here.
    if (!server->Listen())
        return;
    QObject::connect(server.get(), &InstanceServer::OpenRequested, m_frame.get(), &CMainFrame::OpenHandedOverFile);
    m_server = std::move(server);
}

void CZelvaronApp::ExitInstance()
{
    // Settings are never worth an error message at the program's end.
    if (m_frame)
        (void)model::AppSettings().WriteRecentFiles(m_frame->Files().RecentFiles());
}
