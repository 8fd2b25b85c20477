/*
 * Implements the streams, copy-rights and replace subcommands. Each works on a copy of its
 * arguments: switches are taken out first, and ParseOperands then checks the number of operands
 * left and reports a usage error itself. Usage and loading problems end with ExitCannotStart, and
 * work that was only partly done ends with ExitRunHadErrors. replace loads the project, starts
 * from InitialRequest, narrows that request with the switches, runs ReplaceInProject, prints the
 * report, and writes the project file only when the replacement marked the project modified.
 */
#include "cli/CliOutput.h"
#include "cli/CommandArguments.h"
#include "cli/ExitStatus.h"
#include "cli/RecordTextOutput.h"
#include "cli/Subcommands.h"
#include "engine/CUtil.h"
#include "engine/ProjectReplacement.h"
#include "engine/RightsCopy.h"
#include "engine/StreamListing.h"
#include "model/ProjectFile.h"
#include "platform/FileSystem.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <cerrno>

namespace cli {

namespace {

void PrintRecord(const streams::StreamRecord &record)
{
    // The row's fields are joined with tabs and ended with LF, then turned into bytes by
    // RecordTextOutput and written raw with fwrite rather than through PrintText.
    const QByteArray row = RecordTextOutput(streams::StreamRowTexts(record).join(u'\t') + u'\n');
    std::fwrite(row.constData(), 1, size_t(row.size()), stdout);
}

QString PathName(replacement::OptionPath which)
{
    // Each OptionPath names its path with a control text; the final empty return is reached only
    // for a value outside the three enumerators.
    switch (which) {
    case replacement::OptionPath::RetryList:
        return ControlText(2077);
    case replacement::OptionPath::LogFile:
        return ControlText(2075);
    case replacement::OptionPath::CheckFile:
        return ControlText(2076);
    }
    return {};
}

// Prints what changed; whether every content file could be rewritten.
bool PrintReport(const replacement::ProjectReplacementReport &report)
{
    // Starts true when any job or option path changed; a rewritten content file can still set it
    // below, while unchanged or failed files leave it as it is.
    bool anything = report.ChangedJobs > 0 || !report.Paths.isEmpty();
    if (report.ChangedJobs > 0)
        PrintText(stdout, FormatStr(TextId::ReplacedJobs, {qint64(report.ChangedJobs)}));
    for (const replacement::ChangedPath &path : report.Paths)
        PrintText(stdout, FormatStr(TextId::ReplacedPath, {PathName(path.Which), path.Before, path.After}));
    // Only content files that failed count against the result; files that needed no change still
    // count as rewritten.
    bool allRewritten = true;
    for (const replacement::ContentOutcome &content : report.Contents) {
        if (!content.Result) {
            PrintText(stderr, FormatStr(TextId::FileNotRewritten, {content.Path, platform::Describe(content.Result.error())}));
            allRewritten = false;
        } else if (*content.Result == replacement::FileRewrite::Rewritten) {
            PrintText(stdout, FormatStr(TextId::ReplacedInFile, {content.Path}));
            anything = true;
        } else {
            PrintText(stdout, FormatStr(TextId::FileUnchanged, {content.Path}));
        }
    }
    if (!anything)
        PrintText(stdout, LoadStr(TextId::NothingReplaced));
    return allRewritten;
}

// One flag per command-line switch; all default to false, so with no switches the request keeps
// what InitialRequest chose.
struct ReplaceSwitches {
    bool MatchCase = false;
    bool NoSource = false;
    bool NoTarget = false;
    bool NoLogPath = false;
    bool NoCheckPath = false;
    bool NoRetryPath = false;
    bool NoCheckFile = false;
    bool NoRetryFile = false;
};

// TakeSwitch removes each switch it finds, so this must run before ParseOperands, which would
// otherwise count the switches as operands.
ReplaceSwitches TakeReplaceSwitches(QStringList &arguments)
{
    ReplaceSwitches s;
    s.MatchCase = TakeSwitch(arguments, QStringLiteral("--match-case"));
    s.NoSource = TakeSwitch(arguments, QStringLiteral("--no-source"));
    s.NoTarget = TakeSwitch(arguments, QStringLiteral("--no-target"));
    s.NoLogPath = TakeSwitch(arguments, QStringLiteral("--no-log-path"));
    s.NoCheckPath = TakeSwitch(arguments, QStringLiteral("--no-check-path"));
    s.NoRetryPath = TakeSwitch(arguments, QStringLiteral("--no-retry-path"));
    s.NoCheckFile = TakeSwitch(arguments, QStringLiteral("--no-check-file"));
    s.NoRetryFile = TakeSwitch(arguments, QStringLiteral("--no-retry-file"));
    return s;
}

// The &= can only turn a part off: a part that InitialRequest left off stays off whatever the
// switches say. For example, SourceColumn true with --no-source gives false, and SourceColumn
// false stays false.
void ApplySwitches(replacement::ProjectReplacementRequest &request, const ReplaceSwitches &s)
{
    request.Rule = s.MatchCase ? replacement::CaseRule::Exact : replacement::CaseRule::FoldAsciiLetters;
    request.SourceColumn &= !s.NoSource;
    request.TargetColumn &= !s.NoTarget;
    request.LogFilePath &= !s.NoLogPath;
    request.CheckFilePath &= !s.NoCheckPath;
    request.RetryListPath &= !s.NoRetryPath;
    // An emptied content list means no check-file or retry-list content is rewritten, while the
    // path of that file may still be replaced.
    if (s.NoCheckFile)
        request.CheckFileContent.clear();
    if (s.NoRetryFile)
        request.RetryListContent.clear();
}

} // namespace

int StreamsCommand(const QStringList &arguments)
{
    QStringList rest = arguments;
    // Both switches are taken out before ParseOperands, which then demands exactly one operand,
    // the directory.
    const bool recursive = TakeSwitch(rest, QStringLiteral("-r"));
    const bool onlyStreams = TakeSwitch(rest, QStringLiteral("--only-streams"));
    const std::optional<QStringList> operands = ParseOperands(QStringLiteral("streams"), rest, 1, 1);
    if (!operands)
        return ExitCannotStart;
    // An empty listing would not tell a missing folder from an empty one.
    if (const platform::PathState state = platform::StateOf(operands->front()); state != platform::PathState::Directory) {
        // A missing path reports the ENOENT text, and any other non-directory, such as a plain
        // file, reports ENOTDIR.
        const int reason = state == platform::PathState::Missing ? ENOENT : ENOTDIR;
        PrintText(stderr, FormatStr(TextId::CannotOpenFile, {operands->front(), CUtil::GetErrorText(reason).trimmed()}));
        return ExitCannotStart;
    }
    const QList<streams::StreamRecord> records = streams::ScanStreams(
        operands->front(), recursive ? Recursion::WithSubdirectories : Recursion::TopLevelOnly, {});
    const auto filter = onlyStreams ? streams::StreamFilter::OnlyOtherStreams : streams::StreamFilter::All;
    for (const streams::StreamRecord &record : streams::FilterStreams(records, filter))
        PrintRecord(record);
    // The rows went out through the stdio buffer with fwrite, so they are flushed before the
    // status is returned.
    std::fflush(stdout);
    return ExitSuccess;
}

int CopyRightsCommand(const QStringList &arguments)
{
    const std::optional<QStringList> operands = ParseOperands(QStringLiteral("copy-rights"), arguments, 2, 2);
    if (!operands)
        return ExitCannotStart;
    const QString &source = operands->at(0);
    const QString &target = operands->at(1);
    // A target shorter than two characters, such as "" or "/", is a usage error and never reaches
    // the rights copy.
    if (target.size() < 2) {
        PrintText(stderr, FormatStr(TextId::InvalidArguments, {QStringLiteral("copy-rights")}));
        return ExitCannotStart;
    }
    // The window keeps its button disabled for a missing source; here the reason is told,
    // before a missing target would be created for nothing.
    if (!rights::MayCopyRights(source, target)) {
        PrintText(stderr, FormatStr(TextId::SourceRightsUnreadable, {CUtil::GetErrorText(ENOENT).trimmed()}));
        // An unreadable source counts as a failed run (ExitRunHadErrors), not as a usage error,
        // and the message uses the ENOENT text.
        return ExitRunHadErrors;
    }
    const rights::RightsCopyResult result = rights::CopyDirectoryRights(source, target);
    const bool copied = result.Outcome == rights::RightsOutcome::Copied;
    // The copy's log goes to stdout on success and to stderr otherwise, trimmed either way.
    PrintText(copied ? stdout : stderr, result.Log.trimmed());
    return copied ? ExitSuccess : ExitRunHadErrors;
}

int ReplaceCommand(const QStringList &arguments)
{
    QStringList rest = arguments;
    const ReplaceSwitches switches = TakeReplaceSwitches(rest);
    const std::optional<QStringList> operands = ParseOperands(QStringLiteral("replace"), rest, 3, 3);
    if (!operands)
        return ExitCannotStart;
    // An empty old string is rejected before the project file is even loaded.
    if (operands->at(1).isEmpty()) {
        PrintText(stderr, LoadStr(TextId::OldStringEmpty));
        return ExitCannotStart;
    }
    model::CProjectData project;
    // LoadProjectOrReport gives back the exit status to end with when loading failed, and nothing
    // when the project was loaded.
    if (const std::optional<int> failed = LoadProjectOrReport(operands->at(0), project))
        return *failed;
    replacement::ProjectReplacementRequest request = replacement::InitialRequest(project);
    request.Old = operands->at(1);
    request.New = operands->at(2);
    ApplySwitches(request, switches);
    const replacement::ProjectReplacementReport report = replacement::ReplaceInProject(project, request);
    const bool allRewritten = PrintReport(report);
    // A failed save ends with ExitProjectFailed and takes precedence over any content files that
    // could not be rewritten.
    if (project.Modified) {
        if (const std::optional<model::ProjectFileError> error = model::SaveProject(operands->at(0), project)) {
            PrintText(stderr, error->Message());
            return ExitProjectFailed;
        }
    }
    return allRewritten ? ExitSuccess : ExitRunHadErrors;
}

} // namespace cli
