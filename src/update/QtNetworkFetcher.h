#pragma once

#include <memory>

#include "update/QtAccess.h"

class QNetworkAccessManager;
class QNetworkReply;

// Qt Network (and through it Kerberos, OpenSSL and ICU) is loaded only when an update check runs:
// the fetcher is in tessaly_network.so, made through this entry point.
inline constexpr const char* NetworkModuleName = "tessaly_network.so";

extern "C" tessaly::HttpFetcher* TessalyCreateNetworkFetcher(const tessaly::QtFetchOptions& options);

namespace tessaly {

// What QtHttpFetcher does, in the module.
class QtNetworkFetcher : public HttpFetcher {
public:
    explicit QtNetworkFetcher(QtFetchOptions options);
    ~QtNetworkFetcher() override;
    FetchResult Fetch(const std::string& url, std::size_t limit) override;

protected:
    void AbortFetch() override;

private:
    QtFetchOptions Options;
    std::unique_ptr<QNetworkAccessManager> Manager;
    // The reply being read, while a fetch runs.
    QNetworkReply* Current = nullptr;
};

} // namespace tessaly
