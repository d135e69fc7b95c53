#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/DatabaseFile.h"
#include "database/Workspace.h"
#include "database/WorkspaceObserver.h"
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

// An empty database file of that name in the folder.
std::string NamedFile(const test::TempDir& dir, const std::string& name)
{
    const std::string path = dir.File(name);
    test::WriteBytes(path, std::vector<std::uint8_t>(MaxRecords * KeyRecordSize, 0));
    return path;
}

class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(ws.CreateUntitledSlot(), nullptr);
        FillNumbered();
    }

    void FillNumbered()
    {
        for (int i = 0; i < MaxRecords; ++i) {
            ws.SetRecord(ws.CurrentSlot(), i, Key(i));
        }
        ws.SetModified(ws.CurrentSlot(), false);
    }

    int Id(int row) const { return IdOf(ws.Current()->Records[static_cast<std::size_t>(row)]); }

    Workspace ws;
};

TEST_F(WorkspaceTest, PasteDropsWhatFallsBeyondCapacity)
{
    ws.ApplyMode(WorkMode::Lark);
    ASSERT_EQ(ws.Capacity(), 100);
    ws.CopyRows(0, 29);
    EXPECT_EQ(ws.ClipCount(), 30);
    ws.PasteRows(90);
    EXPECT_EQ(Id(90), 0);
    EXPECT_EQ(Id(99), 9);
    EXPECT_EQ(Id(100), 100); // hidden row untouched
    EXPECT_TRUE(ws.Current()->Modified);

    ws.SetModified(ws.CurrentSlot(), false);
    ws.PasteRows(0); // the clipboard keeps its records
    EXPECT_EQ(Id(29), 29);
    EXPECT_TRUE(ws.Current()->Modified);
}

TEST_F(WorkspaceTest, CutEmptiesRowsWithoutMarkingModified)
{
    ws.CutRows(3, 5);
    EXPECT_EQ(ws.ClipCount(), 3);
    EXPECT_EQ(Id(3), -1);
    EXPECT_EQ(Id(5), -1);
    EXPECT_EQ(Id(6), 6);
    EXPECT_EQ(ws.Current()->Records[4], KeyRecord{});
    EXPECT_FALSE(ws.Current()->Modified);
    EXPECT_EQ(IdOf(ws.Clipboard()[0]), 3);
    EXPECT_EQ(IdOf(ws.Clipboard()[2]), 5);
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

    FillNumbered();
    ws.InsertEmptyRow(ws.Capacity() - 1);
    EXPECT_EQ(Id(498), 498);
    EXPECT_EQ(Id(499), -1);

    FillNumbered();
    ws.ApplyMode(WorkMode::Lark);
    ws.InsertEmptyRow(2);
    EXPECT_EQ(Id(3), 2);
    EXPECT_EQ(Id(99), 98);
    EXPECT_EQ(Id(100), 100); // rows beyond the capacity do not move
}

