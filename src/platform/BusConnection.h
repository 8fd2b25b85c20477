#pragma once

#include "platform/Result.h"

#include <QDBusConnection>
#include <QString>

namespace platform {

// A connection of its own to the system or the session bus, made for one piece of work and
// closed with the object. The shared connections Qt keeps per process are made once and never
// follow a bus that was restarted; a connection of its own always takes the bus the
// environment names now (DBUS_SYSTEM_BUS_ADDRESS, DBUS_SESSION_BUS_ADDRESS).
class BusConnection {
public:
    enum class Bus { System, Session };

    explicit BusConnection(Bus bus);
    ~BusConnection();
    BusConnection(const BusConnection &) = delete;
    BusConnection &operator=(const BusConnection &) = delete;

    // The connection, or why there is none (no bus, no permission).
    [[nodiscard]] Result<QDBusConnection> Get() const;

private:
    QString m_name;
    QDBusConnection m_connection;
};

// The error of a failed D-Bus call as a Result error: the bus's own text names the reason
// (a denial by the system's policy among them).
[[nodiscard]] Error BusError(const QDBusError &error);

} // namespace platform
