#pragma once

#include "progress/IRunEndActions.h"

#include <functional>

class IUserPrompts;
class QWidget;

// The end-of-run actions of the desktop program: the status entry for the next log-in, the
// shutdown through the login manager with its abort window, and the desktop notification.
// `notShutDown` is called when a shutdown was refused or aborted, so that the main window can
// take back what it gave up for it (the project's modified flag).
class RunEndActions : public IRunEndActions {
public:
    static constexpr int GracePeriodSeconds = 30;

    RunEndActions(QWidget &mainWindow, IUserPrompts &prompts, std::function<void()> notShutDown);

    void RegisterStatusMessage(int errorCount) override;
    void StartShutdown(ShutdownKind kind, const QString &message) override;
    void NotifyRunEnded(int errorCount) override;

private:
    void abortShutdown();

    QWidget &m_mainWindow;
    IUserPrompts &m_prompts;
    std::function<void()> m_notShutDown;
};
