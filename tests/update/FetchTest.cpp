#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <cstdlib>

#include "support/HttpTestServer.h"
#include "support/TempDir.h"
#include "update/QtAccess.h"
#include "update/UpdateList.h"

namespace tessaly {
namespace {

using test::HttpTestServer;
using Answer = HttpTestServer::Answer;

class FetchTest : public ::testing::Test {
protected:
    FetchResult Get(const char* path, std::size_t limit = 1 << 20)
    {
        return Fetcher.Fetch(Server.Url().toStdString() + path, limit);
    }

    HttpTestServer Server;
    QtHttpFetcher Fetcher{{1.0 / 6, false}}; // 5 s without a byte
};

TEST_F(FetchTest, OutcomesOfOneGet)
{
    Server.Serve("/abc", 200, "abc");
    Server.Serve("/created", 204, "");
    Server.Serve("/error", 500, "<html>Internal error</html>");
    Server.Serve("/cut", Answer{Answer::CutShort, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789"});
    Server.Serve("/headless", Answer{Answer::Whole, "abc"});
    Server.Serve("/auth", 401, "no", "WWW-Authenticate: Basic realm=\"x\"\r\n");
    const struct {
        const char* Path;
        FetchOutcome Outcome;
        int Status;
        std::string Body;
    } cases[] = {
        {"/abc", FetchOutcome::Complete, 200, "abc"},   {"/created", FetchOutcome::Complete, 204, ""},
        {"/missing", FetchOutcome::BadStatus, 404, ""}, {"/error", FetchOutcome::BadStatus, 500, ""},
        {"/cut", FetchOutcome::Broken, 200, ""},        {"/headless", FetchOutcome::NotReached, 0, ""},
        {"/auth", FetchOutcome::BadStatus, 401, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        const FetchResult result = Get(c.Path);
        EXPECT_EQ(result.Outcome, c.Outcome);
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.Body, c.Body);
    }
}

TEST_F(FetchTest, SendsTheAgentAndBypassesCaches)
{
    Server.Serve("/p", 200, "x");
    ASSERT_EQ(Get("/p").Outcome, FetchOutcome::Complete);
    ASSERT_EQ(Get("/p").Outcome, FetchOutcome::Complete);
    ASSERT_EQ(Server.Requests.size(), 2U);
    for (const QByteArray& request : Server.Requests) {
        const QByteArray lower = request.toLower();
        EXPECT_TRUE(request.startsWith("GET /p HTTP/1.1\r\n")) << request.toStdString();
        EXPECT_TRUE(request.contains("\r\nUser-Agent: Tessaly V1.4\r\n")) << request.toStdString();
        EXPECT_TRUE(lower.contains("\r\ncache-control: no-cache\r\n"));
        EXPECT_TRUE(lower.contains("\r\npragma: no-cache\r\n"));
        EXPECT_FALSE(lower.contains("authorization"));
        EXPECT_FALSE(lower.contains("cookie"));
    }
}

TEST_F(FetchTest, NoCredentialsEvenFromTheUrl)
{
    Server.Serve("/p", 200, "x");
    const std::string url = "http://user:secret@127.0.0.1:" + std::to_string(Server.Port()) + "/p";
    EXPECT_EQ(Fetcher.Fetch(url, 100).Outcome, FetchOutcome::Complete);
    ASSERT_EQ(Server.Requests.size(), 1U);
    EXPECT_FALSE(Server.Requests[0].toLower().contains("authorization"));
}

TEST_F(FetchTest, FollowsRedirectsOnlyOnTheSameHost)
{
    Server.Serve("/moved", 302, "", "Location: /there\r\n");
    Server.Serve("/there", 200, "here");
    const QByteArray elsewhere = "Location: http://localhost:" + QByteArray::number(Server.Port()) + "/there\r\n";
    Server.Serve("/away", 302, "", elsewhere);
    Server.Serve("/loop", 302, "", "Location: /loop\r\n");

    const FetchResult followed = Get("/moved");
    EXPECT_EQ(followed.Outcome, FetchOutcome::Complete);
    EXPECT_EQ(followed.Body, "here");

    const std::size_t before = Server.Requests.size();
    EXPECT_EQ(Get("/away").Outcome, FetchOutcome::BadStatus);
    EXPECT_EQ(Server.Requests.size(), before + 1) << "the other host was asked";
    EXPECT_EQ(Get("/loop").Outcome, FetchOutcome::BadStatus);
}

TEST_F(FetchTest, BodiesPastTheLimitAreRefused)
{
    Server.Serve("/big", 200, QByteArray(3000, 'b'));
    Server.Serve("/endless", Answer{Answer::Endless, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"});
    EXPECT_EQ(Get("/big", 3000).Outcome, FetchOutcome::Complete);
    EXPECT_EQ(Get("/big", 2999).Outcome, FetchOutcome::TooLarge);
    const FetchResult endless = Get("/endless", 10u << 20);
    EXPECT_EQ(endless.Outcome, FetchOutcome::TooLarge);
    EXPECT_TRUE(endless.Body.empty());
}

// The fetcher's limits at `Scale` of their real time; a steady server sending 200 bytes every
// `IntervalMs` for `Pieces` pieces, and a trickling one sending a byte every `TrickleMs`.
struct SlowLine {
    double Scale;
    int IntervalMs;
    int Pieces;
    int TrickleMs;
};

QByteArray Head(qsizetype length)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
}

// A steady download completes however long it takes; one that stalls ends an idle limit after its
// last byte, and one that trickles too little to stall ends a window after its start, both with the
// text of a server that does not respond.
void ExpectSteadyCompletesAndSlowOnesEnd(const SlowLine& line)
{
    const auto idleMs = static_cast<qint64>(FetchIdleLimitMs * line.Scale);
    const auto windowMs = static_cast<qint64>(FetchSlowWindowMs * line.Scale);
    HttpTestServer server;
    QtHttpFetcher fetcher({line.Scale, false});
    const QByteArray body(200 * line.Pieces, 's');
    server.Serve("/steady", Answer{Answer::Drip, Head(body.size()), body, 200, line.IntervalMs});
    QElapsedTimer clock;
    clock.start();
    const FetchResult steady = fetcher.Fetch(server.Url().toStdString() + "/steady", DownloadBufferSize);
    EXPECT_EQ(steady.Outcome, FetchOutcome::Complete);
    EXPECT_EQ(steady.Body.size(), static_cast<std::size_t>(body.size()));
    EXPECT_GT(clock.elapsed(), windowMs) << "the download was not slower than the limits";

    // Three pieces, then silence on an open connection.
    server.Serve("/stalled", Answer{Answer::Stall, Head(body.size()), body.left(600), 200, line.IntervalMs});
    // A byte at a time, each well within the idle limit.
    server.Serve("/trickle", Answer{Answer::Drip, Head(body.size()), body, 1, line.TrickleMs});
    IAccess access(fetcher);
    std::vector<std::uint8_t> buffer(DownloadBufferSize);
    const struct {
        const char* Path;
        qint64 EndsAfterMs;
    } cases[] = {
        {"/stalled", 3LL * line.IntervalMs + idleMs},
        {"/trickle", windowMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        Message errorText;
        clock.restart();
        EXPECT_EQ(access.DownloadData(server.Url().toStdString(), c.Path, buffer, errorText), 0U);
        EXPECT_EQ(errorText.English(), "The server does not respond.");
        EXPECT_GE(clock.elapsed(), c.EndsAfterMs - 50);
        EXPECT_LT(clock.elapsed(), c.EndsAfterMs + 3000);
    }
}

TEST(FetchIdleLimit, ASteadyDownloadCompletesAndSlowOnesEnd)
{
    // 300 ms without a byte, 1 KiB in any 600 ms.
    ExpectSteadyCompletesAndSlowOnesEnd({0.01, 50, 20, 200});
}

// At the real scale (about three minutes): 200 bytes every 2 s for 80 s, a stall past the 30 s
// limit, a byte every 29 s ended after 60 s.
// Slow, so run by hand: update_net_tests --gtest_also_run_disabled_tests --gtest_filter='*RealScale*'
TEST(FetchIdleLimit, DISABLED_RealScale)
{
    ExpectSteadyCompletesAndSlowOnesEnd({1.0, 2000, 40, 29000});
}

TEST_F(FetchTest, NothingFromTheServerForTheIdleLimitIsNotReached)
{
    QtHttpFetcher quick({0.01, false}); // 300 ms without a byte
    Server.Serve("/silent", Answer{Answer::Silent, ""});
    Server.Serve("/headers", Answer{Answer::Silent, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n"});
    for (const char* path : {"/silent", "/headers"}) {
        SCOPED_TRACE(path);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(quick.Fetch(Server.Url().toStdString() + path, 1 << 20).Outcome, FetchOutcome::NotReached);
        EXPECT_LT(clock.elapsed(), 5000);
    }
}

TEST_F(FetchTest, CancelEndsTheFetchAtOnceAndTheNextOnesUntilResumed)
{
    Server.Serve("/silent", Answer{Answer::Silent, ""});
    Server.Serve("/abc", 200, "abc");
    // As a Cancel button's click, run by the fetch's own event loop.
    QTimer::singleShot(100, [this] { Fetcher.Cancel(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Get("/silent").Outcome, FetchOutcome::Cancelled);
    EXPECT_LT(clock.elapsed(), 2000) << "waited for the idle limit";
    const std::size_t asked = Server.Requests.size();
    EXPECT_EQ(Get("/abc").Outcome, FetchOutcome::Cancelled);
    EXPECT_EQ(Server.Requests.size(), asked) << "a cancelled fetcher sent a request";
    Fetcher.Resume();
    EXPECT_EQ(Get("/abc").Body, "abc");
}

TEST(FetchUnreachable, AClosedPortOrABadUrlIsNotReached)
{
    // A port that was just free: nobody listens there.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    QtHttpFetcher fetcher({1.0 / 6, false});
    EXPECT_EQ(fetcher.Fetch("http://127.0.0.1:" + std::to_string(port) + "/x", 100).Outcome, FetchOutcome::NotReached);
    EXPECT_EQ(fetcher.Fetch("ftp://127.0.0.1/x", 100).Outcome, FetchOutcome::NotReached);
    EXPECT_EQ(fetcher.Fetch("not a url", 100).Outcome, FetchOutcome::NotReached);
}

TEST(FetchHttps, AServerWhoseCertificateIsNotTrustedIsNotReached)
{
    if (!QSslSocket::supportsSsl()) {
        GTEST_SKIP() << "no TLS backend";
    }
    test::TempDir dir;
    const std::string key = dir.File("key.pem");
    const std::string cert = dir.File("cert.pem");
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext "
                                "subjectAltName=IP:127.0.0.1 -keyout " +
                                key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        GTEST_SKIP() << "no openssl to make a certificate";
    }
    QFile keyFile(QString::fromStdString(key));
    QFile certFile(QString::fromStdString(cert));
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
    QSslServer server;
    server.setSslConfiguration(tls);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    bool handshakeStarted = false;
    QObject::connect(&server, &QSslServer::startedEncryptionHandshake, &server,
                     [&handshakeStarted](QSslSocket*) { handshakeStarted = true; });

    QtHttpFetcher fetcher({1.0 / 6, false});
    const FetchResult result =
        fetcher.Fetch("https://127.0.0.1:" + std::to_string(server.serverPort()) + "/update/swUpdate.ver", 100);
    EXPECT_TRUE(handshakeStarted);
    EXPECT_EQ(result.Outcome, FetchOutcome::NotReached);
}

} // namespace
} // namespace tessaly
