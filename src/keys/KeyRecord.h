#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "keys/KeyTypes.h"
#include "keys/WorkMode.h"

namespace tessaly {

inline constexpr std::size_t KeyRecordSize = 61;
inline constexpr std::size_t CommentCapacity = 25;
inline constexpr std::size_t CodeAreaSize = 34;

// One key as it sits in memory, in database files and in the record clipboard.
// Every member is a byte, so the struct has no padding and its bytes are the file bytes.
struct KeyRecord {
    std::uint8_t Type = 0;
    std::uint8_t CommentLength = 0;
    std::array<std::uint8_t, CommentCapacity> CommentChars{};
    std::array<std::uint8_t, CodeAreaSize> Code{};

    bool operator==(const KeyRecord&) const = default;
};

static_assert(sizeof(KeyRecord) == KeyRecordSize);
static_assert(offsetof(KeyRecord, Type) == 0);
static_assert(offsetof(KeyRecord, CommentLength) == 1);
static_assert(offsetof(KeyRecord, CommentChars) == 2);
static_assert(offsetof(KeyRecord, Code) == 27);

// Raw bytes of a record in file order.
void KeyRecordToBytes(const KeyRecord& record, std::span<std::uint8_t, KeyRecordSize> out);
KeyRecord KeyRecordFromBytes(std::span<const std::uint8_t, KeyRecordSize> bytes);

// The comment as stored bytes (Windows-1251); a length byte above 25 reads as 25 characters.
std::string CommentBytes(const KeyRecord& record);
// Stores at most 25 bytes and their length; the character bytes past the new length keep what they held.
void SetCommentBytes(KeyRecord& record, std::string_view bytes);

std::string_view KeyTypeName(std::uint8_t type);
bool IsUsedType(std::uint8_t type);
bool IsMultiBankType(std::uint8_t type);

// Position in the key editor's type list to type code; 0 for a position outside the list.
std::uint8_t EditorIndexToType(int index);
std::optional<int> TypeToEditorIndex(std::uint8_t type);
// The type names the key editor offers in a work mode: 4 in mode 0, 5 in mode 1, all 14 otherwise.
std::vector<std::string_view> FillEditorTypeList(WorkMode workMode);
int EditorTypeCountForMode(WorkMode workMode);

std::string_view SpeedName(std::uint8_t rateCode);

inline constexpr int DallasModelCount = 12;
inline constexpr int DallasModelOther = 11;
std::string_view DallasModelName(int modelIndex);
int FamilyToModelIndex(std::uint8_t family);
// Reads the two characters at a 1-based position of an entry text; Other when they are not in the table.
int ModelIndexFromText(std::u16string_view text, std::size_t position);
// Writes the family code of a model as two characters at a 1-based position; Other leaves the text as it is.
void ModelIndexToFamilyText(int modelIndex, std::u16string& text, std::size_t position);

} // namespace tessaly
