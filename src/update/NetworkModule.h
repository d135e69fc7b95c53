#pragma once

#include "update/Access.h"

namespace tessaly {

struct QtFetchOptions {
    // The fetch's time limits (FetchIdleLimitMs without a byte, FetchSlowBytes in any
    // FetchSlowWindowMs) are multiplied by this; tests run the same rules in less time.
    double TimeScale = 1.0;
    // The proxy of the desktop's settings (http_proxy and friends); tests talk to loopback directly.
    bool SystemProxy = true;
};

} // namespace tessaly

// Qt Network (and through it Kerberos, OpenSSL and ICU) is loaded only when an update check runs:
// the fetcher is in tessaly_network.so, made through this entry point.
inline constexpr const char* NetworkModuleName = "tessaly_network.so";

extern "C" tessaly::HttpFetcher* TessalyCreateNetworkFetcher(const tessaly::QtFetchOptions& options);
