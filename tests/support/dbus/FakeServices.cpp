/*
 * Provides a fake login manager and notification service for a private D-Bus, together with a
 * thread-safe log of their calls. FakeServices connects under a name of its own, moves both fakes
 * to its own thread and registers their objects and service names. The test thread reads the logs
 * and lock state under mutexes while the service thread writes them. Inhibit hands out the write
 * end of a new pipe and keeps the read end, so a released lock shows as end-of-file on that read
 * end.
 */
#include "support/dbus/FakeServices.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDateTime>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <utility>

void CallLog::Add(const QString &call)
{
    const std::lock_guard guard(m_lock);
    m_calls.append(call);
}

QStringList CallLog::Calls() const
{
    const std::lock_guard guard(m_lock);
    // Returns a copy taken under the lock, so the test can read it while the service thread keeps
    // adding.
    return m_calls;
}

FakeLogind::~FakeLogind()
{
    // Only the read ends kept here are closed; the write ends were handed out to callers.
    for (const int end : m_lockEnds)
        ::close(end);
}

void FakeLogind::Refuse(const QString &reason, Refused which)
{
    const std::lock_guard guard(m_lock);
    m_refusal = reason;
    m_refused = which;
}

// `method` is the refusal that covers the method asking: ScheduleOnly for ScheduleShutdown.
bool FakeLogind::refused(Refused method)
{
    QString reason;
    {
        const std::lock_guard guard(m_lock);
        // An AllButInhibit refusal also covers methods that ask with ScheduleOnly; an empty
        // reason, as before any Refuse, counts as no refusal, and the error is sent only after the
        // lock is released.
        if (m_refused == Refused::AllButInhibit || m_refused == method)
            reason = m_refusal;
    }
    if (reason.isEmpty())
        return false;
    sendErrorReply(QDBusError::AccessDenied, reason);
    return true;
}

// A holder's lock is released when the last copy of its end is closed: the fake's end of the
// pipe then reads end-of-file.
int FakeLogind::HeldInhibitLocks() const
{
    const std::lock_guard guard(m_lock);
    int held = 0;
    for (const int end : m_lockEnds) {
        pollfd watch{end, POLLIN, 0};
        // A zero timeout polls without waiting: a result of 0 means no end-of-file yet, so the
        // holder still has its end open.
        if (::poll(&watch, 1, 0) == 0)
            ++held;
    }
    return held;
}

bool FakeLogind::WaitUntilAllReleased() const
{
    // Each end is waited on in turn for up to this long, so with several locks the whole wait can
    // exceed a minute.
    constexpr int kLongestWaitMs = 60000;
    std::vector<int> ends;
    {
        const std::lock_guard guard(m_lock);
        // The ends are copied so the mutex is not held through the long polls, where Inhibit would
        // block on it.
        ends = m_lockEnds;
    }
    for (const int end : ends) {
        pollfd watch{end, POLLIN, 0};
        if (::poll(&watch, 1, kLongestWaitMs) != 1)
            return false;
    }
    return true;
}

int FakeLogind::InhibitLocksHandedOut() const
{
    const std::lock_guard guard(m_lock);
    return int(m_lockEnds.size());
}

void FakeLogind::SetWallMessage(const QString &message, bool enable)
{
    if (refused(Refused::AllButInhibit))
        return;
    m_log.Add(QStringLiteral("SetWallMessage %1%2").arg(message, enable ? QString() : QStringLiteral(" (off)")));
}

void FakeLogind::ScheduleShutdown(const QString &type, quint64 usec)
{
    if (refused(Refused::ScheduleOnly))
        return;
    // usec is an absolute time in microseconds since the epoch; a usec 90 s past the current time
    // is logged as 90.
    const double ahead = (double(usec) / 1000.0 - double(QDateTime::currentMSecsSinceEpoch())) / 1000.0;
    m_log.Add(QStringLiteral("ScheduleShutdown %1 %2").arg(type).arg(std::lround(ahead)));
    const std::lock_guard guard(m_lock);
    // The flag lets the next CancelScheduledShutdown report that a shutdown was pending.
    m_pending = true;
}

bool FakeLogind::CancelScheduledShutdown()
{
    if (refused(Refused::AllButInhibit))
        return false;
    m_log.Add(QStringLiteral("CancelScheduledShutdown"));
    const std::lock_guard guard(m_lock);
    // Reports whether a shutdown was pending and clears it, so a second cancel returns false.
    return std::exchange(m_pending, false);
}

QDBusUnixFileDescriptor FakeLogind::Inhibit(const QString &what, const QString &who, const QString &why,
                                            const QString &mode)
{
    // Inhibit is logged and served even while a refusal is set.
    m_log.Add(QStringLiteral("Inhibit %1|%2|%3|%4").arg(what, who, why, mode));
    int ends[2];
    // O_CLOEXEC keeps the ends out of child processes, which would otherwise keep a lock held.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        sendErrorReply(QDBusError::Failed, QStringLiteral("pipe"));
        return {};
    }
    // The descriptor object keeps a copy of the write end for the reply.
    QDBusUnixFileDescriptor handedOut(ends[1]);
    ::close(ends[1]);
    const std::lock_guard guard(m_lock);
    m_lockEnds.push_back(ends[0]);
    return handedOut;
}

uint FakeNotifications::Notify(const QString &appName, uint, const QString &, const QString &summary,
                               const QString &body, const QStringList &, const QVariantMap &, int)
{
    m_log.Add(QStringLiteral("Notify %1|%2|%3").arg(appName, summary, body));
    // Ids start at 1 and rise by one with each call.
    return m_next++;
}

namespace {

QString nextConnectionName()
{
    // Every instance needs its own connection name, since connectToBus with a name already in use
    // returns that existing connection.
    static std::atomic<int> next{0};
    return QStringLiteral("fake-services-%1").arg(next.fetch_add(1));
}

} // namespace

FakeServices::FakeServices(const QString &address, Which which)
    : m_connectionName(nextConnectionName())
    , m_login(std::make_unique<FakeLogind>(m_loginLog))
    , m_notifications(std::make_unique<FakeNotifications>(m_notifyLog))
{
    // The fakes live on this running thread before registration, so bus calls are served there and
    // synchronous calls from the test thread get answered.
    m_thread.start();
    m_login->moveToThread(&m_thread);
    m_notifications->moveToThread(&m_thread);
    QDBusConnection bus = QDBusConnection::connectToBus(address, m_connectionName);
    // Without a connection, m_serving stays false, and IsServing reports that to the test.
    if (!bus.isConnected())
        return;
    constexpr auto exported = QDBusConnection::ExportAllSlots;
    // The && chain stops at the first failure, so m_serving is true only when every object and
    // name was registered.
    m_serving = bus.registerObject(QStringLiteral("/org/freedesktop/login1"), m_login.get(), exported)
        && bus.registerService(QStringLiteral("org.freedesktop.login1"));
    if (which == Which::LoginAndNotifications)
        m_serving = m_serving
            && bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), m_notifications.get(), exported)
            && bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

FakeServices::~FakeServices()
{
    // The bus is dropped first so that no call reaches the fakes while the thread stops; the fakes
    // are destroyed afterwards with the members, once the thread has finished.
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_thread.quit();
    m_thread.wait();
}
