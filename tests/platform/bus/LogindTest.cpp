/*
 * Checks the logind and desktop-notification wrappers against fake services on a private D-Bus.
 * The fixture starts a private bus and fake login and notification services; it skips the test
 * when no dbus-daemon is available and stops if the bus is not private. Each test compares the
 * call log that the fakes record. Scheduling sets the wall message before the shutdown, and
 * cancelling clears it again. A refusal carries the service's text as its description, the sleep
 * inhibit lock survives a move until it is released, and with no bus every call fails.
 */
#include "platform/DesktopNotification.h"
#include "platform/Logind.h"

#include "support/CoreTestApp.h"
#include "support/dbus/FakeServices.h"
#include "support/dbus/PrivateBus.h"
#include "support/Capability.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::ShutdownKind;
using namespace std::chrono_literals;

class LogindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CoreTestApp();
        bus = std::make_unique<PrivateBus>();
        if (bus->Address().isEmpty())
            SKIP_WITHOUT_CAPABILITY("no dbus-daemon to start a private bus");
        // Shutdown and inhibit calls must never reach the login service of the machine that runs
        // the tests.
        ASSERT_TRUE(bus->IsPrivate()) << "refusing to run on a bus of the machine";
        services = std::make_unique<FakeServices>(bus->Address());
        ASSERT_TRUE(services->IsServing());
    }
    // The fake services are dropped before the bus they were started on.
    void TearDown() override
    {
        services.reset();
        bus.reset();
    }

    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<FakeServices> services;
};

// name labels the test instance, kind is passed to the wrapper, and type is the word expected in
// the recorded ScheduleShutdown call.
struct ShutdownRow {
    const char *name;
    ShutdownKind kind;
    const char *type;
};

// Lets gtest print a row by its name when a parameterised test fails.
void PrintTo(const ShutdownRow &row, std::ostream *os)
{
    *os << row.name;
}

class LogindShutdown : public LogindTest, public ::testing::WithParamInterface<ShutdownRow> {};

TEST_P(LogindShutdown, WallMessageThenTheShutdownThirtySecondsAhead)
{
    const ShutdownRow &row = GetParam();
    const platform::Result<> scheduled = platform::Logind::ScheduleShutdown(row.kind, QStringLiteral("Meldung"), 30s);
    ASSERT_TRUE(scheduled.has_value()) << platform::Describe(scheduled.error()).toStdString();
    // For PowerOff the log reads "SetWallMessage Meldung" and then "ScheduleShutdown poweroff 30",
    // with the 30s duration recorded as seconds.
    EXPECT_EQ(services->LoginCalls(), (QStringList{QStringLiteral("SetWallMessage Meldung"),
                                                   QStringLiteral("ScheduleShutdown %1 30").arg(QLatin1String(row.type))}));

    // The first cancel reports true because a shutdown was pending; the second finds nothing and
    // reports false.
    const platform::Result<bool> cancelled = platform::Logind::CancelScheduledShutdown();
    ASSERT_TRUE(cancelled.has_value());
    EXPECT_TRUE(*cancelled) << "the scheduled shutdown was pending";
    const platform::Result<bool> again = platform::Logind::CancelScheduledShutdown();
    ASSERT_TRUE(again.has_value());
    EXPECT_FALSE(*again) << "nothing is pending any more";
    // mid(2) skips the two scheduling entries. Only the successful cancel clears the wall message,
    // which is logged with an empty text as "SetWallMessage  (off)".
    EXPECT_EQ(services->LoginCalls().mid(2),
              (QStringList{QStringLiteral("CancelScheduledShutdown"), QStringLiteral("SetWallMessage  (off)"),
                           QStringLiteral("CancelScheduledShutdown")}))
        << "the message is taken back with the shutdown it announced";
}

INSTANTIATE_TEST_SUITE_P(Kinds, LogindShutdown,
                         ::testing::Values(ShutdownRow{"PowerOff", ShutdownKind::PowerOff, "poweroff"},
                                           ShutdownRow{"Reboot", ShutdownKind::Reboot, "reboot"}),
                         [](const ::testing::TestParamInfo<ShutdownRow> &info) { return std::string(info.param.name); });

TEST_F(LogindTest, ARefusalCarriesTheSystemsReasonAndSchedulesNothing)
{
    // With every login call refused, the error is EACCES and its description is the service's own
    // text. The recorded log stays empty, since not even the wall message was taken.
    services->Login().Refuse(QStringLiteral("Interactive authentication required."));
    const platform::Result<> scheduled
        = platform::Logind::ScheduleShutdown(ShutdownKind::PowerOff, QStringLiteral("Meldung"), 30s);
    ASSERT_FALSE(scheduled.has_value());
    EXPECT_EQ(scheduled.error().Code, EACCES);
    EXPECT_EQ(platform::Describe(scheduled.error()), QStringLiteral("Interactive authentication required."));
    EXPECT_TRUE(services->LoginCalls().isEmpty());
}

