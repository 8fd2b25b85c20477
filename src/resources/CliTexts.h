#pragma once

// String-table numbers of zelvaron-cli's own texts.
namespace CliText {

inline constexpr int CannotOpenFile = 6102;    // file, reason
inline constexpr int NoRegularFile = 6104;
inline constexpr int Usage = 6110;
inline constexpr int UnknownCommand = 6111;    // command
inline constexpr int InvalidArguments = 6112;  // command
inline constexpr int UnknownSwitch = 6113;     // switch
inline constexpr int RunHelp = 6130;
inline constexpr int RetryHelp = 6131;
inline constexpr int ShowHelp = 6132;
inline constexpr int SaveHelp = 6133;
inline constexpr int CatHelp = 6134;
inline constexpr int ScheduleHelp = 6135;
inline constexpr int CancelShutdownHelp = 6156;
inline constexpr int CannotSaveFile = 6103;      // file, reason
inline constexpr int CalendarRefused = 6136;     // expression, reason
inline constexpr int NotForUnitFile = 6137;      // text
inline constexpr int SystemctlFailed = 6138;     // arguments, reason
inline constexpr int ScheduleAdded = 6139;       // project, expression, unit
inline constexpr int NoSchedule = 6140;          // project
inline constexpr int ScheduleRemoved = 6141;     // project, unit
inline constexpr int UnitFolderUnknown = 6142;
inline constexpr int CannotDeleteFile = 6143;    // file, reason

} // namespace CliText
