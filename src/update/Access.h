#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "keys/Text.h"

namespace tessaly {

// The application title, sent as the User-Agent of every request.
inline constexpr std::string_view AgentName = "Tessaly V1.4";
// A fetch ends when this long passes without a byte from the server, connecting included, and when
// fewer than FetchSlowBytes body bytes arrive in any FetchSlowWindowMs; one that keeps sending at
// least that may take as long as it needs.
inline constexpr int FetchIdleLimitMs = 30000;
inline constexpr int FetchSlowWindowMs = 60000;
inline constexpr std::size_t FetchSlowBytes = 1024;
// A text fetch (the update list) may be as long as a download and no longer.
inline constexpr std::size_t TextSizeLimit = 0xA0000A;

// How one GET ended.
enum class FetchOutcome {
    Complete,   // a 2xx status and the whole body
    NotReached, // no answer: no host, refused, no response, nothing received for the idle limit
    Broken,     // the body stopped before its end
    BadStatus,  // a status outside 200..299, or a redirect we do not follow
    TooLarge,   // the body would pass the given limit
    NoFetcher,  // nothing was sent: the program's network part is not installed or cannot be loaded
    Cancelled,  // the user stopped it
};

struct FetchResult {
    FetchOutcome Outcome = FetchOutcome::NotReached;
    int Status = 0;
    std::string Body;
};

// One GET of an absolute http:// or https:// URL; the body is never allowed past `limit` bytes.
class HttpFetcher {
public:
    virtual ~HttpFetcher() = default;
    virtual FetchResult Fetch(const std::string& url, std::size_t limit) = 0;

    // Ends the fetch in progress at once with Cancelled, and every later one before it sends
    // anything, until Resume(). Called from the event loop a fetch runs (a Cancel button's click).
    void Cancel()
    {
        CancelFlag = true;
        AbortFetch();
    }
    void Resume() { CancelFlag = false; }
    bool CancelRequested() const { return CancelFlag; }

protected:
    // Stops the fetch in progress, if there is one.
    virtual void AbortFetch() {}

private:
    bool CancelFlag = false;
};

// Tells when a fetch has become too slow: the moment at which the body bytes of the last `windowMs`
// would come to fewer than `bytes` if nothing more arrived. Times are milliseconds on any steady
// clock, from the start of the fetch on.
class SlowFetchLimit {
public:
    SlowFetchLimit(std::int64_t startMs, std::int64_t windowMs, std::size_t bytes)
        : StartMs(startMs), WindowMs(windowMs), Bytes(bytes)
    {
    }
    void Arrived(std::int64_t nowMs, std::size_t count);
    std::int64_t DeadlineMs() const;

private:
    std::int64_t StartMs;
    std::int64_t WindowMs;
    std::size_t Bytes;
    // The arrivals still needed to reach `Bytes`, oldest first, and their sum.
    std::deque<std::pair<std::int64_t, std::size_t>> Recent;
    std::size_t RecentSum = 0;
};

namespace AccessTexts {
inline constexpr SourceText NoResponse = TESSALY_TEXT("Access", "The server does not respond.");
inline constexpr SourceText Closed = TESSALY_TEXT("Access", "Access to a server is closed.");
inline constexpr SourceText TooLarge = TESSALY_TEXT("Access", "The server's answer is too large.");
// The user stopped the fetch.
inline constexpr SourceText Cancelled = TESSALY_TEXT("Access", "Updating is interrupted.");
// Nothing was fetched: the module that holds the fetcher is missing.
inline constexpr SourceText NoNetwork =
    TESSALY_TEXT("Access", "The program's network part (tessaly_network.so) is not installed or cannot be loaded.");
// The server answered, but with an error status instead of the list.
inline constexpr SourceText BadList = TESSALY_TEXT("Access", "Error in the list of accessible versions.");
} // namespace AccessTexts

// A server's base URL followed by a path, whose bytes are percent-encoded where a URL needs it.
std::string JoinUrl(std::string_view server, std::string_view path);

// Fetches from the update server and turns the outcome into a result and an error text.
class IAccess {
public:
    explicit IAccess(HttpFetcher& fetcher) : Fetcher(fetcher) {}

    // The body followed by one NUL. Fails with an empty error text when the body is empty, with
    // BadList when the server answered with an error status, and with Cancelled when the user
    // stopped it.
    bool DownloadText(std::string_view server, std::string_view path, std::string& text, Message& errorText,
                      std::size_t limit = TextSizeLimit);
    // The number of body bytes stored at the start of `buffer`; 0 on failure. A status outside
    // 200..299 gives 0 with an empty error text: the file is not there. `outcome`, when given,
    // receives how the fetch ended.
    std::size_t DownloadData(std::string_view server, std::string_view path, std::span<std::uint8_t> buffer,
                             Message& errorText, FetchOutcome* outcome = nullptr);

private:
    FetchResult Get(const std::string& url, std::size_t limit);

    HttpFetcher& Fetcher;
};

} // namespace tessaly
