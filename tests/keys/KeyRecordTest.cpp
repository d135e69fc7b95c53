#include <gtest/gtest.h>

#include "keys/KeyRecord.h"

namespace tessaly {
namespace {

TEST(KeyRecordTest, BytesRoundTripInFileOrder)
{
    std::array<std::uint8_t, KeyRecordSize> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    const KeyRecord record = KeyRecordFromBytes(bytes);
    EXPECT_EQ(record.Type, 0xA0);
    EXPECT_EQ(record.CommentLength, 0xA1);
    EXPECT_EQ(record.CommentChars[0], 0xA2);
    EXPECT_EQ(record.Code[0], 0xA0 + 27);
    EXPECT_EQ(record.Code[33], 0xA0 + 60);

    std::array<std::uint8_t, KeyRecordSize> back{};
    KeyRecordToBytes(record, back);
    EXPECT_EQ(back, bytes);
}

TEST(KeyRecordTest, TypeTableByCode)
{
    struct Case {
        int Type;
        bool Used;
        bool MultiBank;
        const char* Name;
    };
    const Case cases[] = {
        {0, false, false, "!UNKNOWN!"},
        {1, true, false, "DS1990A (Dallas)"},
        {2, true, false, "TM2002 (Metacom)"},
        {3, true, false, "Cyfral (DC-2000)"},
        {4, true, false, "DS1990B (Dallas)"},
        {5, false, false, "!UNKNOWN!"},
        {127, false, false, "!UNKNOWN!"},
        {128, true, false, "EM Marin 410x"},
        {129, true, false, "HID Prox II (H10301)"},
        {130, true, true, "ASK-MAN"},
        {131, true, false, "Indala (Motorola)"},
        {132, true, true, "ASK-T5-ST1"},
        {133, true, true, "ASK-DIR"},
        {134, true, true, "!UNKNOWN!"},
        {135, true, false, "HID Prox II"},
        {136, true, true, "HID Prox II (L)"},
        {137, true, false, "Silca T5"},
        {138, true, false, "!UNKNOWN!"},
        {139, true, true, "Philips (33)"},
        {140, true, false, "Texcom"},
        {141, false, false, "!UNKNOWN!"},
        {255, false, false, "!UNKNOWN!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        const auto type = static_cast<std::uint8_t>(c.Type);
        EXPECT_EQ(IsUsedType(type), c.Used);
        EXPECT_EQ(IsMultiBankType(type), c.MultiBank);
        EXPECT_EQ(KeyTypeName(type), c.Name);
    }
}

TEST(KeyRecordTest, EditorPositionsConvertBothWays)
{
    EXPECT_EQ(EditorIndexToType(6), 131);
    EXPECT_EQ(EditorIndexToType(7), 130);
    EXPECT_EQ(TypeToEditorIndex(130), 7);
    EXPECT_EQ(TypeToEditorIndex(131), 6);
    EXPECT_EQ(EditorIndexToType(-1), 0);
    EXPECT_EQ(EditorIndexToType(14), 0);
    for (int type = 0; type < 256; ++type) {
        SCOPED_TRACE(type);
        const std::optional<int> index = TypeToEditorIndex(static_cast<std::uint8_t>(type));
        const bool listed = IsUsedType(static_cast<std::uint8_t>(type)) && type != 134 && type != 137 && type != 138;
        ASSERT_EQ(index.has_value(), listed);
        if (index) {
            EXPECT_EQ(EditorIndexToType(*index), type);
        }
    }
}

TEST(KeyRecordTest, EditorListFollowsWorkMode)
{
    EXPECT_EQ(FillEditorTypeList(WorkMode::Lark),
              (std::vector<std::string_view>{"DS1990A (Dallas)", "DS1990B (Dallas)", "Cyfral (DC-2000)",
                                             "TM2002 (Metacom)"}));
    ASSERT_EQ(FillEditorTypeList(WorkMode::Wren).size(), 5u);
    EXPECT_EQ(FillEditorTypeList(WorkMode::Wren)[4], "EM Marin 410x");
    ASSERT_EQ(FillEditorTypeList(WorkMode::Heron).size(), 14u);
    EXPECT_EQ(FillEditorTypeList(WorkMode::Heron)[13], "Texcom");
}

TEST(KeyRecordTest, SpeedNames)
{
    const std::pair<int, const char*> cases[] = {{0, "RF???"}, {1, "RF8"},   {2, "RF16"},   {6, "RF64"},
                                                 {8, "RF128"}, {9, "RF???"}, {255, "RF???"}};
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(SpeedName(static_cast<std::uint8_t>(code)), name) << code;
    }
}

TEST(KeyRecordTest, DallasModels)
{
    EXPECT_EQ(FamilyToModelIndex(0x01), 0);
    EXPECT_EQ(FamilyToModelIndex(0x0C), 6);
    EXPECT_EQ(FamilyToModelIndex(0x10), 10);
    EXPECT_EQ(FamilyToModelIndex(0x00), 11);
    EXPECT_EQ(FamilyToModelIndex(0x81), 11);

    EXPECT_EQ(ModelIndexFromText(u" type: 0A code", 8), 5);
    EXPECT_EQ(ModelIndexFromText(u" type: 0a code", 8), DallasModelOther); // uppercase forms only
    EXPECT_EQ(ModelIndexFromText(u" type: 1", 8), DallasModelOther);       // runs past the end
    EXPECT_EQ(ModelIndexFromText(u"", 0), DallasModelOther);

    std::u16string text = u" type: 01 code";
    ModelIndexToFamilyText(6, text, 8);
    EXPECT_EQ(text, u" type: 0C code");
    ModelIndexToFamilyText(DallasModelOther, text, 8);
    EXPECT_EQ(text, u" type: 0C code");
}

TEST(KeyRecordTest, CommentLengthAboveCapacityReadsAs25)
{
    KeyRecord record;
    record.CommentChars.fill('a');
    for (int length : {25, 26, 30, 255}) {
        record.CommentLength = static_cast<std::uint8_t>(length);
        EXPECT_EQ(CommentBytes(record), std::string(25, 'a')) << length;
    }
}

TEST(KeyRecordTest, SetCommentKeepsBytesPastTheNewLength)
{
    KeyRecord record;
    record.CommentChars.fill('z');
    SetCommentBytes(record, "abc");
    EXPECT_EQ(record.CommentLength, 3);
    EXPECT_EQ(CommentBytes(record), "abc");
    EXPECT_EQ(record.CommentChars[3], 'z');
    EXPECT_EQ(record.CommentChars[24], 'z');

    SetCommentBytes(record, std::string(40, 'q'));
    EXPECT_EQ(record.CommentLength, 25);
    EXPECT_EQ(CommentBytes(record), std::string(25, 'q'));

    SetCommentBytes(record, std::string_view{});
    EXPECT_EQ(record.CommentLength, 0);
    EXPECT_EQ(record.CommentChars[0], 'q');
}

} // namespace
} // namespace tessaly
