#pragma once

#include "model/CViewData.h"
#include "platform/Logind.h"
#include "platform/Result.h"

#include <QString>

#include <cstdio>

namespace cli {

// The end of a run from the command line as the desktop program ends an unattended one: the
// status entry for the next log-in, and the shutdown or restart through the login manager
// with the hint how to cancel it on `messages` (unless `shutdown` says never). Problems go to
// stderr.
// Fails with the system's refusal when a shutdown was asked for and refused.
enum class ShutdownChoice { AsProjectSays, Never };
[[nodiscard]] platform::Result<> FinishUnattendedRun(const CViewData &params, int errorCount, ShutdownChoice shutdown,
                                       std::FILE *messages);

// The desktop program that shows the status at the next log-in: the one installed beside
// zelvaron-cli, else the one the launcher finds by its name.
QString StatusProgram();

// The lock against sleep for the run's duration; without a login manager the run goes on.
platform::InhibitLock HoldSleepLock();

} // namespace cli
