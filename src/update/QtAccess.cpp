#include "update/QtAccess.h"

#include "modules/PrivateModule.h"
#include "update/NetworkModule.h"

namespace tessaly {

QtHttpFetcher::QtHttpFetcher(QtFetchOptions options)
{
    const PrivateModule module = LoadPrivateModule(NetworkModuleName);
    if (auto* create = reinterpret_cast<decltype(TessalyCreateNetworkFetcher)*>(
            PrivateModuleSymbol(module, "TessalyCreateNetworkFetcher"))) {
        Loaded.reset(create(options));
    }
}

QtHttpFetcher::~QtHttpFetcher() = default;

FetchResult QtHttpFetcher::Fetch(const std::string& url, std::size_t limit)
{
    if (!Loaded) {
        FetchResult result;
        result.Outcome = FetchOutcome::NoFetcher;
        return result;
    }
    // Cancelling reaches the module's fetcher through AbortFetch; a new check starts afresh there too.
    if (CancelRequested()) {
        FetchResult result;
        result.Outcome = FetchOutcome::Cancelled;
        return result;
    }
    Loaded->Resume();
    return Loaded->Fetch(url, limit);
}

void QtHttpFetcher::AbortFetch()
{
    if (Loaded) {
        Loaded->Cancel();
    }
}

} // namespace tessaly
