/*
 * Starts zelvaron-cli as a child process against a private message bus and checks what run and
 * cancel-shutdown print, which exit codes they give and which calls the fake login manager
 * records. SetUp builds the bus and then the fakes and TearDown drops them again; Project writes a
 * one-job project into the test folder, and Cli runs the program with its config and temporary
 * paths redirected there. ShutdownCalls strips the sleep-lock calls from the record so that tests
 * compare only shutdown requests. A parameterised suite covers power-off and reboot, and one test
 * runs without the fixture on buses that do not exist.
 */
#include "engine/StatusAutostartEntry.h"
#include "model/CMyCommandLineInfo.h"
#include "model/CProjectData.h"
#include "model/ProjectFile.h"
#include "resources/Strings.h"
#include "support/CoreTestApp.h"
#include "support/DesktopEntryArguments.h"
#include "support/dbus/FakeServices.h"
#include "support/dbus/PrivateBus.h"
#include "support/Capability.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Each wait, for the program's start and for its end, may take up to 60 seconds.
constexpr int kTimeoutMs = 60000;

struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// zelvaron-cli on a private bus, where fakes of the login manager and the notification
// service note what reaches them; settings, temporary files and the autostart folder lie in
// the test's own folder.
class UnattendedCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        CoreTestApp();
        ASSERT_TRUE(dir.isValid());
        bus = std::make_unique<PrivateBus>();
        // An empty address means no daemon could be started; the test is then skipped rather than
        // failed.
        if (bus->Address().isEmpty())
            SKIP_WITHOUT_CAPABILITY("no dbus-daemon to start a private bus");
        // Stops any test from sending shutdown calls over a bus other than the private one.
        ASSERT_TRUE(bus->IsPrivate()) << "refusing to run on a bus of the machine";
        services = std::make_unique<FakeServices>(bus->Address());
        ASSERT_TRUE(services->IsServing());
    }
    void TearDown() override
    {
        // The fakes go first and the bus after them, the reverse of the order SetUp created them
        // in.
        services.reset();
        bus.reset();
    }

    QString Path(const QString &name) const { return dir.filePath(name); }

    // EXPECT is used rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void; a failed write or save is still reported and the path is returned anyway.
    QString Project(const std::function<void(model::CPageOption &)> &withOptions) const
    {
        QDir().mkpath(Path(QStringLiteral("quelle")));
        QDir().mkpath(Path(QStringLiteral("ziel")));
        QFile file(Path(QStringLiteral("quelle/a.txt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Inhalt");
        file.close();
        model::CProjectData project;
        CListData job;
        job.Active = 1;
        job.SourceDir = Path(QStringLiteral("quelle"));
        job.TargetDir = Path(QStringLiteral("ziel"));
        project.Jobs = {job};
        // The callback sets the options under test before the project is saved.
        withOptions(project.Option);
        const QString path = Path(QStringLiteral("p.zelv"));
        EXPECT_FALSE(model::SaveProject(path, project).has_value());
        return path;
    }

    CliResult Cli(const QStringList &arguments) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // U3_APP_DATA_PATH is removed and XDG_CONFIG_HOME and TMPDIR point into the test folder,
        // so the child's settings, autostart entry and temporary files stay there; tmp is created
        // first because the variable alone does not make it.
        environment.remove(QStringLiteral("U3_APP_DATA_PATH"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        environment.insert(QStringLiteral("TMPDIR"), Path(QStringLiteral("tmp")));
        QDir().mkpath(Path(QStringLiteral("tmp")));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ZELVARON_CLI_PATH), arguments);
        CliResult result;
        if (!process.waitForStarted(kTimeoutMs))
            return result;
        // Closing stdin at once lets the child read end of input instead of waiting for any.
        process.closeWriteChannel();
        // A program that does not end in time is killed and reaped; the result keeps exitCode -1,
        // as for one that never started.
        if (!process.waitForFinished(kTimeoutMs)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        // A crash also counts as -1.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // Calls starting with Inhibit are the sleep-lock requests; the rest, such as SetWallMessage
    // and ScheduleShutdown, are the shutdown requests the tests compare.
    QStringList ShutdownCalls() const
    {
        const QStringList calls = services->LoginCalls();
        QStringList shutdown;
        for (const QString &call : calls) {
            if (!call.startsWith(QStringLiteral("Inhibit")))
                shutdown.append(call);
        }
        return shutdown;
    }

    QTemporaryDir dir;
    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<FakeServices> services;
};

// name labels the instance, reboot sets RebootAfterShutdown, type is the kind expected in
// ScheduleShutdown, message is the text id LoadStr turns into the expected wall message, and
// printed is the notice run must show.
struct ShutdownRow {
    const char *name;
    bool reboot;
    const char *type;
    int message;
    const char *printed;
};

// gtest prints a ShutdownRow through this overload in failure messages; only the label is shown.
void PrintTo(const ShutdownRow &row, std::ostream *os)
{
    *os << row.name;
}

class UnattendedCliShutdown : public UnattendedCli, public ::testing::WithParamInterface<ShutdownRow> {};

TEST_P(UnattendedCliShutdown, RunSchedulesItAndCancelShutdownTakesItBack)
{
    const ShutdownRow &row = GetParam();
    const QString project = Project([&](model::CPageOption &option) {
        option.ShutdownAfterCopy = 1;
        option.RebootAfterShutdown = row.reboot ? 1 : 0;
    });
    const CliResult run = Cli({QStringLiteral("run"), project});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(row.printed))) << run.out.toStdString();
    // Exactly two shutdown calls in this order: the wall message first, then the schedule of the
    // row's kind with 30, the delay the printed notice names.
    EXPECT_EQ(ShutdownCalls(), (QStringList{QStringLiteral("SetWallMessage ") + LoadStr(row.message),
                                            QStringLiteral("ScheduleShutdown %1 30").arg(QLatin1String(row.type))}));

    const CliResult cancelled = Cli({QStringLiteral("cancel-shutdown")});
    EXPECT_EQ(cancelled.exitCode, 0) << cancelled.err.toStdString();
    EXPECT_TRUE(cancelled.out.contains(QStringLiteral("Das geplante Herunterfahren wurde abgebrochen."))) << cancelled.out.toStdString();
    // A second cancel finds nothing planned and still exits 0.
    const CliResult again = Cli({QStringLiteral("cancel-shutdown")});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.out.contains(QStringLiteral("Es war kein Herunterfahren geplant."))) << again.out.toStdString();
    // Both cancels reach the login manager, including the one that finds nothing planned.
    EXPECT_EQ(ShutdownCalls().count(QStringLiteral("CancelScheduledShutdown")), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnattendedCliShutdown,
    ::testing::Values(ShutdownRow{"PowerOff", false, "poweroff", 377,
                                  "Der Rechner wird in 30 Sekunden heruntergefahren. Abbrechen mit: zelvaron-cli cancel-shutdown"},
                      ShutdownRow{"Reboot", true, "reboot", 376,
                                  "Der Rechner wird in 30 Sekunden neu gestartet. Abbrechen mit: zelvaron-cli cancel-shutdown"}),
    [](const ::testing::TestParamInfo<ShutdownRow> &info) { return std::string(info.param.name); });

