#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A message bus of the test's own, started for one fixture and stopped with it. While it runs,
// the environment names it as both the system bus and the session bus, so that code under
// test that connects to "the system bus" reaches it and nothing else; the previous addresses
// come back afterwards.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    // Empty when no bus could be started.
    const QString &Address() const { return m_address; }
    // The bus runs, and the environment names it and not a bus of the machine or the
    // desktop. A test must not go on otherwise.
    bool IsPrivate() const;

private:
    QTemporaryDir m_socketDir;
    QProcess m_daemon;
    QString m_address;
    QByteArray m_oldSystem;
    QByteArray m_oldSession;
};
