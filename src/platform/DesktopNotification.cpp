#include "platform/DesktopNotification.h"

#include "platform/BusConnection.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// The service decides how long the notification stays.
constexpr int kDefaultExpiry = -1;
// A service that does not answer must not hold up the end of a run for long.
constexpr int kCallTimeoutMs = 5000;

} // namespace

Result<> SendDesktopNotification(const QString &appName, const QString &icon, const QString &summary,
                                 const QString &body)
{
    const BusConnection bus(BusConnection::Bus::Session);
    const Result<QDBusConnection> connection = bus.Get();
    if (!connection)
        return std::unexpected(connection.error());
    QDBusMessage notify = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    notify << appName << quint32(0) << icon << summary << body << QStringList() << QVariantMap() << qint32(kDefaultExpiry);
    // The reply is awaited: the connection is closed on return, which could drop a message
    // still waiting to be sent.
    const QDBusMessage reply = connection->call(notify, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::unexpected(BusError(QDBusError(reply)));
    return {};
}

} // namespace platform
