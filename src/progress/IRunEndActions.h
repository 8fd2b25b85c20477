#pragma once

#include "platform/Logind.h"

#include <QString>

using ShutdownKind = platform::ShutdownKind;

// The actions of unattended operation that follow a run when its window closes, and the note
// to the desktop when a run ends out of the user's sight.
class IRunEndActions {
public:
    virtual ~IRunEndActions() = default;

    // Arranges for the result of this run to be shown at the next log-in.
    virtual void RegisterStatusMessage(int errorCount) = 0;
    // Shuts the computer down (or restarts it) after a grace period in which the user can
    // abort; `message` names what happens.
    virtual void StartShutdown(ShutdownKind kind, const QString &message) = 0;
    // Tells the desktop that a run ended with `errorCount` errors.
    virtual void NotifyRunEnded(int errorCount) = 0;
};
