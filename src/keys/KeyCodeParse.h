#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keys/KeyRecord.h"
#include "keys/Language.h"
#include "keys/Text.h"

namespace tessaly {

// The type code whose display name this is (blanks around it and letter case do not matter);
// nothing for a name no type has, and for "!UNKNOWN!", which several types share.
std::optional<std::uint8_t> KeyTypeFromName(std::string_view name);
// The types KeyTypeFromName finds by name, in type code order.
std::vector<std::uint8_t> NamedKeyTypes();
// For a name that no type has, the type a person most likely meant: a name typed in part ("DS1990",
// "Dallas", "H10301") or with a letter or two wrong ("Metakom"); the lower type code when two are as
// near. Nothing when no name is near.
std::optional<std::uint8_t> NearestKeyType(std::string_view name);

// A data-rate name ("RF8" .. "RF128", case ignored) to its code; "RF???" reads as 0.
std::optional<std::uint8_t> SpeedFromName(std::string_view name);

// Reads the grid's display text of a code back into a code area laid out as the key editor makes
// it: the bytes the text shows, plus what the editor fills in itself (the fixed bytes, the CRC of
// the contact keys, the bank count of the multi-bank types). Blanks around the parts, letter case
// and missing leading zeros do not matter. Nothing when the text is not a display text of `type`.
std::optional<std::array<std::uint8_t, CodeAreaSize>> KeyCodeFromText(std::uint8_t type, std::string_view text);

// A display text of `type` made from a sample code ("1122334455 - RF64"), which KeyCodeFromText reads.
std::string KeyCodeExample(std::uint8_t type);
// What a key code text of `type` is made of, for a refusal to tell a person what to type:
// "10 hexadecimal digits, for example 1122334455 - RF64".
Message KeyCodeFormText(std::uint8_t type);

} // namespace tessaly
