#include "database/EditorState.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "database/AtomicFile.h"
#include "database/RegularFile.h"

namespace tessaly {

namespace {

constexpr std::string_view RecentHeader = "tessaly recent files 1";
constexpr std::string_view PlaceHeader = "tessaly window place 1";
// Ten paths of at most 4096 bytes, each byte escaped at worst, and room to spare; a larger file is
// not ours.
constexpr std::size_t RecentFileLimit = 256 * 1024;
constexpr std::size_t PlaceFileLimit = 16 * 1024;
// Beyond any desktop of today, and well inside int when added to a position.
constexpr int CoordinateLimit = 1 << 20;

std::string FolderOfFile(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool NeedsEscape(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F || byte == '%';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::optional<std::string> Unescape(std::string_view line)
{
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%') {
            out.push_back(line[i]);
            continue;
        }
        if (i + 2 >= line.size()) {
            return std::nullopt;
        }
        const int high = HexValue(line[i + 1]);
        const int low = HexValue(line[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view AsText(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::optional<long long> ParseNumber(std::string_view text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool WriteText(const std::string& file, const std::string& text)
{
    AtomicWriteHooks hooks;
    hooks.Mode = 0600;
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return WriteFileAtomically(file, {data, text.size()}, hooks) == 0;
}

} // namespace

std::string RecentListPath(const std::string& settingsPath)
{
    return FolderOfFile(settingsPath) + "recent-files";
}

std::string WindowPlacePath(const std::string& settingsPath)
{
    return FolderOfFile(settingsPath) + "window-place";
}

void NoteRecentFile(std::vector<std::string>& paths, const std::string& path)
{
    if (path.empty()) {
        return;
    }
    std::erase(paths, path);
    paths.insert(paths.begin(), path);
    if (paths.size() > MaxRecentFiles) {
        paths.resize(MaxRecentFiles);
    }
}

std::string RecentListText(const std::vector<std::string>& paths)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text(RecentHeader);
    text.push_back('\n');
    for (const std::string& path : paths) {
        for (const char c : path) {
            const auto byte = static_cast<unsigned char>(c);
            if (NeedsEscape(byte)) {
                text.push_back('%');
                text.push_back(Hex[byte >> 4]);
                text.push_back(Hex[byte & 0x0F]);
            } else {
                text.push_back(c);
            }
        }
        text.push_back('\n');
    }
    return text;
}

std::optional<std::vector<std::string>> ParseRecentList(std::span<const std::uint8_t> bytes)
{
    const std::vector<std::string_view> lines = SplitLines(AsText(bytes));
    if (lines.empty() || lines.front() != RecentHeader) {
        return std::nullopt;
    }
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < lines.size() && paths.size() < MaxRecentFiles; ++i) {
        std::optional<std::string> path = Unescape(lines[i]);
        // A line cut short or written by hand is passed over; the rest of the list still counts.
        if (!path || path->empty() || path->front() != '/' || path->find('\0') != std::string::npos ||
            std::find(paths.begin(), paths.end(), *path) != paths.end()) {
            continue;
        }
        paths.push_back(std::move(*path));
    }
    return paths;
}

std::string WindowPlaceText(const WindowPlace& place)
{
    std::string text(PlaceHeader);
    text.append("\nx=").append(std::to_string(place.X));
    text.append("\ny=").append(std::to_string(place.Y));
    text.append("\nwidth=").append(std::to_string(place.Width));
    text.append("\nheight=").append(std::to_string(place.Height));
    text.append("\nmaximized=").append(place.Maximized ? "1" : "0");
    text += "\nscreen=";
    for (const char c : place.Screen) {
        if (!NeedsEscape(static_cast<unsigned char>(c))) {
            text.push_back(c); // a screen's name is words and digits; nothing else is kept
        }
    }
    text.push_back('\n');
    return text;
}

std::optional<WindowPlace> ParseWindowPlace(std::span<const std::uint8_t> bytes)
{
    const std::vector<std::string_view> lines = SplitLines(AsText(bytes));
    if (lines.empty() || lines.front() != PlaceHeader) {
        return std::nullopt;
    }
    WindowPlace place;
    unsigned found = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (key == "screen") {
            place.Screen = std::string(value);
            continue;
        }
        const std::optional<long long> number = ParseNumber(value);
        if (!number || *number < -CoordinateLimit || *number > CoordinateLimit) {
            return std::nullopt;
        }
        const int n = static_cast<int>(*number);
        if (key == "x") {
            place.X = n;
            found |= 1;
        } else if (key == "y") {
            place.Y = n;
            found |= 2;
        } else if (key == "width") {
            place.Width = n;
            found |= 4;
        } else if (key == "height") {
            place.Height = n;
            found |= 8;
        } else if (key == "maximized") {
            place.Maximized = n != 0;
        }
    }
    if (found != 15 || place.Width <= 0 || place.Height <= 0) {
        return std::nullopt;
    }
    return place;
}

std::vector<std::string> ReadRecentList(const std::string& file)
{
    const std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFileBytes(file, RecentFileLimit + 1);
    if (!bytes || bytes->size() > RecentFileLimit) {
        return {};
    }
    return ParseRecentList(*bytes).value_or(std::vector<std::string>{});
}

bool WriteRecentList(const std::string& file, const std::vector<std::string>& paths)
{
    return WriteText(file, RecentListText(paths));
}

std::optional<WindowPlace> ReadWindowPlace(const std::string& file)
{
    const std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFileBytes(file, PlaceFileLimit + 1);
    if (!bytes || bytes->size() > PlaceFileLimit) {
        return std::nullopt;
    }
    return ParseWindowPlace(*bytes);
}

bool WriteWindowPlace(const std::string& file, const WindowPlace& place)
{
    return WriteText(file, WindowPlaceText(place));
}

} // namespace tessaly
