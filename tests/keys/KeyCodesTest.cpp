#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"
#include "keys/KeyTypes.h"

namespace tessaly {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Code8 = std::array<std::uint8_t, 8>;

constexpr std::uint8_t TemplateTypes[] = {1, 4, 2, 3, 128, 129, 131, 135, 140};
constexpr std::uint8_t BankTypes[] = {130, 132, 133, 136, 139};

// Bank k of a multi-bank code holds k0 k1 k2 k3 (as nibbles), so every bank is recognisable in the text.
Bytes MultiBankCode(std::uint8_t rate, std::uint8_t length)
{
    Bytes code(34, 0);
    code[0] = rate;
    code[1] = length;
    for (std::size_t k = 0; k < 7; ++k) {
        for (std::size_t i = 0; i < 4; ++i) {
            code[4 + 4 * k + i] = static_cast<std::uint8_t>((k << 4) | i);
        }
    }
    return code;
}

Code8 HidCode(std::uint8_t facility, std::uint16_t number)
{
    Code8 code{};
    HidEncode26(code, 1, facility, number);
    return code;
}

TEST(KeyCodeTextTest, FormsByType)
{
    const Bytes dallas = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x5E};
    const Code8 hid11 = HidCode(1, 1);
    Bytes hidFlagged(hid11.begin(), hid11.end());
    hidFlagged[6] = 0x40;
    const struct {
        std::uint8_t Type;
        Bytes Code;
        const char* Expected;
    } cases[] = {
        {1, dallas, " 01 - CDAB89674523 - 5E "},
        {4, dallas, " 01 - CDAB89674523 - 5E "},
        {1, {0x01}, " 01 - 000000000000 - 00 "},
        {2, {0x01, 0xD4, 0xC3, 0xB2, 0xA1, 0x00, 0x00, 0x77}, " A1B2C3D4 "},
        {3, {0x01, 0x34, 0x12, 0x01, 0x00, 0x00, 0x00, 0x77}, " 1234 "},
        {128, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x06, 0x00}, " 5544332211 - RF64"},
        {128, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x00, 0x00}, " 5544332211 - RF???"},
        {129, Bytes(hid11.begin(), hid11.end()), " 001-00001 "},
        {129, hidFlagged, " 000-00000 "},
        {129, {}, " 000-00000 "},
        {130, MultiBankCode(2, 4), " 00010203 - RF16"},
        {130, MultiBankCode(2, 0), " 00010203 - RF16"},
        {132, MultiBankCode(6, 12), " 00010203, 10111213, 20212223 - RF64"},
        {133, MultiBankCode(9, 28), " 00010203, 10111213, 20212223, 30313233, 40414243, 50515253, 60616263 - RF???"},
        {136, MultiBankCode(4, 0), " 00010203, 10111213, 20212223 "},
        {136, MultiBankCode(4, 28), " 00010203, 10111213, 20212223 "},
        {139, MultiBankCode(3, 28), " 00010203, 10111213, 20212223, 30313233 - RF32"},
        {139, MultiBankCode(3, 8), " 00010203, 10111213 - RF32"},
        {131, {0x11, 0x22, 0x33, 0x44, 0x55, 0x00, 0x00, 0x80}, " 5544332211 "},
        {135, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x1F, 0x00}, " 1F5544332211 "},
        {135, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x0A, 0x00}, " A5544332211 "},
        {135, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x00, 0x00}, " 05544332211 "},
        {140, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x00, 0x9C}, " 665544332211 "},
        {134, MultiBankCode(2, 28), "-"},
        {137, dallas, "-"},
        {138, dallas, "-"},
        {0, dallas, "-"},
        {141, dallas, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{c.Type} << " expected \"" << c.Expected << '"');
        EXPECT_EQ(KeyCodeText(c.Type, c.Code), c.Expected);
    }
}

struct XRun {
    std::size_t Start; // 1-based
    std::size_t Length;
    bool operator==(const XRun&) const = default;
};

std::vector<XRun> XRuns(std::u16string_view text)
{
    std::vector<XRun> runs;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'X' && (i == 0 || text[i - 1] != u'X')) {
            runs.push_back({i + 1, 0});
        }
        if (text[i] == u'X') {
            ++runs.back().Length;
        }
    }
    return runs;
}

