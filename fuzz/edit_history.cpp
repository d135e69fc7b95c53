// What the user does to open files, as a sequence of edits, named steps, undos, redos, saves and
// tabs opened and closed, under the usual memory limit or (the first byte odd) one of a few steps.
// After every action each file is modified exactly when it differs from its saved step, the kept
// steps fit the limit (or one alone is left), an undo followed by a redo changes nothing, and at
// the end undoing everything gives back, through the images each step shows, the rows before the
// oldest kept step (the empty files they started as, when none was dropped), and redoing as many
// steps the rows they ended with.

#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "database/EditHistory.h"
#include "database/Workspace.h"

using namespace tessaly;

namespace {

KeyRecord RecordFrom(fuzz::InputReader& input)
{
    KeyRecord record;
    record.Type = input.Byte();
    record.CommentLength = input.Byte() % 26;
    record.CommentChars[0] = input.Byte();
    record.Code[0] = input.Byte();
    return record;
}

int Row(fuzz::InputReader& input)
{
    return (input.Byte() | input.Byte() << 8) % 520 - 10; // a few outside the rows too
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::InputReader input(data, size);
    const bool bounded = input.Byte() % 2 == 1;
    const std::size_t memoryLimit = bounded ? 64 + std::size_t{input.Byte()} * 32 : HistoryMemoryLimit;
    Workspace ws;
    ws.CreateUntitledSlot();
    EditHistory history(ws, HistoryStepLimit, memoryLimit);
    std::vector<EditHistory::StepGuard> open;

    while (input.Left() > 0) {
        const int slot = ws.CurrentSlot();
        const std::uint8_t action = input.Byte() % 18;
        switch (action) {
        case 0:
            ws.SetRecord(slot, Row(input), RecordFrom(input));
            break;
        case 1:
            ws.SetComment(Row(input), "abc");
            break;
        case 2:
            ws.CutRows(Row(input), Row(input));
            break;
        case 3:
            ws.CopyRows(Row(input), Row(input));
            break;
        case 4:
            ws.PasteRows(Row(input));
            break;
        case 5:
            ws.ClearRows(Row(input), Row(input));
            break;
        case 6:
            ws.InsertEmptyRow(Row(input));
            break;
        case 7:
            ws.DeleteRows(Row(input), Row(input));
            break;
        case 8: {
            SlotRecords records{};
            records[input.Byte()] = RecordFrom(input);
            ws.SetRecords(records);
            break;
        }
        case 9:
        case 10: {
            const bool undo = action == 9;
            const SlotRecords rows = ws.Slot(slot).Records;
            if (undo ? history.Undo(slot) : history.Redo(slot)) {
                FUZZ_CHECK(open.empty());
                const SlotRecords replayed = ws.Slot(slot).Records;
                FUZZ_CHECK(undo ? history.Redo(slot) : history.Undo(slot));
                FUZZ_CHECK(ws.Slot(slot).Records == rows);
                FUZZ_CHECK(undo ? history.Undo(slot) : history.Redo(slot));
                FUZZ_CHECK(ws.Slot(slot).Records == replayed);
            }
            break;
        }
        case 11:
            history.MarkClean(slot);
            break;
        case 12:
            if (open.size() < 3) {
                open.push_back(history.BeginStep(static_cast<StepKind>(input.Byte() % 16), {0, 1}));
            }
            break;
        case 13:
            if (!open.empty()) {
                open.pop_back();
            }
            break;
        case 14:
            ws.ApplyMode(input.Byte() % 2 == 0 ? WorkMode::Lark : WorkMode::Heron);
            break;
        case 15:
            if (ws.OpenCount() < 4) {
                ws.CreateUntitledSlot();
            }
            break;
        case 16:
            if (ws.OpenCount() > 1) {
                ws.RemoveCurrentSlot();
            }
            break;
        default:
            ws.SelectSlot(input.Byte() % ws.OpenCount());
            break;
        }
        if (open.empty()) {
            std::size_t kept = 0;
            for (int i = 0; i < ws.OpenCount(); ++i) {
                FUZZ_CHECK(ws.Slot(i).Modified == !history.IsClean(i));
                FUZZ_CHECK(history.UndoCount(i) + history.RedoCount(i) <= HistoryStepLimit);
                kept += history.UndoCount(i) + history.RedoCount(i);
            }
            FUZZ_CHECK(history.MemoryUsed() <= memoryLimit || kept == 1);
            FUZZ_CHECK(kept > 0 || history.MemoryUsed() == 0);
        }
    }
    open.clear();

    for (int i = 0; i < ws.OpenCount(); ++i) {
        const SlotRecords last = ws.Slot(i).Records;
        const std::size_t done = history.UndoCount(i);
        // Each undo takes the rows from the after-image Steps() shows to its before-image.
        const std::vector<EditStep> steps = history.Steps(i);
        for (std::size_t step = done; step-- > 0;) {
            for (const RowChange& change : steps[step].Rows) {
                FUZZ_CHECK(ws.Slot(i).Records[static_cast<std::size_t>(change.Row)] == change.After);
            }
            FUZZ_CHECK(history.Undo(i));
            for (const RowChange& change : steps[step].Rows) {
                FUZZ_CHECK(ws.Slot(i).Records[static_cast<std::size_t>(change.Row)] == change.Before);
            }
        }
        FUZZ_CHECK(!history.Undo(i));
        // Steps, undos and redos together: at most this many steps were made, so none was dropped.
        if (!bounded && history.ChangeCount(i) <= HistoryStepLimit) {
            FUZZ_CHECK(ws.Slot(i).Records == SlotRecords{});
        }
        for (std::size_t step = 0; step < done; ++step) {
            FUZZ_CHECK(history.Redo(i));
        }
        FUZZ_CHECK(ws.Slot(i).Records == last);
    }
    return 0;
}
