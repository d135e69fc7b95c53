#include "update/QtAccess.h"

#include "database/PrivateModule.h"
#include "update/QtNetworkFetcher.h"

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
    return Loaded->Fetch(url, limit);
}

} // namespace tessaly
