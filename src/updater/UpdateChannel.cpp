/*
 * Serves the local socket through which the update program talks to the program that started it.
 * The constructor wires new connections to onConnection, which keeps the newest socket as the one
 * peer. onReadyRead gathers that peer's bytes in m_received, cuts them into frames and emits
 * StartReceived for each start record that parses. AskToClose and ReportEnd frame their messages
 * and pass them to send, which drops them while no peer is connected. ReportEnd is meant as the
 * last call, after the event loop.
 */
#include "updater/UpdateChannel.h"

#include <QLocalServer>
#include <QLocalSocket>

UpdateChannel::UpdateChannel(QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    // Only the same user may connect to the socket.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &UpdateChannel::onConnection);
}

bool UpdateChannel::Listen(const QString &folder)
{
    return m_server->listen(model::UpdateSocketPath(folder));
}

bool UpdateChannel::IsConnected() const
{
    return m_peer && m_peer->state() == QLocalSocket::ConnectedState;
}

// The program that started the update program is its only peer; a later connection replaces
// an earlier one, as the last sender does.
void UpdateChannel::onConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (m_peer)
            m_peer->deleteLater();
        m_peer = socket;
        // Bytes left from the replaced peer are dropped so they cannot be joined to the new peer's
        // frames.
        m_received.clear();
        connect(socket, &QLocalSocket::readyRead, this, &UpdateChannel::onReadyRead);
    }
}

void UpdateChannel::onReadyRead()
{
    m_received += m_peer->readAll();
    model::UpdateMessage message;
    for (;;) {
        // Several frames may arrive in one read, so frames are taken until only an incomplete one
        // is left in m_received.
        const model::UpdateFrameState state = model::TakeUpdateMessage(m_received, message);
        if (state == model::UpdateFrameState::Incomplete)
            return;
        if (state == model::UpdateFrameState::Oversized) {
            // A frame reported as oversized ends the whole connection, and nothing after it is
            // read.
            m_peer->abort();
            return;
        }
        // Other kinds are skipped, and a start record that does not parse is dropped without a
        // signal.
        if (message.Kind != quint32(model::UpdateMessageKind::Start))
            continue;
        if (const std::optional<model::UpdateStartFields> fields = model::ParseUpdateStartRecord(message.Data))
            emit StartReceived(*fields);
    }
}

void UpdateChannel::send(const QByteArray &frame)
{
    if (!IsConnected())
        return;
    m_peer->write(frame);
    m_peer->flush();
}

void UpdateChannel::AskToClose()
{
    send(model::FrameUpdateMessage(model::UpdateMessageKind::CloseProgram));
}

void UpdateChannel::ReportEnd(const QString &programPath)
{
    // The server closes first so that no new peer can take m_peer's place while the last message
    // goes out.
    m_server->close();
    send(model::FrameUpdateMessage(model::UpdateMessageKind::DeleteProgram, model::PathMessageData(programPath)));
    // main returns right after this call, so the write gets up to one second to leave the process.
    if (m_peer)
        m_peer->waitForBytesWritten(1000);
}
