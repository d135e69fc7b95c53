#pragma once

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

} // namespace tessaly
