// The recent files and the window's place are read back from small files beside the settings
// file, which anything may have written: both readers take any bytes.

#include <algorithm>
#include <vector>

#include "FuzzSupport.h"
#include "database/EditorState.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    if (const std::optional<std::vector<std::string>> paths = ParseRecentList(bytes)) {
        FUZZ_CHECK(paths->size() <= MaxRecentFiles);
        for (const std::string& path : *paths) {
            FUZZ_CHECK(!path.empty() && path.front() == '/' && path.find('\0') == std::string::npos);
            FUZZ_CHECK(std::count(paths->begin(), paths->end(), path) == 1);
        }
        const std::string text = RecentListText(*paths);
        const auto* again = reinterpret_cast<const std::uint8_t*>(text.data());
        FUZZ_CHECK(ParseRecentList({again, text.size()}) == paths);
    }
    if (const std::optional<WindowPlace> place = ParseWindowPlace(bytes)) {
        FUZZ_CHECK(place->Width > 0 && place->Height > 0);
        const std::string text = WindowPlaceText(*place);
        const auto* again = reinterpret_cast<const std::uint8_t*>(text.data());
        const std::optional<WindowPlace> reread = ParseWindowPlace({again, text.size()});
        FUZZ_CHECK(reread && WindowPlaceText(*reread) == text);
    }
    return 0;
}
