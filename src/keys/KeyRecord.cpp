#include "keys/KeyRecord.h"

#include <algorithm>
#include <cstring>

#include "keys/KeyTypes.h"

namespace tessaly {

namespace {

constexpr std::string_view UnknownTypeName = "!UNKNOWN!";

// The row the key editor shows at a position of its type list.
const KeyTypeRow* EditorRow(int position)
{
    if (position < 0) {
        return nullptr;
    }
    for (const KeyTypeRow& row : KeyTypeRows()) {
        if (row.EditorPosition == position) {
            return &row;
        }
    }
    return nullptr;
}

struct DallasModel {
    std::string_view Name;
    std::uint8_t Family;
    char16_t Text[2];
};

constexpr std::array<DallasModel, DallasModelCount - 1> DallasModels{{
    {"DS1990", 0x01, {u'0', u'1'}},
    {"DS1991", 0x02, {u'0', u'2'}},
    {"DS1992", 0x08, {u'0', u'8'}},
    {"DS1993", 0x06, {u'0', u'6'}},
    {"DS1994", 0x04, {u'0', u'4'}},
    {"DS1995", 0x0A, {u'0', u'A'}},
    {"DS1996", 0x0C, {u'0', u'C'}},
    {"DS1982", 0x09, {u'0', u'9'}},
    {"DS1985", 0x0B, {u'0', u'B'}},
    {"DS1986", 0x0F, {u'0', u'F'}},
    {"DS1920", 0x10, {u'1', u'0'}},
}};

} // namespace

void KeyRecordToBytes(const KeyRecord& record, std::span<std::uint8_t, KeyRecordSize> out)
{
    std::memcpy(out.data(), &record, KeyRecordSize);
}

KeyRecord KeyRecordFromBytes(std::span<const std::uint8_t, KeyRecordSize> bytes)
{
    KeyRecord record;
    std::memcpy(&record, bytes.data(), KeyRecordSize);
    return record;
}

std::string CommentBytes(const KeyRecord& record)
{
    const std::size_t length = std::min<std::size_t>(record.CommentLength, CommentCapacity);
    return std::string(reinterpret_cast<const char*>(record.CommentChars.data()), length);
}

void SetCommentBytes(KeyRecord& record, std::string_view bytes)
{
    const std::size_t length = std::min(bytes.size(), CommentCapacity);
    // An empty view may hold a null pointer, which memcpy must never see.
    std::copy_n(bytes.begin(), length, record.CommentChars.begin());
    record.CommentLength = static_cast<std::uint8_t>(length);
}

std::string_view KeyTypeName(std::uint8_t type)
{
    const KeyTypeRow* row = FindKeyType(type);
    return row != nullptr ? row->Name : UnknownTypeName;
}

bool IsUsedType(std::uint8_t type)
{
    return FindKeyType(type) != nullptr;
}

bool IsMultiBankType(std::uint8_t type)
{
    const KeyTypeRow* row = FindKeyType(type);
    return row != nullptr && row->MultiBank;
}

std::uint8_t EditorIndexToType(int index)
{
    const KeyTypeRow* row = EditorRow(index);
    return row != nullptr ? TypeCode(row->Type) : 0;
}

std::optional<int> TypeToEditorIndex(std::uint8_t type)
{
    const KeyTypeRow* row = FindKeyType(type);
    if (row == nullptr || row->EditorPosition < 0) {
        return std::nullopt;
    }
    return row->EditorPosition;
}

int EditorTypeCountForMode(WorkMode workMode)
{
    switch (workMode) {
    case WorkMode::Lark:
        return 4;
    case WorkMode::Wren:
        return 5;
    default:
        return EditorTypeCount;
    }
}

std::vector<std::string_view> FillEditorTypeList(WorkMode workMode)
{
    std::vector<std::string_view> names;
    const int count = EditorTypeCountForMode(workMode);
    for (int i = 0; i < count; ++i) {
        names.push_back(EditorRow(i)->Name);
    }
    return names;
}

std::string_view SpeedName(std::uint8_t rateCode)
{
    static constexpr std::array<std::string_view, 8> Names{"RF8",  "RF16", "RF32",  "RF40",
                                                           "RF50", "RF64", "RF100", "RF128"};
    if (rateCode >= 1 && rateCode <= 8) {
        return Names[rateCode - 1u];
    }
    return "RF???";
}

std::string_view DallasModelName(int modelIndex)
{
    if (modelIndex >= 0 && modelIndex < DallasModelOther) {
        return DallasModels[static_cast<std::size_t>(modelIndex)].Name;
    }
    return "Other";
}

int FamilyToModelIndex(std::uint8_t family)
{
    for (std::size_t i = 0; i < DallasModels.size(); ++i) {
        if (DallasModels[i].Family == family) {
            return static_cast<int>(i);
        }
    }
    return DallasModelOther;
}

int ModelIndexFromText(std::u16string_view text, std::size_t position)
{
    if (position == 0 || position + 1 > text.size()) {
        return DallasModelOther;
    }
    const char16_t first = text[position - 1];
    const char16_t second = text[position];
    for (std::size_t i = 0; i < DallasModels.size(); ++i) {
        if (DallasModels[i].Text[0] == first && DallasModels[i].Text[1] == second) {
            return static_cast<int>(i);
        }
    }
    return DallasModelOther;
}

void ModelIndexToFamilyText(int modelIndex, std::u16string& text, std::size_t position)
{
    if (modelIndex < 0 || modelIndex >= DallasModelOther || position == 0) {
        return;
    }
    if (text.size() < position + 1) {
        text.resize(position + 1, u' ');
    }
    const DallasModel& model = DallasModels[static_cast<std::size_t>(modelIndex)];
    text[position - 1] = model.Text[0];
    text[position] = model.Text[1];
}

} // namespace tessaly
