#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "keys/KeyTypes.h"
#include "keys/Language.h"
#include "keys/Text.h"

namespace tessaly {

// First character (1-based) of each entry field in the key editor's code templates; 0 for a field
// the template has not.
struct EntryFieldPositions {
    std::uint16_t DallasModel = 0;  // 1 group
    std::uint16_t DallasSerial = 0; // 6 groups
    std::uint16_t DallasCrc = 0;    // 1 group
    std::uint16_t CodeField = 0;    // the one-field layouts: Metakom .. Texcom
    std::uint16_t BankField = 0;    // one bank of a multi-bank type
};

// Entry template of a type's code field, as written in English: label words, with 'X' at every
// input position. The editor shows it translated. Empty for types the key editor has no code
// field for.
SourceText EntryTemplate(std::uint8_t type);
// The template to show for a type: `translated` when it keeps the runs of X of every field and
// what lies between them, else the English one, so that a wording never moves a digit out of its
// field.
std::u16string ShownEntryTemplate(std::uint8_t type, std::u16string_view translated);
// Where the fields of a type start in the template shown, found by its runs of X; the fields of
// other layouts stay 0, the bank field is the bank templates' own.
EntryFieldPositions EntryFieldPositionsOf(std::uint8_t type, std::u16string_view shownTemplate);
// Template of bank field 0..6 of the multi-bank types (the same in both languages).
std::u16string_view BankEntryTemplate(int bank);
// A template with its input positions blank, ready for KeyCodeToEntryText.
std::u16string BlankEntryText(std::u16string_view entryTemplate);

// The one-line text of a code as the grid, the device dialogs and the search show it.
// `code` is the record's code area; bytes it lacks read as 0.
std::string KeyCodeText(std::uint8_t type, std::span<const std::uint8_t> code);

// Writes the digits of a code into the input positions of an entry text and returns it; other
// characters come back unchanged. For the multi-bank types `code` is the four bytes of one bank.
std::u16string KeyCodeToEntryText(const EntryFieldPositions& positions, std::uint8_t type,
                                  std::span<const std::uint8_t> code, std::u16string text);

struct EntryCode {
    bool Accepted = false;
    std::array<std::uint8_t, 8> Code{};
};

// Reads an entry text back into 8 code bytes (one bank in bytes 0..3 for the multi-bank types).
// `readCrc` matters for the Dallas types only: when false byte 7 is left 0.
EntryCode EntryTextToKeyCode(const EntryFieldPositions& positions, std::uint8_t type, std::u16string_view text,
                             bool readCrc);

// The layout of a type code from the type table; None for an invalid code.
CodeLayout LayoutOf(std::uint8_t type);

// Completes the first 8 bytes of a code of a one-field layout from the digits a user gave: the
// fixed bytes and the CRC the layout carries. False when the digits make no code of the layout
// (a HID Prox leading digit above F). Nothing to do for the bank layouts, whose banks are entered
// one by one; see FinishBankCode.
bool FinishKeyCode(CodeLayout layout, std::span<std::uint8_t> code);

// The banks a code of a bank layout holds at most (0 for the other layouts).
std::size_t MaxBanks(CodeLayout layout);
// Completes a whole code area of a type of a bank layout holding `banks` banks from byte 4 on, at
// data rate `rate`; a layout that shows no rate keeps its type's preset rate and bank count. False
// for a count the type cannot hold.
bool FinishBankCode(std::uint8_t type, std::span<std::uint8_t> code, std::size_t banks, std::uint8_t rate);

// Dallas/Maxim 1-Wire CRC-8 over the first `count` bytes (at most the span's size).
std::uint8_t DallasCrc8(std::span<const std::uint8_t> bytes, std::size_t count);
std::uint8_t ByteParity(std::uint8_t value);
// Bytes 1..4 of a TM2002 code each of even parity.
bool MetakomParityOk(std::span<const std::uint8_t> code);
// No run of 23 zero bits in bytes 0..5, low bit first.
bool IndalaCodeOk(std::span<const std::uint8_t> code);

struct HidCard {
    bool Ok = false;
    std::uint8_t Facility = 0;
    std::uint16_t Number = 0;
};

// HID H10301 frame in the six bytes from `start`. On failure Facility and Number are 0.
HidCard HidDecode26(std::span<const std::uint8_t> bytes, std::size_t start);
void HidEncode26(std::span<std::uint8_t> bytes, std::size_t start, std::uint8_t facility, std::uint16_t number);

std::string PadLeftZeros(std::string text, std::size_t width);
// The value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char ch);

// Bytes from `start` up to the first zero byte, at most 25 of them; stays inside the span.
std::string DeviceCommentText(std::span<const std::uint8_t> bytes, std::size_t start);
std::string BcdText(std::uint8_t value);
// "DD/MM/20YY   hh:mm:ss" from the time bytes at start..start+2 and the date bytes at start+3..start+5.
std::string LogStampText(std::span<const std::uint8_t> bytes, std::size_t start);

} // namespace tessaly