// The English template of a type, as the command line and the tests see it.
std::u16string English(std::uint8_t type)
{
    return ShownEntryTemplate(type, {});
}

EntryFieldPositions En(std::uint8_t type)
{
    return EntryFieldPositionsOf(type, English(type));
}

// Digits must go exactly where the template has its input positions, and nowhere else.
void ExpectWritesOnlyInputPositions(std::u16string_view entryTemplate, std::u16string_view written)
{
    ASSERT_EQ(written.size(), entryTemplate.size());
    for (std::size_t i = 0; i < entryTemplate.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "position " << i + 1);
        if (entryTemplate[i] == u'X') {
            EXPECT_NE(written[i], u' ');
        } else {
            EXPECT_EQ(written[i], entryTemplate[i]);
        }
    }
}

TEST(EntryTemplateTest, FieldPositionsMatchTemplates)
{
    const Code8 ones = {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x11};
    for (const std::uint8_t type : TemplateTypes) {
        SCOPED_TRACE(testing::Message() << "type " << int{type});
        const EntryFieldPositions positions = En(type);
        const std::u16string entryTemplate = English(type);
        const std::vector<XRun> runs = XRuns(entryTemplate);
        ASSERT_FALSE(runs.empty());
        if (type == 1 || type == 4) {
            ASSERT_EQ(runs.size(), 8u);
            EXPECT_EQ(runs[0].Start, positions.DallasModel);
            EXPECT_EQ(runs[1].Start, positions.DallasSerial);
            EXPECT_EQ(runs[7].Start, positions.DallasCrc);
            // The positions the editor has always used for the English template.
            EXPECT_EQ((std::array{positions.DallasModel, positions.DallasSerial, positions.DallasCrc}),
                      (std::array<std::uint16_t, 3>{8, 17, 40}));
        } else if (type == 129) {
            const std::size_t p = positions.CodeField;
            EXPECT_EQ(runs, (std::vector<XRun>{{p, 3}, {p + 4, 5}}));
        } else {
            EXPECT_EQ(runs[0].Start, positions.CodeField);
        }
        if (type != 1 && type != 4) {
            EXPECT_EQ(positions.CodeField, 8);
        }
        ExpectWritesOnlyInputPositions(entryTemplate,
                                       KeyCodeToEntryText(positions, type, ones, BlankEntryText(entryTemplate)));
    }
    for (int bank = 0; bank < 7; ++bank) {
        SCOPED_TRACE(testing::Message() << "bank " << bank);
        const EntryFieldPositions positions = EntryFieldPositionsOf(130, {});
        const std::u16string_view entryTemplate = BankEntryTemplate(bank);
        ASSERT_FALSE(XRuns(entryTemplate).empty());
        EXPECT_EQ(XRuns(entryTemplate)[0].Start, positions.BankField);
        EXPECT_EQ(positions.BankField, 2);
        ExpectWritesOnlyInputPositions(entryTemplate,
                                       KeyCodeToEntryText(positions, 130, ones, BlankEntryText(entryTemplate)));
    }
}

// A translation may word the labels as it likes, but the fields keep their runs of X and what lies
// between them; otherwise the English template is shown.
TEST(EntryTemplateTest, ATranslationIsShownOnlyWhenItKeepsTheFields)
{
    const struct {
        std::uint8_t Type;
        const char16_t* Translated;
        bool Kept;
        std::uint16_t Field; // DallasModel for type 1, else CodeField
    } cases[] = {
        {1, u" Typ: XX Kode: XX XX XX XX XX XX CRC: XX", true, 7},
        {1, u"XX | XX XX XX XX XX XX | XX", true, 1},
        {2, u" the key code is XX XX XX XX", true, 18},
        {129, u" Nr.: XXX-XXXXX", true, 7},
        // A label with an X of its own, a field split otherwise, a run lost or grown.
        {2, u" XtraX: XX XX XX XX", false, 8},
        {1, u" type: XX code: XX XX XX-XX XX XX crc: XX", false, 8},
        {3, u" code: XX", false, 8},
        {129, u" code: XXXX-XXXX", false, 8},
        {129, u" code: XXX XXXXX", false, 8},
        {3, u"", false, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{c.Type});
        const std::u16string shown = ShownEntryTemplate(c.Type, c.Translated);
        EXPECT_EQ(shown, c.Kept ? std::u16string(c.Translated) : English(c.Type));
        const EntryFieldPositions positions = EntryFieldPositionsOf(c.Type, shown);
        EXPECT_EQ(c.Type == 1 ? positions.DallasModel : positions.CodeField, c.Field);
    }
    // The digits of a reworded template go to its own positions and read back.
    const Code8 code = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x5E};
    const std::u16string shown = ShownEntryTemplate(1, u"XX | XX XX XX XX XX XX | XX");
    const EntryFieldPositions positions = EntryFieldPositionsOf(1, shown);
    const std::u16string text = KeyCodeToEntryText(positions, 1, code, BlankEntryText(shown));
    EXPECT_EQ(text, u"01 | CD AB 89 67 45 23 | 5E");
    EXPECT_EQ(EntryTextToKeyCode(positions, 1, text, true).Code, code);
    EXPECT_TRUE(ShownEntryTemplate(130, u" XX XX").empty());
}

