/*
 * Runs a real one-job project through the real main window and checks what happens after the run:
 * a scheduled shutdown or reboot and its abort window, a refused shutdown, a plain exit, the
 * status entry for the next log-in, the sleep inhibit lock and desktop notifications. SetUp starts
 * a private D-Bus with fake login-manager and notification services that record each call, and
 * skips the test when no dbus-daemon is available. RunToTheEnd starts the run, waits until its
 * thread has ended and closes a progress window still open. TearDown dismisses any abort window
 * before the fixture's own teardown and removes the services before their bus.
 */
#include "MainWindowFixture.h"

#include "engine/StatusAutostartEntry.h"
#include "mainwindow/RunEndActions.h"
#include "model/ProjectFile.h"
#include "model/RunParameterBuild.h"
#include "resources/Strings.h"
#include "support/dbus/FakeServices.h"
#include "support/dbus/PrivateBus.h"
#include "unattended/CDlgAbbrechenShutDown.h"
#include "support/Capability.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

// The real main window runs a real project on a private bus, where fakes of the login manager
// and the notification service note what reaches them.
class UnattendedRun : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        bus = std::make_unique<PrivateBus>();
        if (bus->Address().isEmpty())
            SKIP_WITHOUT_CAPABILITY("no dbus-daemon to start a private bus");
        // The test refuses to go on on any bus that is not its own, so no shutdown request can
        // reach the machine's login manager.
        ASSERT_TRUE(bus->IsPrivate()) << "refusing to run on a bus of the machine";
        services = std::make_unique<FakeServices>(bus->Address());
        ASSERT_TRUE(services->IsServing());
    }

    // Opens, as the user would, a project with one job and the options `withOptions` sets.
    void OpenProject(const std::function<void(model::CPageOption &)> &withOptions)
    {
        CListData job;
        job.Active = 1;
        job.SourceDir = Dir(QStringLiteral("quelle"));
        job.TargetDir = Dir(QStringLiteral("ziel"));
        // One small file in the source gives the run something to copy.
        QFile file(job.SourceDir + QStringLiteral("/a.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Inhalt");
        file.close();
        model::CProjectData project;
        project.Jobs = {job};
        withOptions(project.Option);
        const QString path = temp.filePath(QStringLiteral("unbeaufsichtigt.zelv"));
        ASSERT_FALSE(model::SaveProject(path, project).has_value());
        ASSERT_TRUE(Frame().Files().OpenDocumentFile(path));
        View().OnTimer();
        // Shown, so that a close of the program at the end of the run would be seen.
        Frame().show();
    }
    void TearDown() override
    {
        // Abort windows left open are dismissed first, so none outlives the test and its bus.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *abort = dynamic_cast<CDlgAbbrechenShutDown *>(window))
                abort->Dismiss();
        }
        MainWindowTest::TearDown();
        // The fake services go before the private bus they are served on.
        services.reset();
        bus.reset();
    }

    // Starts a run of the project's active jobs and lets it end completely, its window closed
    // by itself or by the test.
    void RunToTheEnd(model::StartKind kind = model::StartKind::User)
    {
        View().StartRun(kind);
        QDeadlineTimer deadline(60000);
        while (Frame().Progress().IsRunInProgress() || Frame().Progress().IsRunThreadAlive()) {
            ASSERT_FALSE(deadline.hasExpired()) << "the run did not end";
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // A progress window that stayed open after the run is closed by the test, followed by one
        // more round of events for what that close posts.
        if (Frame().Progress().IsWindowOpen())
            Frame().Progress().Cancel();
        QApplication::processEvents();
    }

    // Returns the first visible abort window among the top-level widgets, or null when none is
    // shown.
    static CDlgAbbrechenShutDown *AbortWindow()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *abort = dynamic_cast<CDlgAbbrechenShutDown *>(window); abort && abort->isVisible())
                return abort;
        }
        return nullptr;
    }

    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<FakeServices> services;
};

struct ShutdownRow {
    const char *name;
    bool reboot;
    // The type is the shutdown kind expected in the login manager's ScheduleShutdown call, and
    // message is the text id for the expected wall message.
    const char *type;
    int message;
};

// Printing just the row's name keeps gtest's parameter output readable.
void PrintTo(const ShutdownRow &row, std::ostream *os)
{
    *os << row.name;
}

class UnattendedShutdown : public UnattendedRun, public ::testing::WithParamInterface<ShutdownRow> {};

