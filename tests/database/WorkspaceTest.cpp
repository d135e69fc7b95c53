#include <gtest/gtest.h>

#include <filesystem>

#include "database/DatabaseFile.h"
#include "database/Workspace.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

// A used record that tells rows apart by its code.
KeyRecord Key(int id)
{
    KeyRecord record;
    record.Type = 1;
    record.Code[1] = static_cast<std::uint8_t>(id);
    record.Code[2] = static_cast<std::uint8_t>(id >> 8);
    return record;
}

int IdOf(const KeyRecord& record)
{
    return record.Type == 0 ? -1 : record.Code[1] | (record.Code[2] << 8);
}

class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ws.OpenCount = 0;
        ws.CurrentSlot = 0;
        ASSERT_NE(ws.CreateUntitledSlot(), nullptr);
        FillNumbered(*ws.Current());
    }

    void FillNumbered(FileSlot& slot)
    {
        for (int i = 0; i < MaxRecords; ++i) {
            slot.Records[static_cast<std::size_t>(i)] = Key(i);
        }
        slot.Modified = false;
    }

    int Id(int row) const { return IdOf(ws.Current()->Records[static_cast<std::size_t>(row)]); }

    Workspace ws;
};

TEST_F(WorkspaceTest, PasteDropsWhatFallsBeyondCapacity)
{
    ws.ApplyMode(0);
    ASSERT_EQ(ws.Capacity, 100);
    ws.CopyRows(0, 29);
    EXPECT_EQ(ws.ClipCount, 30);
    ws.PasteRows(90);
    EXPECT_EQ(Id(90), 0);
    EXPECT_EQ(Id(99), 9);
    EXPECT_EQ(Id(100), 100); // hidden row untouched
    EXPECT_TRUE(ws.Current()->Modified);

    ws.Current()->Modified = false;
    ws.PasteRows(0); // the clipboard keeps its records
    EXPECT_EQ(Id(29), 29);
    EXPECT_TRUE(ws.Current()->Modified);
}

TEST_F(WorkspaceTest, CutEmptiesRowsWithoutMarkingModified)
{
    ws.CutRows(3, 5);
    EXPECT_EQ(ws.ClipCount, 3);
    EXPECT_EQ(Id(3), -1);
    EXPECT_EQ(Id(5), -1);
    EXPECT_EQ(Id(6), 6);
    EXPECT_EQ(ws.Current()->Records[4], KeyRecord{});
    EXPECT_FALSE(ws.Current()->Modified);
    EXPECT_EQ(IdOf(ws.RecordClipboard[0]), 3);
    EXPECT_EQ(IdOf(ws.RecordClipboard[2]), 5);
}

TEST_F(WorkspaceTest, CutInOneFilePasteInAnotherSurvivesClosingTheSource)
{
    ws.CutRows(10, 11);
    ws.RemoveCurrentSlot();
    ASSERT_NE(ws.CreateUntitledSlot(), nullptr);
    ws.PasteRows(0);
    EXPECT_EQ(Id(0), 10);
    EXPECT_EQ(Id(1), 11);
    EXPECT_EQ(Id(2), -1);
}

TEST_F(WorkspaceTest, InsertEmptyRow)
{
    ws.InsertEmptyRow(0);
    EXPECT_EQ(Id(0), -1);
    EXPECT_EQ(Id(1), 0);
    EXPECT_EQ(Id(499), 498);
    EXPECT_TRUE(ws.Current()->Modified);

    FillNumbered(*ws.Current());
    ws.InsertEmptyRow(ws.Capacity - 1);
    EXPECT_EQ(Id(498), 498);
    EXPECT_EQ(Id(499), -1);

    FillNumbered(*ws.Current());
    ws.ApplyMode(0);
    ws.InsertEmptyRow(2);
    EXPECT_EQ(Id(3), 2);
    EXPECT_EQ(Id(99), 98);
    EXPECT_EQ(Id(100), 100); // rows beyond the capacity do not move
}

TEST_F(WorkspaceTest, DeleteAndClearRows)
{
    ws.DeleteRows(2, 4);
    EXPECT_EQ(Id(1), 1);
    EXPECT_EQ(Id(2), 5);
    EXPECT_EQ(Id(496), 499);
    EXPECT_EQ(Id(497), -1);
    EXPECT_EQ(Id(499), -1);
    EXPECT_TRUE(ws.Current()->Modified);

    ws.DeleteRows(0, ws.Capacity - 1);
    EXPECT_EQ(ws.CountUsed(0), 0);

    FillNumbered(*ws.Current());
    ws.ClearRows(7, 8);
    EXPECT_EQ(Id(6), 6);
    EXPECT_EQ(Id(7), -1);
    EXPECT_EQ(Id(8), -1);
    EXPECT_EQ(Id(9), 9);
    EXPECT_TRUE(ws.Current()->Modified);
}

