/*
 * Serves canned HTTP answers on the loopback interface. Each accepted connection gathers bytes
 * until the blank line that ends the headers, then takes the path from the request line and looks
 * up the answer registered for it with Serve. It writes a response with Connection: close and then
 * disconnects.
 */
#include "LoopbackHttpServer.h"

#include <QTcpSocket>

LoopbackHttpServer::LoopbackHttpServer()
{
    // No port is given, so the system picks a free one, which Url reads back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
}

QUrl LoopbackHttpServer::Url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void LoopbackHttpServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Shared with the lambda so that one buffer collects a request that arrives over several
        // readyRead calls.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
            // From a request line such as GET /p.deb HTTP/1.1, the second word /p.deb is the key.
            // A line without a space gives an empty path, which normally falls to the 404 answer.
            const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
            const Answer answer = m_answers.value(path, Answer{404, QByteArray("not found")});
            QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.Status) + " X\r\n"
                                + "Content-Length: " + QByteArray::number(answer.Body.size()) + "\r\n"
                                + "Connection: close\r\n\r\n" + answer.Body;
            socket->write(response);
            socket->disconnectFromHost();
        });
        // Each socket deletes itself once the peer has gone, so the server keeps no list of
        // sockets.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}
