#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tessaly {

// The valid type codes of a key record; every other code marks the record empty.
enum class KeyType : std::uint8_t {
    DallasA = 1,
    Metakom = 2,
    Cyfral = 3,
    DallasB = 4,
    EmMarin = 128,
    HidH10301 = 129,
    AskMan = 130,
    Indala = 131,
    AskT5St1 = 132,
    AskDir = 133,
    MultiBank134 = 134,
    HidProx = 135,
    HidProxL = 136,
    SilcaT5 = 137,
    Proximity138 = 138,
    Philips = 139,
    Texcom = 140,
};

constexpr std::uint8_t TypeCode(KeyType type)
{
    return static_cast<std::uint8_t>(type);
}

// How a type's code area is laid out, shown as text and entered in the key editor.
enum class CodeLayout : std::uint8_t {
    None,         // shown as "-", no entry field
    Dallas,       // family, six serial bytes, CRC
    Metakom,      // four bytes of even parity
    Cyfral,       // two bytes
    EmMarin,      // five bytes and the data rate
    HidH10301,    // facility and card number in a 26-bit frame
    Indala,       // five bytes from byte 0
    HidProx,      // five bytes and a leading digit
    Texcom,       // six bytes from byte 0
    Banks,        // up to seven 4-byte banks and the data rate
    HidProxBanks, // three banks
    PhilipsBanks, // up to four banks and the data rate
};

// The key editor's data-rate selector of a type.
enum class SpeedSelector : std::uint8_t { None, Contact, MultiBank };

// What the key editor shows for a type.
struct EditorFields {
    int CodeWidth = 0; // of the code field, in pixels
    SpeedSelector Speed = SpeedSelector::None;
    bool Model = false; // the Dallas model selector
    bool Crc = false;   // the "compute the CRC" check box
    bool Size = false;  // the bank count selector
    // Data-rate code and bank count selector position the type starts with; 0 rate: none.
    std::uint8_t PresetRate = 0;
    int PresetSize = 0;
};

// One row per valid type code.
struct KeyTypeRow {
    KeyType Type;
    std::string_view Name;
    int EditorPosition; // in the key editor's type list; -1 when the editor cannot make the type
    bool MultiBank;     // the code area is used whole (34 bytes), not only its first 8 bytes
    CodeLayout Layout;
    EditorFields Editor; // unused when EditorPosition is -1
};

// Positions in the key editor's type list: 0..EditorTypeCount-1.
inline constexpr int EditorTypeCount = 14;

// Every valid type, in type code order.
std::span<const KeyTypeRow> KeyTypeRows();
// The row of a type code; nothing for an invalid code.
const KeyTypeRow* FindKeyType(std::uint8_t code);

} // namespace tessaly
