#pragma once

// String-table numbers of the "Hilfe" menu: the help window, the about box and the software
// update.
namespace HelpText {

// The help page among the program's resources.
inline constexpr char16_t HelpPage[] = u":/zelvaron/help/hilfe.html";


inline constexpr int MenuHelp = 7200;
inline constexpr int ItemHelp = 7201;
inline constexpr int ItemAbout = 7202;
inline constexpr int ItemUpdate = 7203;
inline constexpr int PromptHelp = 7204;   // status-bar prompt, line feed, tool tip
inline constexpr int PromptAbout = 7205;
inline constexpr int PromptUpdate = 7206;

inline constexpr int HelpCaption = 7210;

inline constexpr int AboutCaption = 7220;
inline constexpr int AboutVersionLabel = 7221;
inline constexpr int AboutSettingsLabel = 7222;
inline constexpr int AboutProjectLabel = 7223;
inline constexpr int AboutTempLabel = 7224;
inline constexpr int AboutMailButton = 7225;
inline constexpr int AboutWebButton = 7226;
inline constexpr int AboutMailSubject = 7227;
inline constexpr int AboutMailBody = 7228;
inline constexpr int AboutMailTip = 7229; // %s: the address
inline constexpr int AboutWebTip = 7230;
inline constexpr int BuildRelease = 7231;
inline constexpr int BuildDebug = 7232;
inline constexpr int BuildStatic = 7233;
inline constexpr int BuildUnicode = 7234;
inline constexpr int UserIsAdmin = 426;
inline constexpr int UserIsNoAdmin = 427;

inline constexpr int UpdateTitle = 7240;
inline constexpr int UpdateNotPossible = 7241;
inline constexpr int UpdateNoChannel = 7242;
inline constexpr int UpdateProgramMissing = 7243; // %s: the path looked for
inline constexpr int UpdateCopyFailed = 7244;     // %s: the copy's path, %s: the reason

} // namespace HelpText
