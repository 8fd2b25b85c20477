/*
 * Tests what the run window tells its host when a run ends out of sight or without anyone
 * watching, and how it holds a lock against sleep. A parameterised table sets StartMinimized and
 * BatchStart and expects exactly one NotifyRunEnded entry or none in the host log. A separate
 * fixture starts a private D-Bus with fake services and installs RunSleepLock as the inhibitor.
 * Its tests then count the locks handed out and held: across a normal run, a cancelled run, and a
 * run that cannot start.
 */
#include "RunWindowFixture.h"

#include "resources/Strings.h"
#include "resources/TextIds.h"
#include "support/Capability.h"
#include "support/dbus/FakeServices.h"
#include "support/dbus/PrivateBus.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Each row names a case, sets the two start options, and gives the expected outcome in notified.
struct NotifyRow {
    const char *name;
    bool startMinimized;
    bool batchStart;
    bool notified;
};

// Makes gtest print a failing row by its name.
void PrintTo(const NotifyRow &row, std::ostream *os)
{
    *os << row.name;
}

class RunWindowNotify : public RunWindowTest, public ::testing::WithParamInterface<NotifyRow> {};

TEST_P(RunWindowNotify, TheDesktopHearsOfARunThatEndedOutOfSight)
{
    const NotifyRow &row = GetParam();
    dialog->Params().StartMinimized = row.startMinimized;
    dialog->Params().BatchStart = row.batchStart;
    AddJob();
    Start();
    WaitForRunEnd();
    // Lets queued events run before the window closes, so a note sent late would still be logged
    // and counted.
    QCoreApplication::processEvents();
    dialog->Cancel();
    ASSERT_FALSE(dialog->IsWindowOpen());
    EXPECT_EQ(host.log.filter(QStringLiteral("NotifyRunEnded")),
              row.notified ? QStringList{QStringLiteral("NotifyRunEnded 0")} : QStringList{})
        << "once, also when the window is closed afterwards";
}

// The window closes by itself at the end of an unattended run, which may end the program
// before the controller's end is seen: the note goes out with the close, and only once.
TEST_F(RunWindowTest, AnUnattendedRunThatEndsTheProgramIsAnnouncedOnce)
{
    dialog->Params().ExitAfterCopy = true;
    dialog->Params().BatchStart = true;
    AddJob();
    Start();
    WaitForRunEnd();
    // With ExitAfterCopy, the window closes by itself; the test waits up to 10 s for that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->IsWindowOpen(); }, 10000));
    QCoreApplication::processEvents();
    // The order is fixed: close, then enable the view, then exactly one note with the value 0.
    EXPECT_EQ(host.log.filter(QRegularExpression(QStringLiteral("^(Close|Enable|Notify)"))),
              (QStringList{QStringLiteral("CloseMainWindow"), QStringLiteral("EnableView"), QStringLiteral("NotifyRunEnded 0")}));
}

// A watched run gives no note, while a minimised run and a batch run each give one; the lambda
// turns the row name into the test name.
INSTANTIATE_TEST_SUITE_P(Runs, RunWindowNotify,
                         ::testing::Values(NotifyRow{"Watched", false, false, false},
                                           NotifyRow{"Minimised", true, false, true},
                                           NotifyRow{"Unattended", false, true, true}),
                         [](const ::testing::TestParamInfo<NotifyRow> &info) { return std::string(info.param.name); });

TEST_F(RunWindowTest, ARefusedOrMissingSleepLockLeavesTheRunUnchanged)
{
    int asked = 0;
    // The inhibitor fails with ENOTCONN; the run must still finish, and the inhibitor is asked
    // only once.
    dialog->SetSleepInhibitor([&] {
        ++asked;
        return platform::Result<platform::InhibitLock>(platform::Fail(ENOTCONN, QStringLiteral("kein Bus")));
    });
    AddJob();
    Start();
    WaitForRunEnd();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(BoxLines().contains(EndLine(0, 0)));
}

// The run window's own lock against sleep, taken from a fake login manager on a private bus.
class RunWindowSleepLock : public RunWindowTest {
protected:
    void SetUp() override
    {
        RunWindowTest::SetUp();
        bus = std::make_unique<PrivateBus>();
        // A machine without dbus-daemon skips the tests rather than failing them.
        if (bus->Address().isEmpty())
            SKIP_WITHOUT_CAPABILITY("no dbus-daemon to start a private bus");
        // This check stops the fake login manager from ever being registered on the machine's real
        // bus.
        ASSERT_TRUE(bus->IsPrivate()) << "refusing to run on a bus of the machine";
        services = std::make_unique<FakeServices>(bus->Address());
        ASSERT_TRUE(services->IsServing());
        // The inhibitor is installed only after the fake services answer.
        dialog->SetSleepInhibitor(RunSleepLock);
    }
    void TearDown() override
    {
        // The base fixture is torn down first, so the services and the bus outlive the dialog.
        RunWindowTest::TearDown();
        services.reset();
        bus.reset();
    }

