/*
 * Ends a command-line run the way the desktop program ends an unattended one. When the project
 * asks for it, FinishUnattendedRun first writes the status autostart entry; a failure there is
 * only printed. Then, unless the project asks for no shutdown or the caller passes Never, it asks
 * logind for a power-off or reboot after a 30-second grace period. Only a refused shutdown is
 * returned as an error.
 */
#include "cli/UnattendedEnd.h"

#include "cli/CliOutput.h"
#include "engine/StatusAutostartEntry.h"
#include "resources/TextFormat.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <chrono>

namespace cli {

using platform::ShutdownKind;

namespace {

// The same number is passed to logind and printed in the scheduled message, so the delay the user
// is told matches the real one.
constexpr int kGracePeriodSeconds = 30;
const QString kDesktopProgram = QStringLiteral("zelvaron");

void registerStatus(int errorCount)
{
    const platform::Result<> written = StatusAutostartEntry::Write(errorCount, StatusProgram());
    if (!written)
        PrintText(stderr, FormatStr(TextId::StatusEntryFailed,
                                    {StatusAutostartEntry::UserPath(), platform::Describe(written.error())}));
}

platform::Result<> scheduleShutdown(bool reboot, std::FILE *messages)
{
    const ShutdownKind kind = reboot ? ShutdownKind::Reboot : ShutdownKind::PowerOff;
    const QString message
        = LoadStr(reboot ? TextId::ShutdownRebootMessage : TextId::ShutdownPowerOffMessage);
    const platform::Result<> scheduled
        = platform::Logind::ScheduleShutdown(kind, message, std::chrono::seconds(kGracePeriodSeconds));
    if (!scheduled) {
        PrintText(stderr, FormatStr(TextId::ShutdownRefused, {platform::Describe(scheduled.error())}));
        return scheduled;
    }
    PrintText(messages, FormatStr(reboot ? TextId::CliRebootScheduled : TextId::CliPowerOffScheduled,
                                {qint64(kGracePeriodSeconds)}));
    return {};
}

} // namespace

QString StatusProgram()
{
    const QString beside = QCoreApplication::applicationDirPath() + u'/' + kDesktopProgram;
    // Falls back to the bare program name when there is no executable file beside this program.
    return QFileInfo(beside).isExecutable() ? beside : kDesktopProgram;
}

platform::InhibitLock HoldSleepLock()
{
    platform::Result<platform::InhibitLock> lock = platform::Logind::InhibitSleep(
        LoadStr(TextId::SleepLockWho), LoadStr(TextId::SleepLockWhy));
    // When logind refuses or cannot be reached, an empty lock is returned and the run carries on
    // without holding one.
    return lock ? std::move(*lock) : platform::InhibitLock();
}

platform::Result<> FinishUnattendedRun(const CViewData &params, int errorCount, ShutdownChoice shutdown,
                                       std::FILE *messages)
{
    if (params.ShowStatusAtNextStart)
        registerStatus(errorCount);
    // Both the project's own setting and the caller's choice must allow a shutdown; otherwise the
    // run ends successfully here.
    if (!params.ShutdownAfterCopy || shutdown == ShutdownChoice::Never)
        return {};
    return scheduleShutdown(params.RebootAfterShutdown, messages);
}

} // namespace cli