TEST_F(WorkspaceTest, WhatAnInsertOrAPastePushesOffTheEnd)
{
    KeyRecord commentOnly;
    SetCommentBytes(commentOnly, "gate");
    KeyRecord hiddenBytes; // no key type and no comment: nothing a user sees
    hiddenBytes.Code[0] = 7;

    const struct {
        const char* Name;
        WorkMode Mode;
        KeyRecord Last; // into the last row in use
        int Clipped;    // rows 0.. copied to the clipboard
        int At;         // where the insert or the paste goes
        PushedOffRows Insert;
        PushedOffRows Paste;
    } cases[] = {
        {"key in the last row", WorkMode::Heron, Key(7), 1, 0, {1, Key(7)}, {}},
        {"insert on the last row itself", WorkMode::Heron, Key(7), 1, 499, {1, Key(7)}, {}},
        {"comment only", WorkMode::Heron, commentOnly, 1, 0, {1, commentOnly}, {}},
        {"hidden bytes only", WorkMode::Heron, hiddenBytes, 1, 0, {}, {}},
        {"empty last row", WorkMode::Heron, KeyRecord{}, 1, 0, {}, {}},
        {"mode 0 ends at row 99", WorkMode::Lark, Key(7), 1, 0, {1, Key(7)}, {}},
        {"paste of 10 at row 495", WorkMode::Heron, KeyRecord{}, 10, 495, {}, {5, Key(5)}},
        {"paste of 30 at row 90 in mode 0", WorkMode::Lark, KeyRecord{}, 30, 90, {}, {20, Key(10)}},
        {"paste that fits", WorkMode::Heron, KeyRecord{}, 10, 490, {}, {}},
        {"outside the rows", WorkMode::Heron, Key(7), 10, 500, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FillNumbered();
        ws.ApplyMode(c.Mode);
        ws.CopyRows(0, c.Clipped - 1);
        ws.SetRecord(ws.CurrentSlot(), ws.Capacity() - 1, c.Last);
        const PushedOffRows insert = ws.PushedOffByInsert(c.At);
        EXPECT_EQ(insert.Count, c.Insert.Count);
        EXPECT_EQ(insert.First, c.Insert.First);
        const PushedOffRows paste = ws.PushedOffByPaste(c.At);
        EXPECT_EQ(paste.Count, c.Paste.Count);
        EXPECT_EQ(paste.First, c.Paste.First);
    }

    // Empty records among the clipboard's are not counted: a table pasted with gaps.
    ws.ApplyMode(WorkMode::Heron);
    std::vector<KeyRecord> gaps(6);
    gaps[1] = Key(41);
    gaps[4] = Key(44);
    ws.SetClipboard(gaps);
    const PushedOffRows pushed = ws.PushedOffByPaste(497);
    EXPECT_EQ(pushed.Count, 1);
    EXPECT_EQ(pushed.First, Key(44));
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

    ws.DeleteRows(0, ws.Capacity() - 1);
    EXPECT_EQ(ws.CountUsed(0), 0);

    FillNumbered();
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

TEST_F(WorkspaceTest, WritersChangeOpenSlotsOnlyAndMarkThem)
{
    ASSERT_NE(ws.CreateUntitledSlot(), nullptr); // slot 1 is current; slot 0 holds the numbered rows
    ws.ApplyMode(WorkMode::Lark);
    EXPECT_TRUE(ws.SetRecord(0, 499, Key(7))); // a hidden row of another open file
    EXPECT_EQ(IdOf(ws.Slot(0).Records[499]), 7);
    EXPECT_TRUE(ws.Slot(0).Modified);
    EXPECT_FALSE(ws.Current()->Modified);

    EXPECT_TRUE(ws.SetComment(3, "gate"));
    EXPECT_EQ(CommentBytes(ws.Current()->Records[3]), "gate");
    EXPECT_TRUE(ws.Current()->Modified);

    for (const auto& [slot, row] : {std::pair{2, 0}, {-1, 0}, {0, -1}, {0, MaxRecords}}) {
        SCOPED_TRACE(testing::Message() << "slot " << slot << " row " << row);
        EXPECT_FALSE(ws.SetRecord(slot, row, Key(1)));
    }
    EXPECT_FALSE(ws.SetComment(MaxRecords, "x"));
    EXPECT_EQ(ws.Slot(2).Records[0], KeyRecord{});

    ws.RemoveCurrentSlot();
    ws.RemoveCurrentSlot();
    EXPECT_FALSE(ws.SetComment(0, "x"));
    EXPECT_FALSE(ws.SetRecords(SlotRecords{}));
}

TEST_F(WorkspaceTest, AFailedSaveKeepsNameAndFlag)
{
    test::TempDir dir;
    test::RecordingReporter reporter;
    ws.ClearRows(0, 0);
    EXPECT_FALSE(ws.SaveCurrent(dir.File("missing/house.db"), reporter));
    EXPECT_EQ(ws.Current()->DisplayName, "Data Base 1");
    EXPECT_TRUE(ws.Current()->FilePath.empty());
    EXPECT_TRUE(ws.Current()->Modified);

    ASSERT_TRUE(ws.SaveCurrent(dir.File("house.db"), reporter));
    EXPECT_EQ(ws.Current()->DisplayName, "house");
    EXPECT_EQ(ws.Current()->FilePath, dir.File("house.db"));
    EXPECT_FALSE(ws.Current()->Modified);
}

TEST_F(WorkspaceTest, CountUsedLooksAtTypeAndCapacityOnly)
{
    SlotRecords records{};
    records[0].Type = 1;
    records[1].Type = 140;
    records[2].Type = 141;
    records[3].Type = 0;
    SetCommentBytes(records[3], "comment only");
    records[150].Type = 128;
    ws.SetRecords(records);
    EXPECT_EQ(ws.CountUsed(0), 3);
    ws.ApplyMode(WorkMode::Lark);
    EXPECT_EQ(ws.CountUsed(0), 2);
}

TEST_F(WorkspaceTest, ModeChangeKeepsRecordsAndOnlyHidesRows)
{
    test::TempDir dir;
    const std::string path = dir.File("house.db");
    test::RecordingReporter reporter;
    ASSERT_TRUE(ws.SaveCurrent(path, reporter));
    ws.ApplyMode(WorkMode::Lark);
    EXPECT_EQ(ws.Capacity(), 100);
    EXPECT_EQ(ws.AppliedMode(), WorkMode::Lark);
    EXPECT_EQ(Id(0), 0);
    EXPECT_EQ(Id(499), 499);
    ws.ApplyMode(WorkMode::Heron);
    EXPECT_EQ(ws.Capacity(), 500);
    EXPECT_EQ(ws.CountUsed(0), 500);
    EXPECT_EQ(ws.Current()->FilePath, path);
    EXPECT_FALSE(ws.Current()->Modified);

    ws.ApplyMode(static_cast<WorkMode>(7)); // unknown mode: capacity stays
    EXPECT_EQ(ws.Capacity(), 500);
    ws.ApplyMode(WorkMode::Wren);
    EXPECT_EQ(ws.Capacity(), 500);
}

TEST(WorkspaceSlotsTest, UntitledNamesNeverReuseTheCounter)
{
    Workspace ws;
    ws.CreateUntitledSlot();
    ws.CreateUntitledSlot();
    EXPECT_EQ(ws.Slot(0).DisplayName, "Data Base 1");
    EXPECT_EQ(ws.Slot(1).DisplayName, "Data Base 2");
    ws.SelectSlot(0);
    ws.RemoveCurrentSlot();
    ws.CreateUntitledSlot();
    EXPECT_EQ(ws.Slot(1).DisplayName, "Data Base 3");

    // A name an open file already carries is skipped.
    test::TempDir dir;
    test::RecordingReporter reporter;
    ws.SelectSlot(0);
    ws.RemoveCurrentSlot();
    ASSERT_TRUE(ws.OpenIntoNewSlot(NamedFile(dir, "База Данных 4.db"), true, reporter));
    ws.UntitledPrefix = "База Данных ";
    const FileSlot* slot = ws.CreateUntitledSlot();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->DisplayName, "База Данных 5");
    EXPECT_EQ(ws.CurrentSlot(), 2);
    EXPECT_EQ(ws.OpenCount(), 3);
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
    EXPECT_EQ(ws.OpenCount(), SlotCount);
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
            ws.SetRecord(i, 0, Key(i + 1));
            ws.SetModified(i, false);
        }
        ws.SetModified(2, true);
        ws.SelectSlot(c.Remove);
        ws.RemoveCurrentSlot();
        EXPECT_EQ(ws.OpenCount(), 2);
        EXPECT_EQ(ws.CurrentSlot(), c.ExpectedCurrent);
        EXPECT_EQ(ws.Current()->DisplayName, c.ExpectedCurrentName);
        EXPECT_EQ(ws.Slot(2).Records[0], KeyRecord{}); // the freed slot holds no file
        EXPECT_TRUE(ws.Slot(1).Modified == (c.Remove != 2));
    }

    Workspace single;
    single.CreateUntitledSlot();
    single.RemoveCurrentSlot();
    EXPECT_EQ(single.OpenCount(), 0);
    EXPECT_EQ(single.CurrentSlot(), -1);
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
    EXPECT_EQ(ws.OpenCount(), 1);
    EXPECT_EQ(ws.CurrentSlot(), 0);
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
    EXPECT_EQ(ws.OpenCount(), 1);
    EXPECT_EQ(ws.CurrentSlot(), 0);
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
    ws.ApplyMode(WorkMode::Lark);
    ASSERT_TRUE(ws.OpenIntoNewSlot(path, true, reporter));
    EXPECT_EQ(ws.CountUsed(0), 100);
    ws.ApplyMode(WorkMode::Heron); // a Heron was identified
    EXPECT_EQ(ws.CountUsed(0), 500);
    EXPECT_EQ(IdOf(ws.Current()->Records[499]), 499);
    ASSERT_TRUE(ws.SaveCurrent(path, reporter));
    EXPECT_EQ(test::ReadBytes(path), image);

    // Back in mode 0 a save still writes every record the file holds; a new file has 100.
    ws.ApplyMode(WorkMode::Lark);
    ASSERT_TRUE(ws.SaveCurrent(path, reporter));
    EXPECT_EQ(test::ReadBytes(path), image);
    ASSERT_NE(ws.CreateUntitledSlot(), nullptr);
    const std::string fresh = dir.File("new.db");
    ASSERT_TRUE(ws.SaveCurrent(fresh, reporter));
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

