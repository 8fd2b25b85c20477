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

inline constexpr int UpdateTitle = 7240;
inline constexpr int UpdateNotPossible = 7241;
inline constexpr int UpdateProgramMissing = 7243; // %s: the path looked for
inline constexpr int UpdateCopyFailed = 7244;     // %s: the copy's path, %s: the reason

// The update program zelvaron-update.
inline constexpr int UpdaterRunningVersion = 7250; // %s: the running version
inline constexpr int UpdaterNoSource = 7251;
inline constexpr int UpdaterChecking = 7252;
inline constexpr int UpdaterUpToDate = 7253;       // %s: the version
inline constexpr int UpdaterNewVersion = 7254;     // %s: the new version
inline constexpr int UpdaterRefusedSource = 7255;  // %s: the address
inline constexpr int UpdaterNetworkError = 7256;   // %s: the address, %s: the reason
inline constexpr int UpdaterMalformed = 7257;      // %s: what is wrong
inline constexpr int UpdaterChecksum = 7258;
inline constexpr int UpdaterInstallerFailed = 7259; // %s: the command, %s: the reason
inline constexpr int UpdaterDownloading = 7260;
inline constexpr int UpdaterInstalling = 7261;
inline constexpr int UpdaterInstallButton = 7262;
inline constexpr int UpdaterCloseButton = 7263;
inline constexpr int UpdaterInstallerStarted = 7264; // %s: the package
inline constexpr int UpdaterSaveFailed = 7265;       // %s: the path, %s: the reason
inline constexpr int ManifestNoObject = 7266;
inline constexpr int ManifestMissingText = 7267;     // %s: the field
inline constexpr int ManifestBadVersion = 7268;
inline constexpr int ManifestBadUrl = 7269;
inline constexpr int ManifestBadChecksum = 7270;
inline constexpr int InstallerExitCode = 7271; // %d: the exit code

} // namespace HelpText
