#include "platform/Logind.h"

#include "platform/BusConnection.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QDateTime>

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace platform {

InhibitLock::InhibitLock(InhibitLock &&other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
{
}

InhibitLock &InhibitLock::operator=(InhibitLock &&other) noexcept
{
    if (this != &other) {
        Release();
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

void InhibitLock::Release()
{
    if (m_descriptor >= 0)
        ::close(std::exchange(m_descriptor, -1));
}

namespace Logind {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
// A login manager that does not answer must not hold up the end of a run for long.
constexpr int kCallTimeoutMs = 10000;

// Calls a method of the manager and returns its reply, or the reason there is none.
Result<QDBusMessage> callManager(const QString &method, const QVariantList &arguments)
{
    const BusConnection bus(BusConnection::Bus::System);
    const Result<QDBusConnection> connection = bus.Get();
    if (!connection)
        return std::unexpected(connection.error());
    // No password prompt is allowed: at the end of an unattended run nobody may be there to
    // answer it, and an answer given after the call had timed out would shut the machine
    // down after its refusal was reported. The policy's plain answer is final.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kManager, method);
    call.setArguments(arguments);
    const QDBusMessage reply = connection->call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::unexpected(BusError(QDBusError(reply)));
    return reply;
}

// The message stays with the login manager after the shutdown it announced is gone; any later
// shutdown, scheduled by someone else, would carry it. Clearing it is a courtesy: a failure
// leaves a wrong text, not a wrong state, and is not reported.
void clearWallMessage()
{
    (void)callManager(QStringLiteral("SetWallMessage"), {QString(), false});
}

quint64 realtimeMicroseconds(std::chrono::seconds delay)
{
    const qint64 at = QDateTime::currentMSecsSinceEpoch() + std::chrono::milliseconds(delay).count();
    return quint64(at) * 1000;
}

} // namespace

QString ShutdownTypeName(ShutdownKind kind)
{
    return kind == ShutdownKind::Reboot ? QStringLiteral("reboot") : QStringLiteral("poweroff");
}

Result<> ScheduleShutdown(ShutdownKind kind, const QString &wallMessage, std::chrono::seconds delay)
{
    if (const auto shown = callManager(QStringLiteral("SetWallMessage"), {wallMessage, true}); !shown)
        return std::unexpected(shown.error());
    const auto scheduled = callManager(QStringLiteral("ScheduleShutdown"),
                                       {ShutdownTypeName(kind), QVariant::fromValue(realtimeMicroseconds(delay))});
    if (!scheduled) {
        clearWallMessage();
        return std::unexpected(scheduled.error());
    }
    return {};
}

Result<bool> CancelScheduledShutdown()
{
    const Result<QDBusMessage> reply = callManager(QStringLiteral("CancelScheduledShutdown"), {});
    if (!reply)
        return std::unexpected(reply.error());
    const bool cancelled = reply->arguments().value(0).toBool();
    if (cancelled)
        clearWallMessage();
    return cancelled;
}

Result<InhibitLock> InhibitSleep(const QString &who, const QString &why)
{
    const Result<QDBusMessage> reply
        = callManager(QStringLiteral("Inhibit"), {QStringLiteral("sleep:idle"), who, why, QStringLiteral("block")});
    if (!reply)
        return std::unexpected(reply.error());
    const auto descriptor = qdbus_cast<QDBusUnixFileDescriptor>(reply->arguments().value(0));
    if (!descriptor.isValid())
        return Fail(EPROTO, QStringLiteral("Inhibit: no file descriptor in the reply"));
    // The reply's descriptor is closed with it; the lock keeps a copy of its own.
    const int own = ::fcntl(descriptor.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return FailWithErrno();
    return InhibitLock(own);
}

} // namespace Logind

} // namespace platform
