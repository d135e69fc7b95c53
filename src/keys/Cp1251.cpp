#include "keys/Cp1251.h"

#include <array>

namespace tessaly {

namespace {

constexpr char16_t Undefined = 0xFFFD;

// Bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> UpperHalf{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,    0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, Undefined, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490,    0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406,    0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

struct CasePair {
    std::uint8_t Upper;
    std::uint8_t Lower;
};

// The Cyrillic letters outside the two contiguous alphabets at 0xC0..0xFF.
constexpr std::array<CasePair, 15> ExtraCyrillic{{
    {0x80, 0x90}, // Ђ ђ
    {0x81, 0x83}, // Ѓ ѓ
    {0x8A, 0x9A}, // Љ љ
    {0x8C, 0x9C}, // Њ њ
    {0x8D, 0x9D}, // Ќ ќ
    {0x8E, 0x9E}, // Ћ ћ
    {0x8F, 0x9F}, // Џ џ
    {0xA1, 0xA2}, // Ў ў
    {0xA3, 0xBC}, // Ј ј
    {0xA5, 0xB4}, // Ґ ґ
    {0xA8, 0xB8}, // Ё ё
    {0xAA, 0xBA}, // Є є
    {0xAF, 0xBF}, // Ї ї
    {0xB2, 0xB3}, // І і
    {0xBD, 0xBE}, // Ѕ ѕ
}};

struct CaseTable {
    std::array<std::uint8_t, 256> Lower{};
    std::array<std::uint8_t, 256> Upper{};
};

constexpr CaseTable MakeCaseTable()
{
    CaseTable table;
    for (std::size_t i = 0; i < 256; ++i) {
        table.Lower[i] = table.Upper[i] = static_cast<std::uint8_t>(i);
    }
    const auto pair = [&table](std::uint8_t upper, std::uint8_t lower) {
        table.Lower[upper] = lower;
        table.Upper[lower] = upper;
    };
    for (std::uint8_t c = 'A'; c <= 'Z'; ++c) {
        pair(c, static_cast<std::uint8_t>(c + 0x20));
    }
    for (std::uint8_t c = 0xC0; c <= 0xDF; ++c) {
        pair(c, static_cast<std::uint8_t>(c + 0x20));
    }
    for (const CasePair& extra : ExtraCyrillic) {
        pair(extra.Upper, extra.Lower);
    }
    return table;
}

// Built once at compile time: the search folds every comment byte through it.
constexpr CaseTable CaseTables = MakeCaseTable();

} // namespace

std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size()) {
            return std::nullopt;
        }
        const auto next = static_cast<unsigned char>(text[i++]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (next & 0x3Fu);
    }
    // An overlong form would let "\xC0\x80" through as a zero byte.
    if (c < smallest || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        return std::nullopt;
    }
    return c;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        if (!NextUtf8(text, i)) {
            return false;
        }
    }
    return true;
}

char16_t Cp1251ToUnicode(std::uint8_t byte)
{
    if (byte < 0x80) {
        return byte;
    }
    if (byte >= 0xC0) {
        return static_cast<char16_t>(0x0410 + (byte - 0xC0));
    }
    return UpperHalf[byte - 0x80u];
}

std::optional<std::uint8_t> UnicodeToCp1251(char32_t character)
{
    if (character < 0x80) {
        return static_cast<std::uint8_t>(character);
    }
    if (character >= 0x0410 && character <= 0x044F) {
        return static_cast<std::uint8_t>(0xC0 + (character - 0x0410));
    }
    if (character == Undefined) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < UpperHalf.size(); ++i) {
        if (UpperHalf[i] == character) {
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return std::nullopt;
}

bool IsCp1251Character(char32_t character)
{
    return UnicodeToCp1251(character).has_value();
}

std::u16string DecodeCp1251(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        text.push_back(Cp1251ToUnicode(static_cast<std::uint8_t>(byte)));
    }
    return text;
}

std::string DecodeCp1251ToUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        AppendUtf8(text, Cp1251ToUnicode(static_cast<std::uint8_t>(byte)));
    }
    return text;
}

std::optional<std::string> EncodeCp1251(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t c : text) {
        const std::optional<std::uint8_t> byte = UnicodeToCp1251(c);
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

std::optional<std::string> EncodeUtf8ToCp1251(std::string_view utf8)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> c = NextUtf8(utf8, i);
        if (!c) {
            return std::nullopt;
        }
        const std::optional<std::uint8_t> byte = UnicodeToCp1251(*c);
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

std::uint8_t Cp1251ToLower(std::uint8_t byte)
{
    return CaseTables.Lower[byte];
}

std::uint8_t Cp1251ToUpper(std::uint8_t byte)
{
    return CaseTables.Upper[byte];
}

std::string Cp1251Lowercase(std::string_view bytes)
{
    std::string lower(bytes);
    for (char& byte : lower) {
        byte = static_cast<char>(Cp1251ToLower(static_cast<std::uint8_t>(byte)));
    }
    return lower;
}

} // namespace tessaly
