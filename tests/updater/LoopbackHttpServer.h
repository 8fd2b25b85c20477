#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QUrl>

// A small HTTP/1.1 server on the loopback address: each path answers with the status and
// body the test gives it, every other path with 404.
class LoopbackHttpServer : public QObject {
public:
    struct Answer {
        int Status = 200;
        QByteArray Body;
    };

    LoopbackHttpServer();
    void Serve(const QString &path, Answer answer) { m_answers.insert(path, std::move(answer)); }
    QUrl Url(const QString &path) const;

private:
    void onConnection();

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
};
