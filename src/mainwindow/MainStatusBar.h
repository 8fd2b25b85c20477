#pragma once

#include "platform/KeyboardLocks.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QStatusBar;

// The main window's status bar: the message pane ("Bereit" while nothing else is said) and the
// Caps Lock, Num Lock and Scroll Lock indicators beside it. It also says why the run command
// is disabled when the start check refuses a run, in the message pane and in the command's
// tool tip.
class MainStatusBar : public QObject {
public:
    using LockReader = std::function<platform::KeyboardLocks()>;

    // Fills `bar`; `readLocks` gives the lock states (by default the keyboard lights), which
    // are read again twice a second.
    MainStatusBar(QStatusBar &bar, LockReader readLocks = {});

    // Shows the locks as `readLocks` gives them now.
    void RefreshLocks();
    // `refusal` is why a run cannot start, or none. The run command's tool tip names it; the
    // message pane shows it when it first appears and drops it when it is gone.
    void ShowStartRefusal(QAction &run, const std::optional<QString> &refusal);
    // Back to "Bereit": a message left from a command prompt ends with the run.
    void ClearMessage();

private:
    QStatusBar &m_bar;
    LockReader m_readLocks;
    std::array<QLabel *, 3> m_locks{};
    QTimer m_lockTimer;
    std::optional<QString> m_refusal;
    QString m_runToolTip;
};
