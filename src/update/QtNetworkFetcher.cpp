// The fetcher over Qt Network: the code of tessaly_network.so, which QtAccess.cpp loads on first use.

#include "update/QtNetworkFetcher.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace tessaly {

namespace {

constexpr int MaxRedirects = 5;

// The proxy the desktop is set up with (http_proxy, https_proxy and no_proxy on Linux), asked for
// each request.
class SystemProxies : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        return QNetworkProxyFactory::systemProxyForQuery(query);
    }
};

bool SameServer(const QUrl& from, const QUrl& to)
{
    if (QString::compare(from.host(), to.host(), Qt::CaseInsensitive) != 0) {
        return false;
    }
    // An upgrade to https is fine; a step down is not.
    return to.scheme() == QLatin1String("https") || from.scheme() == to.scheme();
}

} // namespace

QtNetworkFetcher::QtNetworkFetcher(QtFetchOptions options) : Options(options)
{
}

QtNetworkFetcher::~QtNetworkFetcher() = default;

FetchResult QtNetworkFetcher::Fetch(const std::string& url, std::size_t limit)
{
    FetchResult result;
    QUrl target = QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode);
    if (!target.isValid() || (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https")) ||
        target.host().isEmpty()) {
        return result;
    }
    target.setUserInfo(QString());
    if (!Manager) {
        Manager = std::make_unique<QNetworkAccessManager>();
        if (Options.SystemProxy) {
            Manager->setProxyFactory(new SystemProxies); // the manager owns it
        } else {
            Manager->setProxy(QNetworkProxy::NoProxy);
        }
        // Nothing is kept between fetches: no cookies, no cache, no remembered credentials.
        Manager->setCookieJar(nullptr);
    }

    const auto scaled = [this](int ms) { return static_cast<int>(std::max(1.0, ms * Options.TimeScale)); };
    const int idleLimitMs = scaled(FetchIdleLimitMs);
    // Restarted by every sign of life from the server; a slow line that keeps sending is no failure.
    QTimer idle;
    idle.setSingleShot(true);
    // One that sends a byte now and then to stay within the idle limit still has to bring enough in
    // every window, redirects included.
    QElapsedTimer clock;
    clock.start();
    SlowFetchLimit slow(0, scaled(FetchSlowWindowMs), FetchSlowBytes);
    QTimer slowTimer;
    slowTimer.setSingleShot(true);
    const auto watchSlow = [&] {
        slowTimer.start(static_cast<int>(std::max<qint64>(0, slow.DeadlineMs() - clock.elapsed())));
    };
    const QUrl first = target;
    for (int hop = 0;; ++hop) {
        if (CancelRequested()) {
            result.Outcome = FetchOutcome::Cancelled;
            return result;
        }
        QNetworkRequest request(target);
        request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(AgentName.data(), AgentName.size()));
        request.setRawHeader("Cache-Control", "no-cache");
        request.setRawHeader("Pragma", "no-cache");
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
        // Redirects are followed here, where the host can be checked before anything is sent there.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(0);

        // Deleted here, not later: the command-line tool runs no event loop after its fetch.
        const std::unique_ptr<QNetworkReply> owner(Manager->get(request));
        QNetworkReply* reply = owner.get();
        Current = reply;
        const auto noLongerCurrent = qScopeGuard([this] { Current = nullptr; });
        QEventLoop loop;
        bool timedOut = false;
        bool tooLarge = false;
        QByteArray body;
        idle.start(idleLimitMs);
        watchSlow();
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            reply->abort();
        });
        QObject::connect(&slowTimer, &QTimer::timeout, &loop, [&] {
            // A coarse timer may fire a little early.
            if (clock.elapsed() < slow.DeadlineMs()) {
                watchSlow();
                return;
            }
            timedOut = true;
            reply->abort();
        });
        const auto alive = [&] { idle.start(idleLimitMs); };
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, alive);
        QObject::connect(reply, &QNetworkReply::encrypted, &loop, alive);
        // Keeps what arrived while the body stays within the limit.
        const auto append = [&](const QByteArray& chunk) {
            if (static_cast<std::size_t>(body.size()) + static_cast<std::size_t>(chunk.size()) > limit) {
                tooLarge = true;
                return false;
            }
            body += chunk;
            return true;
        };
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
            alive();
            const QByteArray chunk = reply->readAll();
            slow.Arrived(clock.elapsed(), static_cast<std::size_t>(chunk.size()));
            watchSlow();
            if (!append(chunk)) {
                reply->abort();
            }
        });
        // A server that announces more than the limit is refused before its body arrives.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
            alive();
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toULongLong() > limit) {
                tooLarge = true;
                reply->abort();
            }
        });
        if (!reply->isFinished()) {
            loop.exec();
        }
        idle.stop();
        slowTimer.stop();
        if (!timedOut && !tooLarge && !CancelRequested() && reply->bytesAvailable() > 0) {
            append(reply->readAll());
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError error = reply->error();
        const QUrl next = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        reply->disconnect();
        QObject::disconnect(&idle, nullptr, &loop, nullptr);
        QObject::disconnect(&slowTimer, nullptr, &loop, nullptr);

        result.Status = status.isValid() ? status.toInt() : 0;
        if (CancelRequested()) {
            result.Outcome = FetchOutcome::Cancelled;
        } else if (timedOut) {
            result.Outcome = FetchOutcome::NotReached;
        } else if (tooLarge) {
            result.Outcome = FetchOutcome::TooLarge;
        } else if (!status.isValid()) {
            result.Outcome = FetchOutcome::NotReached;
        } else if (result.Status >= 300 && result.Status <= 399 && !next.isEmpty() && hop < MaxRedirects &&
                   SameServer(first, target.resolved(next))) {
            target = target.resolved(next);
            target.setUserInfo(QString());
            continue;
        } else if (result.Status < 200 || result.Status > 299) {
            result.Outcome = FetchOutcome::BadStatus;
        } else if (error != QNetworkReply::NoError) {
            result.Outcome = FetchOutcome::Broken;
        } else {
            result.Outcome = FetchOutcome::Complete;
            result.Body.assign(body.constData(), static_cast<std::size_t>(body.size()));
        }
        return result;
    }
}

void QtNetworkFetcher::AbortFetch()
{
    // The reply's finished signal ends the fetch's loop.
    if (Current != nullptr) {
        Current->abort();
    }
}

} // namespace tessaly

extern "C" tessaly::HttpFetcher* TessalyCreateNetworkFetcher(const tessaly::QtFetchOptions& options)
{
    return new tessaly::QtNetworkFetcher(options);
}
