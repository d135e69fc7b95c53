#include "keys/KeyTypes.h"

#include <array>

namespace tessaly {

namespace {

using enum KeyType;
using L = CodeLayout;
constexpr SpeedSelector NoSpeed = SpeedSelector::None;
constexpr SpeedSelector ContactSpeed = SpeedSelector::Contact;
constexpr SpeedSelector BankSpeed = SpeedSelector::MultiBank;
// Data-rate codes of the presets.
constexpr std::uint8_t Rf32 = 3;
constexpr std::uint8_t Rf40 = 4;

// clang-format off
constexpr KeyTypeRow TypeTable[] = {
    {DallasA,      "DS1990A (Dallas)",     0,  false, L::Dallas,       {350, NoSpeed,      true,  true,  false}},
    {Metakom,      "TM2002 (Metacom)",     3,  false, L::Metakom,      {156, NoSpeed,      false, false, false}},
    {Cyfral,       "Cyfral (DC-2000)",     2,  false, L::Cyfral,       {109, NoSpeed,      false, false, false}},
    {DallasB,      "DS1990B (Dallas)",     1,  false, L::Dallas,       {350, NoSpeed,      true,  true,  false}},
    {EmMarin,      "EM Marin 410x",        4,  false, L::EmMarin,      {180, ContactSpeed, false, false, false}},
    {HidH10301,    "HID Prox II (H10301)", 5,  false, L::HidH10301,    {204, NoSpeed,      false, false, false}},
    {AskMan,       "ASK-MAN",              7,  true,  L::Banks,        {200, BankSpeed,    false, false, true}},
    {Indala,       "Indala (Motorola)",    6,  false, L::Indala,       {180, NoSpeed,      false, false, false}},
    {AskT5St1,     "ASK-T5-ST1",           8,  true,  L::Banks,        {200, BankSpeed,    false, false, true}},
    {AskDir,       "ASK-DIR",              9,  true,  L::Banks,        {200, BankSpeed,    false, false, true}},
    {MultiBank134, "!UNKNOWN!",            -1, true,  L::None,         {}},
    {HidProx,      "HID Prox II",          10, false, L::HidProx,      {204, NoSpeed,      false, false, false}},
    {HidProxL,     "HID Prox II (L)",      11, true,  L::HidProxBanks, {200, NoSpeed,      false, false, false, Rf40, 2}},
    {SilcaT5,      "Silca T5",             -1, false, L::None,         {}},
    {Proximity138, "!UNKNOWN!",            -1, false, L::None,         {}},
    {Philips,      "Philips (33)",         12, true,  L::PhilipsBanks, {200, NoSpeed,      false, false, false, Rf32, 3}},
    {Texcom,       "Texcom",               13, false, L::Texcom,       {204, NoSpeed,      false, true,  false, Rf40, 2}},
};
// clang-format on

constexpr bool InCodeOrder()
{
    for (std::size_t i = 1; i < std::size(TypeTable); ++i) {
        if (TypeCode(TypeTable[i - 1].Type) >= TypeCode(TypeTable[i].Type)) {
            return false;
        }
    }
    return true;
}
static_assert(InCodeOrder(), "the type table follows the type codes");

// The editor's positions are 0..EditorTypeCount-1, each once.
constexpr bool EditorPositionsComplete()
{
    int seen = 0;
    for (int position = 0; position < EditorTypeCount; ++position) {
        for (const KeyTypeRow& row : TypeTable) {
            seen += row.EditorPosition == position ? 1 : 0;
        }
    }
    int listed = 0;
    for (const KeyTypeRow& row : TypeTable) {
        listed += row.EditorPosition >= 0 ? 1 : 0;
    }
    return seen == EditorTypeCount && listed == EditorTypeCount;
}
static_assert(EditorPositionsComplete());

// Row index by type code, so that the grid's texts find their row at once.
constexpr std::array<std::int8_t, 256> RowIndex = [] {
    std::array<std::int8_t, 256> index{};
    index.fill(-1);
    for (std::size_t i = 0; i < std::size(TypeTable); ++i) {
        index[TypeCode(TypeTable[i].Type)] = static_cast<std::int8_t>(i);
    }
    return index;
}();

} // namespace

std::span<const KeyTypeRow> KeyTypeRows()
{
    return TypeTable;
}

const KeyTypeRow* FindKeyType(std::uint8_t code)
{
    const int row = RowIndex[code];
    return row < 0 ? nullptr : &TypeTable[row];
}

} // namespace tessaly
