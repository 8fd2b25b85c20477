#include "mainwindow/InstanceChannel.h"

#include "platform/FileName.h"
#include "platform/SessionSocket.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <cerrno>

namespace {

constexpr int kConnectTimeoutMs = 2000;
// The running program answers from its event loop; a program that does not answer within
// this time is taken as hung, and the new start opens its own window.
constexpr int kAnswerTimeoutMs = 10000;
constexpr qsizetype kHeaderSize = 4;
// No file name reaches this length (PATH_MAX is 4096); a longer message is no hand-over.
constexpr quint32 kMaximumPathBytes = 65536;
constexpr char kAnswer = 'k';

QByteArray message(const QString &projectPath)
{
    const QByteArray path = platform::EncodeFileName(projectPath);
    QByteArray bytes(kHeaderSize, '\0');
    qToBigEndian(quint32(path.size()), bytes.data());
    return bytes + path;
}

} // namespace

QString InstanceSocketPath()
{
    return platform::SessionSocketPath(QStringLiteral("zelvaron"));
}

HandOver HandOverToRunningInstance(const QString &socketPath, const QString &projectPath)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return HandOver::NoRunningInstance;
    socket.write(message(projectPath));
    if (!socket.waitForBytesWritten(kAnswerTimeoutMs))
        return HandOver::NoRunningInstance;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(kAnswerTimeoutMs))
            return HandOver::NoRunningInstance;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kAnswer ? HandOver::Delivered : HandOver::NoRunningInstance;
}

InstanceServer::InstanceServer(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
}

InstanceServer::~InstanceServer() = default;

platform::Result<> InstanceServer::Listen()
{
    // Listening would replace the socket file of a program that still answers on it.
    QLocalSocket probe;
    probe.connectToServer(m_socketPath);
    if (probe.waitForConnected(kConnectTimeoutMs))
        return platform::Fail(EADDRINUSE);
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath))
        return platform::Fail(EIO, m_server->errorString());
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::acceptConnections);
    return {};
}

void InstanceServer::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        m_pending.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void InstanceServer::readMessage(QLocalSocket *socket)
{
    QByteArray &bytes = m_pending[socket];
    bytes += socket->readAll();
    if (bytes.size() < kHeaderSize)
        return;
    const quint32 length = qFromBigEndian<quint32>(bytes.constData());
    if (length > kMaximumPathBytes) {
        socket->abort();
        return;
    }
    if (bytes.size() < kHeaderSize + qsizetype(length))
        return;
    const QString path = platform::DecodeFileName(QByteArrayView(bytes).sliced(kHeaderSize, length));
    bytes.clear();
    socket->write(&kAnswer, 1);
    socket->flush();
    socket->disconnectFromServer();
    // Opening asks questions in dialogs of their own; the socket's handler is not the place.
    QMetaObject::invokeMethod(this, [this, path] { emit OpenRequested(path); }, Qt::QueuedConnection);
}
