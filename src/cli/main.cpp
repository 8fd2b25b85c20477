#include "cli/CommandArguments.h"
#include "cli/ExitStatus.h"
#include "cli/Subcommands.h"
#include "platform/FileName.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

namespace {

void printVersion()
{
    std::printf("%d,%d,%d,%d\n", ZELVARON_VERSION_MAJOR, ZELVARON_VERSION_MINOR,
                ZELVARON_VERSION_PATCH, ZELVARON_VERSION_TWEAK);
}

// The arguments are mostly file names, which are bytes. Decoded as the program decodes the
// names it lists, a name that is not UTF-8 still reaches its file; QCoreApplication::arguments
// would replace its bytes.
QStringList commandArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(platform::DecodeFileName(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = commandArguments(argc, argv);
    if (args.value(0) == QStringLiteral("--version")) {
        printVersion();
        return 0;
    }
    if (args.value(0) == QStringLiteral("--help")) {
        cli::PrintUsage(stdout);
        return cli::ExitSuccess;
    }
    // A script that forgot its arguments must not read the usage as success.
    if (args.isEmpty()) {
        cli::PrintUsage(stderr);
        return cli::ExitCannotStart;
    }
    return cli::RunSubcommand(args);
}