// Writes down what a workspace announces, and what the first row of a write held when it was
// announced, which is what a change log would keep.
class Recorder : public WorkspaceObserver {
public:
    explicit Recorder(const Workspace& ws) : Ws(ws) {}

    void AboutToChangeRows(int slot, int first, int last) override
    {
        Calls.push_back(Range("before", slot, first, last) + " held " +
                        std::to_string(IdOf(Ws.Slot(slot).Records[static_cast<std::size_t>(first)])));
    }
    void RowsChanged(int slot, int first, int last) override { Calls.push_back(Range("rows", slot, first, last)); }
    void SlotAdded(int slot) override { Calls.push_back("added " + std::to_string(slot)); }
    void AboutToRemoveSlot(int slot) override { Calls.push_back("removing " + std::to_string(slot)); }
    void SlotRemoved(int slot) override { Calls.push_back("removed " + std::to_string(slot)); }
    void CurrentSlotChanged(int slot) override { Calls.push_back("current " + std::to_string(slot)); }
    void ModeApplied(WorkMode mode, int capacity) override
    {
        Calls.push_back("mode " + std::to_string(ModeNumber(mode)) + " " + std::to_string(capacity));
    }
    void WorkspaceReplaced() override { Calls.push_back("replaced"); }

    std::vector<std::string> Calls;

private:
    static std::string Range(const char* what, int slot, int first, int last)
    {
        return std::string(what) + " " + std::to_string(slot) + ":" + std::to_string(first) + "-" +
               std::to_string(last);
    }
    const Workspace& Ws;
};

