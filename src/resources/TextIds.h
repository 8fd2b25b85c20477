#pragma once

// Numbers of the string-table texts by name. Each number has one name here; the comment lists
// a text's arguments in order.
namespace TextId {

// Sizes, times and shared words.
inline constexpr int DocumentTemplate = 128;            // the program's name, then the project files' type, one per line
inline constexpr int Close = 209;
inline constexpr int Cancel = 211;
inline constexpr int SizeMegabytes = 300;                 // size
inline constexpr int SizeGigabytes = 301;                 // size
inline constexpr int SizeKilobytes = 302;                 // size
inline constexpr int TimeFormat = 303;                    // strftime-like format of a time of day
inline constexpr int DateTimeFormat = 304;                // strftime-like format of a date and time
inline constexpr int LongPathPrefix = 381;                // the long-path prefix that stored paths may carry

// Pane actions.
inline constexpr int ActionListing = 202;
inline constexpr int ActionCopying = 203;
inline constexpr int ActionComparing = 204;
inline constexpr int ActionDone = 205;
inline constexpr int ActionUnpacking = 212;
inline constexpr int ActionCompressing = 213;
inline constexpr int ActionCreatingDirectory = 216;
inline constexpr int ActionDeletingEmptyTargetDirectories = 217;
inline constexpr int ActionWorking = 218;
inline constexpr int ActionDeletingEmptySourceDirectories = 219;
inline constexpr int PaneErrorCount = 336;                // count
inline constexpr int PaneFileCount = 349;                 // count
inline constexpr int PaneFileProgress = 350;              // done, count
inline constexpr int PaneDirectoryProgress = 413;         // done, count
inline constexpr int EndTimeLabel = 424;

// Reasons a file or directory is skipped (log lines).
inline constexpr int ArchiveBitNotSet = 307;              // path
inline constexpr int FileMatchesPattern = 308;            // path
inline constexpr int FileMatchesNoPattern = 309;          // path
inline constexpr int DirectoryMatchesPattern = 310;       // path
inline constexpr int DirectoryMatchesNoPattern = 311;     // path
inline constexpr int EarlierThanDateFrom = 318;           // path
inline constexpr int LaterThanDateTo = 319;               // path
inline constexpr int InCheckFile = 362;                   // path
inline constexpr int AlreadyInTarget = 366;               // path
inline constexpr int NotInTarget = 367;                   // path
inline constexpr int SkipLinkedDirectory = 5100;          // path
inline constexpr int SkipBrokenLink = 5101;               // path
inline constexpr int SkipSpecialFile = 5102;              // path

// Run and job messages.
inline constexpr int RunDone = 306;
inline constexpr int JobStarting = 323;                   // job
inline constexpr int JobEnding = 324;                     // job, error count
inline constexpr int JobLogCreated = 338;                 // job
inline constexpr int JobLogHeading = 339;                 // job, date and time
inline constexpr int SourceRootLine = 341;                // directory
inline constexpr int TargetRootLine = 342;                // directory
inline constexpr int WithSubdirsLine = 358;               // yes/no text
inline constexpr int ListingCancelledLog = 347;
inline constexpr int ListingCancelledError = 348;
inline constexpr int CancelledByUserError = 364;
inline constexpr int CancelledByUserLog = 365;
inline constexpr int JobNotStarted = 5001;                // time, job
inline constexpr int RetryListTempFailed = 5002;          // time, retry list
inline constexpr int RetryListNotRestored = 5003;         // time, retry list, reason
inline constexpr int ReadAheadLeftBehind = 5321;          // time, seconds
inline constexpr int ReadTestOnly = 5615;                 // time

// Copying, comparing and deleting.
inline constexpr int FileTimeWriteFailed = 315;           // time, file, reason
inline constexpr int FileTimeReadFailed = 316;            // time, file, reason
inline constexpr int FileTimeOpenFailed = 317;            // time, file, reason
inline constexpr int CompareCancelled = 320;
inline constexpr int CompareFailed = 321;                 // time, source, target
inline constexpr int CompareReadFailed = 322;             // time, source, target
inline constexpr int ReadOnlyFlagCleared = 325;           // time, target
inline constexpr int TargetDeletionFailed = 337;          // time, target, reason
inline constexpr int ArchiveBitNotCleared = 375;          // source, time
inline constexpr int TargetDirectoryFailed = 405;         // time, directory, reason
inline constexpr int CopyFailed = 406;                    // time, source, target, reason
inline constexpr int ChecksumFailed = 408;                // source, time
inline constexpr int RightsNotTransferred = 410;          // time, directory, reason
inline constexpr int SourceDeletionFailed = 428;          // time, source, reason
inline constexpr int SourceDirectoryUnreadable = 5300;    // time, directory, reason
inline constexpr int SourceChanged = 5610;                // time, source
inline constexpr int CopiesNotDurable = 5611;             // time, reason
inline constexpr int LinkedTargetDirectory = 5612;        // time, directory
inline constexpr int TemporaryFileStays = 5613;           // time, file, reason
inline constexpr int DirectoryTimesNotSet = 5614;         // time, directory, reason

// Compression.
inline constexpr int CompressSizeRange = 400;             // lowest size, highest size
inline constexpr int NoCompressionSize = 402;             // file
inline constexpr int NoCompressionPattern = 403;          // file
inline constexpr int NoCompressionFailure = 404;          // file
inline constexpr int UnpackFailed = 409;                  // reason
inline constexpr int EntryNotOpened = 430;                // entry, archive
inline constexpr int ArchiveDamaged = 5500;               // archive
inline constexpr int UnpackCancelled = 5501;              // archive

// Summary of a job and of a run.
inline constexpr int SummaryFiles = 312;                  // files, copied
inline constexpr int SummaryBytes = 313;                  // bytes, size text, copied bytes, size text
inline constexpr int JobEndTime = 340;                    // date and time
inline constexpr int ElapsedTime = 343;                   // hours, minutes, seconds
inline constexpr int JobFiles = 344;                      // files, copied
inline constexpr int JobBytes = 345;                      // bytes, size text, copied bytes, size text
inline constexpr int JobErrors = 346;                     // count
inline constexpr int BatchModeLine = 351;
inline constexpr int SummaryHeading = 352;                // hashes, hashes
inline constexpr int RunStartTime = 353;                  // date and time
inline constexpr int RunEndTime = 354;                    // date and time
inline constexpr int SummaryErrors = 355;                 // count
inline constexpr int SummaryJobCount = 356;               // count
inline constexpr int SummaryThreadCount = 357;            // count
inline constexpr int SummaryCheckFile = 361;              // file
inline constexpr int SummaryRetryList = 363;              // file
inline constexpr int SkipCountsLine = 383;                // files, directories
inline constexpr int SummaryVersion = 398;                // version
inline constexpr int SummaryCompressedBytes = 399;        // bytes, size text
inline constexpr int SummaryUncompressedFiles = 401;      // count
inline constexpr int JobDirectories = 412;                // directories, created
inline constexpr int SummaryDirectories = 414;            // directories, created
inline constexpr int TargetStageSummary = 422;            // deleted, searched
inline constexpr int JobSpeed = 425;                      // speed text
inline constexpr int UserIsAdministrator = 426;
inline constexpr int UserIsNoAdministrator = 427;
inline constexpr int SourceStageSummary = 429;            // deleted, searched

// Record files, list files and the temporary folder.
inline constexpr int RetryListLine = 359;                 // source, target
inline constexpr int CopiedListLine = 360;                // source
inline constexpr int CheckFileLine = 374;                 // key, time, size, checksum
inline constexpr int TempFileMissing = 5004;              // time, record file, reason
inline constexpr int AppendFailed = 5005;                 // time, record file, reason
inline constexpr int RunNotStarted = 5006;                // time, reason
inline constexpr int TempDirCannotBeMade = 5007;          // folder, error text
inline constexpr int TempDirIsLink = 5008;                // folder
inline constexpr int TempDirIsNoDirectory = 5009;         // folder
inline constexpr int TempDirForeignOwner = 5010;          // folder
inline constexpr int TempDirOpenToOthers = 5011;          // folder
inline constexpr int ListFileKept = 5012;                 // time, list file
inline constexpr int NameWithSeparator = 5200;            // time, source, target
inline constexpr int NotARegularFile = 5320;              // file

// Project files and the start check.
inline constexpr int StartCheckFailed = 314;
inline constexpr int NoProjectFile = 332;
inline constexpr int ProjectFileTruncated = 6100;         // file, byte offset
inline constexpr int ProjectFileBadStringLength = 6101;   // file, byte offset
inline constexpr int CannotOpenFile = 6102;               // file, reason
inline constexpr int CannotSaveFile = 6103;               // file, reason
inline constexpr int NoRegularFile = 6104;
inline constexpr int ProjectFileTooNew = 6105;            // file, version, byte offset

// zelvaron-cli.
inline constexpr int Usage = 6110;
inline constexpr int UnknownCommand = 6111;               // command
inline constexpr int InvalidArguments = 6112;             // command
inline constexpr int UnknownSwitch = 6113;                // switch
inline constexpr int NoRetryList = 6114;
inline constexpr int JsonInvalid = 6115;                  // character offset
inline constexpr int JsonUnknownGroup = 6116;             // group
inline constexpr int JsonUnknownField = 6117;             // field
inline constexpr int JsonWrongType = 6118;                // field, expected type
inline constexpr int JsonTypeBoolean = 6119;
inline constexpr int JsonTypeInteger = 6120;              // lowest, highest
inline constexpr int JsonTypeString = 6121;
inline constexpr int JsonTypeObject = 6122;
inline constexpr int JsonTypeObjectList = 6123;
inline constexpr int ValueOutOfRange = 6124;              // field, value, lowest, highest
inline constexpr int JsonTypeStringWithoutNul = 6125;
inline constexpr int RunHelp = 6130;
inline constexpr int RetryHelp = 6131;
inline constexpr int ShowHelp = 6132;
inline constexpr int SaveHelp = 6133;
inline constexpr int CatHelp = 6134;
inline constexpr int ScheduleHelp = 6135;
inline constexpr int CalendarRefused = 6136;              // expression, reason
inline constexpr int NotForUnitFile = 6137;               // text
inline constexpr int SystemctlFailed = 6138;              // arguments, reason
inline constexpr int ScheduleAdded = 6139;                // project, expression, unit
inline constexpr int NoSchedule = 6140;                   // project
inline constexpr int ScheduleRemoved = 6141;              // project, unit
inline constexpr int UnitFolderUnknown = 6142;
inline constexpr int CannotDeleteFile = 6143;             // file, reason
inline constexpr int CancelShutdownHelp = 6156;

// Unattended runs: shutdown, status at the next login, sleep lock, notification.
inline constexpr int ShutdownRebootMessage = 376;         // the wall message before a restart
inline constexpr int ShutdownPowerOffMessage = 377;       // the wall message before a power-off
inline constexpr int StatusText = 420;                    // date text, count text
inline constexpr int StatusEntryName = 5860;
inline constexpr int AbortCaption = 5861;
inline constexpr int AbortClickHere = 5862;               // follows the caption on the button
inline constexpr int ShutdownRefused = 5863;              // the system's reason
inline constexpr int SleepLockWho = 5864;
inline constexpr int SleepLockWhy = 5865;
inline constexpr int RunEndedSummary = 5866;
inline constexpr int RunEndedWithoutErrors = 5867;
inline constexpr int RunEndedWithErrors = 5868;           // error count
inline constexpr int NoErrorsCount = 5869;                // the count text of a run without errors
inline constexpr int CliPowerOffScheduled = 6150;         // seconds
inline constexpr int CliRebootScheduled = 6151;           // seconds
inline constexpr int CliShutdownCancelled = 6152;
inline constexpr int CliNoShutdownPending = 6153;
inline constexpr int ShutdownCancelFailed = 6154;         // the system's reason
inline constexpr int StatusEntryFailed = 6155;            // entry path, reason

// Windows: the job list, its dialogs and the run window.
inline constexpr int CaptionNewJob = 200;
inline constexpr int CaptionChangeJob = 201;
inline constexpr int CaptionCopyJob = 206;
inline constexpr int RemoveJobsQuestion = 207;            // count
inline constexpr int CancelRunQuestion = 208;
inline constexpr int OptionsCaption = 214;
inline constexpr int ChooseTempDirTitle = 215;
inline constexpr int AllSourcesExist = 326;
inline constexpr int MissingSources = 328;
inline constexpr int ChooseSourceTitle = 330;
inline constexpr int ChooseTargetTitle = 331;
inline constexpr int DirectoryNotGiven = 333;
inline constexpr int CountdownText = 334;                 // seconds
inline constexpr int ShowSource = 378;                    // directory
inline constexpr int ShowTarget = 379;                    // directory
inline constexpr int EstimatedEndLabel = 423;

// The desktop windows' own words and questions.
inline constexpr int Ok = 5700;
inline constexpr int Yes = 5701;
inline constexpr int No = 5702;
inline constexpr int Apply = 5703;
inline constexpr int Ready = 5704;
inline constexpr int Untitled = 5705;
inline constexpr int SaveChangesQuestion = 5706;
inline constexpr int ListFilesNotDeleted = 5707;
inline constexpr int IntegerRange = 5708;
inline constexpr int TextFileFilter = 5709;
inline constexpr int AllFilesFilter = 5710;

// Menu titles.
inline constexpr int MenuFile = 5720;
inline constexpr int MenuEdit = 5721;
inline constexpr int MenuAction = 5722;
inline constexpr int MenuNavigation = 5723;
inline constexpr int MenuView = 5724;

// Menu items; the accelerator follows a tab.
inline constexpr int ItemNew = 5730;
inline constexpr int ItemOpen = 5731;
inline constexpr int ItemSave = 5732;
inline constexpr int ItemSaveAs = 5733;
inline constexpr int ItemParameter = 5734;
inline constexpr int ItemRecentFile = 5735;
inline constexpr int ItemExit = 5736;
inline constexpr int ItemUndo = 5737;
inline constexpr int ItemCut = 5738;
inline constexpr int ItemCopy = 5739;
inline constexpr int ItemPaste = 5740;
inline constexpr int ItemRun = 5741;
inline constexpr int ItemRetryRun = 5742;
inline constexpr int ItemPageOption = 5743; // the seven page items follow in tab order
inline constexpr int ItemToolbar = 5750;
inline constexpr int ItemStatusBar = 5751;

// Status-bar prompt and tool tip of a command, separated by a line feed.
inline constexpr int PromptNew = 5760;
inline constexpr int PromptOpen = 5761;
inline constexpr int PromptSave = 5762;
inline constexpr int PromptSaveAs = 5763;
inline constexpr int PromptParameter = 5764;
inline constexpr int PromptExit = 5765;
inline constexpr int PromptUndo = 5766;
inline constexpr int PromptCut = 5767;
inline constexpr int PromptCopy = 5768;
inline constexpr int PromptPaste = 5769;
inline constexpr int PromptRetryRun = 5770;
inline constexpr int PromptPageOption = 5771; // the seven page prompts follow in tab order
inline constexpr int PromptToolbar = 5778;
inline constexpr int PromptStatusBar = 5779;
inline constexpr int PromptRecentFile = 5780;

// Job list columns, in column order.
inline constexpr int ColumnJob = 5790;

// Tool tips of the job list buttons 2001 to 2007, in id order ("\n" followed by the tip).
inline constexpr int TipNewButton = 5800;

// Captions of the seven option pages, in tab order.
inline constexpr int PageOption = 5810;

// Job entry dialog.
inline constexpr int LabelSourceDir = 5820;
inline constexpr int LabelTargetDir = 5821;

// Parameter sheet.
inline constexpr int PageGeneral = 5830;
inline constexpr int GroupTempDir = 5831;
inline constexpr int TempDirNote = 5832;

// Windows of unattended operation.
inline constexpr int CountdownCaption = 5840;
inline constexpr int StatusCaption = 5845;
inline constexpr int StatusCloseButton = 5846;
inline constexpr int AutostartEntryLeft = 5847;

// A project handed over by a second start of the program.
inline constexpr int HandOverDuringRun = 5848;     // project file
inline constexpr int HandOverDuringDialog = 5849;  // project file

// Texts of the string table the job list's directory test uses for target directories.
inline constexpr int AllTargetsExist = 327;
inline constexpr int MissingTargets = 329;

// The run window's captions and labels.
inline constexpr int RunWindowCaption = 5400;
inline constexpr int StartTimeLabel = 5401;
inline constexpr int DurationLabel = 5402;
inline constexpr int SkippedLabel = 5403;
inline constexpr int SourceLabel = 5404;
inline constexpr int TargetLabel = 5405;
inline constexpr int RemainingTimeLabel = 5406;
inline constexpr int SpeedLabel = 5407;
inline constexpr int CancelQuestionYes = 5408;
inline constexpr int CancelQuestionNo = 5409;
inline constexpr int NoThreadForRun = 5410;

// Added to the run window, its panes and the checks made before a run: the totals line at the end of a run, the bars' tool tips, the target line of
// a job that only reads, the explanations of a refused start and the refusals of the date
// fields.
inline constexpr int ReadOnlyTarget = 7100;     // the target line of a job without a target
inline constexpr int RunTotals = 7101;          // files, directories, size text, errors
inline constexpr int JobBarToolTip = 7102;
inline constexpr int FileBarToolTip = 7103;
inline constexpr int SourceMissing = 7104;      // source directory, job number (counted from 1)
inline constexpr int NoActiveJob = 7107;
inline constexpr int DateNotUsable = 7108;      // field label, typed text
inline constexpr int AmountNotUsable = 7109;    // field label, typed text, largest amount
inline constexpr int DateFilterNotRead = 7110;  // typed text
inline constexpr int FileMissing = 7111;        // file path

// The "Hilfe" menu: the help window, the about box and the software
// update.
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

// The three tools (stream viewer, directory-rights copy, string replacement) and their
// zelvaron-cli subcommands.
// Shared with other windows.
inline constexpr int CancelQuestion = 210;
inline constexpr int PickFolder = 368;
inline constexpr int Reading = 369;
inline constexpr int DoneOfTotal = 382;               // done, total

// Directory-rights copy.
inline constexpr int TargetNotCreated = 415;          // target, error text
inline constexpr int SourceRightsUnreadable = 416;    // error text
inline constexpr int RightsNotApplied = 417;          // error text
inline constexpr int TargetCreated = 418;
inline constexpr int RightsCopied = 419;

// String replacement.
inline constexpr int OldStringEmpty = 407;

// Texts added for this program: captions, labels, column heads, status texts and the
// subcommands' help.
inline constexpr int StreamsCaption = 6400;
inline constexpr int StreamsDirectoryLabel = 6401;
inline constexpr int StreamsColumnFile = 6402;
inline constexpr int StreamsColumnName = 6403;
inline constexpr int StreamsColumnId = 6404;
inline constexpr int StreamsColumnSize = 6405;
inline constexpr int StreamsColumnPreview = 6406;
inline constexpr int StreamsStart = 6407;
inline constexpr int RightsCaption = 6410;
inline constexpr int RightsNote = 6411;
inline constexpr int RightsSourceLabel = 6412;
inline constexpr int RightsTargetLabel = 6413;
inline constexpr int RightsCloseWindow = 6414;
inline constexpr int ReplaceCaption = 6420;
inline constexpr int ReplaceOldLabel = 6421;
inline constexpr int ReplaceNewLabel = 6422;
inline constexpr int ReplaceGroupStrings = 6423;
inline constexpr int ReplaceGroupList = 6424;
inline constexpr int ReplaceGroupFileNames = 6425;
inline constexpr int ReplaceGroupContents = 6426;
inline constexpr int ReplaceButton = 6427;
inline constexpr int ReplaceStatusCheckFile = 6428;
inline constexpr int ReplaceStatusRetryList = 6429;
inline constexpr int ReplaceStatusDone = 6430;
inline constexpr int TextFileFilterList = 6431;
inline constexpr int MenuTools = 6440;
inline constexpr int MenuStreams = 6441;
inline constexpr int MenuReplace = 6442;
inline constexpr int MenuRights = 6443;
inline constexpr int PromptStreams = 6444;
inline constexpr int PromptReplace = 6445;
inline constexpr int PromptRights = 6446;

// zelvaron-cli.
inline constexpr int StreamsHelp = 6450;
inline constexpr int CopyRightsHelp = 6451;
inline constexpr int ReplaceHelp = 6452;
inline constexpr int ReplacedJobs = 6453;             // count
inline constexpr int ReplacedPath = 6454;             // what, old path, new path
inline constexpr int ReplacedInFile = 6455;           // file
inline constexpr int FileUnchanged = 6456;            // file
inline constexpr int FileNotRewritten = 6457;         // file, reason
inline constexpr int NothingReplaced = 6458;

// The main window's status-bar indicators: the text each shows while
// its lock is on (the framework's indicator numbers).
inline constexpr int CapsLock = 59137;
inline constexpr int NumLock = 59138;
inline constexpr int ScrollLock = 59139;

} // namespace TextId
