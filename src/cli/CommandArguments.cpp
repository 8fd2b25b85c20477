/*
 * Parses and checks the operands of a subcommand and reports problems itself: each failure is
 * printed to stderr before an empty result is returned, so callers only turn it into an exit
 * status. A switch a command accepts must be removed with TakeSwitch before ParseOperands runs, or
 * it is refused as unknown. LoadProjectOrReport maps a failed project load to ExitProjectFailed
 * after printing its message.
 */
#include "cli/CommandArguments.h"

#include "cli/CliOutput.h"
#include "cli/ExitStatus.h"
#include "model/CMyCommandLineInfo.h"
#include "model/ProjectFile.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

namespace cli {

namespace {

void reportUsageError(const QString &message)
{
    PrintText(stderr, message);
    PrintUsage(stderr);
}

} // namespace

std::optional<QStringList> ParseOperands(const QString &command, const QStringList &arguments, int minimum,
                                         int maximum)
{
    const model::CMyCommandLineInfo info = model::CMyCommandLineInfo::Parse(arguments);
    // Only the first unknown switch is named, even when several were given.
    if (!info.OtherSwitches.isEmpty()) {
        reportUsageError(FormatStr(TextId::UnknownSwitch, {info.OtherSwitches.front()}));
        return std::nullopt;
    }
    // A status mode found by the parser counts as a wrong argument just like a wrong operand
    // count; with minimum 1 and maximum 1, both zero and two plain arguments fail.
    if (info.GetStatusMode() != model::CMyCommandLineInfo::StatusMode::None || info.Plain.size() < minimum
        || info.Plain.size() > maximum) {
        reportUsageError(FormatStr(TextId::InvalidArguments, {command}));
        return std::nullopt;
    }
    return info.Plain;
}

bool TakeSwitch(QStringList &arguments, const QString &name)
{
    // removeAll drops every copy, so a repeated switch counts once and none is left behind for
    // ParseOperands to refuse as unknown.
    return arguments.removeAll(name) > 0;
}

std::optional<int> LoadProjectOrReport(const QString &path, model::CProjectData &project)
{
    const std::optional<model::ProjectFileError> error = model::LoadProject(path, project);
    if (!error)
        return std::nullopt;
    PrintText(stderr, error->Message());
    return ExitProjectFailed;
}

void PrintUsage(std::FILE *stream)
{
    PrintText(stream, LoadStr(TextId::Usage));
}

} // namespace cli