TEST_F(LogindTest, ARefusedScheduleTakesItsMessageBack)
{
    // Only the schedule is refused, so the wall message already set must be cleared again.
    services->Login().Refuse(QStringLiteral("Nein."), FakeLogind::Refused::ScheduleOnly);
    const platform::Result<> scheduled
        = platform::Logind::ScheduleShutdown(ShutdownKind::Reboot, QStringLiteral("Meldung"), 30s);
    ASSERT_FALSE(scheduled.has_value());
    EXPECT_EQ(platform::Describe(scheduled.error()), QStringLiteral("Nein."));
    EXPECT_EQ(services->LoginCalls(),
              (QStringList{QStringLiteral("SetWallMessage Meldung"), QStringLiteral("SetWallMessage  (off)")}));
}

TEST_F(LogindTest, TheSleepLockIsHeldUntilReleased)
{
    platform::Result<platform::InhibitLock> lock = platform::Logind::InhibitSleep(QStringLiteral("Zelvaron"),
                                                                                 QStringLiteral("Grund"));
    ASSERT_TRUE(lock.has_value()) << platform::Describe(lock.error()).toStdString();
    // The inhibit request is recorded as what, who, why and mode: sleep and idle, held in block
    // mode.
    EXPECT_EQ(services->LoginCalls(), QStringList{QStringLiteral("Inhibit sleep:idle|Zelvaron|Grund|block")});
    EXPECT_TRUE(lock->IsHeld());
    EXPECT_EQ(services->Login().HeldInhibitLocks(), 1);

    // A move hands over the one held lock, so the service still counts exactly one.
    platform::InhibitLock moved = std::move(*lock);
    EXPECT_EQ(services->Login().HeldInhibitLocks(), 1) << "moving keeps the lock";
    moved.Release();
    EXPECT_FALSE(moved.IsHeld());
    // The release is waited for rather than checked at once, so a release that reaches the service
    // later still passes.
    EXPECT_TRUE(services->Login().WaitUntilAllReleased());
}

TEST_F(LogindTest, ANotificationReachesTheService)
{
    const platform::Result<> sent = platform::SendDesktopNotification(
        QStringLiteral("Zelvaron"), QStringLiteral("zelvaron"), QStringLiteral("Titel"), QStringLiteral("Text"));
    ASSERT_TRUE(sent.has_value()) << platform::Describe(sent.error()).toStdString();
    EXPECT_EQ(services->NotifyCalls(), QStringList{QStringLiteral("Notify Zelvaron|Titel|Text")});
}

TEST_F(LogindTest, WithoutANotificationServiceSendingFails)
{
    // The full set of fakes is dropped first, so only a login service without a notification
    // service remains on the bus.
    services.reset();
    services = std::make_unique<FakeServices>(bus->Address(), FakeServices::Which::LoginOnly);
    ASSERT_TRUE(services->IsServing());
    const platform::Result<> sent = platform::SendDesktopNotification(
        QStringLiteral("Zelvaron"), QStringLiteral("zelvaron"), QStringLiteral("Titel"), QStringLiteral("Text"));
    EXPECT_FALSE(sent.has_value());
}

// The environment of every test names buses that do not exist.
TEST(LogindWithoutBus, EveryCallFailsWithAReason)
{
    CoreTestApp();
    // Precondition: the system bus address points at a nonexistent path, so no real bus can be
    // reached.
    ASSERT_TRUE(qgetenv("DBUS_SYSTEM_BUS_ADDRESS").contains("/nonexistent/"));
    const platform::Result<> scheduled
        = platform::Logind::ScheduleShutdown(ShutdownKind::Reboot, QStringLiteral("Meldung"), 30s);
    ASSERT_FALSE(scheduled.has_value());
    EXPECT_FALSE(platform::Describe(scheduled.error()).isEmpty());
    EXPECT_FALSE(platform::Logind::CancelScheduledShutdown().has_value());
    EXPECT_FALSE(platform::Logind::InhibitSleep(QStringLiteral("Zelvaron"), QStringLiteral("Grund")).has_value());
    // Empty icon and body texts still end in a failure, not in a crash or a success.
    EXPECT_FALSE(platform::SendDesktopNotification(QStringLiteral("Zelvaron"), QString(), QStringLiteral("Titel"),
                                                   QString())
                     .has_value());
}

} // namespace
