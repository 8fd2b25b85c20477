#pragma once

// Numbers of the string-table texts by name. Each number has one name here; the comment lists
// a text's arguments in order. The windows' own texts of later additions keep headers of
// their own beside this one (GuiTexts, PageTexts, ToolTexts, HelpTexts, RunWindowTexts).
namespace TextId {

// Sizes, times and shared words.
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

} // namespace TextId
