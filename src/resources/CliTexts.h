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

} // namespace CliText
