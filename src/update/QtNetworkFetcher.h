#pragma once

#include <memory>

#include "update/Access.h"
#include "update/NetworkModule.h"

class QNetworkAccessManager;
class QNetworkReply;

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