// Every type the key editor can make has a display form and an entry field in both languages.
TEST(EntryTemplateTest, EveryEditorTypeHasItsFormsInBothLanguages)
{
    const std::array<std::uint8_t, CodeAreaSize> zeros{};
    for (const KeyTypeRow& row : KeyTypeRows()) {
        const std::uint8_t type = TypeCode(row.Type);
        SCOPED_TRACE(static_cast<int>(type));
        if (row.EditorPosition < 0) {
            EXPECT_TRUE(English(type).empty());
            continue;
        }
        EXPECT_NE(KeyCodeText(type, zeros), "-");
        EXPECT_EQ(IsMultiBankType(type), row.MultiBank);
        if (!row.MultiBank) {
            EXPECT_FALSE(English(type).empty());
        }
        EXPECT_GT(row.Editor.CodeWidth, 0);
    }
}

TEST(EntryTemplateTest, TemplatesAndBlankTexts)
{
    EXPECT_EQ(English(1), u" type: XX code: XX XX XX XX XX XX crc: XX");
    EXPECT_EQ(English(129), u" code: XXX-XXXXX");
    EXPECT_EQ(BankEntryTemplate(3), u" XX XX XX XX");
    EXPECT_EQ(BankEntryTemplate(4), u" XX-XX-XX-XX");
    EXPECT_EQ(BlankEntryText(u" код: XXX-XXXXX"), u" код:    -     ");
    for (const int type : {0, 5, 130, 134, 136, 137, 138, 141, 255}) {
        EXPECT_STREQ(EntryTemplate(static_cast<std::uint8_t>(type)).Source, "") << type;
        EXPECT_TRUE(English(static_cast<std::uint8_t>(type)).empty()) << type;
    }
    EXPECT_TRUE(BankEntryTemplate(-1).empty());
    EXPECT_TRUE(BankEntryTemplate(7).empty());
}

TEST(EntryTextTest, WritesDigitsInFieldOrder)
{
    const Bytes dallas = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x5E};
    const Code8 hid11 = HidCode(1, 1);
    Bytes hidFlagged(hid11.begin(), hid11.end());
    hidFlagged[6] = 0xE0;
    Bytes hidBroken(hid11.begin(), hid11.end());
    hidBroken[5] = 0x21;
    const Code8 hidMax = HidCode(255, 65535);
    const struct {
        std::uint8_t Type;
        Bytes Code;
        std::u16string Text;
        std::u16string Expected;
    } cases[] = {
        {1, dallas, BlankEntryText(English(1)), u" type: 01 code: CD AB 89 67 45 23 crc: 5E"},
        {2, {0x01, 0xD4, 0xC3, 0xB2, 0xA1}, BlankEntryText(English(2)), u" code: A1 B2 C3 D4"},
        {131, {0x11, 0x22, 0x33, 0x44, 0x55}, BlankEntryText(English(131)), u" code: 55 44 33 22 11"},
        {140, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}, BlankEntryText(English(140)), u" code: 66 55 44 33 22 11"},
        {136, {0x12, 0x34, 0xAB, 0xCD}, BlankEntryText(BankEntryTemplate(5)), u" 12-34-AB-CD"},
        // The key editor ignores the flag bits of byte 6 that make the display text fail.
        {129, hidFlagged, BlankEntryText(English(129)), u" code: 001-00001"},
        {129, hidBroken, u" code: 123-45678", u" code: 000-00000"},
        {129, Bytes(hidMax.begin(), hidMax.end()), u"", u"       255 65535"},
        // A short text is padded with blanks up to the last position written.
        {2, {0x01, 0xD4, 0xC3, 0xB2, 0xA1}, u"", u"       A1 B2 C3 D4"},
        {3, {}, u"", u"       00 00"},
        {134, {0x12, 0x34}, u"keep", u"keep"},
        {137, {0x12, 0x34}, u"keep", u"keep"},
        {7, {0x12, 0x34}, u"keep", u"keep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{c.Type});
        EXPECT_EQ(KeyCodeToEntryText(En(c.Type), c.Type, c.Code, c.Text), c.Expected);
    }
}

