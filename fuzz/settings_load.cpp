// A settings file as start-up reads it. A record that is taken is kept byte for byte (so the next
// save writes back what was read), one that is refused leaves the defaults, and every field reads
// within its bounds whatever the bytes hold.

#include <cstring>
#include <optional>

#include "FuzzSupport.h"
#include "database/Settings.h"
#include "keys/Cp1251.h"

namespace {

using namespace tessaly;
namespace L = SettingsLayout;

void ReadEveryField(const Settings& settings)
{
    for (std::size_t i = 0; i < L::OpenFileCount; ++i) {
        const std::string path = settings.OpenFile(i);
        FUZZ_CHECK(path.size() <= L::MaxPathLength);
        FUZZ_CHECK(path.find('\0') == std::string::npos);
    }
    for (const std::string& path : {settings.LastOpenDirectory(), settings.LastSaveDirectory(),
                                    settings.ExportDirectory(), settings.ImportDirectory()}) {
        FUZZ_CHECK(path.size() <= L::MaxPathLength);
    }
    // The font name is stored in Windows-1251 and read as UTF-8; it encodes back to the stored bytes
    // unless one of them is the undefined 0x98.
    const std::span<const std::uint8_t> font =
        settings.Bytes().subspan(L::GridFontName + 1, settings.Bytes()[L::GridFontName]);
    const std::string stored(font.begin(), font.end());
    const std::optional<std::string> encoded = EncodeUtf8ToCp1251(settings.GridFontName());
    FUZZ_CHECK(encoded.has_value() == (stored.find('\x98') == std::string::npos));
    FUZZ_CHECK(!encoded || *encoded == stored);
    volatile std::int64_t sink = 0;
    sink = sink + settings.WindowHeight() + settings.WindowWidth() + settings.LastTab() + settings.WindowState() +
           ModeNumber(settings.WorkMode()) + settings.LanguageSetting() + settings.SkinIndex() + settings.SavePolicy() +
           settings.GridFontStyle() + settings.GridFontSize() + settings.UpdateFlag() + settings.UpdateAtStart();
    for (std::size_t column = 0; column < 3; ++column) {
        sink = sink + settings.ColumnWidth(column);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Settings defaults;
    FUZZ_CHECK(defaults.Bytes().size() == L::Size);
    // memcmp rather than a loop over bytes: the fuzzer's comparison hook on each byte would take
    // most of the run.
    Settings settings;
    const std::span<const std::uint8_t> file(data, size);
    if (settings.FromBytes(file)) {
        FUZZ_CHECK(size >= L::Size && data[0] == 0x01 && data[1] == 0xDA);
        FUZZ_CHECK(std::memcmp(settings.Bytes().data(), data, L::Size) == 0);
    } else {
        FUZZ_CHECK(std::memcmp(settings.Bytes().data(), defaults.Bytes().data(), L::Size) == 0);
    }
    ReadEveryField(settings);
    return 0;
}
