#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace tessaly::test {

// A tiny HTTP/1.1 responder on 127.0.0.1 with canned answers per path, served by whatever event
// loop runs (the fetch's own, in the tests). Unknown paths get a 404 page.
class HttpTestServer : public QObject {
public:
    struct Answer {
        enum Kind {
            Whole,    // Raw is sent, then the connection is closed
            CutShort, // Raw is sent, then the connection is dropped
            Silent,   // the request is read and never answered
            Endless,  // Raw (headers), then body bytes for as long as the client reads
            Drip,     // Raw (headers), then Body in pieces of ChunkBytes every IntervalMs, then closed
            Stall,    // as Drip, but after Body the server sends nothing more and keeps the connection
        };
        Kind How = Whole;
        QByteArray Raw;
        QByteArray Body{};
        int ChunkBytes = 1;
        int IntervalMs = 20;
    };

    HttpTestServer();
    ~HttpTestServer() override;

    QString Url() const;
    quint16 Port() const;

    void Serve(const QByteArray& path, Answer answer) { Answers[path] = std::move(answer); }
    // A complete response with the given status and body.
    void Serve(const QByteArray& path, int status, const QByteArray& body, const QByteArray& headers = {});
    static QByteArray Response(int status, const QByteArray& body, const QByteArray& headers = {});

    // The raw head of every request, in arrival order.
    std::vector<QByteArray> Requests;
    // Runs when a request has been read, before it is answered.
    std::function<void(const QByteArray& path)> OnRequest;

private:
    void Accept();
    void Answer_(QTcpSocket* socket, const QByteArray& path);

    QTcpServer* Listener;
    QMap<QByteArray, Answer> Answers;
    // What each connection has sent so far.
    QHash<QTcpSocket*, QByteArray> Heads;
};

} // namespace tessaly::test