TEST(EntryTextTest, RoundTripsEveryEntryType)
{
    Code8 metakom = {0x01, 0xD4, 0xC3, 0xB2, 0xA1, 0, 0, 0};
    metakom[7] = DallasCrc8(metakom, 7);
    Code8 cyfral = {0x01, 0x34, 0x12, 0x01, 0, 0, 0, 0};
    cyfral[7] = DallasCrc8(cyfral, 7);
    const struct {
        std::uint8_t Type;
        Code8 Code;
    } cases[] = {
        {1, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x5E}},
        {4, {0x0C, 0xFF, 0x00, 0x10, 0x01, 0xA0, 0x0A, 0x00}},
        {2, metakom},
        {3, cyfral},
        {128, {0x00, 0x11, 0x22, 0x33, 0x44, 0xFF, 0x00, 0x00}},
        {129, HidCode(1, 1)},
        {129, HidCode(0, 0)},
        {129, HidCode(255, 65535)},
        {129, HidCode(0x80, 0x8000)},
        {131, {0xFF, 0x22, 0x33, 0x44, 0x01, 0x00, 0x00, 0x80}},
        {135, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x0F, 0x00}},
        {140, {0x11, 0x22, 0x33, 0x44, 0x55, 0xFF, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{c.Type});
        const EntryFieldPositions positions = En(c.Type);
        const std::u16string text = KeyCodeToEntryText(positions, c.Type, c.Code, BlankEntryText(English(c.Type)));
        const EntryCode read = EntryTextToKeyCode(positions, c.Type, text, true);
        EXPECT_TRUE(read.Accepted);
        EXPECT_EQ(read.Code, c.Code);
    }
    const Code8 bank = {0xDE, 0xAD, 0x0B, 0xF0, 0, 0, 0, 0};
    for (const std::uint8_t type : BankTypes) {
        const EntryFieldPositions positions = En(type);
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(testing::Message() << "type " << int{type} << " bank " << k);
            const std::u16string text = KeyCodeToEntryText(positions, type, bank, BlankEntryText(BankEntryTemplate(k)));
            const EntryCode read = EntryTextToKeyCode(positions, type, text, false);
            EXPECT_TRUE(read.Accepted);
            EXPECT_EQ(read.Code, bank);
        }
    }
}

