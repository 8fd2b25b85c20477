/*
 * Gives each BusConnection object a D-Bus connection of its own with a unique name, and turns
 * D-Bus errors into Result errors with errno-style codes. The constructor connects at once, and
 * Get returns the connection or its last error. The destructor disconnects by the same name.
 */
#include "platform/BusConnection.h"

#include <QDBusError>

#include <atomic>
#include <cerrno>

namespace platform {

namespace {

QString uniqueName()
{
    // An atomic counter gives every object a distinct name, across threads too, so no two objects
    // share one connection.
    static std::atomic<int> next{0};
    return QStringLiteral("zelvaron-bus-%1").arg(next.fetch_add(1));
}

int errnoFor(QDBusError::ErrorType type)
{
    switch (type) {
    case QDBusError::AccessDenied:
        return EACCES;
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
        return ENOTCONN;
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
        return ENOENT;
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return ETIMEDOUT;
    default:
        // Any error type not listed above is reported as EIO.
        return EIO;
    }
}

// The address is read anew for every connection: the bus library reads the environment only
// once per process.
QDBusConnection connect(BusConnection::Bus bus, const QString &name)
{
    const bool system = bus == BusConnection::Bus::System;
    const QString address = qEnvironmentVariable(system ? "DBUS_SYSTEM_BUS_ADDRESS" : "DBUS_SESSION_BUS_ADDRESS");
    // An unset or empty variable falls back to Qt's standard lookup for that bus.
    if (!address.isEmpty())
        return QDBusConnection::connectToBus(address, name);
    return QDBusConnection::connectToBus(system ? QDBusConnection::SystemBus : QDBusConnection::SessionBus, name);
}

} // namespace

// m_name is declared before m_connection, so it is set before connect uses it.
BusConnection::BusConnection(Bus bus)
    : m_name(uniqueName())
    , m_connection(connect(bus, m_name))
{
}

BusConnection::~BusConnection()
{
    QDBusConnection::disconnectFromBus(m_name);
}

Result<QDBusConnection> BusConnection::Get() const
{
    if (!m_connection.isConnected())
        return std::unexpected(BusError(m_connection.lastError()));
    return m_connection;
}

Error BusError(const QDBusError &error)
{
    QString text = error.message();
    // Falls back from the message to the error name and then to a fixed text, so the text is never
    // empty.
    if (text.isEmpty())
        text = error.name();
    if (text.isEmpty())
        text = QStringLiteral("D-Bus");
    return Error{errnoFor(error.type()), text};
}

} // namespace platform
