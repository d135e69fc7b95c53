#include <gtest/gtest.h>

#include <vector>

#include "database/DuplicateKeys.h"
#include "database/Workspace.h"
#include "support/FilledKey.h"
#include "support/WorkspaceEdits.h"

namespace tessaly {
namespace {

using Groups = std::vector<std::vector<RecordPlace>>;

class DuplicateKeysTest : public ::testing::Test {
protected:
    DuplicateKeysTest()
    {
        for (int i = 0; i < 2; ++i) {
            Ws.CreateUntitledSlot();
        }
        // File 0: the same Dallas key in rows 3 and 40, a key of another type with the same bytes,
        // and a comment on an empty record, which holds no key.
        test::PutRecord(Ws, 0, 3, test::Key(1, 0x11, "front door"));
        test::PutRecord(Ws, 0, 40, test::Key(1, 0x11, "spare"));
        test::PutRecord(Ws, 0, 41, test::Key(2, 0x11, "other type"));
        test::PutRecord(Ws, 0, 50, test::Key(0, 0x11, "not a key"));
        test::PutRecord(Ws, 0, 51, test::Key(0, 0x11, "not a key"));
        test::PutRecord(Ws, 0, 7, test::Key(128, 0x22, "cellar"));
        // File 1: the cellar key again, and a Dallas key that differs only in bytes its type leaves unused.
        test::PutRecord(Ws, 1, 9, test::Key(128, 0x22, "cellar copy"));
        KeyRecord padded = test::Key(1, 0x11, "padded");
        padded.Code.back() = 0x99;
        test::PutRecord(Ws, 1, 12, padded);
    }

    Workspace Ws;
};

TEST_F(DuplicateKeysTest, GroupsTheKeysOfTheCurrentFileOrOfAllFiles)
{
    Ws.SelectSlot(0);
    EXPECT_EQ(FindDuplicateKeys(Ws, false), (Groups{{{0, 3}, {0, 40}}}));
    // Groups come in the order of their first rows; a key's rows in file and row order.
    EXPECT_EQ(FindDuplicateKeys(Ws, true), (Groups{{{0, 3}, {0, 40}, {1, 12}}, {{0, 7}, {1, 9}}}));

    Ws.SelectSlot(1);
    EXPECT_EQ(FindDuplicateKeys(Ws, false), Groups{});
    EXPECT_EQ(FindDuplicateKeys(Ws, true).size(), 2u);
}

TEST_F(DuplicateKeysTest, RowsBeyondTheFilesCapacityAreLeftOut)
{
    Ws.SelectSlot(0);
    Ws.ApplyMode(WorkMode::Lark); // 100 rows: row 3 and row 40 are both still in
    EXPECT_EQ(FindDuplicateKeys(Ws, false).size(), 1u);
    test::PutRecord(Ws, 0, 40, KeyRecord{});
    test::PutRecord(Ws, 0, 300, test::Key(1, 0x11, "hidden"));
    EXPECT_EQ(FindDuplicateKeys(Ws, false), Groups{});
}

} // namespace
} // namespace tessaly
