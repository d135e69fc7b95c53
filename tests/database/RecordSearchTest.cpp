#include <gtest/gtest.h>

#include <string>

#include "database/RecordSearch.h"
#include "keys/KeyCodes.h"
#include "support/FilledKey.h"

namespace tessaly {
namespace {

TEST(RecordSearchTest, TheFilterLooksAtCommentsKeyTypesAndCodesWithoutCase)
{
    const KeyRecord dallas = test::Key(1, 0xAB, "Front Door");
    // "Иванов" in Windows-1251.
    const KeyRecord cyrillic = test::Key(128, 0x12, "\xC8\xE2\xE0\xED\xEE\xE2");
    const KeyRecord commentOnly = test::Key(0, 0xAB, "front gate");
    const std::string code = KeyCodeText(dallas.Type, dallas.Code);
    const struct {
        std::u16string Text;
        bool Dallas, Cyrillic, CommentOnly;
    } cases[] = {
        {u"front", true, false, true},      {u"FRONT DOOR", true, false, false},
        {u"ds1990", true, false, false},    // the type's name
        {u"иван", false, true, false},      // Cyrillic case
        {u"abab - ab", true, false, false}, // the code as the grid shows it, in lower case
        {u"ab", true, false, false},        // an empty record's code bytes are no code
        {u"\u4e2d", false, false, false},   // no such character in the code page
    };
    ASSERT_NE(code.find("ABAB - AB"), std::string::npos) << code;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Text.begin(), c.Text.end()));
        const std::optional<RecordQuery> query = MakeFilterQuery(c.Text);
        EXPECT_EQ(query && RecordMatches(dallas, *query), c.Dallas);
        EXPECT_EQ(query && RecordMatches(cyrillic, *query), c.Cyrillic);
        EXPECT_EQ(query && RecordMatches(commentOnly, *query), c.CommentOnly);
    }
}

TEST(RecordSearchTest, TheSearchStillLeavesKeyTypesOut)
{
    const std::optional<RecordQuery> query = MakeRecordQuery(u"ds1990", true, true, false);
    ASSERT_TRUE(query);
    EXPECT_FALSE(RecordMatches(test::Key(1, 0xAB, ""), *query));
}

} // namespace
} // namespace tessaly
