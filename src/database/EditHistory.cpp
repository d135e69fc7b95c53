#include "database/EditHistory.h"

#include <algorithm>
#include <span>
#include <utility>

namespace tessaly {

namespace {

struct KindNames {
    StepKind Kind;
    SourceText Name;
};

constexpr KindNames Names[] = {
    {StepKind::Edit, TESSALY_TEXT("EditHistory", "Edit")},
    {StepKind::CommentEdit, TESSALY_TEXT("EditHistory", "Comment Edit")},
    {StepKind::CommentPaste, TESSALY_TEXT("EditHistory", "Paste into Comment")},
    {StepKind::KeyEditor, TESSALY_TEXT("EditHistory", "Key Edit")},
    {StepKind::Cut, TESSALY_TEXT("EditHistory", "Cut")},
    {StepKind::Paste, TESSALY_TEXT("EditHistory", "Paste")},
    {StepKind::AddRow, TESSALY_TEXT("EditHistory", "Add Row")},
    {StepKind::Clear, TESSALY_TEXT("EditHistory", "Clear")},
    {StepKind::DeleteRows, TESSALY_TEXT("EditHistory", "Delete Rows")},
    {StepKind::KeyRead, TESSALY_TEXT("EditHistory", "Key Read")},
    {StepKind::DatabaseDownload, TESSALY_TEXT("EditHistory", "Database Download")},
    {StepKind::LogDownload, TESSALY_TEXT("EditHistory", "Log Download")},
    {StepKind::OldFormatDownload, TESSALY_TEXT("EditHistory", "Old-Format Download")},
    {StepKind::Import, TESSALY_TEXT("EditHistory", "Import")},
    {StepKind::Reload, TESSALY_TEXT("EditHistory", "Reload")},
    {StepKind::Restore, TESSALY_TEXT("EditHistory", "Restore")},
};

const std::vector<EditStep> NoSteps;

// Adds a row to a kept step; rows come in row order, so neighbours join the last run.
template <class Step>
void KeepRow(Step& step, int row, const KeyRecord& image)
{
    if (step.Runs.empty() || step.Runs.back().First + step.Runs.back().Count != row) {
        step.Runs.push_back({row, 0});
    }
    ++step.Runs.back().Count;
    step.Image.push_back(image);
}

// What a kept step takes: its place in the history, its two arrays, and the allocator's own share
// of each array.
template <class Step, class Run>
std::size_t BytesOf(const Step& step)
{
    constexpr std::size_t PerAllocation = 16;
    return sizeof(Step) + step.Image.capacity() * sizeof(KeyRecord) + step.Runs.capacity() * sizeof(Run) +
           (step.Image.capacity() > 0 ? PerAllocation : 0) + (step.Runs.capacity() > 0 ? PerAllocation : 0);
}

} // namespace

SourceText StepName(StepKind kind)
{
    for (const KindNames& names : Names) {
        if (names.Kind == kind) {
            return names.Name;
        }
    }
    return {};
}

Message UndoText(StepKind kind)
{
    return Message(TESSALY_TEXT("EditHistory", "Undo %1")).Arg(Message(StepName(kind)));
}

Message RedoText(StepKind kind)
{
    return Message(TESSALY_TEXT("EditHistory", "Redo %1")).Arg(Message(StepName(kind)));
}

void EditHistory::StepGuard::End()
{
    if (Owner != nullptr) {
        std::exchange(Owner, nullptr)->EndStep();
    }
}

EditHistory::EditHistory(Workspace& workspace, std::size_t stepLimit, std::size_t memoryLimit)
    : Ws(&workspace), Limit(std::max<std::size_t>(stepLimit, 1)), MemoryLimit(memoryLimit)
{
    WorkspaceReplaced();
    Ws->AddObserver(*this);
}

EditHistory::~EditHistory()
{
    if (Ws != nullptr) {
        Ws->RemoveObserver(*this);
    }
}

EditHistory::SlotHistory EditHistory::NewHistory(int slot)
{
    SlotHistory history;
    history.Id = NextId++;
    const FileSlot& file = Ws->Slot(slot);
    // An imported file, or one already changed, matches nothing on disk.
    if (!file.Modified && !(file.FilePath.empty() && !file.ImportedFrom.empty())) {
        history.Clean = 0;
    }
    return history;
}

EditHistory::SlotHistory* EditHistory::Find(int slot)
{
    return slot >= 0 && static_cast<std::size_t>(slot) < Slots.size() ? &Slots[static_cast<std::size_t>(slot)]
                                                                      : nullptr;
}

const EditHistory::SlotHistory* EditHistory::Find(int slot) const
{
    return const_cast<EditHistory*>(this)->Find(slot);
}

EditHistory::StepGuard EditHistory::BeginStep(StepKind kind, RowSelection selection)
{
    if (Depth++ == 0) {
        OpenKind = kind;
        OpenSelection = selection;
        Gathered.clear();
    }
    return StepGuard(this);
}

void EditHistory::EndStep()
{
    if (Depth == 0 || --Depth > 0) {
        return;
    }
    std::map<int, GatheredRows> gathered = std::move(Gathered);
    Gathered.clear();
    for (auto& [slot, rows] : gathered) {
        std::vector<RowChange>& changes = rows.Changes;
        std::sort(changes.begin(), changes.end(), [](const RowChange& a, const RowChange& b) { return a.Row < b.Row; });
        StoredStep step{OpenKind, OpenSelection, {}, {}};
        step.Image.reserve(static_cast<std::size_t>(std::count_if(
            changes.begin(), changes.end(), [](const RowChange& change) { return change.Before != change.After; })));
        for (const RowChange& change : changes) {
            if (change.Before != change.After) {
                KeepRow(step, change.Row, change.Before);
            }
        }
        Record(slot, std::move(step));
    }
}

void EditHistory::Record(int slot, StoredStep step)
{
    SlotHistory* history = Find(slot);
    if (history == nullptr) {
        return;
    }
    if (!step.Runs.empty()) {
        step.Runs.shrink_to_fit();
        step.Made = NextMade++;
        step.Bytes = BytesOf<StoredStep, RowRun>(step);
        DropAfterDone(*history);
        Kept += step.Bytes;
        history->Steps.push_back(std::move(step));
        ++history->Done;
        if (history->Steps.size() > Limit) {
            DropOldest(*history);
        }
        ++history->Changes;
        KeepWithinMemory(*history);
    }
    FollowModified(slot);
}

void EditHistory::DropOldest(SlotHistory& history)
{
    if (history.Done == 0) {
        DropAfterDone(history);
        return;
    }
    Kept -= history.Steps.front().Bytes;
    history.Steps.pop_front();
    --history.Done;
    // The state before the dropped step can no longer be reached.
    if (history.Clean) {
        history.Clean = *history.Clean == 0 ? std::nullopt : std::optional(*history.Clean - 1);
    }
    history.Shown.reset();
}

void EditHistory::DropAfterDone(SlotHistory& history)
{
    while (history.Steps.size() > history.Done) {
        Kept -= history.Steps.back().Bytes;
        history.Steps.pop_back();
        history.Shown.reset();
    }
    if (history.Clean && *history.Clean > history.Done) {
        history.Clean.reset();
    }
}

void EditHistory::KeepWithinMemory(const SlotHistory& newest)
{
    // Dropping never changes which files are at their saved step: the rows stay, and the saved step
    // stays reachable or was not the current one. The kept steps leave a 64th of the limit (1 MiB)
    // for the rows of the next step while it is gathered, a whole download about 130 KB.
    const std::size_t keptLimit = MemoryLimit - MemoryLimit / 64;
    while (Kept > keptLimit) {
        SlotHistory* oldest = nullptr;
        for (SlotHistory& history : Slots) {
            if (history.Steps.empty() || (&history == &newest && history.Steps.size() == 1)) {
                continue;
            }
            if (oldest == nullptr || history.Steps.front().Made < oldest->Steps.front().Made) {
                oldest = &history;
            }
        }
        if (oldest == nullptr) {
            return;
        }
        DropOldest(*oldest);
    }
}

void EditHistory::FollowModified(int slot)
{
    if (Ws != nullptr && Find(slot) != nullptr) {
        Ws->SetModified(slot, !IsClean(slot));
    }
}

void EditHistory::AboutToChangeRows(int slot, int first, int last)
{
    if (Replaying || Find(slot) == nullptr) {
        return;
    }
    const SlotRecords& records = Ws->Slot(slot).Records;
    first = std::clamp(first, 0, MaxRecords - 1);
    last = std::clamp(last, first, MaxRecords - 1);
    Pending.push_back({slot, first, std::vector<KeyRecord>(records.begin() + first, records.begin() + last + 1)});
}

void EditHistory::RowsChanged(int slot, int first, int /*last*/)
{
    if (Replaying) {
        return;
    }
    first = std::clamp(first, 0, MaxRecords - 1);
    const auto pending = std::find_if(Pending.rbegin(), Pending.rend(), [&](const PendingWrite& write) {
        return write.Slot == slot && write.First == first;
    });
    if (pending == Pending.rend()) {
        return;
    }
    PendingWrite write = std::move(*pending);
    Pending.erase(std::next(pending).base());

    const SlotRecords& records = Ws->Slot(slot).Records;
    if (Depth > 0) {
        GatheredRows& rows = Gathered[slot];
        if (rows.Next.empty()) {
            rows.Next.assign(MaxRecords, 0);
        }
        for (std::size_t i = 0; i < write.Before.size(); ++i) {
            const int row = write.First + static_cast<int>(i);
            const KeyRecord& now = records[static_cast<std::size_t>(row)];
            // A row this write left as it was is either not gathered or gathered with this after-image
            // already; a download that changes 3 rows gathers 3.
            if (now == write.Before[i]) {
                continue;
            }
            std::uint16_t& place = rows.Next[static_cast<std::size_t>(row)];
            if (place == 0) {
                rows.Changes.push_back({row, write.Before[i], now});
                place = static_cast<std::uint16_t>(rows.Changes.size());
            } else {
                rows.Changes[place - 1u].After = now;
            }
        }
        return;
    }
    StoredStep step{StepKind::Edit, {write.First, static_cast<int>(write.Before.size())}, {}, {}};
    const auto written = std::span(records).subspan(static_cast<std::size_t>(write.First), write.Before.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < write.Before.size(); ++i) {
        changed += written[i] != write.Before[i] ? 1u : 0u;
    }
    step.Image.reserve(changed);
    for (std::size_t i = 0; i < write.Before.size(); ++i) {
        if (written[i] != write.Before[i]) {
            KeepRow(step, write.First + static_cast<int>(i), write.Before[i]);
        }
    }
    Record(slot, std::move(step));
}

void EditHistory::SlotAdded(int slot)
{
    if (slot < 0 || slot >= SlotCount) {
        return;
    }
    while (Slots.size() < static_cast<std::size_t>(slot)) {
        Slots.push_back(NewHistory(static_cast<int>(Slots.size())));
    }
    Slots.insert(Slots.begin() + slot, NewHistory(slot));
    FollowModified(slot);
}

void EditHistory::SlotRemoved(int slot)
{
    const SlotHistory* removed = Find(slot);
    if (removed == nullptr) {
        return;
    }
    for (const StoredStep& step : removed->Steps) {
        Kept -= step.Bytes;
    }
    Slots.erase(Slots.begin() + slot);
    std::erase_if(Pending, [slot](const PendingWrite& write) { return write.Slot == slot; });
    for (PendingWrite& write : Pending) {
        write.Slot -= write.Slot > slot ? 1 : 0;
    }
    std::map<int, GatheredRows> moved;
    for (auto& [index, rows] : Gathered) {
        if (index != slot) {
            moved.emplace(index > slot ? index - 1 : index, std::move(rows));
        }
    }
    Gathered = std::move(moved);
}

void EditHistory::WorkspaceReplaced()
{
    Slots.clear();
    Kept = 0;
    Pending.clear();
    Gathered.clear();
    for (int slot = 0; Ws != nullptr && slot < Ws->OpenCount(); ++slot) {
        Slots.push_back(NewHistory(slot));
    }
}

void EditHistory::WorkspaceGone()
{
    Ws = nullptr;
    Slots.clear();
    Kept = 0;
    Pending.clear();
    Gathered.clear();
}

bool EditHistory::CanUndo(int slot) const
{
    return UndoCount(slot) > 0;
}

bool EditHistory::CanRedo(int slot) const
{
    return RedoCount(slot) > 0;
}

std::optional<StepKind> EditHistory::UndoKind(int slot) const
{
    const SlotHistory* history = Find(slot);
    if (history == nullptr || history->Done == 0) {
        return std::nullopt;
    }
    return history->Steps[history->Done - 1].Kind;
}

std::optional<StepKind> EditHistory::RedoKind(int slot) const
{
    const SlotHistory* history = Find(slot);
    if (history == nullptr || history->Done == history->Steps.size()) {
        return std::nullopt;
    }
    return history->Steps[history->Done].Kind;
}

std::optional<EditHistory::Replayed> EditHistory::Undo(int slot)
{
    return Replay(slot, true);
}

std::optional<EditHistory::Replayed> EditHistory::Redo(int slot)
{
    return Replay(slot, false);
}

std::optional<EditHistory::Replayed> EditHistory::Replay(int slot, bool undo)
{
    SlotHistory* history = Find(slot);
    if (Ws == nullptr || history == nullptr || Depth > 0 || !Pending.empty() || Replaying ||
        (undo ? history->Done == 0 : history->Done == history->Steps.size())) {
        return std::nullopt;
    }
    StoredStep& step = history->Steps[undo ? history->Done - 1 : history->Done];

    // Each run is one write, so a whole download repaints once. The rows it replaces are the other
    // image of the step: they are kept in place of the one written.
    Replaying = true;
    const SlotRecords& records = Ws->Slot(slot).Records;
    auto image = step.Image.begin();
    for (const RowRun& run : step.Runs) {
        const auto rows = records.begin() + run.First;
        Swapped.assign(rows, rows + run.Count);
        Ws->SetRows(slot, run.First, std::span(image, image + run.Count));
        image = std::copy(Swapped.begin(), Swapped.end(), image);
    }
    Replaying = false;

    if (undo) {
        --history->Done;
    } else {
        ++history->Done;
    }
    history->Shown.reset();
    ++history->Changes;
    FollowModified(slot);
    return Replayed{step.Kind, step.Selection};
}

void EditHistory::MarkClean(int slot)
{
    if (SlotHistory* history = Find(slot)) {
        history->Clean = history->Done;
        FollowModified(slot);
    }
}

void EditHistory::ForgetClean(int slot)
{
    if (SlotHistory* history = Find(slot)) {
        history->Clean.reset();
        FollowModified(slot);
    }
}

bool EditHistory::IsClean(int slot) const
{
    const SlotHistory* history = Find(slot);
    return history != nullptr && history->Clean == history->Done;
}

std::size_t EditHistory::UndoCount(int slot) const
{
    const SlotHistory* history = Find(slot);
    return history == nullptr ? 0 : history->Done;
}

std::size_t EditHistory::RedoCount(int slot) const
{
    const SlotHistory* history = Find(slot);
    return history == nullptr ? 0 : history->Steps.size() - history->Done;
}

const std::vector<EditStep>& EditHistory::Steps(int slot) const
{
    const SlotHistory* history = Find(slot);
    if (history == nullptr) {
        return NoSteps;
    }
    if (!history->Shown) {
        history->Shown = Expand(slot, *history);
    }
    return *history->Shown;
}

std::vector<EditStep> EditHistory::Expand(int slot, const SlotHistory& history) const
{
    // The rows at the Done step: writes being announced or gathered belong to no step yet.
    const SlotRecords& records = Ws->Slot(slot).Records;
    std::vector<KeyRecord> now(records.begin(), records.end());
    for (auto write = Pending.rbegin(); write != Pending.rend(); ++write) {
        if (write->Slot == slot) {
            std::copy(write->Before.begin(), write->Before.end(), now.begin() + write->First);
        }
    }
    if (const auto gathered = Gathered.find(slot); gathered != Gathered.end()) {
        for (const RowChange& change : gathered->second.Changes) {
            now[static_cast<std::size_t>(change.Row)] = change.Before;
        }
    }

    std::vector<EditStep> steps(history.Steps.size());
    const auto eachRow = [&](std::size_t index, auto visit) {
        const StoredStep& stored = history.Steps[index];
        steps[index].Kind = stored.Kind;
        steps[index].Selection = stored.Selection;
        steps[index].Rows.reserve(stored.Image.size());
        auto image = stored.Image.begin();
        for (const RowRun& run : stored.Runs) {
            for (int row = run.First; row < run.First + run.Count; ++row) {
                visit(steps[index].Rows, row, *image++);
            }
        }
    };
    // A done step keeps its before-image; its after-image is what the next step on that row found,
    // or the row now. An undone step keeps its after-image; its before is what the previous one left.
    std::vector<KeyRecord> state = now;
    for (std::size_t index = history.Done; index-- > 0;) {
        eachRow(index, [&](std::vector<RowChange>& rows, int row, const KeyRecord& before) {
            KeyRecord& at = state[static_cast<std::size_t>(row)];
            rows.push_back({row, before, at});
            at = before;
        });
    }
    state = std::move(now);
    for (std::size_t index = history.Done; index < history.Steps.size(); ++index) {
        eachRow(index, [&](std::vector<RowChange>& rows, int row, const KeyRecord& after) {
            KeyRecord& at = state[static_cast<std::size_t>(row)];
            rows.push_back({row, at, after});
            at = after;
        });
    }
    return steps;
}

std::uint64_t EditHistory::SlotId(int slot) const
{
    const SlotHistory* history = Find(slot);
    return history == nullptr ? 0 : history->Id;
}

std::uint64_t EditHistory::ChangeCount(int slot) const
{
    const SlotHistory* history = Find(slot);
    return history == nullptr ? 0 : history->Changes;
}

} // namespace tessaly
