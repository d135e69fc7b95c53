// The code area of a record, from a file or the device, turned into its display text and into the
// key editor's entry text in both languages. The display text is printable ASCII and shows the
// same digits as the entry text; the entry text keeps its template and reads back to the code.

#include <algorithm>
#include <array>

#include "FuzzSupport.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"

namespace {

using namespace tessaly;

using Code8 = std::array<std::uint8_t, 8>;

bool HasDisplayForm(std::uint8_t type)
{
    return IsUsedType(type) && type != 134 && type != 137 && type != 138;
}

std::string Without(std::string text, std::string_view characters)
{
    std::erase_if(text, [&](char c) { return characters.find(c) != std::string_view::npos; });
    return text;
}

// The characters at the template's input positions.
std::string EntryDigits(std::u16string_view entry, std::u16string_view entryTemplate)
{
    std::string digits;
    for (std::size_t i = 0; i < entryTemplate.size(); ++i) {
        if (entryTemplate[i] == u'X') {
            digits.push_back(static_cast<char>(entry[i]));
        }
    }
    return digits;
}

bool IsEntryDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

std::u16string WriteEntry(const EntryFieldPositions& positions, std::uint8_t type, std::span<const std::uint8_t> code,
                          std::u16string_view entryTemplate)
{
    const std::u16string entry = KeyCodeToEntryText(positions, type, code, BlankEntryText(entryTemplate));
    // Only the input positions change, and all of them get a digit.
    FUZZ_CHECK(entry.size() == entryTemplate.size());
    for (std::size_t i = 0; i < entry.size(); ++i) {
        FUZZ_CHECK(entryTemplate[i] == u'X' ? IsEntryDigit(entry[i]) : entry[i] == entryTemplate[i]);
    }
    return entry;
}

// What reading the entry text back gives for a code: the bytes of the fields, completed by type.
Code8 ExpectedReadBack(std::uint8_t type, const Code8& code, bool& accepted)
{
    Code8 out{};
    accepted = true;
    const auto copy = [&](std::size_t first, std::size_t last) {
        std::copy(code.begin() + static_cast<std::ptrdiff_t>(first),
                  code.begin() + static_cast<std::ptrdiff_t>(last + 1),
                  out.begin() + static_cast<std::ptrdiff_t>(first));
    };
    switch (type) {
    case 1:
    case 4:
        copy(0, 7);
        break;
    case 2:
        copy(1, 4);
        out[0] = 1;
        out[7] = DallasCrc8(out, 7);
        break;
    case 3:
        copy(1, 2);
        out[0] = 1;
        out[3] = 1;
        out[7] = DallasCrc8(out, 7);
        break;
    case 128:
        copy(1, 5);
        break;
    case 129: {
        Code8 frame = code;
        frame[6] &= 0x1F;
        const HidCard card = HidDecode26(frame, 1);
        HidEncode26(out, 1, card.Facility, card.Number);
        break;
    }
    case 131:
        copy(0, 4);
        out[7] = 0x80;
        break;
    case 135:
        copy(1, 6);
        accepted = code[6] < 16;
        break;
    case 140:
        copy(0, 5);
        break;
    default:
        accepted = false;
        break;
    }
    return out;
}

void CheckEntryForms(std::uint8_t type, std::span<const std::uint8_t, CodeAreaSize> area, const std::string& display)
{
    // The English template and one worded longer, whose fields lie further on.
    for (const bool longer : {false, true}) {
        const std::u16string english = ShownEntryTemplate(type, {});
        const std::u16string shownTemplate = longer ? ShownEntryTemplate(type, u"  " + english) : english;
        const EntryFieldPositions positions = EntryFieldPositionsOf(type, shownTemplate);
        if (IsMultiBankType(type) && type != 134) {
            for (int bank = 0; bank <= 6; ++bank) {
                const auto bytes = area.subspan(4 + 4 * static_cast<std::size_t>(bank), 4);
                const std::u16string entry = WriteEntry(positions, type, bytes, BankEntryTemplate(bank));
                const EntryCode read = EntryTextToKeyCode(positions, type, entry, true);
                FUZZ_CHECK(read.Accepted);
                FUZZ_CHECK(std::equal(bytes.begin(), bytes.end(), read.Code.begin()));
                if (bank == 0) {
                    FUZZ_CHECK(display.substr(1, 8) == EntryDigits(entry, BankEntryTemplate(0)));
                }
            }
            continue;
        }
        const std::u16string_view entryTemplate = shownTemplate;
        if (entryTemplate.empty()) {
            const std::u16string text = u"unchanged";
            FUZZ_CHECK(KeyCodeToEntryText(positions, type, area, text) == text);
            FUZZ_CHECK(!EntryTextToKeyCode(positions, type, text, true).Accepted);
            continue;
        }
        const std::u16string entry = WriteEntry(positions, type, area, entryTemplate);
        Code8 code{};
        std::copy_n(area.begin(), code.size(), code.begin());
        bool accepted = false;
        const Code8 expected = ExpectedReadBack(type, code, accepted);
        const EntryCode read = EntryTextToKeyCode(positions, type, entry, true);
        FUZZ_CHECK(read.Accepted == accepted);
        FUZZ_CHECK(!accepted || read.Code == expected);
        if (type == 1 || type == 4) {
            const EntryCode withoutCrc = EntryTextToKeyCode(positions, type, entry, false);
            Code8 noCrc = code;
            noCrc[7] = 0;
            FUZZ_CHECK(withoutCrc.Accepted && withoutCrc.Code == noCrc);
        }

        // The grid and the key editor show the same digits; the display text drops the leading
        // zero of a HID Prox II's top byte, and shows a HID frame whose flag bits are set as 000-00000.
        std::string shown = display;
        if (type == 128) {
            shown = shown.substr(0, shown.find(" - "));
        }
        shown = Without(shown, " -");
        if (type == 135 && shown.size() == 11) {
            shown.insert(0, 1, '0');
        }
        if (type != 129 || (code[6] & 0xE0) == 0) {
            FUZZ_CHECK(shown == EntryDigits(entry, entryTemplate));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::InputReader reader(data, size);
    const std::uint8_t type = reader.Byte();
    const std::span<const std::uint8_t> given = reader.Take(CodeAreaSize);
    std::array<std::uint8_t, CodeAreaSize> area{};
    std::copy(given.begin(), given.end(), area.begin());

    const std::string display = KeyCodeText(type, area);
    // Bytes missing from a short code area read as 0.
    FUZZ_CHECK(KeyCodeText(type, given) == display);
    FUZZ_CHECK(std::all_of(display.begin(), display.end(), [](char c) { return c >= 0x20 && c < 0x7F; }));
    if (HasDisplayForm(type)) {
        FUZZ_CHECK(display.size() > 2 && display.front() == ' ');
    } else {
        FUZZ_CHECK(display == "-");
    }
    CheckEntryForms(type, area, display);
    return 0;
}