TEST_F(WorkspaceTest, RowsOutsideTheCapacityAreIgnored)
{
    ws.ClearRows(-5, -1);
    ws.ClearRows(500, 600);
    ws.PasteRows(500);
    ws.InsertEmptyRow(-1);
    EXPECT_FALSE(ws.Current()->Modified);
    ws.ClearRows(498, 900);
    EXPECT_EQ(Id(497), 497);
    EXPECT_EQ(Id(498), -1);
    EXPECT_EQ(Id(499), -1);

    ws.RemoveCurrentSlot();
    ws.ClearRows(0, 10); // no file open: nothing to do
    ws.PasteRows(0);
    EXPECT_EQ(ws.Current(), nullptr);
}

TEST_F(WorkspaceTest, CountUsedLooksAtTypeAndCapacityOnly)
{
    FileSlot& slot = *ws.Current();
    slot.Records.fill(KeyRecord{});
    slot.Records[0].Type = 1;
    slot.Records[1].Type = 140;
    slot.Records[2].Type = 141;
    slot.Records[3].Type = 0;
    SetCommentBytes(slot.Records[3], "comment only");
    slot.Records[150].Type = 128;
    EXPECT_EQ(ws.CountUsed(0), 3);
    ws.ApplyMode(0);
    EXPECT_EQ(ws.CountUsed(0), 2);
}

TEST_F(WorkspaceTest, ModeChangeKeepsRecordsAndOnlyHidesRows)
{
    ws.Current()->FilePath = "/keys/house.db";
    ws.ApplyMode(0);
    EXPECT_EQ(ws.Capacity, 100);
    EXPECT_EQ(ws.AppliedMode, 0);
    EXPECT_EQ(Id(0), 0);
    EXPECT_EQ(Id(499), 499);
    ws.ApplyMode(2);
    EXPECT_EQ(ws.Capacity, 500);
    EXPECT_EQ(ws.CountUsed(0), 500);
    EXPECT_EQ(ws.Current()->FilePath, "/keys/house.db");
    EXPECT_FALSE(ws.Current()->Modified);

    ws.ApplyMode(7); // unknown mode: capacity stays
    EXPECT_EQ(ws.Capacity, 500);
    ws.ApplyMode(1);
    EXPECT_EQ(ws.Capacity, 500);
}

TEST(WorkspaceSlotsTest, UntitledNamesNeverReuseTheCounter)
{
    Workspace ws;
    ws.CreateUntitledSlot();
    ws.CreateUntitledSlot();
    EXPECT_EQ(ws.Slots[0].DisplayName, "Data Base 1");
    EXPECT_EQ(ws.Slots[1].DisplayName, "Data Base 2");
    ws.SelectSlot(0);
    ws.RemoveCurrentSlot();
    ws.CreateUntitledSlot();
    EXPECT_EQ(ws.Slots[1].DisplayName, "Data Base 3");

    // A name an open file already carries is skipped.
    ws.Slots[0].DisplayName = "База Данных 4";
    ws.UntitledPrefix = "База Данных ";
    const FileSlot* slot = ws.CreateUntitledSlot();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->DisplayName, "База Данных 5");
    EXPECT_EQ(ws.CurrentSlot, 2);
    EXPECT_EQ(ws.OpenCount, 3);
}

TEST(WorkspaceSlotsTest, ThirtyTwoFilesAtMost)
{
    Workspace ws;
    for (int i = 0; i < SlotCount; ++i) {
        ASSERT_NE(ws.CreateUntitledSlot(), nullptr);
    }
    EXPECT_EQ(ws.CreateUntitledSlot(), nullptr);
    test::RecordingReporter reporter;
    EXPECT_FALSE(ws.OpenIntoNewSlot("/nonexistent.db", true, reporter));
    EXPECT_EQ(ws.OpenCount, SlotCount);
}

