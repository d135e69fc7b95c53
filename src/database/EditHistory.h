#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "database/Workspace.h"
#include "database/WorkspaceObserver.h"
#include "keys/KeyRecord.h"
#include "keys/Text.h"

namespace tessaly {

// What a step of the edit history did, for the Undo and Redo entries of the Edit menu.
enum class StepKind {
    Edit, // a change made outside any named step
    CommentEdit,
    CommentPaste,
    KeyEditor,
    Cut,
    Paste,
    AddRow,
    Clear,
    DeleteRows,
    KeyRead,
    DatabaseDownload,
    LogDownload,
    OldFormatDownload,
    Import,
    Reload,
    Restore, // unsaved rows brought back from a recovery file
};

// "Clear", as it follows "Undo" in a menu entry.
SourceText StepName(StepKind kind);
// "Undo Clear", "Redo Clear": the menu entries of the next step either way.
Message UndoText(StepKind kind);
Message RedoText(StepKind kind);

// Rows of the grid selection: 0-based first record and how many.
struct RowSelection {
    int First = 0;
    int Count = 0;
    bool operator==(const RowSelection&) const = default;
};

// One row a step changed: its record before and after, byte for byte.
struct RowChange {
    int Row = 0;
    KeyRecord Before;
    KeyRecord After;
};

struct EditStep {
    StepKind Kind = StepKind::Edit;
    RowSelection Selection;      // what was selected when the step was made
    std::vector<RowChange> Rows; // rows that differ, in row order
};

inline constexpr std::size_t HistoryStepLimit = 1000;
// What the histories of all open files keep together, at most.
inline constexpr std::size_t HistoryMemoryLimit = std::size_t{64} << 20;

// The undo history of every open file, recorded from the workspace's announcements, so no writer of
// rows can bypass it. Construct one beside the workspace (it observes it for its whole life):
//
//   EditHistory history(workspace);
//   {
//       auto step = history.BeginStep(StepKind::Clear, {first, count});
//       workspace.ClearRows(first, first + count - 1);
//   }                                        // one step, however many writes happened inside
//   if (auto done = history.Undo(slot)) { select done->Selection; }   // also Redo(slot)
//   menu text: UndoText(*history.UndoKind(slot), language), enabled by CanUndo(slot)
//   after a successful save or reload of a slot: history.MarkClean(slot)
//
// The history owns the slots' Modified flags: after every step, undo, redo and MarkClean the slot is
// modified exactly when it is not at its clean step, so undoing back to what was saved makes it
// unmodified, and redoing past it modified again. A change outside any BeginStep() is a step of its
// own (StepKind::Edit, the written rows as its selection). A write that changes no byte makes no step.
// Opening, closing and moving slots move their histories along; a closed slot's history is dropped;
// a work-mode change is no step. An imported slot (no file of its own) has no clean step: it stays
// modified until it is saved. The flag is right once the writer (or Undo, Redo) returns; observers
// told of the rows during the write may see it before it is set.
//
// Memory: a step keeps one image of each row it changed, the row as the slot does not hold it now
// (before the step while it is done, after it once undone); undo and redo swap it with the slot's rows.
// A download that changed every row is 30.5 KB, one that changed 3 rows or a single-row edit a few
// hundred bytes. All files together keep at most `memoryLimit`, the rows of a step being gathered
// included: past it the oldest steps of any file go first (32 files of 1000 whole downloads would
// otherwise take about 1 GB), so Undo may stop before a file's thousandth step. The newest step is
// always kept.
class EditHistory : public WorkspaceObserver {
public:
    explicit EditHistory(Workspace& workspace, std::size_t stepLimit = HistoryStepLimit,
                         std::size_t memoryLimit = HistoryMemoryLimit);
    ~EditHistory() override;
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // Gathers every row change until it is destroyed (or End() is called) into one step per slot
    // written, named `kind`, with `selection` to restore. Steps begun inside another join the outer one.
    class [[nodiscard]] StepGuard {
    public:
        StepGuard(StepGuard&& other) noexcept : Owner(other.Owner) { other.Owner = nullptr; }
        StepGuard(const StepGuard&) = delete;
        StepGuard& operator=(const StepGuard&) = delete;
        StepGuard& operator=(StepGuard&&) = delete;
        ~StepGuard() { End(); }
        void End();

    private:
        friend class EditHistory;
        explicit StepGuard(EditHistory* owner) : Owner(owner) {}
        EditHistory* Owner;
    };
    StepGuard BeginStep(StepKind kind, RowSelection selection);

    bool CanUndo(int slot) const;
    bool CanRedo(int slot) const;
    // The kind of the step Undo(slot) or Redo(slot) would take back or make again.
    std::optional<StepKind> UndoKind(int slot) const;
    std::optional<StepKind> RedoKind(int slot) const;