    bool WaitForRelease()
    {
        // Waits up to 60 s for the lock to be released, since release is seen on the bus and not
        // at once.
        return QTest::qWaitFor([&] { return services->Login().HeldInhibitLocks() == 0; }, 60000);
    }

    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<FakeServices> services;
};

TEST_F(RunWindowSleepLock, HeldFromTheStartOfARunToItsEnd)
{
    AddJob();
    int heldDuringRun = -1;
    Start();
    AtMessage(StartLine(0), [&] { heldDuringRun = services->Login().HeldInhibitLocks(); });
    WaitForRunEnd();
    EXPECT_EQ(heldDuringRun, 1);
    // Exactly one Inhibit call is made, for sleep and idle, in block mode, with the table's reason
    // text.
    EXPECT_EQ(services->LoginCalls(), QStringList{QStringLiteral("Inhibit sleep:idle|Zelvaron|%1|block").arg(LoadStr(TextId::SleepLockWhy))});
    EXPECT_TRUE(WaitForRelease());
    // The count of locks handed out stays at 1, so no second lock was taken during the run.
    EXPECT_EQ(services->Login().InhibitLocksHandedOut(), 1);
}

TEST_F(RunWindowSleepLock, ReleasedWhenTheRunIsCancelled)
{
    AddJob();
    AddJob();
    // With one thread, the second job is still waiting when the first starts; the Yes answer
    // confirms the cancel question.
    dialog->Params().ThreadCount = 1;
    Start();
    answer = Answer::Yes;
    AtMessage(StartLine(0), [&] { dialog->Controls().CancelButton->click(); });
    WaitForRunEnd();
    ASSERT_TRUE(BoxLines().contains(QStringLiteral("Abbruch durch den Benutzer.")));
    EXPECT_TRUE(WaitForRelease());
    EXPECT_EQ(services->Login().InhibitLocksHandedOut(), 1);
}

// A run that cannot begin (its temporary folder is a file) ends at once and gives the lock
// back.
TEST_F(RunWindowSleepLock, ReleasedWhenTheRunCannotStart)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // A file with the name of the run's per-user temp folder under TMPDIR keeps that folder from
    // being created.
    QFile blocker(temp.filePath(QStringLiteral("Zelvaron-%1").arg(::getuid())));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    AddJob();
    Start();
    WaitForRunEnd();
    // TMPDIR is restored before the assertions, so a failing check does not leave it changed.
    qputenv("TMPDIR", oldTemp);
    ASSERT_FALSE(BoxLines().filter(QStringLiteral("Das Kopieren wird nicht begonnen")).isEmpty()) << BoxLines().join(u'|').toStdString();
    EXPECT_FALSE(BoxLines().contains(StartLine(0))) << "no job started";
    // The lock is taken even though no job starts, and it must still be given back.
    EXPECT_EQ(services->Login().InhibitLocksHandedOut(), 1);
    EXPECT_TRUE(WaitForRelease());
}

} // namespace

namespace {

// The shutdown follows the rest of the end in its order, with the main window brought back
// first so that the abort window is not alone on the screen.
TEST_F(RunWindowTest, AMinimisedShutdownRunRestoresTheMainWindowBeforeTheShutdown)
{
    dialog->Params().ShutdownAfterCopy = true;
    dialog->Params().StartMinimized = true;
    dialog->Params().ShowStatusAtNextStart = true;
    AddJob();
    Start();
    WaitForRunEnd();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->IsWindowOpen(); }, 10000));
    const QStringList ends = host.log.filter(QRegularExpression(QStringLiteral("^(Register|Clear|Close|Enable|Start|Restore)")));
    // The status is registered and the view enabled first, and the main window is restored before
    // the shutdown, whose text is the power-off message.
    EXPECT_EQ(ends, (QStringList{QStringLiteral("RegisterStatusMessage 0"), QStringLiteral("ClearDocumentModified"),
                                 QStringLiteral("EnableView"), QStringLiteral("RestoreMainWindow"),
                                 QStringLiteral("StartShutdown poweroff ") + LoadStr(TextId::ShutdownPowerOffMessage)}));
    // The restore leaves the host's window no longer minimised.
    EXPECT_FALSE(host.minimized);
}

} // namespace
