#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/EditHistory.h"
#include "database/Workspace.h"
#include "database/WorkspaceObserver.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

// A used record that tells rows apart by its code and comment.
KeyRecord Key(int id)
{
    KeyRecord record;
    record.Type = static_cast<std::uint8_t>(id % 2 == 0 ? 1 : 130);
    record.Code[1] = static_cast<std::uint8_t>(id);
    record.Code[2] = static_cast<std::uint8_t>(id >> 8);
    SetCommentBytes(record, "row " + std::to_string(id));
    return record;
}

// Counts the writes its workspace announces.
class WriteCounter : public WorkspaceObserver {
public:
    void RowsChanged(int, int, int) override { ++Writes; }
    int Writes = 0;
};

class EditHistoryTest : public ::testing::Test {
protected:
    EditHistoryTest()
    {
        // Two files as loaded from disk: numbered rows, every other one empty, a hidden one past 100.
        for (int slot = 0; slot < 2; ++slot) {
            ws.CreateUntitledSlot();
            for (int row = 0; row < MaxRecords; row += 2) {
                ws.SetRecord(slot, row, Key(1000 * slot + row));
            }
            ws.SetModified(slot, false);
        }
        ws.SelectSlot(0);
        history = std::make_unique<EditHistory>(ws);
    }

    const SlotRecords& Rows(int slot = 0) const { return ws.Slot(slot).Records; }
    bool Modified(int slot = 0) const { return ws.Slot(slot).Modified; }

    // Changes row 0 of slot 0 to a record of its own.
    void Edit(int id) { ws.SetRecord(0, 0, Key(id)); }

    Workspace ws;
    std::unique_ptr<EditHistory> history;
};

TEST_F(EditHistoryTest, EveryWriterIsUndoneAndRedoneExactly)
{
    test::TempDir dir;
    const std::string file = dir.File("other.db");
    {
        Workspace other;
        other.CreateUntitledSlot();
        for (int row = 0; row < MaxRecords; ++row) {
            other.SetRecord(0, row, Key(5000 + row));
        }
        test::RecordingReporter reporter;
        ASSERT_TRUE(other.SaveCurrent(file, reporter));
    }
    SlotRecords download{};
    for (int row = 0; row < MaxRecords; ++row) {
        download[static_cast<std::size_t>(row)] = Key(7000 + row);
    }
    const KeyRecord key = Key(9999);

    const struct {
        const char* name;
        StepKind kind;
        RowSelection selection;
        std::function<void(Workspace&)> write;
    } cases[] = {
        {"key editor", StepKind::KeyEditor, {3, 1}, [&](Workspace& w) { w.SetRecord(0, 3, key); }},
        {"row 450", StepKind::KeyRead, {450, 1}, [&](Workspace& w) { w.SetRecord(0, 450, key); }},
        {"comment", StepKind::CommentEdit, {4, 1}, [](Workspace& w) { w.SetComment(4, "\xcd\xee\xe2\xfb\xe9"); }},
        {"download", StepKind::DatabaseDownload, {0, 500}, [&](Workspace& w) { w.SetRecords(download); }},
        {"rows", StepKind::Restore, {10, 3}, [&](Workspace& w) { w.SetRows(0, 10, std::span(download).first(3)); }},
        {"cut", StepKind::Cut, {2, 5}, [](Workspace& w) { w.CutRows(2, 6); }},
        {"paste",
         StepKind::Paste,
         {95, 10},
         [](Workspace& w) {
             w.CopyRows(1, 10);
             w.PasteRows(95);
         }},
        {"paste at the end",
         StepKind::Paste,
         {495, 5},
         [](Workspace& w) {
             w.CopyRows(0, 9);
             w.PasteRows(495);
         }},
        {"clear all", StepKind::Clear, {0, 500}, [](Workspace& w) { w.ClearRows(0, 499); }},
        {"insert at 0", StepKind::AddRow, {0, 1}, [](Workspace& w) { w.InsertEmptyRow(0); }},
        {"insert at the end", StepKind::AddRow, {498, 1}, [](Workspace& w) { w.InsertEmptyRow(498); }},
        {"delete", StepKind::DeleteRows, {3, 8}, [](Workspace& w) { w.DeleteRows(3, 10); }},
        {"delete all", StepKind::DeleteRows, {0, 500}, [](Workspace& w) { w.DeleteRows(0, 499); }},
        {"reload",
         StepKind::Reload,
         {0, 0},
         [&](Workspace& w) {
             test::RecordingReporter reporter;
             EXPECT_TRUE(w.ReloadSlot(0, file, true, reporter));
         }},
    };
    WriteCounter counter;
    ws.AddObserver(counter);
    for (const auto& c : cases) {
        for (const bool named : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (named ? ", named" : ", outside a step"));
            const SlotRecords before = Rows();
            const SlotRecords others = Rows(1);
            if (named) {
                auto step = history->BeginStep(c.kind, c.selection);
                c.write(ws);
            } else {
                c.write(ws);
            }
            const SlotRecords after = Rows();
            ASSERT_NE(after, before);
            ASSERT_EQ(history->UndoCount(0), 1u);
            EXPECT_EQ(history->UndoKind(0), named ? c.kind : StepKind::Edit);
            EXPECT_TRUE(Modified());

            counter.Writes = 0;
            const auto undone = history->Undo(0);
            ASSERT_TRUE(undone);
            EXPECT_EQ(Rows(), before);
            EXPECT_EQ(Rows(1), others);
            EXPECT_FALSE(Modified());
            EXPECT_GE(counter.Writes, 1); // views were told
            if (named) {
                EXPECT_EQ(undone->Selection, c.selection);
            }
            EXPECT_EQ(history->UndoCount(0), 0u); // the undo itself is no step
            EXPECT_EQ(history->RedoCount(0), 1u);

            ASSERT_TRUE(history->Redo(0));
            EXPECT_EQ(Rows(), after);
            EXPECT_TRUE(Modified());
            ASSERT_TRUE(history->Undo(0));
            EXPECT_EQ(Rows(), before);
            EXPECT_FALSE(history->Undo(0));
            // Forget the redo: the next case starts from the same rows with an empty history.
            history = std::make_unique<EditHistory>(ws);
        }
    }
    ws.RemoveObserver(counter);
}

