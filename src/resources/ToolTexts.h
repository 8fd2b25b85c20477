#pragma once

#include "resources/TextIds.h"

// String-table numbers of the texts of the three tools (stream viewer, directory-rights copy,
// string replacement) and of their zelvaron-cli subcommands.
namespace ToolText {

// Shared with other windows (the close button's 209 is TextId::Close).
inline constexpr int CancelQuestion = 210;
inline constexpr int Cancel = TextId::Cancel;
inline constexpr int PickSourceFolder = TextId::ChooseSourceTitle;
inline constexpr int PickTargetFolder = TextId::ChooseTargetTitle;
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
inline constexpr int TextFileFilter = 6431;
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

} // namespace ToolText
