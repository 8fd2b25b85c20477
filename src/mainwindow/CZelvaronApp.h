#pragma once

#include <QStringList>

#include <memory>

class CMainFrame;
class InstanceServer;
class IUserPrompts;

// The start of the program: settings location, command line, then either only the status
// window of an earlier run, or the hand-over of the named project to the program already
// running in this desktop session, or the main window with a new project, the project named on
// the command line and, for an unattended start, the start request. An unattended start
// ("/BATCH") always runs in a program of its own.
class CZelvaronApp {
public:
    // HandedOver: a running program of this session took the start's project file.
    enum class StartResult { StatusShown, HandedOver, MainWindow };

    explicit CZelvaronApp(IUserPrompts &prompts);
    ~CZelvaronApp();

    // `arguments` without the program's own name.
    StartResult InitInstance(const QStringList &arguments);
    // Writes the recently used list; called when the event loop has ended.
    void ExitInstance();

    CMainFrame *MainFrame() const { return m_frame.get(); }
    // Set between reading the command line and the end of start-up when "/BATCH" was given
    // and no opened project posted the start request itself.
    bool BatchFlag() const { return m_batch; }

private:
    void listenForHandOvers();

    IUserPrompts &m_prompts;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<InstanceServer> m_server;
    bool m_batch = false;
};
