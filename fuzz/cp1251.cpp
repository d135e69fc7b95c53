// Windows-1251 both ways: stored comment and setting bytes decoded for the screen, and typed or
// pasted text (UTF-8 and UTF-16) encoded for storing. Every byte but the undefined 0x98 comes
// back unchanged through a decode and an encode, and every text that encodes decodes back to
// itself.

#include <string_view>

#include "FuzzSupport.h"
#include "keys/Cp1251.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool hasUndefined = bytes.find('\x98') != std::string_view::npos;

    const std::u16string wide = DecodeCp1251(bytes);
    FUZZ_CHECK(wide.size() == bytes.size());
    const std::optional<std::string> fromWide = EncodeCp1251(wide);
    FUZZ_CHECK(fromWide.has_value() != hasUndefined);
    FUZZ_CHECK(!fromWide || *fromWide == bytes);

    const std::string utf8 = DecodeCp1251ToUtf8(bytes);
    const std::optional<std::string> fromUtf8 = EncodeUtf8ToCp1251(utf8);
    FUZZ_CHECK(fromUtf8.has_value() != hasUndefined);
    FUZZ_CHECK(!fromUtf8 || *fromUtf8 == bytes);

    // The same bytes as typed text.
    if (const std::optional<std::string> encoded = EncodeUtf8ToCp1251(bytes)) {
        FUZZ_CHECK(DecodeCp1251ToUtf8(*encoded) == bytes);
    }
    fuzz::InputReader reader(data, size);
    const std::u16string typed = reader.RestAsUtf16();
    if (const std::optional<std::string> encoded = EncodeCp1251(typed)) {
        FUZZ_CHECK(DecodeCp1251(*encoded) == typed);
    }

    // Folding the case for the search is stable: folding twice changes nothing more.
    const std::string lower = Cp1251Lowercase(bytes);
    FUZZ_CHECK(lower.size() == bytes.size());
    FUZZ_CHECK(Cp1251Lowercase(lower) == lower);
    return 0;
}