TEST(WorkspaceSlotsTest, RemovingSlotsMovesTheCurrentOne)
{
    struct Case {
        int Remove;
        int ExpectedCurrent;
        const char* ExpectedCurrentName;
    };
    const Case cases[] = {{1, 1, "Data Base 3"}, {2, 1, "Data Base 2"}, {0, 0, "Data Base 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Remove);
        Workspace ws;
        for (int i = 0; i < 3; ++i) {
            ws.CreateUntitledSlot();
            ws.Slots[static_cast<std::size_t>(i)].Records[0] = Key(i + 1);
        }
        ws.Slots[2].Modified = true;
        ws.SelectSlot(c.Remove);
        ws.RemoveCurrentSlot();
        EXPECT_EQ(ws.OpenCount, 2);
        EXPECT_EQ(ws.CurrentSlot, c.ExpectedCurrent);
        EXPECT_EQ(ws.Current()->DisplayName, c.ExpectedCurrentName);
        EXPECT_EQ(ws.Slots[2].Records[0], KeyRecord{}); // the freed slot holds no file
        EXPECT_TRUE(ws.Slots[1].Modified == (c.Remove != 2));
    }

    Workspace single;
    single.CreateUntitledSlot();
    single.RemoveCurrentSlot();
    EXPECT_EQ(single.OpenCount, 0);
    EXPECT_EQ(single.CurrentSlot, -1);
}

TEST(WorkspaceFilesTest, OpenFindAndReload)
{
    test::TempDir dir;
    const std::string path = dir.File("house.db");
    std::vector<std::uint8_t> image(MaxRecords * KeyRecordSize, 0);
    image[0] = 1;
    image[61] = 128;
    test::WriteBytes(path, image);

    Workspace ws;
    test::RecordingReporter reporter;
    ASSERT_TRUE(ws.OpenIntoNewSlot(path, true, reporter));
    EXPECT_EQ(ws.OpenCount, 1);
    EXPECT_EQ(ws.CurrentSlot, 0);
    EXPECT_EQ(ws.Current()->DisplayName, "house");
    EXPECT_EQ(ws.Current()->FilePath, path);
    EXPECT_EQ(ws.CountUsed(0), 2);
    EXPECT_EQ(ws.FindSlotByPath(path), 0);
    EXPECT_EQ(ws.FindSlotByPath(dir.File("House.db")), std::nullopt);

    ws.ClearRows(0, 0);
    ASSERT_TRUE(ws.Current()->Modified);
    ASSERT_TRUE(ws.ReloadSlot(0, path, true, reporter));
    EXPECT_EQ(ws.CountUsed(0), 2);
    EXPECT_FALSE(ws.Current()->Modified);

    // A reload that fails keeps the rows and the flag.
    ws.ClearRows(0, 0);
    test::WriteBytes(path, std::vector<std::uint8_t>(10, 0xFF));
    EXPECT_FALSE(ws.ReloadSlot(0, path, true, reporter));
    EXPECT_EQ(ws.CountUsed(0), 1);
    EXPECT_TRUE(ws.Current()->Modified);
    EXPECT_TRUE(reporter.Errors.empty());

    std::filesystem::remove(path);
    EXPECT_FALSE(ws.ReloadSlot(0, path, true, reporter));
    EXPECT_EQ(ws.CountUsed(0), 1);
    ASSERT_EQ(reporter.Errors.size(), 1u);
    EXPECT_EQ(reporter.Errors[0].first, FileOpenError);

    // A failed open changes nothing.
    EXPECT_FALSE(ws.OpenIntoNewSlot(path, false, reporter));
    EXPECT_EQ(reporter.Errors.size(), 1u);
    EXPECT_EQ(ws.OpenCount, 1);
    EXPECT_EQ(ws.CurrentSlot, 0);
}

TEST(WorkspaceFilesTest, FileOpenedInASmallerModeKeepsItsRecordsThroughAModeChangeAndASave)
{
    test::TempDir dir;
    const std::string path = dir.File("house.db");
    std::vector<std::uint8_t> image(MaxRecords * KeyRecordSize, 0);
    for (std::size_t i = 0; i < MaxRecords; ++i) {
        KeyRecordToBytes(Key(static_cast<int>(i)), std::span(image).subspan(i * KeyRecordSize).first<KeyRecordSize>());
    }
    test::WriteBytes(path, image);

    Workspace ws;
    test::RecordingReporter reporter;
    ws.ApplyMode(0);
    ASSERT_TRUE(ws.OpenIntoNewSlot(path, true, reporter));
    EXPECT_EQ(ws.CountUsed(0), 100);
    ws.ApplyMode(2); // a Heron was identified
    EXPECT_EQ(ws.CountUsed(0), 500);
    EXPECT_EQ(IdOf(ws.Current()->Records[499]), 499);
    ASSERT_TRUE(SaveDatabase(path, *ws.Current(), ws.Capacity, reporter));
    EXPECT_EQ(test::ReadBytes(path), image);

    // Back in mode 0 a save still writes every record the file holds; a new file has 100.
    ws.ApplyMode(0);
    ASSERT_TRUE(SaveDatabase(path, *ws.Current(), ws.Capacity, reporter));
    EXPECT_EQ(test::ReadBytes(path), image);
    ASSERT_NE(ws.CreateUntitledSlot(), nullptr);
    const std::string fresh = dir.File("new.db");
    ASSERT_TRUE(SaveDatabase(fresh, *ws.Current(), ws.Capacity, reporter));
    EXPECT_EQ(test::ReadBytes(fresh).size(), 6100u);
    EXPECT_TRUE(reporter.Errors.empty());
}

TEST(WorkspaceFilesTest, DisplayNameDropsFolderAndLastExtension)
{
    EXPECT_EQ(DisplayNameFromPath("/keys/house.db"), "house");
    EXPECT_EQ(DisplayNameFromPath("/keys/house.old.db"), "house.old");
    EXPECT_EQ(DisplayNameFromPath("house"), "house");
    EXPECT_EQ(DisplayNameFromPath("/keys.d/house"), "house");
}

} // namespace
} // namespace tessaly
