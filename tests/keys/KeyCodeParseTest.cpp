#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "keys/KeyCodeParse.h"
#include "keys/KeyCodes.h"

namespace tessaly {
namespace {

using CodeArea = std::array<std::uint8_t, CodeAreaSize>;

CodeArea Code(std::initializer_list<std::uint8_t> bytes)
{
    CodeArea code{};
    std::copy(bytes.begin(), bytes.end(), code.begin());
    return code;
}

// Codes laid out as the key editor makes them read back from their display text unchanged.
TEST(KeyCodeFromText, DisplayTextReadsBackToTheEditorsLayout)
{
    CodeArea hid{};
    HidEncode26(hid, 1, 123, 45678);
    CodeArea tm = Code({1, 0x03, 0x05, 0x06, 0x09});
    tm[7] = DallasCrc8(tm, 7);
    CodeArea cyfral = Code({1, 0x2B, 0x1A, 1});
    cyfral[7] = DallasCrc8(cyfral, 7);
    CodeArea multi = Code({3, 12, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    CodeArea phil = Code({3, 16, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const struct {
        std::uint8_t Type;
        CodeArea Area;
    } cases[] = {
        {1, Code({0x01, 0xAB, 0x45, 0x23, 0x01, 0, 0, 0x7C})},
        {4, Code({0x10, 1, 2, 3, 4, 5, 6, 0xFF})},
        {2, tm},
        {3, cyfral},
        {128, Code({0, 0x11, 0x22, 0x33, 0x44, 0x55, 8})},
        {129, hid},
        {131, Code({1, 2, 3, 4, 5, 0, 0, 0x80})},
        {135, Code({0, 1, 2, 3, 4, 5, 0x0F})},
        {140, Code({1, 2, 3, 4, 5, 6})},
        {130, multi},
        {133, Code({1, 4, 0, 0, 0xDE, 0xAD, 0xBE, 0xEF})},
        {136, Code({4, 12, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
        {139, phil},
        {137, CodeArea{}},
    };
    for (const auto& c : cases) {
        const std::string text = KeyCodeText(c.Type, c.Area);
        SCOPED_TRACE(std::to_string(c.Type) + ":" + text);
        const auto parsed = KeyCodeFromText(c.Type, text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.Area);
    }
}

TEST(KeyCodeFromText, TypedTextsAndRefusals)
{
    // What a person types in a spreadsheet: other letter case, lost leading zeros, no blanks.
    EXPECT_EQ(KeyCodeFromText(1, "1-12345ab-7c"), Code({0x01, 0xAB, 0x45, 0x23, 0x01, 0, 0, 0x7C}));
    EXPECT_EQ(KeyCodeFromText(128, "ff - rf???"), Code({0, 0xFF}));
    const struct {
        std::uint8_t Type;
        const char* Text;
    } refused[] = {
        {1, "01 - 0000012345AB"},
        {1, "01 - 10000012345AB - 00"},
        {2, "123456789"},
        {3, "G1"},
        {128, "1122334455"},
        {128, "11 - RF200"},
        {129, "256-00001"},
        {129, "001-65536"},
        {135, "100000000000"},
        {136, "01020304, 05060708"},
        {139, "01020304, 05060708, 090A0B0C, 0D0E0F10, 11121314 - RF32"},
        {130, "0102030 - RF16"},
        {137, "01"},
        {0, "-"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Text);
        EXPECT_FALSE(KeyCodeFromText(c.Type, c.Text).has_value());
    }
}

// The form a refusal names comes from the type table and the parser, so every example must read
// back as the text it shows.
TEST(KeyCodeFormText, EveryTypesExampleReads)
{
    for (const KeyTypeRow& row : KeyTypeRows()) {
        const std::uint8_t type = TypeCode(row.Type);
        SCOPED_TRACE(type);
        const std::string example = KeyCodeExample(type);
        const auto code = KeyCodeFromText(type, example);
        ASSERT_TRUE(code.has_value()) << example;
        if (row.Layout != CodeLayout::None) {
            EXPECT_EQ(KeyCodeText(type, *code).find(example), 1u) << example;
            EXPECT_TRUE(KeyCodeFormText(type).English().ends_with(example)) << KeyCodeFormText(type).English();
        }
    }
    const struct {
        std::uint8_t Type;
        const char* English;
    } cases[] = {
        {128, "10 hexadecimal digits, for example 1122334455 - RF64"},
        {3, "4 hexadecimal digits, for example 1122"},
        {1, "a family code, a serial number and a CRC of 2, 12 and 2 hexadecimal digits, separated by dashes, for "
            "example 01 - 112233445566 - 4C"},
        {129, "a facility code from 0 to 255 and a card number from 0 to 65535, separated by a dash, for example "
              "123-04567"},
        {135, "up to 11 hexadecimal digits, for example 11122334455"},
        {139, "1 to 4 banks of 8 hexadecimal digits separated by commas, and the data rate after a dash, for example "
              "11223344, 55667788 - RF32"},
        {137, "empty or a dash (-)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyCodeFormText(c.Type).English(), c.English);
    }
}

TEST(KeyTypeFromName, NamesOfTheGrid)
{
    EXPECT_EQ(KeyTypeFromName("DS1990A (Dallas)"), 1);
    EXPECT_EQ(KeyTypeFromName("  hid prox ii  "), 135);
    EXPECT_EQ(KeyTypeFromName("Silca T5"), 137);
    EXPECT_EQ(KeyTypeFromName("!UNKNOWN!"), std::nullopt);
    EXPECT_EQ(KeyTypeFromName("DS1990"), std::nullopt);
}

// A name typed in part or with a letter wrong finds the type meant; anything else finds none.
TEST(NearestKeyType, PartsAndSlipsOfNames)
{
    const struct {
        const char* Typed;
        std::optional<std::uint8_t> Type;
    } cases[] = {
        {"DS1990", 1},       // the model without its letter: A comes first
        {"ds-1990b", 4},     // the model before the brackets
        {"DS1990C", 1},      // one letter wrong
        {"Dallas", 1},       // the maker in the brackets
        {"Metakom", 2},      // spelt as it sounds
        {"H10301", 129},     // the form in the brackets
        {"EM-Marin", 128},   // the start of the name
        {"Indala key", 131}, // the model and a word more
        {"Texkom", 140},     //
        {"Mifare", std::nullopt},
        {"!UNKNOWN!", std::nullopt}, // several types share it: no name reads as it
        {"ab", std::nullopt},
        {" - ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        EXPECT_EQ(NearestKeyType(c.Typed), c.Type);
    }
    // Every name KeyTypeFromName reads is near itself, and "!UNKNOWN!" is none of them.
    for (const std::uint8_t type : NamedKeyTypes()) {
        EXPECT_EQ(KeyTypeFromName(KeyTypeName(type)), type);
        EXPECT_EQ(NearestKeyType(KeyTypeName(type)), type);
    }
    EXPECT_EQ(NamedKeyTypes().size(), 15u);
}

} // namespace
} // namespace tessaly
