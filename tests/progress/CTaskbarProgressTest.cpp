/*
 * Tests how run progress is turned into launcher entry properties and sent as an Update signal on
 * a message bus. A parameterised table checks the property map built from each kind of progress:
 * visibility, progress fraction, error count and urgency. A second test starts a private bus
 * daemon and catches the emitted signals on a second connection. A third test points the session
 * bus at a path that does not exist and checks that showing progress neither fails nor connects.
 */
#include "progress/CTaskbarProgress.h"

#include "GuiTestApp.h"
#include "support/Capability.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Job count and job number are fixed at 4 and 2, so the rows differ only in state, percent, errors
// and thread count.
RunProgress running(int percent, int errors, int threads)
{
    RunProgress p;
    p.state = RunProgress::Running;
    p.percent = percent;
    p.errorCount = errors;
    p.threadCount = threads;
    p.jobCount = 4;
    p.jobNumber = 2;
    return p;
}

struct PropertyRow {
    const char *name;
    RunProgress progress;
    bool progressVisible;
    double progressValue;
    bool countVisible;
    qint64 count;
    bool urgent;
};

// Lets gtest print a row by its name instead of dumping its raw bytes.
void PrintTo(const PropertyRow &row, std::ostream *os)
{
    *os << row.name;
}

class LauncherRows : public ::testing::TestWithParam<PropertyRow> {};

// The progress values of a finished run are kept on purpose, so the row shows that the Over state
// alone clears every property.
RunProgress over()
{
    RunProgress p = running(80, 3, 1);
    p.state = RunProgress::Over;
    return p;
}

// Receives the launcher entry's signals on a second connection.
class SignalCatcher : public QObject {
    Q_OBJECT
public:
    QList<QVariantList> received;
public slots:
    // Arguments of one Update signal: the application URI first, then the property map.
    void update(const QDBusMessage &message) { received.push_back(message.arguments()); }
};

// A private message bus for the duration of a test.
class PrivateBus {
public:
    PrivateBus()
    {
        // An empty address marks a failed start; the test that uses the bus skips itself in that
        // case.
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        // The daemon stays in the foreground, so QProcess owns it and can kill it, and it writes
        // its bus address as one line to standard output.
        m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        // Waits up to 10 seconds for that address line.
        if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000))
            return;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        // Killing the daemon ends the private bus whether or not a test is still connected to it.
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    const QString &Address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

} // namespace

TEST_P(LauncherRows, PropertiesOfTheLauncherEntry)
{
    const PropertyRow &row = GetParam();
    const QVariantMap p = LauncherEntryProperties(row.progress);
    EXPECT_EQ(p.value(QStringLiteral("progress-visible")).toBool(), row.progressVisible);
    // The progress fraction is percent divided by 100, for example 42 becomes 0.42, and it is sent
    // only with one thread; with three threads the progress is hidden and reads 0.0.
    EXPECT_DOUBLE_EQ(p.value(QStringLiteral("progress")).toDouble(), row.progressValue);
    EXPECT_EQ(p.value(QStringLiteral("count-visible")).toBool(), row.countVisible);
    EXPECT_EQ(p.value(QStringLiteral("count")).toLongLong(), row.count);
    EXPECT_EQ(p.value(QStringLiteral("urgent")).toBool(), row.urgent);
    // The variant types are pinned as well: the progress must be a double and the count a qint64,
    // not just something convertible to them.
    EXPECT_EQ(p.value(QStringLiteral("progress")).metaType(), QMetaType::fromType<double>());
    EXPECT_EQ(p.value(QStringLiteral("count")).metaType(), QMetaType::fromType<qint64>());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LauncherRows,
    ::testing::Values(PropertyRow{"OneThreadNoErrors", running(42, 0, 1), true, 0.42, false, 0, false},
                      PropertyRow{"OneThreadWithErrors", running(10, 2, 1), true, 0.10, true, 2, true},
                      PropertyRow{"ThreeThreadsNoErrors", running(42, 0, 3), false, 0.0, false, 0, false},
                      PropertyRow{"ThreeThreadsWithErrors", running(42, 5, 3), false, 0.0, false, 0, true},
                      PropertyRow{"RunOverClearsAll", over(), false, 0.0, false, 0, false}),
    [](const ::testing::TestParamInfo<PropertyRow> &info) { return std::string(info.param.name); });

TEST(CTaskbarProgress, SendsTheUpdateSignalOnTheBus)
{
    GuiTestApp();
    PrivateBus bus;
    if (bus.Address().isEmpty())
        SKIP_WITHOUT_CAPABILITY("no dbus-daemon to start a private bus");
    // Two named connections to the same bus, so the signal sent on one crosses the bus before the
    // other receives it.
    QDBusConnection sender = QDBusConnection::connectToBus(bus.Address(), QStringLiteral("sender"));
    QDBusConnection listener = QDBusConnection::connectToBus(bus.Address(), QStringLiteral("listener"));
    ASSERT_TRUE(sender.isConnected());
    ASSERT_TRUE(listener.isConnected());
    SignalCatcher catcher;
    // An empty service name accepts the signal from any sender, as long as it comes on the
    // launcher entry object path and interface.
    ASSERT_TRUE(listener.connect(QString(), CTaskbarProgress::ObjectPath(),
                                 QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"),
                                 &catcher, SLOT(update(QDBusMessage))));

    CTaskbarProgress taskbar(sender, QStringLiteral("zelvaron.desktop"));
    taskbar.Show(running(25, 1, 1));
    RunProgress end;
    end.state = RunProgress::Over;
    taskbar.Show(end);

    // One Show call gives one signal, so two calls must give two signals.
    EXPECT_TRUE(QTest::qWaitFor([&] { return catcher.received.size() == 2; }, 10000));
    ASSERT_EQ(catcher.received.size(), 2);
    EXPECT_EQ(catcher.received[0].value(0).toString(), QStringLiteral("application://zelvaron.desktop"));
    const QVariantMap first = qdbus_cast<QVariantMap>(catcher.received[0].value(1));
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("progress")).toDouble(), 0.25);
    // The first update had one error, so it is urgent; the final Over update clears both the
    // progress and the urgency.
    EXPECT_TRUE(first.value(QStringLiteral("urgent")).toBool());
    const QVariantMap last = qdbus_cast<QVariantMap>(catcher.received[1].value(1));
    EXPECT_FALSE(last.value(QStringLiteral("progress-visible")).toBool());
    EXPECT_FALSE(last.value(QStringLiteral("urgent")).toBool());

    // Named connections stay registered until they are removed by name.
    QDBusConnection::disconnectFromBus(QStringLiteral("sender"));
    QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
}

// The session bus named by the environment does not exist: showing progress must neither
// fail nor wait.
TEST(CTaskbarProgress, WithoutASessionBusNothingHappens)
{
    // Set before the application object exists, so the session bus is looked up at this address
    // that cannot exist.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelvaron-bus");
    GuiTestApp();
    CTaskbarProgress taskbar = CTaskbarProgress::ForSession();
    taskbar.Show(running(50, 0, 1));
    RunProgress end;
    end.state = RunProgress::Over;
    taskbar.Show(end);
    // Both Show calls must have returned without blocking, and no session connection may have come
    // up.
    EXPECT_FALSE(QDBusConnection::sessionBus().isConnected());
}

#include "CTaskbarProgressTest.moc"
