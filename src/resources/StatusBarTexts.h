#pragma once

// String-table numbers of the main window's status-bar indicators: the text each shows while
// its lock is on (the framework's indicator numbers).
namespace StatusBarText {

inline constexpr int CapsLock = 59137;
inline constexpr int NumLock = 59138;
inline constexpr int ScrollLock = 59139;

} // namespace StatusBarText