    struct Replayed {
        StepKind Kind;
        RowSelection Selection;
    };
    // Writes the step's rows back through the workspace (its observers repaint; nothing is recorded).
    // Nothing when there is no step, or while a step is being gathered.
    std::optional<Replayed> Undo(int slot);
    std::optional<Replayed> Redo(int slot);

    // The slot now holds what its file holds on disk.
    void MarkClean(int slot);
    // The file on disk matches none of the slot's steps any more (another program changed or
    // removed it): the slot stays modified whatever is undone, until the next save or reload.
    void ForgetClean(int slot);
    bool IsClean(int slot) const;

    // Steps that Undo(slot) and Redo(slot) can reach.
    std::size_t UndoCount(int slot) const;
    std::size_t RedoCount(int slot) const;
    // Bytes the kept steps of all files take, their bookkeeping included.
    std::size_t MemoryUsed() const { return Kept; }
    // The steps of a slot, oldest first; the first UndoCount() of them are done. Both images of every
    // row are worked out from the kept ones and the slot's rows, so this holds a copy of the slot's
    // history until it next changes (a step, undo or redo); for looking at, not for every repaint.
    const std::vector<EditStep>& Steps(int slot) const;

    // A number for the slot's file that stays the same while the slot moves (files closed before it)
    // and is never given again in this run: a name for its recovery file.
    std::uint64_t SlotId(int slot) const;
    // Grows with every step, undo and redo of the slot: a recovery file older than it is due.
    std::uint64_t ChangeCount(int slot) const;

    // WorkspaceObserver
    void AboutToChangeRows(int slot, int first, int last) override;
    void RowsChanged(int slot, int first, int last) override;
    void SlotAdded(int slot) override;
    void SlotRemoved(int slot) override;
    void WorkspaceReplaced() override;
    void WorkspaceGone() override;

private:
    struct RowRun {
        int First;
        int Count;
    };
    // A step as kept: its changed rows as runs of neighbouring rows, and their single image.
    struct StoredStep {
        StepKind Kind = StepKind::Edit;
        RowSelection Selection;
        std::vector<RowRun> Runs;
        std::vector<KeyRecord> Image; // the runs' rows one after another
        std::uint64_t Made = 0;       // when it was recorded, across all files: the oldest go first
        std::size_t Bytes = 0;        // what it takes, worked out as it is recorded
    };
    struct SlotHistory {
        std::uint64_t Id = 0;
        std::deque<StoredStep> Steps;
        std::size_t Done = 0;             // steps applied; Steps[Done..] can be redone
        std::optional<std::size_t> Clean; // the value of Done that matches the file on disk
        std::uint64_t Changes = 0;
        // What Steps() last handed out; dropped whenever Steps or Done change.
        mutable std::optional<std::vector<EditStep>> Shown;
    };
    // A write announced and not yet finished.
    struct PendingWrite {
        int Slot;
        int First;
        std::vector<KeyRecord> Before;
    };

    SlotHistory* Find(int slot);
    const SlotHistory* Find(int slot) const;
    SlotHistory NewHistory(int slot);
    void EndStep();
    void Record(int slot, StoredStep step);
    // Drops the slot's oldest step, or, when every step is undone, all of them (a redo needs the ones
    // before it). The file's rows are left as they are.
    void DropOldest(SlotHistory& history);
    void DropAfterDone(SlotHistory& history);
    // Drops the oldest steps of any file until the kept ones fit the memory limit, `newest` kept.
    void KeepWithinMemory(const SlotHistory& newest);
    std::vector<EditStep> Expand(int slot, const SlotHistory& history) const;
    void FollowModified(int slot);
    std::optional<Replayed> Replay(int slot, bool undo);

    Workspace* Ws;
    std::size_t Limit;
    std::size_t MemoryLimit;
    std::size_t Kept = 0; // bytes of every kept step
    std::uint64_t NextMade = 1;
    std::vector<SlotHistory> Slots; // one per open slot, in slot order
    std::uint64_t NextId = 1;
    std::vector<PendingWrite> Pending;
    bool Replaying = false;
    std::vector<KeyRecord> Swapped; // a run of the slot's rows, read before a replay writes over them

    int Depth = 0; // open BeginStep() guards
    StepKind OpenKind = StepKind::Edit;
    RowSelection OpenSelection;
    // Rows changed inside the open step, per slot: each row once, with its first before-image and
    // its last after-image, found again by its row.
    struct GatheredRows {
        std::vector<RowChange> Changes;  // in the order first written
        std::vector<std::uint16_t> Next; // per row: 1 + its place in Changes, or 0
    };
    std::map<int, GatheredRows> Gathered;
};

} // namespace tessaly
