#include <gtest/gtest.h>

#include <functional>

#include "database/DatabaseCompare.h"

namespace tessaly {
namespace {

KeyRecord Key(std::uint8_t type, std::string_view comment, std::uint8_t code)
{
    KeyRecord record;
    record.Type = type;
    SetCommentBytes(record, comment);
    record.Code = {0x01, code, 0x45, 0x67, 0x89, 0xAB, 0xCD};
    return record;
}

SlotRecords Base()
{
    SlotRecords records{};
    records[0] = Key(1, "front door", 0x23);
    records[7] = Key(2, "back door", 0x10);
    return records;
}

TEST(DatabaseCompareTest, WhichFieldsDiffer)
{
    const struct {
        const char* Name;
        std::function<void(KeyRecord&)> Change;
        unsigned Fields; // 0: the same
    } cases[] = {
        {"type", [](KeyRecord& r) { r.Type = 3; }, DiffersInType},
        {"code", [](KeyRecord& r) { r.Code[5] ^= 1; }, DiffersInCode},
        {"comment", [](KeyRecord& r) { SetCommentBytes(r, "side door"); }, DiffersInComment},
        {"all three", [](KeyRecord& r) { r = Key(128, "x", 0); }, DiffersInType | DiffersInCode | DiffersInComment},
        {"emptied", [](KeyRecord& r) { r = KeyRecord{}; }, DiffersInType | DiffersInCode | DiffersInComment},
        {"a shorter comment's stale bytes", [](KeyRecord& r) { r.CommentChars[20] = 'q'; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SlotRecords other = Base();
        c.Change(other[7]);
        const std::vector<RowDifference> differences = CompareRecords(Base(), other, MaxRecords);
        if (c.Fields == 0) {
            EXPECT_TRUE(differences.empty());
            continue;
        }
        ASSERT_EQ(differences.size(), 1u);
        EXPECT_EQ(differences[0].Row, 7);
        EXPECT_EQ(differences[0].Fields, c.Fields);
    }
    // An empty row keeps no key: what its code area holds is no difference.
    SlotRecords a{};
    SlotRecords b{};
    b[3].Code[0] = 9;
    EXPECT_TRUE(CompareRecords(a, b, MaxRecords).empty());
    b[3].Type = 5; // not a used type, but one an upload would send
    ASSERT_EQ(CompareRecords(a, b, MaxRecords).size(), 1u);
    EXPECT_EQ(CompareRecords(a, b, MaxRecords)[0].Fields, DiffersInType | DiffersInCode);
}

} // namespace
} // namespace tessaly
