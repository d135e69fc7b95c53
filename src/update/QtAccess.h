#pragma once

#include <memory>

#include "update/Access.h"

class QNetworkAccessManager;

namespace tessaly {

// The default update server; a mirror or a test server is given in its place.
inline constexpr const char* UpdateServer = "https://update.tessaly.example";

struct QtFetchOptions {
    int TimeLimitMs = FetchTimeLimitMs;
    // The proxy of the desktop's settings (http_proxy and friends); tests talk to loopback directly.
    bool SystemProxy = true;
};

// GET over Qt Network: User-Agent "Tessaly V1.4", every cache bypassed, no credentials, redirects only
// to the same host (and never from https to http), one time limit for the whole fetch. Runs a local
// event loop, so the window stays painted meanwhile. Needs a QCoreApplication.
class QtHttpFetcher : public HttpFetcher {
public:
    explicit QtHttpFetcher(QtFetchOptions options = {});
    ~QtHttpFetcher() override;
    FetchResult Fetch(const std::string& url, std::size_t limit) override;

private:
    QtFetchOptions Options;
    std::unique_ptr<QNetworkAccessManager> Manager;
};

} // namespace tessaly
