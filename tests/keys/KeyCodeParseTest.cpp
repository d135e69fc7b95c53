#include <gtest/gtest.h>

#include <array>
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

TEST(KeyTypeFromName, NamesOfTheGrid)
{
    EXPECT_EQ(KeyTypeFromName("DS1990A (Dallas)"), 1);
    EXPECT_EQ(KeyTypeFromName("  hid prox ii  "), 135);
    EXPECT_EQ(KeyTypeFromName("Silca T5"), 137);
    EXPECT_EQ(KeyTypeFromName("!UNKNOWN!"), std::nullopt);
    EXPECT_EQ(KeyTypeFromName("DS1990"), std::nullopt);
}

} // namespace
} // namespace tessaly