TEST_F(EditHistoryTest, AStepGathersEveryWriteInsideIt)
{
    const SlotRecords before = Rows();
    const SlotRecords otherBefore = Rows(1);
    {
        auto outer = history->BeginStep(StepKind::KeyRead, {5, 3});
        ws.SetRecord(0, 5, Key(1));
        ws.SetRecord(0, 5, Key(2)); // the same row twice: its first before, its last after
        {
            auto inner = history->BeginStep(StepKind::Paste, {0, 1});
            ws.SetRecord(0, 6, Key(3));
        }
        ws.SetRecord(1, 7, Key(4));     // another file: a step of its own there
        ws.SetRecord(0, 8, Rows()[8]);  // no byte changes
        EXPECT_FALSE(history->Undo(0)); // not while gathering
    }
    ASSERT_EQ(history->UndoCount(0), 1u);
    const EditStep& step = history->Steps(0)[0];
    EXPECT_EQ(step.Kind, StepKind::KeyRead);
    ASSERT_EQ(step.Rows.size(), 2u);
    EXPECT_EQ(step.Rows[0].Row, 5);
    EXPECT_EQ(step.Rows[0].Before, before[5]);
    EXPECT_EQ(step.Rows[0].After, Key(2));
    EXPECT_EQ(history->UndoKind(1), StepKind::KeyRead);

    const SlotRecords after = Rows();
    WriteCounter counter;
    ws.AddObserver(counter);
    const auto undone = history->Undo(0);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->Selection, (RowSelection{5, 3}));
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(counter.Writes, 1); // rows 5 and 6 in one write
    ASSERT_TRUE(history->Undo(1));
    EXPECT_EQ(Rows(1), otherBefore);
    ws.RemoveObserver(counter);

    // A step that changes nothing is none, and leaves a saved file unmodified.
    {
        auto step2 = history->BeginStep(StepKind::Clear, {1, 1});
        ws.ClearRows(1, 1); // row 1 is empty
    }
    ws.ClearRows(3, 3);
    EXPECT_EQ(history->UndoCount(0), 0u);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(history->RedoCount(0), 1u); // and it keeps the redo
    ASSERT_TRUE(history->Redo(0));
    EXPECT_EQ(Rows(), after);
}

