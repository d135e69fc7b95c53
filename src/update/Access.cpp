#include "update/Access.h"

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

bool IAccess::DownloadText(std::string_view server, std::string_view path, std::string& text, std::string& errorText,
                           std::size_t limit)
{
    errorText.clear();
    text.clear();
    FetchResult result = Fetcher.Fetch(JoinUrl(server, path), limit);
    switch (result.Outcome) {
    case FetchOutcome::Complete:
        break;
    case FetchOutcome::Broken:
        errorText = std::string(AccessTexts::Closed.Pick(InterfaceLanguage()));
        return false;
    case FetchOutcome::TooLarge:
        errorText = std::string(AccessTexts::TooLarge.Pick(InterfaceLanguage()));
        return false;
    case FetchOutcome::NotReached:
        errorText = std::string(AccessTexts::NoResponse.Pick(InterfaceLanguage()));
        return false;
    case FetchOutcome::NoFetcher:
        errorText = AccessTexts::NoNetwork.Pick(InterfaceLanguage());
        return false;
    case FetchOutcome::BadStatus:
        // An error page is not the list.
        errorText = std::string(AccessTexts::BadList.Pick(InterfaceLanguage()));
        return false;
    }
    if (result.Body.empty()) {
        return false;
    }
    if (result.Body.size() > limit) {
        errorText = std::string(AccessTexts::TooLarge.Pick(InterfaceLanguage()));
        return false;
    }
    text = std::move(result.Body);
    text += '\0';
    return true;
}

std::size_t IAccess::DownloadData(std::string_view server, std::string_view path, std::span<std::uint8_t> buffer,
                                  std::string& errorText, FetchOutcome* outcome)
{
    errorText.clear();
    const FetchResult result = Fetcher.Fetch(JoinUrl(server, path), buffer.size());
    if (outcome != nullptr) {
        *outcome = result.Outcome;
    }
    switch (result.Outcome) {
    case FetchOutcome::Complete:
        break;
    case FetchOutcome::Broken:
        errorText = std::string(AccessTexts::Closed.Pick(InterfaceLanguage()));
        return 0;
    case FetchOutcome::TooLarge:
        errorText = std::string(AccessTexts::TooLarge.Pick(InterfaceLanguage()));
        return 0;
    case FetchOutcome::NotReached:
        errorText = std::string(AccessTexts::NoResponse.Pick(InterfaceLanguage()));
        return 0;
    case FetchOutcome::NoFetcher:
        errorText = AccessTexts::NoNetwork.Pick(InterfaceLanguage());
        return 0;
    case FetchOutcome::BadStatus:
        return 0;
    }
    // A fetcher that ignored its limit still never writes past the buffer.
    if (result.Body.size() > buffer.size()) {
        errorText = std::string(AccessTexts::TooLarge.Pick(InterfaceLanguage()));
        return 0;
    }
    if (!result.Body.empty()) {
        std::memcpy(buffer.data(), result.Body.data(), result.Body.size());
    }
    return result.Body.size();
}

} // namespace tessaly