TEST_F(WorkspaceTest, EveryWriterAnnouncesWhatItChanges)
{
    using Calls = std::vector<std::string>;
    test::TempDir dir;
    const std::string file = NamedFile(dir, "keys.db");
    test::RecordingReporter reporter;
    struct Case {
        const char* Name;
        std::function<void(Workspace&)> Operation;
        Calls Expected;
    };
    const Case cases[] = {
        {"set record", [](Workspace& w) { w.SetRecord(0, 7, Key(1000)); }, {"before 0:7-7 held 7", "rows 0:7-7"}},
        {"set record, hidden row",
         [](Workspace& w) {
             w.ApplyMode(WorkMode::Lark);
             w.SetRecord(0, 300, Key(1000));
         },
         {"mode 0 100", "before 0:300-300 held 300", "rows 0:300-300"}},
        {"set record, no such slot", [](Workspace& w) { w.SetRecord(3, 7, Key(1000)); }, {}},
        {"set comment", [](Workspace& w) { w.SetComment(9, "x"); }, {"before 0:9-9 held 9", "rows 0:9-9"}},
        {"set records (a download)",
         [](Workspace& w) { w.SetRecords(SlotRecords{}); },
         {"before 0:0-499 held 0", "rows 0:0-499"}},
        {"cut", [](Workspace& w) { w.CutRows(3, 5); }, {"before 0:3-5 held 3", "rows 0:3-5"}},
        {"copy and paste, cut at the end",
         [](Workspace& w) {
             w.CopyRows(1, 4);
             w.PasteRows(498);
         },
         {"before 0:498-499 held 498", "rows 0:498-499"}},
        {"paste of an empty clipboard", [](Workspace& w) { w.PasteRows(0); }, {}},
        {"clear, clamped", [](Workspace& w) { w.ClearRows(-5, 2); }, {"before 0:0-2 held 0", "rows 0:0-2"}},
        {"clear beyond the capacity", [](Workspace& w) { w.ClearRows(600, 700); }, {}},
        {"insert moves every row below",
         [](Workspace& w) {
             w.ApplyMode(WorkMode::Lark);
             w.InsertEmptyRow(10);
         },
         {"mode 0 100", "before 0:10-99 held 10", "rows 0:10-99"}},
        {"delete moves every row below",
         [](Workspace& w) { w.DeleteRows(10, 12); },
         {"before 0:10-499 held 10", "rows 0:10-499"}},
        {"mode applied again", [](Workspace& w) { w.ApplyMode(WorkMode::Heron); }, {}},
        {"mode with the same capacity", [](Workspace& w) { w.ApplyMode(WorkMode::Wren); }, {"mode 1 500"}},
        {"reload",
         [&](Workspace& w) { w.ReloadSlot(0, file, true, reporter); },
         {"before 0:0-499 held 0", "rows 0:0-499"}},
        {"failed reload", [&](Workspace& w) { w.ReloadSlot(0, dir.File("none.db"), false, reporter); }, {}},
        {"new file", [](Workspace& w) { w.CreateUntitledSlot(); }, {"added 1", "current 1"}},
        {"open", [&](Workspace& w) { w.OpenIntoNewSlot(file, true, reporter); }, {"added 1", "current 1"}},
        {"import", [](Workspace& w) { w.OpenImportedSlot(SlotRecords{}, "/a/b.txt"); }, {"added 1", "current 1"}},
        {"select",
         [](Workspace& w) {
             w.CreateUntitledSlot();
             w.SelectSlot(0);
             w.SelectSlot(0);
         },
         {"added 1", "current 1", "current 0"}},
        {"close",
         [](Workspace& w) {
             w.CreateUntitledSlot();
             w.RemoveCurrentSlot();
             w.RemoveCurrentSlot();
         },
         {"added 1", "current 1", "removing 1", "removed 1", "current 0", "removing 0", "removed 0", "current -1"}},
        {"fresh start", [](Workspace& w) { w = Workspace(); }, {"replaced"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ws = Workspace();
        ASSERT_NE(ws.CreateUntitledSlot(), nullptr);
        FillNumbered();
        Recorder recorder(ws);
        ws.AddObserver(recorder);
        c.Operation(ws);
        ws.RemoveObserver(recorder);
        EXPECT_EQ(recorder.Calls, c.Expected);
    }
}

} // namespace
} // namespace tessaly