TEST_F(EditHistoryTest, ModifiedFollowsTheSavedStep)
{
    Edit(1);
    Edit(2);
    history->MarkClean(0); // saved here
    EXPECT_FALSE(Modified());
    Edit(3);
    EXPECT_TRUE(Modified());

    const struct {
        bool undo;
        int row0;
        bool modified;
    } moves[] = {
        {true, 2, false}, // back to what was saved
        {true, 1, true},  // steps before the save stay undoable
        {true, 0, true},  // the file as it was opened: not what is on disk now
        {false, 1, true}, {false, 2, false}, {false, 3, true},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.row0);
        ASSERT_TRUE(move.undo ? history->Undo(0) : history->Redo(0));
        EXPECT_EQ(Rows()[0], Key(move.row0));
        EXPECT_EQ(Modified(), move.modified);
        EXPECT_EQ(history->IsClean(0), !move.modified);
    }

    // A new edit after undoing past the save: the saved rows can no longer be reached.
    history->Undo(0);
    history->Undo(0);
    Edit(4);
    EXPECT_EQ(history->RedoCount(0), 0u);
    history->Undo(0);
    history->Undo(0);
    EXPECT_TRUE(Modified());
    EXPECT_FALSE(history->IsClean(0));
}

TEST_F(EditHistoryTest, AtMostAThousandStepsPerFile)
{
    for (int i = 1; i <= 500; ++i) {
        Edit(i);
    }
    history->MarkClean(0);
    for (int i = 501; i <= 1100; ++i) {
        Edit(i);
    }
    EXPECT_EQ(history->UndoCount(0), HistoryStepLimit);
    EXPECT_EQ(history->Steps(0).size(), HistoryStepLimit);

    // The saved step survived the dropping of the 100 oldest.
    for (int i = 0; i < 600; ++i) {
        history->Undo(0);
    }
    EXPECT_EQ(Rows()[0], Key(500));
    EXPECT_FALSE(Modified());
    for (int i = 0; i < 400; ++i) {
        history->Undo(0);
    }
    EXPECT_EQ(Rows()[0], Key(100));
    EXPECT_FALSE(history->Undo(0));

    // Once the saved step is dropped, only a save makes the file clean again.
    for (int i = 0; i < 1000; ++i) {
        history->Redo(0);
    }
    for (int i = 1101; i <= 1700; ++i) {
        Edit(i);
    }
    while (history->Undo(0)) {
    }
    EXPECT_EQ(Rows()[0], Key(700));
    EXPECT_TRUE(Modified());
}

TEST_F(EditHistoryTest, AStepKeepsOnlyTheRowsItChanged)
{
    SlotRecords download = Rows();
    download[3] = Key(1);
    download[250] = Key(2);
    download[499] = Key(3);
    {
        auto step = history->BeginStep(StepKind::DatabaseDownload, {0, MaxRecords});
        ws.SetRecords(download);
    }
    const std::size_t threeRows = history->MemoryUsed();
    EXPECT_GT(threeRows, 3 * sizeof(KeyRecord));
    EXPECT_LT(threeRows, 3 * sizeof(KeyRecord) + 256);

    SlotRecords whole{};
    whole.fill(Key(4));
    ws.SetRecords(whole);
    EXPECT_GE(history->MemoryUsed() - threeRows, MaxRecords * sizeof(KeyRecord));

    // Closing a file gives back what its steps took.
    ws.RemoveCurrentSlot();
    EXPECT_EQ(history->MemoryUsed(), 0u);
}

