#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessaly {

// What the editor keeps between runs that the settings record has no field for: the files used last
// and where the window stood. Each lives in a small text file beside the settings file, never in it.

inline constexpr std::size_t MaxRecentFiles = 10;

// The file names beside the settings file at `settingsPath`.
std::string RecentListPath(const std::string& settingsPath);
std::string WindowPlacePath(const std::string& settingsPath);

// `path` goes to the front of `paths`, once, and the list keeps at most MaxRecentFiles.
void NoteRecentFile(std::vector<std::string>& paths, const std::string& path);

// One absolute path a line after a first line that names the format; bytes a line cannot hold
// (control characters and '%') are written %XX. A reader keeps the absolute paths, each once, the
// first MaxRecentFiles of them, and gives nothing for bytes of another format.
std::string RecentListText(const std::vector<std::string>& paths);
std::optional<std::vector<std::string>> ParseRecentList(std::span<const std::uint8_t> bytes);

// The window's normal-state frame on the desktop, whether it was maximised, and the screen it was on.
struct WindowPlace {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool Maximized = false;
    std::string Screen;
    bool operator==(const WindowPlace&) const = default;
};
std::string WindowPlaceText(const WindowPlace& place);
// Nothing for another format, a missing field or a size that no window has.
std::optional<WindowPlace> ParseWindowPlace(std::span<const std::uint8_t> bytes);

// The files themselves: a missing, unreadable or foreign file reads as nothing; a write replaces
// the file atomically (0600: the names of one's files are one's own) and says whether it could.
std::vector<std::string> ReadRecentList(const std::string& file);
bool WriteRecentList(const std::string& file, const std::vector<std::string>& paths);
std::optional<WindowPlace> ReadWindowPlace(const std::string& file);
bool WriteWindowPlace(const std::string& file, const WindowPlace& place);

} // namespace tessaly
