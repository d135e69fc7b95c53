#include "update/Access.h"

#include <algorithm>
#include <cstring>

namespace tessaly {

namespace {

bool KeptInPath(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

} // namespace

std::string JoinUrl(std::string_view server, std::string_view path)
{
    while (!server.empty() && server.back() == '/') {
        server.remove_suffix(1);
    }
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string url(server);
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (KeptInPath(byte)) {
            url += c;
        } else {
            url += '%';
            url += Hex[byte >> 4];
            url += Hex[byte & 0x0F];
        }
    }
    return url;
}

void SlowFetchLimit::Arrived(std::int64_t nowMs, std::size_t count)
{
    if (count == 0) {
        return;
    }
    Recent.emplace_back(nowMs, count);
    RecentSum += count;
    // An arrival is needed as long as the newer ones alone do not reach the limit.
    while (!Recent.empty() && RecentSum - Recent.front().second >= Bytes) {
        RecentSum -= Recent.front().second;
        Recent.pop_front();
    }
}

std::int64_t SlowFetchLimit::DeadlineMs() const
{
    // The window holds enough until the oldest arrival needed for it leaves the window.
    const std::int64_t from = RecentSum >= Bytes && !Recent.empty() ? std::max(StartMs, Recent.front().first) : StartMs;
    return from + WindowMs;
}

FetchResult IAccess::Get(const std::string& url, std::size_t limit)
{
    // A check the user stopped between two fetches sends nothing more.
    if (Fetcher.CancelRequested()) {
        FetchResult result;
        result.Outcome = FetchOutcome::Cancelled;
        return result;
    }
    return Fetcher.Fetch(url, limit);
}

bool IAccess::DownloadText(std::string_view server, std::string_view path, std::string& text, Message& errorText,
                           std::size_t limit)
{
    errorText = {};
    text.clear();
    FetchResult result = Get(JoinUrl(server, path), limit);
    switch (result.Outcome) {
    case FetchOutcome::Complete:
        break;
    case FetchOutcome::Broken:
        errorText = Message(AccessTexts::Closed);
        return false;
    case FetchOutcome::TooLarge:
        errorText = Message(AccessTexts::TooLarge);
        return false;
    case FetchOutcome::NotReached:
        errorText = Message(AccessTexts::NoResponse);
        return false;
    case FetchOutcome::NoFetcher:
        errorText = Message(AccessTexts::NoNetwork);
        return false;
    case FetchOutcome::Cancelled:
        errorText = Message(AccessTexts::Cancelled);
        return false;
    case FetchOutcome::BadStatus:
        // An error page is not the list.
        errorText = Message(AccessTexts::BadList);
        return false;
    }
    if (result.Body.empty()) {
        return false;
    }
    if (result.Body.size() > limit) {
        errorText = Message(AccessTexts::TooLarge);
        return false;
    }
    text = std::move(result.Body);
    text += '\0';
    return true;
}

std::size_t IAccess::DownloadData(std::string_view server, std::string_view path, std::span<std::uint8_t> buffer,
                                  Message& errorText, FetchOutcome* outcome)
{
    errorText = {};
    const FetchResult result = Get(JoinUrl(server, path), buffer.size());
    if (outcome != nullptr) {
        *outcome = result.Outcome;
    }
    switch (result.Outcome) {
    case FetchOutcome::Complete:
        break;
    case FetchOutcome::Broken:
        errorText = Message(AccessTexts::Closed);
        return 0;
    case FetchOutcome::TooLarge:
        errorText = Message(AccessTexts::TooLarge);
        return 0;
    case FetchOutcome::NotReached:
        errorText = Message(AccessTexts::NoResponse);
        return 0;
    case FetchOutcome::NoFetcher:
        errorText = Message(AccessTexts::NoNetwork);
        return 0;
    case FetchOutcome::Cancelled:
        errorText = Message(AccessTexts::Cancelled);
        return 0;
    case FetchOutcome::BadStatus:
        return 0;
    }
    // A fetcher that ignored its limit still never writes past the buffer.
    if (result.Body.size() > buffer.size()) {
        errorText = Message(AccessTexts::TooLarge);
        return 0;
    }
    if (!result.Body.empty()) {
        std::memcpy(buffer.data(), result.Body.data(), result.Body.size());
    }
    return result.Body.size();
}

} // namespace tessaly
