#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// One running program per desktop session: a second start hands its project file to the
// running program over a local socket and ends.
//
// A message is the file's path as the bytes of its name (empty: only come to the front),
// preceded by its length as four bytes, most significant first. The receiver answers with one
// byte once it has the whole message, before it acts on it, so that the sender never waits
// for a question the receiver asks.

// The socket of this desktop session.
QString InstanceSocketPath();

enum class HandOver { Delivered, NoRunningInstance };

// Hands `projectPath` (absolute, or empty) to the program listening on `socketPath`.
HandOver HandOverToRunningInstance(const QString &socketPath, const QString &projectPath);

// The running program's end of the channel.
class InstanceServer : public QObject {
    Q_OBJECT

public:
    explicit InstanceServer(QString socketPath, QObject *parent = nullptr);
    ~InstanceServer() override;

    // Starts listening. A socket left behind by a program that ended without removing it is
    // replaced; one that a running program answers on is left to it (EADDRINUSE), since
    // listening on its path would take the channel from it.
    [[nodiscard]] platform::Result<> Listen();

signals:
    // A second start handed over `projectPath` (empty: it named no file). Sent from the event
    // loop after the sender got its answer.
    void OpenRequested(const QString &projectPath);

private:
    void acceptConnections();
    void readMessage(QLocalSocket *socket);

    QString m_socketPath;
    QLocalServer *m_server = nullptr;
    QHash<QLocalSocket *, QByteArray> m_pending;
};
