// What the user types into the key editor's code field or a bank field, read into code bytes in
// either language. A text that is accepted gives a code that, written back into the same text,
// reads back to the same code, and writing it back changes only the template's input positions.
// The code area the key editor makes of it shows in the grid as a text that reads back to the same
// code area.

#include <algorithm>
#include <array>

#include "FuzzSupport.h"
#include "keys/KeyCodeParse.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"

using namespace tessaly;

namespace {

// The whole code area the key editor stores for an accepted entry: the code itself, or for a bank
// layout the bank at its place among empty ones, with a bank count and data rate.
std::array<std::uint8_t, CodeAreaSize> EditorCodeArea(std::uint8_t type, const EntryCode& read, int bank,
                                                      std::uint8_t rate)
{
    std::array<std::uint8_t, CodeAreaSize> area{};
    const std::size_t maxBanks = MaxBanks(LayoutOf(type));
    if (maxBanks == 0) {
        std::copy(read.Code.begin(), read.Code.end(), area.begin());
        return area;
    }
    const std::size_t at = static_cast<std::size_t>(bank) % maxBanks;
    std::copy_n(read.Code.begin(), 4, area.begin() + static_cast<std::ptrdiff_t>(4 + 4 * at));
    FUZZ_CHECK(FinishBankCode(type, area, LayoutOf(type) == CodeLayout::HidProxBanks ? maxBanks : at + 1, rate));
    return area;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::InputReader reader(data, size);
    const std::uint8_t type = reader.Byte();
    const std::uint8_t flags = reader.Byte();
    // The English template, or one worded longer whose fields lie further on.
    const bool longer = (flags & 1) != 0;
    const bool readCrc = (flags & 2) != 0;
    const int bank = (flags >> 2) % 7;
    const std::u16string text = reader.RestAsUtf16();

    const std::u16string english = ShownEntryTemplate(type, {});
    const std::u16string shownTemplate = longer ? ShownEntryTemplate(type, u"  " + english) : english;
    const EntryFieldPositions positions = EntryFieldPositionsOf(type, shownTemplate);
    const EntryCode read = EntryTextToKeyCode(positions, type, text, readCrc);
    if (!read.Accepted) {
        return 0;
    }
    // Only the types with a code field read anything; one bank of a multi-bank type is four bytes.
    const bool banked = IsMultiBankType(type);
    FUZZ_CHECK(banked ? type != 134 : !shownTemplate.empty());
    const std::span<const std::uint8_t> code =
        banked ? std::span<const std::uint8_t>(read.Code).first(4) : std::span<const std::uint8_t>(read.Code);
    if (banked) {
        FUZZ_CHECK(std::all_of(read.Code.begin() + 4, read.Code.end(), [](std::uint8_t b) { return b == 0; }));
    }
    if ((type == 1 || type == 4) && !readCrc) {
        FUZZ_CHECK(read.Code[7] == 0);
    }

    const std::u16string written = KeyCodeToEntryText(positions, type, code, text);
    const std::u16string_view entryTemplate = banked ? BankEntryTemplate(bank) : std::u16string_view(shownTemplate);
    FUZZ_CHECK(written.size() >= text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i >= entryTemplate.size() || entryTemplate[i] != u'X') {
            FUZZ_CHECK(written[i] == text[i]);
        }
    }
    const EntryCode again = EntryTextToKeyCode(positions, type, written, readCrc);
    FUZZ_CHECK(again.Accepted);
    FUZZ_CHECK(again.Code == read.Code);

    const auto rate = static_cast<std::uint8_t>(text.size() % 9);
    const std::array<std::uint8_t, CodeAreaSize> area = EditorCodeArea(type, read, bank, rate);
    const auto shown = KeyCodeFromText(type, KeyCodeText(type, area));
    FUZZ_CHECK(shown.has_value());
    FUZZ_CHECK(*shown == area);

    // The Dallas model list reads the family code's two characters of the same field.
    if (type == 1 || type == 4) {
        const int model = ModelIndexFromText(written, positions.DallasModel);
        FUZZ_CHECK(model >= 0 && model < DallasModelCount);
        FUZZ_CHECK(model == FamilyToModelIndex(read.Code[0]));
        std::u16string chosen = written;
        ModelIndexToFamilyText(model, chosen, positions.DallasModel);
        FUZZ_CHECK(ModelIndexFromText(chosen, positions.DallasModel) == model);
    }
    return 0;
}
