#include <gtest/gtest.h>

#include "keys/Cp1251.h"

namespace tessaly {
namespace {

TEST(Cp1251Test, KnownCharacters)
{
    const std::pair<std::uint8_t, char16_t> cases[] = {
        {0x41, u'A'}, {0x80, 0x0402}, {0x88, 0x20AC}, {0xA5, 0x0490}, {0xA8, u'Ё'}, {0xB8, u'ё'},
        {0xB9, u'№'}, {0xAA, u'Є'},   {0xAF, u'Ї'},   {0xB2, u'І'},   {0xA1, u'Ў'}, {0xC0, u'А'},
        {0xDF, u'Я'}, {0xE0, u'а'},   {0xFF, u'я'},   {0x98, 0xFFFD},
    };
    for (const auto& [byte, character] : cases) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(Cp1251ToUnicode(byte), character);
    }
}

TEST(Cp1251Test, EveryDefinedByteRoundTripsAndNothingEncodesTo0x98)
{
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char16_t c = Cp1251ToUnicode(static_cast<std::uint8_t>(b));
        if (b == 0x98) {
            EXPECT_FALSE(UnicodeToCp1251(c));
            continue;
        }
        EXPECT_EQ(UnicodeToCp1251(c), b);
    }
    for (char32_t c = 0; c < 0x10000; ++c) {
        EXPECT_NE(UnicodeToCp1251(c), std::optional<std::uint8_t>(0x98));
    }
}

TEST(Cp1251Test, EncoderRefusesWhatTheCodePageCannotStore)
{
    EXPECT_EQ(EncodeCp1251(u"Дом 5"), std::string("\xC4\xEE\xEC 5"));
    EXPECT_FALSE(EncodeCp1251(u"Dom \u00E9")); // é has no byte
    EXPECT_FALSE(EncodeCp1251(u"\uFFFD"));
    EXPECT_FALSE(EncodeCp1251(u"\U0001F600")); // surrogate pair
    EXPECT_EQ(EncodeUtf8ToCp1251("Ёлка №1"), std::string("\xA8\xEB\xEA\xE0 \xB9"
                                                         "1"));
    EXPECT_FALSE(EncodeUtf8ToCp1251("\xC3")); // cut-off sequence
    EXPECT_FALSE(EncodeUtf8ToCp1251("\xFF"));
    // Overlong forms of characters the code page holds are malformed, not those characters.
    for (const char* overlong : {"\xC0\x80", "\xC1\x81", "\xE0\x81\x81", "\xE0\x90\x90", "\xF0\x80\x81\x81"}) {
        SCOPED_TRACE(overlong);
        EXPECT_FALSE(EncodeUtf8ToCp1251(overlong));
    }
    EXPECT_FALSE(EncodeUtf8ToCp1251("\xED\xA0\x80"));                               // a lone surrogate
    EXPECT_EQ(EncodeUtf8ToCp1251("\xD0\x90\xE2\x82\xAC"), std::string("\xC0\x88")); // А, € at their shortest
}

TEST(Cp1251Test, DecodeToUtf8)
{
    EXPECT_EQ(DecodeCp1251ToUtf8("\xC4\xEE\xEC"), "Дом");
    EXPECT_EQ(DecodeCp1251ToUtf8(std::string("a\x98"
                                             "b")),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(DecodeCp1251(std::string("\x00\xB9", 2)), (std::u16string{u'\0', u'№'}));
}

// Unicode's own case pairs for the letters the code page holds, to check the byte tables against.
char16_t UnicodeLower(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0x0410 && c <= 0x042F)) {
        return static_cast<char16_t>(c + 0x20);
    }
    if (c >= 0x0400 && c <= 0x040F) {
        return static_cast<char16_t>(c + 0x50);
    }
    return c == 0x0490 ? char16_t{0x0491} : c;
}

TEST(Cp1251Test, LetterCaseFollowsTheCharactersOfEveryByte)
{
    int letters = 0;
    int capitals = 0;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const auto byte = static_cast<std::uint8_t>(b);
        if (byte == 0x98) {
            EXPECT_EQ(Cp1251ToLower(byte), byte);
            EXPECT_EQ(Cp1251ToUpper(byte), byte);
            continue;
        }
        const char16_t lower = UnicodeLower(Cp1251ToUnicode(byte));
        ASSERT_TRUE(UnicodeToCp1251(lower));
        EXPECT_EQ(Cp1251ToLower(byte), *UnicodeToCp1251(lower));
        if (lower != Cp1251ToUnicode(byte)) {
            ++letters;
            EXPECT_EQ(Cp1251ToUpper(Cp1251ToLower(byte)), byte);
        } else if (Cp1251ToUpper(byte) != byte) {
            ++capitals;
            EXPECT_EQ(Cp1251ToLower(Cp1251ToUpper(byte)), byte);
        }
    }
    EXPECT_EQ(letters, 26 + 32 + 15); // Latin, А..Я, and the 15 others from Ђ to Ґ
    EXPECT_EQ(capitals, letters);
    EXPECT_EQ(Cp1251ToUpper(0xB5), 0xB5); // µ has no capital here
    EXPECT_EQ(Cp1251ToLower(0xA8), 0xB8); // Ё
    EXPECT_EQ(Cp1251Lowercase("\xA8\xCB\xCA\xC0 \xB2\xA5 AbZ 1\x98"), "\xB8\xEB\xEA\xE0 \xB3\xB4 abz 1\x98");
}

} // namespace
} // namespace tessaly
