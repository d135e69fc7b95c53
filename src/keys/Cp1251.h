#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

// Windows-1251 is how comments and setting texts are stored. These convert only what is shown
// and typed; stored bytes are never rewritten.

// The undefined byte 0x98 decodes to U+FFFD.
char16_t Cp1251ToUnicode(std::uint8_t byte);
std::optional<std::uint8_t> UnicodeToCp1251(char32_t character);
bool IsCp1251Character(char32_t character);

std::u16string DecodeCp1251(std::string_view bytes);
std::string DecodeCp1251ToUtf8(std::string_view bytes);

// Nothing when any character has no Windows-1251 byte; the caller decides what to tell the user.
std::optional<std::string> EncodeCp1251(std::u16string_view text);
std::optional<std::string> EncodeUtf8ToCp1251(std::string_view utf8);

// Letter case of one byte: Latin and every Cyrillic letter of the code page (Ё, the Ukrainian,
// Belarusian and Serbian letters included); every other byte comes back unchanged.
std::uint8_t Cp1251ToLower(std::uint8_t byte);
std::uint8_t Cp1251ToUpper(std::uint8_t byte);
std::string Cp1251Lowercase(std::string_view bytes);

// The UTF-8 the conversions read and write. AppendUtf8 takes a code point below U+10000; IsUtf8
// refuses overlong forms, surrogates and code points beyond U+10FFFF.
void AppendUtf8(std::string& out, char32_t c);
bool IsUtf8(std::string_view text);
// The code point at `i`, which moves past it; nothing for a malformed sequence, with `i` somewhere
// after its start.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i);

} // namespace tessaly