TEST_F(EditHistoryTest, AllFilesTogetherKeepAtMostTheMemoryLimitTheOldestGoingFirst)
{
    Edit(1);
    const std::size_t step = history->MemoryUsed(); // every step below changes one row
    ASSERT_GT(step, 0u);
    const std::size_t limit = 4 * step + step / 2;
    history = std::make_unique<EditHistory>(ws, HistoryStepLimit, limit);
    const SlotRecords otherAtStart = Rows(1);
    const auto editOther = [&](int id) { ws.SetRecord(1, 1, Key(id)); };

    Edit(2);
    editOther(21);
    editOther(22);
    Edit(3);
    EXPECT_EQ(history->MemoryUsed(), 4 * step);
    editOther(23); // the fifth: the oldest, in the other file, goes
    EXPECT_LE(history->MemoryUsed(), limit);
    EXPECT_EQ(history->UndoCount(0), 1u);
    EXPECT_EQ(history->UndoCount(1), 3u);

    // Undo stops at the oldest kept step; the file as opened can no longer be reached.
    EXPECT_TRUE(history->Undo(0));
    EXPECT_EQ(Rows()[0], Key(2));
    EXPECT_FALSE(history->Undo(0));
    EXPECT_TRUE(Modified());
    // The other file lost nothing: back to its saved rows.
    while (history->Undo(1)) {
    }
    EXPECT_EQ(Rows(1), otherAtStart);
    EXPECT_FALSE(Modified(1));
    EXPECT_EQ(history->RedoCount(1), 3u);

    // Redo steps whose first is the oldest go together (none can be redone without it); the rows stay.
    ASSERT_TRUE(history->Redo(0));
    Edit(4);
    Edit(5); // 2 steps here and 3 redo steps there: one too many
    EXPECT_EQ(history->RedoCount(1), 0u);
    EXPECT_EQ(Rows(1), otherAtStart);
    EXPECT_FALSE(Modified(1));
    EXPECT_EQ(history->UndoCount(0), 3u);

    // A saved step survives the dropping of older ones.
    history->MarkClean(0);
    editOther(24);
    editOther(25); // drops the oldest step of file 0
    EXPECT_EQ(history->UndoCount(0), 2u);
    EXPECT_FALSE(Modified());
    Edit(6); // and the next one: the saved step is now the oldest kept
    EXPECT_EQ(history->UndoCount(0), 2u);
    ASSERT_TRUE(history->Undo(0));
    EXPECT_EQ(Rows()[0], Key(5));
    EXPECT_FALSE(Modified());

    // A step larger than the whole limit is still kept, alone.
    history = std::make_unique<EditHistory>(ws, HistoryStepLimit, 1);
    Edit(7);
    Edit(8);
    EXPECT_EQ(history->UndoCount(0), 1u);
    ASSERT_TRUE(history->Undo(0));
    EXPECT_EQ(Rows()[0], Key(7));
}

TEST_F(EditHistoryTest, StepsShowBothImagesOfStepsThatShareRows)
{
    // Each step writes rows that earlier or later steps write too; snapshots[k] is the file before step k.
    const std::function<void()> writes[] = {
        [&] { Edit(1); },
        [&] {
            ws.SetRows(0, 0, std::vector{Key(2), Key(3), Key(4)});
        },
        [&] { ws.SetRecord(0, 1, Key(5)); },
        [&] {
            auto step = history->BeginStep(StepKind::Paste, {0, 3});
            ws.SetRecord(0, 2, Key(6));
            ws.SetRecord(0, 0, Key(7));
        },
    };
    std::vector<SlotRecords> snapshots{Rows()};
    for (const auto& write : writes) {
        write();
        snapshots.push_back(Rows());
    }
    const auto expectSteps = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<EditStep>& steps = history->Steps(0);
        ASSERT_EQ(steps.size(), std::size(writes));
        for (std::size_t k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE(k);
            for (const RowChange& change : steps[k].Rows) {
                const auto row = static_cast<std::size_t>(change.Row);
                EXPECT_EQ(change.Before, snapshots[k][row]);
                EXPECT_EQ(change.After, snapshots[k + 1][row]);
            }
        }
    };
    expectSteps("all done");
    ASSERT_TRUE(history->Undo(0));
    expectSteps("one undone");
    ASSERT_TRUE(history->Undo(0));
    {
        auto open = history->BeginStep(StepKind::Clear, {0, 3});
        ws.ClearRows(0, 2); // not a step until it ends
        expectSteps("two undone, while gathering");
    }
    EXPECT_EQ(history->RedoCount(0), 0u);
}

