#pragma once

#include <QDBusContext>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// What a fake service was asked, in order; read by the test while the service thread writes.
class CallLog {
public:
    void Add(const QString &call);
    QStringList Calls() const;

private:
    mutable std::mutex m_lock;
    QStringList m_calls;
};

// The login manager's methods that the program uses. Calls are written to the log as
// "SetWallMessage <text>", "ScheduleShutdown <type> <seconds ahead>", "CancelScheduledShutdown",
// "Inhibit <what>|<who>|<why>|<mode>". With a refusal set, every method but Inhibit (or only
// ScheduleShutdown) answers with an access-denied error carrying the refusal text, as the
// system's policy would.
class FakeLogind : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    explicit FakeLogind(CallLog &log) : m_log(log) {}
    ~FakeLogind() override;

    enum class Refused { AllButInhibit, ScheduleOnly };
    void Refuse(const QString &reason, Refused which = Refused::AllButInhibit);
    // Locks handed out whose holder has not released them (closed its descriptor).
    int HeldInhibitLocks() const;
    int InhibitLocksHandedOut() const;
    // Waits until every lock handed out is released; false if one is still held after a
    // minute. The bus library may close its copies of a descriptor a moment after the call.
    bool WaitUntilAllReleased() const;

public slots:
    void SetWallMessage(const QString &message, bool enable);
    void ScheduleShutdown(const QString &type, quint64 usec);
    bool CancelScheduledShutdown();
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode);

private:
    bool refused(Refused method);

    CallLog &m_log;
    mutable std::mutex m_lock;
    QString m_refusal;
    Refused m_refused = Refused::AllButInhibit;
    bool m_pending = false;
    std::vector<int> m_lockEnds;
};

// The notification service: calls are logged as "Notify <app>|<summary>|<body>".
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    explicit FakeNotifications(CallLog &log) : m_log(log) {}

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout);

private:
    CallLog &m_log;
    uint m_next = 1;
};

// Both fakes on the bus at `address`, served by a thread of their own so that the code under
// test may call them synchronously from the test's thread.
class FakeServices {
public:
    enum class Which { LoginAndNotifications, LoginOnly };

    explicit FakeServices(const QString &address, Which which = Which::LoginAndNotifications);
    ~FakeServices();

    // Both services own their names on the bus.
    bool IsServing() const { return m_serving; }
    FakeLogind &Login() { return *m_login; }
    QStringList LoginCalls() const { return m_loginLog.Calls(); }
    QStringList NotifyCalls() const { return m_notifyLog.Calls(); }

private:
    QString m_connectionName;
    CallLog m_loginLog;
    CallLog m_notifyLog;
    QThread m_thread;
    std::unique_ptr<FakeLogind> m_login;
    std::unique_ptr<FakeNotifications> m_notifications;
    bool m_serving = false;
};