TEST(EntryTextTest, ReadsHexGroups)
{
    const struct {
        std::uint8_t Type;
        std::u16string Text;
        bool ReadCrc;
        bool Accepted;
        Code8 Expected;
    } cases[] = {
        {1, u" type: 01 code: CD AB 89 67 45 23 crc: 5E", true, true, {1, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x5E}},
        {1, u" type: 01 code: CD AB 89 67 45 23 crc: 5E", false, true, {1, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0}},
        {4, u" type: 0c code: cd ab 89 67 45 23 crc: 5e", true, true, {12, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x5E}},
        {1, u" type: 0G code: CD AB 89 67 45 23 crc: 5E", true, false, {}},
        {1, u" type: 01 code: CD AB 89 67 45 Z3 crc: 5E", true, false, {}},
        {1, u" type: 01 code: CD AB 89 67 45 23 crc: G1", true, false, {}},
        // The CRC field is not read at all when the editor computes the CRC itself.
        {1, u" type: 01 code: CD AB 89 67 45 23 crc: G1", false, true, {1, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0}},
        {2, u" code: G1 00 00 00", true, false, {}},
        {2, u" code: 1   2 -0 00", true, false, {}},
        {128, u" code: 55 44 33 22 11", true, true, {0, 0x11, 0x22, 0x33, 0x44, 0x55, 0, 0}},
        {128, u" code: 1   2  3 4", true, true, {0, 0, 0x40, 0x03, 0x02, 0x10, 0, 0}},
        {131, u" code: 55 44 33 22 11", true, true, {0x11, 0x22, 0x33, 0x44, 0x55, 0, 0, 0x80}},
        {135, u" code: 0F 55 44 33 22 11", true, true, {0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x0F, 0}},
        {135, u" code: 1F 55 44 33 22 11", true, false, {}},
        {135, u" code: 10 55 44 33 22 11", true, false, {}},
        {140, u" code: ff 55 44 33 22 11", true, true, {0x11, 0x22, 0x33, 0x44, 0x55, 0xFF, 0, 0}},
        {140, u" code: ff 55 44 33 22 1", true, true, {0x10, 0x22, 0x33, 0x44, 0x55, 0xFF, 0, 0}},
        {133, u" aB-Cd-00-9", false, true, {0xAB, 0xCD, 0x00, 0x90, 0, 0, 0, 0}},
        {139, u" AB CD 00 0x", false, false, {}},
        {134, u" AB CD 00 00", false, false, {}},
        {137, u" code: 00 00 00 00 00 00", true, false, {}},
        {0, u" code: 00 00 00 00 00 00", true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{c.Type} << " read CRC " << c.ReadCrc);
        const EntryCode read = EntryTextToKeyCode(En(c.Type), c.Type, c.Text, c.ReadCrc);
        EXPECT_EQ(read.Accepted, c.Accepted);
        if (c.Accepted) {
            EXPECT_EQ(read.Code, c.Expected);
        }
    }
}

TEST(EntryTextTest, ContactCodesGetTheirFixedBytesAndCrc)
{
    const struct {
        std::uint8_t Type;
        std::u16string Text;
        Code8 Body; // bytes 0..6
    } cases[] = {
        {2, u" code: A1 B2 C3 D4", {0x01, 0xD4, 0xC3, 0xB2, 0xA1, 0, 0, 0}},
        {2, BlankEntryText(English(2)), {0x01, 0, 0, 0, 0, 0, 0, 0}},
        {2, u"", {0x01, 0, 0, 0, 0, 0, 0, 0}},
        {3, u" code: 12 34", {0x01, 0x34, 0x12, 0x01, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{c.Type});
        const EntryCode read = EntryTextToKeyCode(En(c.Type), c.Type, c.Text, true);
        ASSERT_TRUE(read.Accepted);
        Code8 expected = c.Body;
        expected[7] = DallasCrc8(c.Body, 7);
        EXPECT_EQ(read.Code, expected);
    }
    EXPECT_TRUE(MetakomParityOk(EntryTextToKeyCode(En(2), 2, u"", true).Code));
}

TEST(EntryTextTest, ReadsHidFacilityAndNumber)
{
    const struct {
        const char16_t* Facility;
        const char16_t* Number;
        bool Accepted;
        std::uint8_t ExpectedFacility;
        std::uint16_t ExpectedNumber;
    } cases[] = {
        {u"001", u"00001", true, 1, 1},
        {u"300", u"70000", true, 44, 4464},
        {u"999", u"99999", true, 231, 34463},
        {u"  7", u"   42", true, 7, 42},
        {u"X1F", u"0XFFF", true, 31, 4095},
        {u"x1f", u"0xfff", true, 31, 4095},
        {u"0X8", u"XFFFF", true, 8, 65535},
        // A field that is not an integer still gives what was read before its first bad character.
        {u"   ", u"00005", true, 0, 5},
        {u"12 ", u"00005", true, 12, 5},
        {u"1G2", u"00007", true, 1, 7},
        {u"0X ", u"00007", true, 0, 7},
        {u"255", u"1 2  ", true, 255, 1},
        {u"   ", u"     ", false, 0, 0},
        {u"12 ", u"12 34", false, 0, 0},
        {u"abc", u"-0001", false, 0, 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i);
        const std::u16string text = std::u16string(u" code: ") + c.Facility + u"-" + c.Number;
        const EntryCode read = EntryTextToKeyCode(En(129), 129, text, true);
        ASSERT_EQ(read.Accepted, c.Accepted);
        if (c.Accepted) {
            EXPECT_EQ(read.Code, HidCode(c.ExpectedFacility, c.ExpectedNumber));
        }
    }
    EXPECT_FALSE(EntryTextToKeyCode(En(129), 129, u"", true).Accepted);
}

TEST(EntryTextTest, PositionsNeverSelectedWriteAndAcceptNothing)
{
    const EntryFieldPositions none{};
    const Code8 code = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x5E};
    for (const int type : {1, 2, 129, 135, 130}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        EXPECT_EQ(KeyCodeToEntryText(none, static_cast<std::uint8_t>(type), code, u"text"), u"text");
        EXPECT_FALSE(EntryTextToKeyCode(none, static_cast<std::uint8_t>(type), u" code: 01 02", true).Accepted);
    }
}

