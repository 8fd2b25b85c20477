#pragma once

// String-table numbers of the texts of unattended runs, the numbered ones and those added here:
// the shutdown's abort window and refusal, the status entry, the sleep lock, the notification
// at the end of a run and the command line's shutdown messages.
namespace UnattendedText {

inline constexpr int ShutdownRebootMessage = 376;   // the wall message before a restart
inline constexpr int ShutdownPowerOffMessage = 377; // the wall message before a power-off
inline constexpr int StatusText = 420;              // date text, count text
inline constexpr int StatusDateFormat = 304;
inline constexpr int StatusEntryName = 5860;
inline constexpr int AbortCaption = 5861;
inline constexpr int AbortClickHere = 5862;         // follows the caption on the button
inline constexpr int ShutdownRefused = 5863;        // the system's reason
inline constexpr int SleepLockWho = 5864;
inline constexpr int SleepLockWhy = 5865;
inline constexpr int RunEndedSummary = 5866;
inline constexpr int RunEndedWithoutErrors = 5867;
inline constexpr int RunEndedWithErrors = 5868;     // error count
inline constexpr int NoErrorsCount = 5869;          // the count text of a run without errors
inline constexpr int CliPowerOffScheduled = 6150;   // seconds
inline constexpr int CliRebootScheduled = 6151;     // seconds
inline constexpr int CliShutdownCancelled = 6152;
inline constexpr int CliNoShutdownPending = 6153;
inline constexpr int ShutdownCancelFailed = 6154;    // the system's reason
inline constexpr int StatusEntryFailed = 6155;      // entry path, reason

} // namespace UnattendedText
