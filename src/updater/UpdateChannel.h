#pragma once

#include "model/UpdateRecords.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QLocalServer;
class QLocalSocket;

// The update program's end of its exchange with the program that started it: it listens on the
// socket in its own folder, takes the start record, and sends the program its two answers.
class UpdateChannel : public QObject {
    Q_OBJECT

public:
    explicit UpdateChannel(QObject *parent = nullptr);

    // Listens in `folder`; false when the socket cannot be made.
    bool Listen(const QString &folder);
    bool IsConnected() const;
    // Asks the program to end, so that its files can be replaced.
    void AskToClose();
    // Stops listening and names the update program's own file for deletion.
    void ReportEnd(const QString &programPath);

signals:
    void StartReceived(const model::UpdateStartFields &fields);

private:
    void onConnection();
    void onReadyRead();
    void send(const QByteArray &frame);

    QLocalServer *m_server = nullptr;
    QPointer<QLocalSocket> m_peer;
    QByteArray m_received;
};
