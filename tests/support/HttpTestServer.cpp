#include "support/HttpTestServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace tessaly::test {

HttpTestServer::HttpTestServer() : Listener(new QTcpServer(this))
{
    Listener->listen(QHostAddress::LocalHost, 0);
    connect(Listener, &QTcpServer::newConnection, this, &HttpTestServer::Accept);
}

HttpTestServer::~HttpTestServer() = default;

quint16 HttpTestServer::Port() const
{
    return Listener->serverPort();
}

QString HttpTestServer::Url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(Port());
}

QByteArray HttpTestServer::Response(int status, const QByteArray& body, const QByteArray& headers)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Canned\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

void HttpTestServer::Serve(const QByteArray& path, int status, const QByteArray& body, const QByteArray& headers)
{
    Serve(path, Answer{Answer::Whole, Response(status, body, headers)});
}

void HttpTestServer::Accept()
{
    while (QTcpSocket* socket = Listener->nextPendingConnection()) {
        connect(socket, &QObject::destroyed, this, [this, socket] { Heads.remove(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            QByteArray& head = Heads[socket];
            if (head.contains("\r\n\r\n")) {
                socket->readAll();
                return;
            }
            head += socket->readAll();
            if (!head.contains("\r\n\r\n")) {
                return;
            }
            Requests.push_back(head);
            const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
            const QByteArray path = words.size() > 1 ? words[1] : QByteArray();
            if (OnRequest) {
                OnRequest(path);
            }
            Answer_(socket, path);
        });
    }
}

void HttpTestServer::Answer_(QTcpSocket* socket, const QByteArray& path)
{
    const auto found = Answers.constFind(path);
    const Answer answer =
        found != Answers.constEnd() ? *found : Answer{Answer::Whole, Response(404, "<html>Not Found</html>")};
    socket->write(answer.Raw);
    switch (answer.How) {
    case Answer::Whole:
        socket->disconnectFromHost();
        break;
    case Answer::CutShort:
        socket->flush();
        socket->abort();
        socket->deleteLater();
        break;
    case Answer::Silent:
        break;
    case Answer::Endless: {
        const QByteArray chunk(64 * 1024, 'x');
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
            if (socket->bytesToWrite() < chunk.size()) {
                socket->write(chunk);
            }
        });
        socket->write(chunk);
        break;
    }
    case Answer::Drip:
    case Answer::Stall: {
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, answer, sent] {
            socket->write(answer.Body.mid(*sent, answer.ChunkBytes));
            *sent += answer.ChunkBytes;
            if (*sent >= answer.Body.size()) {
                timer->stop();
                if (answer.How == Answer::Drip) {
                    socket->disconnectFromHost();
                }
            }
        });
        timer->start(answer.IntervalMs);
        break;
    }
    }
}

} // namespace tessaly::test
