#include "cli/Subcommands.h"

#include "cli/CliOutput.h"
#include "cli/CommandArguments.h"
#include "cli/ExitStatus.h"
#include "resources/CliTexts.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"

#include <map>

namespace cli {

namespace {

struct Subcommand {
    int (*Run)(const QStringList &arguments);
    int HelpText;
};

const std::map<QString, Subcommand> &subcommands()
{
    static const std::map<QString, Subcommand> commands{
        {QStringLiteral("run"), {RunCommand, CliText::RunHelp}},
        {QStringLiteral("retry"), {RetryCommand, CliText::RetryHelp}},
        {QStringLiteral("show"), {ShowCommand, CliText::ShowHelp}},
        {QStringLiteral("save"), {SaveCommand, CliText::SaveHelp}},
        {QStringLiteral("cat"), {CatCommand, CliText::CatHelp}},
        {QStringLiteral("schedule"), {ScheduleCommand, CliText::ScheduleHelp}},
        {QStringLiteral("cancel-shutdown"), {CancelShutdownCommand, CliText::CancelShutdownHelp}},
    };
    return commands;
}

} // namespace

int RunSubcommand(const QStringList &arguments)
{
    const QString name = arguments.value(0);
    const auto command = subcommands().find(name);
    if (command == subcommands().end()) {
        PrintText(stderr, FormatStr(CliText::UnknownCommand, {name}));
        PrintUsage(stderr);
        return ExitCannotStart;
    }
    const QStringList rest = arguments.mid(1);
    if (rest.contains(QStringLiteral("--help"))) {
        PrintText(stdout, LoadStr(command->second.HelpText));
        return ExitSuccess;
    }
    return command->second.Run(rest);
}

} // namespace cli