TEST_P(UnattendedShutdown, SchedulesThroughTheLoginManagerAndTheAbortWindowCancels)
{
    const ShutdownRow &row = GetParam();
    OpenProject([&](model::CPageOption &option) {
        option.ShutdownAfterCopy = 1;
        option.RebootAfterShutdown = row.reboot ? 1 : 0;
        option.ExitAfterCopy = 1;
    });
    // Marking the document modified shows that the flag is cleared for the shutdown and comes back
    // after the abort.
    Frame().Doc().SetModified(true);
    RunToTheEnd();

    // Exactly one wall message and exactly one scheduling call must reach the fake login manager.
    EXPECT_EQ(services->LoginCalls().filter(QStringLiteral("SetWallMessage")),
              QStringList{QStringLiteral("SetWallMessage ") + LoadStr(row.message)});
    EXPECT_EQ(services->LoginCalls().filter(QStringLiteral("Shutdown")),
              QStringList{QStringLiteral("ScheduleShutdown %1 30").arg(QLatin1String(row.type))});
    EXPECT_TRUE(Frame().isVisible()) << "the program stays open with ExitAfterCopy, for the abort window";
    EXPECT_FALSE(Frame().Doc().IsModified()) << "no save question may hold up the shutdown";

    QPointer<CDlgAbbrechenShutDown> abort = AbortWindow();
    ASSERT_FALSE(abort.isNull());
    QTest::mouseClick(&abort->Button(), Qt::LeftButton);
    // Delivering deferred deletions runs the window's deleteLater, which is what lets the QPointer
    // turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(abort.isNull()) << "the click closes the window";
    // The calls from the cancel onward must be just the cancel and a second wall-message call,
    // recorded as shown.
    EXPECT_EQ(services->LoginCalls().mid(services->LoginCalls().indexOf(QStringLiteral("CancelScheduledShutdown"))),
              (QStringList{QStringLiteral("CancelScheduledShutdown"), QStringLiteral("SetWallMessage  (off)")}))
        << "the message goes with the shutdown";
    EXPECT_TRUE(Frame().Doc().IsModified()) << "after the abort the edits ask to be saved again";
    EXPECT_TRUE(prompts.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnattendedShutdown,
                         ::testing::Values(ShutdownRow{"PowerOff", false, "poweroff", 377},
                                           ShutdownRow{"Reboot", true, "reboot", 376}),
                         [](const ::testing::TestParamInfo<ShutdownRow> &info) { return std::string(info.param.name); });

TEST_F(UnattendedRun, ARefusedShutdownIsShownAndChangesNothing)
{
    // The fake login manager rejects the request with this reason, which must reach the user in
    // one message while no shutdown is scheduled.
    services->Login().Refuse(QStringLiteral("Zugriff verweigert"));
    OpenProject([](model::CPageOption &option) { option.ShutdownAfterCopy = 1; });
    Frame().Doc().SetModified(true);
    RunToTheEnd();

    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Das Herunterfahren wurde vom System abgelehnt: Zugriff verweigert"));
    EXPECT_TRUE(services->LoginCalls().filter(QStringLiteral("Shutdown")).isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(AbortWindow(), nullptr) << "no abort window for a shutdown that is not pending";
    EXPECT_TRUE(Frame().Doc().IsModified());
    EXPECT_TRUE(Frame().isVisible());
}

TEST_F(UnattendedRun, ExitAfterCopyAloneEndsTheProgram)
{
    OpenProject([](model::CPageOption &option) { option.ExitAfterCopy = 1; });
    RunToTheEnd();
    // With ExitAfterCopy alone, the frame must become hidden within 10 seconds, and nothing is
    // sent to the login manager.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Frame().isVisible(); }, 10000));
    EXPECT_TRUE(services->LoginCalls().filter(QStringLiteral("Shutdown")).isEmpty());
}

TEST_F(UnattendedRun, TheStatusEntryIsWrittenForTheNextLogIn)
{
    // The entry written by the run holds an ok status text and the path of the running program.
    OpenProject([](model::CPageOption &option) { option.ShowStatusAtNextStart = 1; });
    RunToTheEnd();
    QFile entry(StatusAutostartEntry::UserPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << "the entry is in the test's own configuration folder";
    EXPECT_TRUE(StatusAutostartEntry::UserPath().startsWith(temp.path()));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("/msg_ok=Sicherung vom "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QCoreApplication::applicationFilePath())) << text.toStdString();
    EXPECT_TRUE(services->LoginCalls().filter(QStringLiteral("Shutdown")).isEmpty());
}

TEST_F(UnattendedRun, EveryRunHoldsTheSleepLockUntilItsEnd)
{
    OpenProject([](model::CPageOption &) {});
    RunToTheEnd();
    // Exactly one inhibit call for sleep and idle, in the program's name, is made, and the fake
    // must see every held lock released within 60 seconds.
    EXPECT_EQ(services->LoginCalls().filter(QStringLiteral("Inhibit sleep:idle|Zelvaron|")).size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return services->Login().HeldInhibitLocks() == 0; }, 60000));
}

struct NotifyRow {
    const char *name;
    model::StartKind start;
    bool minimized;
    bool notified;
};

void PrintTo(const NotifyRow &row, std::ostream *os)
{
    *os << row.name;
}

class UnattendedNotify : public UnattendedRun, public ::testing::WithParamInterface<NotifyRow> {};

// A notification is sent only for a run nobody was watching: one started while the window was
// minimised, or one started by the countdown. A run started by hand in a shown window sends none.
TEST_P(UnattendedNotify, TheDesktopHearsOfRunsNobodyWatched)
{
    const NotifyRow &row = GetParam();
    OpenProject([&](model::CPageOption &option) { option.StartMinimized = row.minimized ? 1 : 0; });
    RunToTheEnd(row.start);
    const QStringList expected{QStringLiteral("Notify Zelvaron|Sicherung beendet|Die Sicherung wurde ohne Fehler beendet.")};
    EXPECT_EQ(services->NotifyCalls(), row.notified ? expected : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Runs, UnattendedNotify,
                         ::testing::Values(NotifyRow{"ByHand", model::StartKind::User, false, false},
                                           NotifyRow{"Minimised", model::StartKind::User, true, true},
                                           NotifyRow{"Countdown", model::StartKind::Countdown, false, true}),
                         [](const ::testing::TestParamInfo<NotifyRow> &info) { return std::string(info.param.name); });

} // namespace
