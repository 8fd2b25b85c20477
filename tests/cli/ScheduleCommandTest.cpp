/*
 * Checks the schedule command. It writes a systemd user timer and service for a project under
 * XDG_CONFIG_HOME/systemd/user and calls systemctl --user. Every run goes through cli(), which
 * puts the temporary bin folder first on PATH. The script there appends each call's arguments to
 * systemctl.log and exits with the number in systemctl.exit, or with 0 when that file is absent.
 * The tests read the unit folder and that log to see what was written and called. The first test
 * also runs systemd-analyze verify on the units when it is installed.
 */
#include "CliProcess.h"
#include "support/Capability.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// "zelvaron-cli schedule" with a stand-in for systemctl first on PATH that records its
// arguments, so no test reaches the real user's service manager; the units go to a
// temporary XDG_CONFIG_HOME.
class ScheduleCommand : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(path(u"bin"_s)));
        QFile fake(path(u"bin/systemctl"_s));
        ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
        // The log and exit-file paths go into the script as bytes; when systemctl.exit is missing,
        // cat fails and echo 0 supplies the exit code.
        fake.write("#!/bin/sh\necho \"$@\" >> \"" + QFile::encodeName(path(u"systemctl.log"_s))
                   + "\"\nexit \"$(cat \"" + QFile::encodeName(path(u"systemctl.exit"_s)) + "\" 2>/dev/null || echo 0)\"\n");
        fake.close();
        // The owner's execute bit is needed for the shell to run the script found on PATH.
        ASSERT_TRUE(fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Matches the XDG_CONFIG_HOME of home/config that RunCliProcess sets.
    QString unitFolder() const { return path(u"config/systemd/user"_s); }

    CliProcessResult cli(const QStringList &arguments) const
    {
        QProcessEnvironment extra;
        // This PATH overrides the one RunCliProcess copies from the system environment, so the bin
        // folder is searched first.
        extra.insert(u"PATH"_s, path(u"bin"_s) + u':' + qEnvironmentVariable("PATH"));
        return RunCliProcess(m_dir.path(), arguments, QByteArray(), extra);
    }

    bool saveProject(const QString &name) const
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        // An empty JSON object saves a project with default options; the folder is made first for
        // names with a subfolder.
        return RunCliProcess(m_dir.path(), {u"save"_s, path(name)}, "{}").exitCode == 0;
    }

    QByteArray systemctlCalls() const
    {
        QFile log(path(u"systemctl.log"_s));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    // Sorted by name, so for one unit pair the .service comes before the .timer.
    QStringList units() const { return QDir(unitFolder()).entryList(QDir::Files, QDir::Name); }

    // Returns the first unit whose name ends with suffix, or empty bytes when none does.
    QByteArray unitText(const QString &suffix) const
    {
        for (const QString &unit : units()) {
            QFile file(unitFolder() + u'/' + unit);
            if (unit.endsWith(suffix) && file.open(QIODevice::ReadOnly))
                return file.readAll();
        }
        return QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(ScheduleCommand, WritesATimerAndAServiceAndEnablesTheTimer)
{
    // The path holds a space, a percent sign, a dollar sign, double quotes and an umlaut, each of
    // which needs escaping in a unit file.
    const QString project = u"mein 100% $HOME/Sicherung \"Büro\".zelv"_s;
    ASSERT_TRUE(saveProject(project));
    const CliProcessResult added = cli({u"schedule"_s, path(project), u"Mon..Fri 02:00"_s});
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();

    const QStringList written = units();
    ASSERT_EQ(written.size(), 2) << written.join(u' ').toStdString();
    // In name order, index 1 is the .timer; completeBaseName strips only that last suffix.
    const QString unit = QFileInfo(written.at(1)).completeBaseName();
    EXPECT_TRUE(written.at(0) == unit + u".service"_s && written.at(1) == unit + u".timer"_s);
    // Only the base name after the last slash is used. The space, each quote and the ü each become
    // one underscore, followed by a dash and a part that differs per project path, as the next
    // test shows.
    EXPECT_TRUE(unit.startsWith(u"zelvaron-run-Sicherung__B_ro_-"_s)) << unit.toStdString();

    const QByteArray timer = unitText(u".timer"_s);
    EXPECT_TRUE(timer.contains("\nOnCalendar=Mon..Fri 02:00\n")) << timer.toStdString();
    EXPECT_TRUE(timer.contains("\nPersistent=true\n"));
    EXPECT_TRUE(timer.contains("\nUnit=" + unit.toUtf8() + ".service\n"));
    EXPECT_TRUE(timer.contains("\nWantedBy=timers.target\n"));
    const QByteArray service = unitText(u".service"_s);
    // Inside the double quotes of ExecStart, a percent sign and a dollar sign are each doubled and
    // each quote gets a backslash.
    const QByteArray quotedProject = path(u"mein 100%% $$HOME/Sicherung \\\"Büro\\\".zelv"_s).toUtf8();
    EXPECT_TRUE(service.contains("\nExecStart=\"" + QByteArray(ZELVARON_CLI_PATH) + "\" run \"" + quotedProject + "\"\n"))
        << service.toStdString();
    EXPECT_TRUE(QFileInfo(QStringLiteral(ZELVARON_CLI_PATH)).isAbsolute());
    // Exactly three calls, in this order: daemon-reload, then enable and restart of the timer.
    EXPECT_EQ(systemctlCalls(), "--user daemon-reload\n--user enable " + unit.toUtf8() + ".timer\n--user restart "
                                    + unit.toUtf8() + ".timer\n");

    const QString analyze = QStandardPaths::findExecutable(u"systemd-analyze"_s);
    if (analyze.isEmpty())
        SKIP_WITHOUT_CAPABILITY("systemd-analyze is not installed: the written units were not verified by systemd");
    QProcess verify;
    // The verifier gets the same runtime and config folders as the program, and no session bus.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, path(u"run"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, path(u"config"_s));
    verify.setProcessEnvironment(environment);
    // Merged channels put any warning into verdict, which must stay empty.
    verify.setProcessChannelMode(QProcess::MergedChannels);
    verify.setWorkingDirectory(unitFolder());
    // The units are given as relative paths inside the unit folder, which is the working
    // directory.
    verify.start(analyze, {u"verify"_s, u"--user"_s, u"./"_s + unit + u".timer"_s, u"./"_s + unit + u".service"_s});
    ASSERT_TRUE(verify.waitForFinished(60000));
    const QByteArray verdict = verify.readAll();
    EXPECT_EQ(verify.exitCode(), 0) << verdict.toStdString();
    EXPECT_TRUE(verdict.isEmpty()) << verdict.toStdString();
}

TEST_F(ScheduleCommand, ListsAndRemovesSchedules)
{
    ASSERT_TRUE(saveProject(u"a/projekt.zelv"_s));
    ASSERT_TRUE(saveProject(u"b/projekt.zelv"_s));
    ASSERT_EQ(cli({u"schedule"_s, path(u"a/projekt.zelv"_s), u"daily"_s}).exitCode, 0);
    ASSERT_EQ(cli({u"schedule"_s, path(u"b/projekt.zelv"_s), u"*-*-* 03:30"_s}).exitCode, 0);
    ASSERT_EQ(units().size(), 4) << "two projects of the same name keep their own timers";

    const CliProcessResult listed = cli({u"schedule"_s, u"--list"_s});
    EXPECT_EQ(listed.exitCode, 0);
    // One line per scheduled project, tab-separated: the calendar, the project path, then the
    // timer's file name.
    const QList<QByteArray> lines = listed.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << listed.out.toStdString();
    EXPECT_TRUE(listed.out.contains("daily\t" + path(u"a/projekt.zelv"_s).toUtf8() + "\tzelvaron-run-projekt-"));
    EXPECT_TRUE(listed.out.contains("*-*-* 03:30\t" + path(u"b/projekt.zelv"_s).toUtf8() + "\tzelvaron-run-projekt-"));

    // The link that enabling made; a manager that is not running could not remove it.
    const QByteArray lineOfA = lines.at(0).startsWith("daily\t") ? lines.at(0) : lines.at(1);
    const QString timerOfA = QString::fromUtf8(lineOfA.split('\t').value(2));
    ASSERT_TRUE(timerOfA.endsWith(u".timer"_s)) << lineOfA.toStdString();
    ASSERT_TRUE(QDir().mkpath(unitFolder() + u"/timers.target.wants"_s));
    // The link copies what enabling would make in timers.target.wants; the script never creates
    // it, so remove must delete it itself.
    ASSERT_TRUE(QFile::link(unitFolder() + u'/' + timerOfA, unitFolder() + u"/timers.target.wants/"_s + timerOfA));
    // The log is cleared so that the next check sees only the calls that remove makes.
    QFile::remove(path(u"systemctl.log"_s));

    const CliProcessResult removed = cli({u"schedule"_s, u"--remove"_s, path(u"a/projekt.zelv"_s)});
    EXPECT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    // Removal first disables and stops the timer, then reloads.
    EXPECT_EQ(systemctlCalls(), "--user disable --now " + timerOfA.toUtf8() + "\n--user daemon-reload\n");
    EXPECT_FALSE(QFileInfo(unitFolder() + u"/timers.target.wants/"_s + timerOfA).isSymLink());
    // Only b's service and timer remain.
    EXPECT_EQ(units().size(), 2);
    const CliProcessResult left = cli({u"schedule"_s, u"--list"_s});
    EXPECT_FALSE(left.out.contains(path(u"a/projekt.zelv"_s).toUtf8()));
    EXPECT_TRUE(left.out.contains(path(u"b/projekt.zelv"_s).toUtf8()));
}

TEST_F(ScheduleCommand, ScheduledAgainTheProjectKeepsOneTimerWithTheNewTime)
{
    ASSERT_TRUE(saveProject(u"p.zelv"_s));
    ASSERT_EQ(cli({u"schedule"_s, path(u"p.zelv"_s), u"daily"_s}).exitCode, 0);
    ASSERT_EQ(cli({u"schedule"_s, path(u"p.zelv"_s), u"weekly"_s}).exitCode, 0);
    EXPECT_EQ(units().size(), 2);
    const QByteArray timer = unitText(u".timer"_s);
    EXPECT_TRUE(timer.contains("\nOnCalendar=weekly\n")) << timer.toStdString();
    EXPECT_FALSE(timer.contains("daily"));
    // Scheduling again rewrites the same unit pair, and the last call restarts the timer so the
    // new time takes effect.
    EXPECT_TRUE(systemctlCalls().endsWith("--user restart " + QFileInfo(units().at(1)).fileName().toUtf8() + "\n"));
}

TEST_F(ScheduleCommand, RefusedSchedulesWriteNothingAndCallNoManager)
{
    ASSERT_TRUE(saveProject(u"p.zelv"_s));
    struct Row {
        const char *what;
        QStringList arguments;
        int exitCode;
        bool needsSystemdAnalyze;
    };
    // Each row must fail before any unit is written or systemctl is called: exit 3 for an
    // unreadable project and 2 for everything else.
    const Row rows[] = {
        {"a line break that would add a unit line", {path(u"p.zelv"_s), u"daily\nExecStartPre=/bin/false"_s}, 2, false},
        {"a backslash that would join the next line", {path(u"p.zelv"_s), u"daily \\"_s}, 2, false},
        {"a calendar systemd does not accept", {path(u"p.zelv"_s), u"jeden Tag"_s}, 2, true},
        {"a project that cannot be read", {path(u"fehlt.zelv"_s), u"daily"_s}, 3, false},
        {"no time", {path(u"p.zelv"_s)}, 2, false},
        {"removing what was never scheduled", {u"--remove"_s, path(u"p.zelv"_s)}, 2, false},
        {"list and remove at once", {u"--list"_s, u"--remove"_s, path(u"p.zelv"_s)}, 2, false},
    };
    const bool haveAnalyze = !QStandardPaths::findExecutable(u"systemd-analyze"_s).isEmpty();
    for (const Row &row : rows) {
        // Rejecting the calendar needs systemd-analyze, so that row is left out when it is not
        // installed.
        if (row.needsSystemdAnalyze && !haveAnalyze)
            continue;
        const CliProcessResult result = cli(QStringList{u"schedule"_s} + row.arguments);
        EXPECT_EQ(result.exitCode, row.exitCode) << row.what;
        EXPECT_FALSE(result.err.isEmpty()) << row.what;
        // Checked after every row, so units written by one row would also fail the checks of the
        // rows after it.
        EXPECT_TRUE(units().isEmpty()) << row.what;
        EXPECT_TRUE(systemctlCalls().isEmpty()) << row.what;
    }
}

TEST_F(ScheduleCommand, AManagerThatRefusesIsAnError)
{
    ASSERT_TRUE(saveProject(u"p.zelv"_s));
    QFile exitCode(path(u"systemctl.exit"_s));
    ASSERT_TRUE(exitCode.open(QIODevice::WriteOnly));
    // The script now exits 1 on every call, so the first call, daemon-reload, already fails.
    exitCode.write("1\n");
    exitCode.close();
    const CliProcessResult result = cli({u"schedule"_s, path(u"p.zelv"_s), u"daily"_s});
    EXPECT_EQ(result.exitCode, 2);
    // The error names the systemctl call that failed.
    EXPECT_TRUE(result.err.contains("systemctl --user daemon-reload")) << result.err.toStdString();
}

} // namespace
