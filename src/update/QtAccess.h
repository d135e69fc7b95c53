#pragma once

#include <memory>

#include "update/Access.h"
#include "update/NetworkModule.h"

namespace tessaly {

// The default update server; a mirror or a test server is given in its place.
inline constexpr const char* UpdateServer = "https://update.tessaly.example";
// The key every downloaded update must be signed with, in minisign's public-key form (the base64
// line of its .pub file). A placeholder that verifies nothing until the release key is set here.
inline constexpr const char* UpdatePublicKey = "RWQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";

// GET over Qt Network: User-Agent "Tessaly V1.4", every cache bypassed, no credentials, redirects only
// to the same host (and never from https to http), no limit on the whole fetch as long as bytes
// keep coming fast enough. Runs a local
// event loop, so the window stays painted meanwhile. Needs a QCoreApplication. Qt Network is loaded
// with the first fetcher made (tessaly_network.so); without it every fetch ends NoFetcher.
class QtHttpFetcher : public HttpFetcher {
public:
    explicit QtHttpFetcher(QtFetchOptions options = {});
    ~QtHttpFetcher() override;
    FetchResult Fetch(const std::string& url, std::size_t limit) override;

protected:
    void AbortFetch() override;

private:
    std::unique_ptr<HttpFetcher> Loaded;
};

} // namespace tessaly