TEST_F(UnattendedCli, ARefusedShutdownIsReportedAndEndsWithItsOwnStatus)
{
    // From here on the fake refuses with this text; run must pass the text on in its message, end
    // with 5 and leave no shutdown call recorded, and cancel-shutdown is refused the same way.
    services->Login().Refuse(QStringLiteral("Zugriff verweigert"));
    const CliResult run = Cli({QStringLiteral("run"), Project([](model::CPageOption &option) { option.ShutdownAfterCopy = 1; })});
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Das Herunterfahren wurde vom System abgelehnt: Zugriff verweigert")))
        << run.err.toStdString();
    EXPECT_TRUE(ShutdownCalls().isEmpty());

    const CliResult cancel = Cli({QStringLiteral("cancel-shutdown")});
    EXPECT_EQ(cancel.exitCode, 5);
    EXPECT_TRUE(cancel.err.contains(QStringLiteral("Das Herunterfahren konnte nicht abgebrochen werden: Zugriff verweigert")))
        << cancel.err.toStdString();
}

TEST_F(UnattendedCli, RunWritesTheStatusEntryAndHoldsTheSleepLock)
{
    // ShowStatusAtNextStart makes run leave an autostart entry that shows the result at the next
    // start.
    const CliResult run = Cli({QStringLiteral("run"), Project([](model::CPageOption &option) { option.ShowStatusAtNextStart = 1; })});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(ShutdownCalls().isEmpty()) << "no shutdown was asked for";
    // One sleep lock is taken during the run, and WaitUntilAllReleased checks that it has been
    // given back.
    EXPECT_EQ(services->LoginCalls().filter(QStringLiteral("Inhibit sleep:idle|Zelvaron|")).size(), 1);
    EXPECT_TRUE(services->Login().WaitUntilAllReleased());

    // UserPath reads XDG_CONFIG_HOME in this process, so it is pointed at the folder the child
    // used and unset again right after.
    qputenv("XDG_CONFIG_HOME", Path(QStringLiteral("config")).toLocal8Bit());
    const QStringList arguments = DesktopEntryArguments(StatusAutostartEntry::UserPath());
    qunsetenv("XDG_CONFIG_HOME");
    // The entry runs the desktop program with one argument, which the desktop program's own parser
    // must read as an Ok status whose text ends with a blank line and Keine Fehler.
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(arguments[0], QStringLiteral("zelvaron")) << "the desktop program, found by the launcher";
    const model::CMyCommandLineInfo info = model::CMyCommandLineInfo::Parse(arguments.mid(1));
    EXPECT_EQ(info.GetStatusMode(), model::CMyCommandLineInfo::StatusMode::Ok);
    EXPECT_TRUE(info.OkText.endsWith(QStringLiteral("\r\n\r\nKeine Fehler."))) << info.OkText.toStdString();
}

// The environment of every test names buses that do not exist.
TEST(UnattendedCliWithoutBus, CancelShutdownReportsTheMissingLoginManager)
{
    ASSERT_TRUE(qgetenv("DBUS_SYSTEM_BUS_ADDRESS").contains("/nonexistent/"));
    QProcess process;
    process.start(QStringLiteral(ZELVARON_CLI_PATH), {QStringLiteral("cancel-shutdown")});
    ASSERT_TRUE(process.waitForFinished(kTimeoutMs));
    // With no reachable system bus, cancel-shutdown ends with the same 5 and message prefix as
    // when the login manager refuses.
    EXPECT_EQ(process.exitCode(), 5);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).startsWith(QStringLiteral("Das Herunterfahren konnte nicht abgebrochen werden: ")));
}

} // namespace