TEST(HidFrameTest, EncodesKnownFrames)
{
    std::array<std::uint8_t, 8> bytes{};
    HidEncode26(bytes, 1, 1, 1);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{0, 0x02, 0x00, 0x02, 0x06, 0x20, 0x00, 0}));
    HidEncode26(bytes, 1, 0, 0);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{0, 0x01, 0x00, 0x00, 0x04, 0x20, 0x00, 0}));
}

TEST(HidFrameTest, DecodesWhatItEncodesAndRejectsAnyFlippedBit)
{
    const struct {
        std::uint8_t Facility;
        std::uint16_t Number;
    } cases[] = {{0, 0}, {1, 1}, {0x80, 0x8000}, {0x7F, 0x7FFF}, {255, 65535}, {0xA5, 0x5AC3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "facility " << int{c.Facility} << " number " << c.Number);
        std::array<std::uint8_t, 9> bytes{};
        HidEncode26(bytes, 2, c.Facility, c.Number);
        const HidCard card = HidDecode26(bytes, 2);
        EXPECT_TRUE(card.Ok);
        EXPECT_EQ(card.Facility, c.Facility);
        EXPECT_EQ(card.Number, c.Number);
        for (std::size_t bit = 0; bit < 48; ++bit) {
            std::array<std::uint8_t, 9> broken = bytes;
            broken[2 + bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
            const HidCard bad = HidDecode26(broken, 2);
            EXPECT_FALSE(bad.Ok) << "bit " << bit;
            EXPECT_EQ(bad.Facility, 0);
            EXPECT_EQ(bad.Number, 0);
        }
    }
}

TEST(HidFrameTest, StaysInsideShortSpans)
{
    std::array<std::uint8_t, 6> bytes{};
    bytes.fill(0xAA);
    const std::array<std::uint8_t, 6> before = bytes;
    HidEncode26(bytes, 1, 1, 1);
    HidEncode26(bytes, 100, 1, 1);
    HidEncode26(std::span<std::uint8_t>(), 0, 1, 1);
    EXPECT_EQ(bytes, before);
    HidEncode26(bytes, 0, 1, 1);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 6>{0x02, 0x00, 0x02, 0x06, 0x20, 0x00}));

    EXPECT_FALSE(HidDecode26(bytes, 100).Ok);
    // The missing sixth byte reads as 0, which is what a valid frame holds there.
    EXPECT_TRUE(HidDecode26(std::span<const std::uint8_t>(bytes).first(5), 0).Ok);
}

TEST(ChecksTest, DallasCrc8)
{
    const std::array<std::uint8_t, 7> serial = {0x02, 0x1C, 0xB8, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(DallasCrc8(serial, 7), 0xA2);
    EXPECT_EQ(DallasCrc8(serial, 1000), 0xA2);
    EXPECT_EQ(DallasCrc8(serial, 0), 0);
    EXPECT_EQ(DallasCrc8({}, 7), 0);
    // A code followed by its own CRC sums to zero.
    std::array<std::uint8_t, 8> withCrc = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x00};
    withCrc[7] = DallasCrc8(withCrc, 7);
    EXPECT_EQ(DallasCrc8(withCrc, 8), 0);
}

TEST(ChecksTest, ParityRules)
{
    const struct {
        std::uint8_t Value;
        std::uint8_t Parity;
    } parities[] = {{0x00, 0}, {0x01, 1}, {0x03, 0}, {0x80, 1}, {0xFE, 1}, {0xFF, 0}};
    for (const auto& p : parities) {
        EXPECT_EQ(ByteParity(p.Value), p.Parity) << int{p.Value};
    }

    const struct {
        Bytes Code;
        bool Ok;
    } metakom[] = {
        {{0x01, 0x01, 0x00, 0x00, 0x00}, false},
        {{0x01, 0x03, 0x00, 0x00, 0x00}, true},
        {{0x01, 0x03, 0x05, 0x06, 0x80}, false},
        // Bytes outside 1..4 are not part of the check.
        {{0x01, 0x03, 0x05, 0x06, 0x81, 0x01, 0x01, 0x01}, true},
        {{}, true},
    };
    for (std::size_t i = 0; i < std::size(metakom); ++i) {
        EXPECT_EQ(MetakomParityOk(metakom[i].Code), metakom[i].Ok) << "case " << i;
    }
}