// Asks for an undo from inside every write it is told of, as a view reacting to a repaint might.
class UndoInsideWrite : public WorkspaceObserver {
public:
    explicit UndoInsideWrite(EditHistory& history) : History(history) {}
    void RowsChanged(int slot, int, int) override { Nested = Nested || History.Undo(slot).has_value(); }
    EditHistory& History;
    bool Nested = false;
};

TEST_F(EditHistoryTest, NoUndoInsideAnUndo)
{
    const SlotRecords before = Rows();
    Edit(1);
    Edit(2);
    UndoInsideWrite view(*history);
    ws.AddObserver(view);
    ASSERT_TRUE(history->Undo(0));
    ws.RemoveObserver(view);
    EXPECT_FALSE(view.Nested);
    EXPECT_EQ(Rows()[0], Key(1));
    ASSERT_TRUE(history->Undo(0));
    EXPECT_EQ(Rows(), before);
    ASSERT_TRUE(history->Redo(0));
    ASSERT_TRUE(history->Redo(0));
    EXPECT_EQ(Rows()[0], Key(2));
}

TEST_F(EditHistoryTest, HistoriesFollowTheirFiles)
{
    ws.SetRecord(0, 1, Key(11));
    ws.SetRecord(1, 1, Key(21));
    ws.SetRecord(1, 2, Key(22));
    const std::uint64_t firstId = history->SlotId(0);
    const std::uint64_t secondId = history->SlotId(1);
    EXPECT_NE(firstId, secondId);
    EXPECT_EQ(history->ChangeCount(1), 2u);

    // A work-mode change hides rows and is no step.
    ws.ApplyMode(WorkMode::Lark);
    ws.ApplyMode(WorkMode::Heron);
    EXPECT_EQ(history->UndoCount(0), 1u);

    // Closing the first file moves the second's history to its place.
    ws.SelectSlot(0);
    ws.RemoveCurrentSlot();
    EXPECT_EQ(history->SlotId(0), secondId);
    EXPECT_EQ(history->UndoCount(0), 2u);
    EXPECT_EQ(history->UndoCount(1), 0u);
    ASSERT_TRUE(history->Undo(0));
    EXPECT_EQ(Rows()[2], Key(1002));

    // A new file starts with nothing to undo and a number of its own.
    ws.CreateUntitledSlot();
    EXPECT_EQ(history->UndoCount(1), 0u);
    EXPECT_NE(history->SlotId(1), firstId);
    EXPECT_NE(history->SlotId(1), secondId);
    EXPECT_FALSE(Modified(1));

    // An imported file is unsaved from the start, until it is saved.
    SlotRecords imported{};
    imported[0] = Key(1);
    ws.OpenImportedSlot(imported, "/old/keys.txt");
    EXPECT_TRUE(Modified(2));
    ws.SetRecord(2, 0, Key(2));
    history->Undo(2);
    EXPECT_TRUE(Modified(2));
    history->MarkClean(2);
    EXPECT_FALSE(Modified(2));

    // A fresh start forgets everything.
    ws = Workspace{};
    EXPECT_EQ(history->UndoCount(0), 0u);
    EXPECT_FALSE(history->Undo(0));
}

TEST(StepNameTest, EveryKindIsNamed)
{
    EXPECT_EQ(UndoText(StepKind::Clear).English(), "Undo Clear");
    EXPECT_EQ(RedoText(StepKind::DatabaseDownload).English(), "Redo Database Download");
    for (int kind = 0; kind <= static_cast<int>(StepKind::Restore); ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_STRNE(StepName(static_cast<StepKind>(kind)).Source, "");
    }
}

} // namespace
} // namespace tessaly
