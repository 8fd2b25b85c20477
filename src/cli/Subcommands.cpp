/*
 * Maps each subcommand name to its handler and the string-table id of its help text, and
 * dispatches on the first command-line argument through that table. An unknown name prints the
 * usage on stderr and ends with ExitCannotStart. A "--help" anywhere after the name prints that
 * subcommand's help instead of running it.
 */
#include "cli/Subcommands.h"

#include "cli/CliOutput.h"
#include "cli/CommandArguments.h"
#include "cli/ExitStatus.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <map>

namespace cli {

namespace {

struct Subcommand {
    int (*Run)(const QStringList &arguments);
    int HelpText;
};

const std::map<QString, Subcommand> &subcommands()
{
    // Built once, on the first call, and shared by every later lookup.
    static const std::map<QString, Subcommand> commands{
        {QStringLiteral("run"), {RunCommand, TextId::RunHelp}},
        {QStringLiteral("retry"), {RetryCommand, TextId::RetryHelp}},
        {QStringLiteral("show"), {ShowCommand, TextId::ShowHelp}},
        {QStringLiteral("save"), {SaveCommand, TextId::SaveHelp}},
        {QStringLiteral("cat"), {CatCommand, TextId::CatHelp}},
        {QStringLiteral("schedule"), {ScheduleCommand, TextId::ScheduleHelp}},
        {QStringLiteral("cancel-shutdown"), {CancelShutdownCommand, TextId::CancelShutdownHelp}},
        {QStringLiteral("streams"), {StreamsCommand, TextId::StreamsHelp}},
        {QStringLiteral("copy-rights"), {CopyRightsCommand, TextId::CopyRightsHelp}},
        {QStringLiteral("replace"), {ReplaceCommand, TextId::ReplaceHelp}},
    };
    return commands;
}

} // namespace

int RunSubcommand(const QStringList &arguments)
{
    // value(0) yields an empty string for an empty list, so no arguments at all land in the
    // unknown-command branch.
    const QString name = arguments.value(0);
    const auto command = subcommands().find(name);
    if (command == subcommands().end()) {
        PrintText(stderr, FormatStr(TextId::UnknownCommand, {name}));
        PrintUsage(stderr);
        return ExitCannotStart;
    }
    const QStringList rest = arguments.mid(1);
    // Checked anywhere in the remaining arguments, so "run PROJECT --help" prints the help and
    // never runs; an operand spelled "--help" cannot reach a handler.
    if (rest.contains(QStringLiteral("--help"))) {
        PrintText(stdout, LoadStr(command->second.HelpText));
        return ExitSuccess;
    }
    return command->second.Run(rest);
}

} // namespace cli