TEST(ChecksTest, IndalaZeroRuns)
{
    const struct {
        Bytes Code;
        bool Ok;
    } cases[] = {
        {{0xFF, 0xFF, 0x00, 0x00, 0x40, 0x00}, true},
        {{0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00}, false},
        {{0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00}, false},
        {{0x01, 0x00, 0x40, 0x01, 0x00, 0x40}, true},
        {{0x01, 0x00, 0x80, 0xFF, 0xFF, 0xFF}, true},
        {{0x01, 0x00, 0x00, 0xFF, 0xFF, 0xFF}, false},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}, true},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true},
        {{}, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(IndalaCodeOk(cases[i].Code), cases[i].Ok) << "case " << i;
    }
}

TEST(SmallTextsTest, PadBcdAndLogStamp)
{
    EXPECT_EQ(PadLeftZeros("7", 3), "007");
    EXPECT_EQ(PadLeftZeros("", 2), "00");
    EXPECT_EQ(PadLeftZeros("1234", 3), "1234");

    EXPECT_EQ(BcdText(0x59), "59");
    EXPECT_EQ(BcdText(0x3A), "3:");
    EXPECT_EQ(BcdText(0xF0), "?0");

    const Bytes stamp = {0xEE, 0x12, 0x30, 0x59, 0x31, 0x12, 0x25};
    EXPECT_EQ(LogStampText(stamp, 1), "31/12/2025   12:30:59");
    EXPECT_EQ(LogStampText(stamp, 4), "00/00/2000   31:12:25");
    EXPECT_EQ(LogStampText(stamp, 99), "00/00/2000   00:00:00");
}

TEST(SmallTextsTest, DeviceCommentStopsAtZeroLimitOrEnd)
{
    Bytes field(40, 'a');
    field[0] = 0xC0;
    EXPECT_EQ(DeviceCommentText(field, 0), "\xC0" + std::string(24, 'a'));
    field[6] = 0;
    EXPECT_EQ(DeviceCommentText(field, 3), "aaa");
    EXPECT_EQ(DeviceCommentText(field, 6), "");
    EXPECT_EQ(DeviceCommentText(field, 30), "aaaaaaaaaa");
    EXPECT_EQ(DeviceCommentText(field, 40), "");
    EXPECT_EQ(DeviceCommentText(field, 1000), "");
}

TEST(RobustnessTest, AnyTypeWithAnyBytes)
{
    Bytes pattern(34);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        pattern[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    const Bytes codes[] = {Bytes(34, 0xFF), pattern, Bytes{}};
    const std::u16string garbage(60, u'\xFFFF');
    for (int t = 0; t < 256; ++t) {
        const auto type = static_cast<std::uint8_t>(t);
        SCOPED_TRACE(testing::Message() << "type " << t);
        const EntryFieldPositions positions = En(type);
        std::u16string entryTemplate = English(type);
        if (entryTemplate.empty()) {
            entryTemplate = BankEntryTemplate(6);
        }
        for (const Bytes& code : codes) {
            EXPECT_FALSE(KeyCodeText(type, code).empty());
            const std::u16string blank = BlankEntryText(entryTemplate);
            const std::u16string text = KeyCodeToEntryText(positions, type, code, blank);
            EXPECT_EQ(text.size(), blank.size());
            EntryTextToKeyCode(positions, type, text, true);
            EntryTextToKeyCode(positions, type, text, false);
            EntryTextToKeyCode(positions, type, KeyCodeToEntryText(positions, type, code, u""), true);
        }
        EXPECT_FALSE(EntryTextToKeyCode(positions, type, garbage, true).Accepted);
        EXPECT_FALSE(EntryTextToKeyCode(positions, type, garbage.substr(0, 12), true).Accepted);
    }
}

} // namespace
} // namespace tessaly
