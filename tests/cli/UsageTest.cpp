/*
 * Runs zelvaron-cli in a temporary home folder with wrong calls and with help requests, and checks
 * the exit code and which output stream carries the text.
 */
#include "CliProcess.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// What a script sees when it calls zelvaron-cli wrongly, and what a user sees who asks.
TEST(Usage, MissingOrUnknownCommandsAreErrorsOnStderr)
{
    QTemporaryDir home;
    // An empty call, an unknown command, a known command in the wrong case and an unknown switch
    // all count as misuse.
    const QStringList calls[] = {{}, {u"kopieren"_s}, {u"Run"_s, u"p.zelv"_s}, {u"-x"_s}};
    for (const QStringList &call : calls) {
        const CliProcessResult result = RunCliProcess(home.path(), call);
        EXPECT_EQ(result.exitCode, 2) << call.join(u' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << call.join(u' ').toStdString();
        EXPECT_TRUE(result.err.contains("Aufruf:")) << call.join(u' ').toStdString();
    }
}

TEST(Usage, HelpOfTheProgramAndOfEachCommandGoesToStdout)
{
    QTemporaryDir home;
    // --help still wins after other arguments, as in retry p.zelv --help or schedule --list
    // --help; the program help is checked twice, for two different lines it must contain.
    const struct {
        QStringList call;
        QByteArray shows;
    } rows[] = {
        {{u"--help"_s}, "zelvaron-cli cat DATEI..."},
        {{u"run"_s, u"--help"_s}, "Aufruf: zelvaron-cli run [--json] PROJEKT.zelv"},
        {{u"retry"_s, u"p.zelv"_s, u"--help"_s}, "Aufruf: zelvaron-cli retry [--json] PROJEKT.zelv [KOPIERDATEI]"},
        {{u"show"_s, u"--help"_s}, "Aufruf: zelvaron-cli show PROJEKT.zelv"},
        {{u"save"_s, u"--help"_s}, "Aufruf: zelvaron-cli save PROJEKT.zelv"},
        {{u"cat"_s, u"--help"_s}, "Aufruf: zelvaron-cli cat DATEI..."},
        {{u"schedule"_s, u"--list"_s, u"--help"_s}, "zelvaron-cli schedule --remove PROJEKT.zelv"},
        {{u"--help"_s}, "zelvaron-cli streams [-r] [--only-streams] VERZEICHNIS"},
        {{u"streams"_s, u"--help"_s}, "Aufruf: zelvaron-cli streams [-r] [--only-streams] VERZEICHNIS"},
        {{u"copy-rights"_s, u"--help"_s}, "Aufruf: zelvaron-cli copy-rights QUELLE ZIEL"},
        {{u"replace"_s, u"--help"_s}, "Aufruf: zelvaron-cli replace PROJEKT.zelv ALT NEU [--match-case]"},
    };
    for (const auto &row : rows) {
        const CliProcessResult result = RunCliProcess(home.path(), row.call);
        // Help is a normal result: exit 0, the text on stdout and nothing on stderr.
        EXPECT_EQ(result.exitCode, 0) << row.call.join(u' ').toStdString();
        EXPECT_TRUE(result.out.contains(row.shows)) << row.call.join(u' ').toStdString() << ": " << result.out.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << row.call.join(u' ').toStdString();
    }
}

} // namespace
