#include "database/Workspace.h"

#include <algorithm>
#include <filesystem>

#include "database/DatabaseFile.h"

namespace tessaly {

std::optional<int> CapacityForMode(WorkMode workMode)
{
    switch (workMode) {
    case WorkMode::Lark:
        return 100;
    case WorkMode::Wren:
    case WorkMode::Heron:
        return MaxRecords;
    }
    return std::nullopt; // a number the settings hold that no mode has
}

std::string DisplayNameFromPath(const std::string& path)
{
    const std::filesystem::path file = std::filesystem::path(path).filename();
    const std::string name = file.string();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

Workspace::~Workspace()
{
    Tell([](WorkspaceObserver& o) { o.WorkspaceGone(); });
}

Workspace& Workspace::operator=(Workspace&& other)
{
    const std::uint64_t changes = Changes;
    WorkspaceContents::operator=(std::move(other));
    UntitledPrefix = std::move(other.UntitledPrefix);
    Changes = std::max(Changes, changes) + 1;
    Tell([](WorkspaceObserver& o) { o.WorkspaceReplaced(); });
    return *this;
}

void Workspace::AddObserver(WorkspaceObserver& observer)
{
    if (std::find(Observers.begin(), Observers.end(), &observer) == Observers.end()) {
        Observers.push_back(&observer);
    }
}

void Workspace::RemoveObserver(WorkspaceObserver& observer)
{
    std::erase(Observers, &observer);
}

template <class Call>
void Workspace::Tell(Call call)
{
    // A copy: an observer may remove itself while it is told.
    const std::vector<WorkspaceObserver*> observers = Observers;
    for (WorkspaceObserver* observer : observers) {
        call(*observer);
    }
}

template <class Write>
void Workspace::WriteRows(int slot, int first, int last, Write write)
{
    Tell([&](WorkspaceObserver& o) { o.AboutToChangeRows(slot, first, last); });
    write(*Slots[static_cast<std::size_t>(slot)]);
    Tell([&](WorkspaceObserver& o) { o.RowsChanged(slot, first, last); });
}

const FileSlot& Workspace::Slot(int index) const
{
    static const FileSlot none;
    return index >= 0 && static_cast<std::size_t>(index) < Slots.size() ? *Slots[static_cast<std::size_t>(index)]
                                                                        : none;
}

FileSlot* Workspace::FreeSlot(std::unique_ptr<FileSlot> from)
{
    if (OpenSlots >= SlotCount) {
        return nullptr;
    }
    return Slots.emplace_back(std::move(from)).get();
}

void Workspace::AddSlot()
{
    const int slot = OpenSlots;
    CurrentIndex = slot;
    ++OpenSlots;
    Tell([&](WorkspaceObserver& o) { o.SlotAdded(slot); });
    Tell([&](WorkspaceObserver& o) { o.CurrentSlotChanged(slot); });
}

FileSlot* Workspace::MutableCurrent()
{
    if (CurrentIndex < 0 || CurrentIndex >= OpenSlots) {
        return nullptr;
    }
    return Slots[static_cast<std::size_t>(CurrentIndex)].get();
}

const FileSlot* Workspace::Current() const
{
    return const_cast<Workspace*>(this)->MutableCurrent();
}

void Workspace::ApplyMode(WorkMode workMode)
{
    const int before = RecordsInUse;
    if (const std::optional<int> capacity = CapacityForMode(workMode)) {
        RecordsInUse = *capacity;
    }
    const bool changed = RecordsInUse != before || Mode != workMode;
    Mode = workMode;
    // Every refresh applies the mode; only a new capacity changes what is shown.
    if (RecordsInUse != before) {
        ++Changes;
    }
    if (changed) {
        Tell([&](WorkspaceObserver& o) { o.ModeApplied(Mode, RecordsInUse); });
    }
}

const FileSlot* Workspace::CreateUntitledSlot()
{
    ++Changes;
    FileSlot* slot = FreeSlot();
    if (slot == nullptr) {
        return nullptr;
    }
    std::string name;
    const auto taken = [this](const std::string& candidate) {
        return std::any_of(
            Slots.begin(), Slots.begin() + OpenSlots,
            [&candidate](const std::unique_ptr<FileSlot>& open) { return open->DisplayName == candidate; });
    };
    do {
        name = UntitledPrefix + std::to_string(NewFileCounter);
        ++NewFileCounter;
    } while (taken(name));

    slot->DisplayName = name;
    AddSlot();
    return slot;
}

std::optional<int> Workspace::FindSlotByPath(const std::string& path) const
{
    for (int i = 0; i < OpenSlots; ++i) {
        if (Slots[static_cast<std::size_t>(i)]->FilePath == path) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> Workspace::FindSlotBySource(const std::string& path) const
{
    for (int i = 0; i < OpenSlots; ++i) {
        const FileSlot& slot = *Slots[static_cast<std::size_t>(i)];
        if (slot.FilePath == path || slot.ImportedFrom == path) {
            return i;
        }
    }
    return std::nullopt;
}

const FileSlot* Workspace::OpenImportedSlot(const SlotRecords& records, const std::string& sourcePath)
{
    ++Changes;
    FileSlot* slot = FreeSlot();
    if (slot == nullptr) {
        return nullptr;
    }
    slot->Records = records;
    slot->DisplayName = DisplayNameFromPath(sourcePath);
    slot->ImportedFrom = sourcePath;
    AddSlot();
    return slot;
}

bool Workspace::OpenIntoNewSlot(const std::string& path, bool reportOpenFailure, FileErrorReporter& reporter)
{
    auto loaded = std::make_unique<FileSlot>();
    // Taken before the read: a change while it reads shows as a change afterwards.
    loaded->Disk = StampOf(path);
    if (OpenSlots >= SlotCount || !LoadDatabase(path, *loaded, RecordsInUse, reportOpenFailure, reporter)) {
        ++Changes;
        return false;
    }
    return OpenLoadedSlot(std::move(loaded), path);
}

bool Workspace::OpenLoadedSlot(std::unique_ptr<FileSlot> loaded, const std::string& path)
{
    ++Changes;
    FileSlot* slot = FreeSlot(std::move(loaded));
    if (slot == nullptr) {
        return false;
    }
    if (!slot->Disk.Exists()) {
        slot->Disk = StampOf(path);
    }
    slot->FilePath = path;
    slot->DisplayName = DisplayNameFromPath(path);
    slot->Modified = false;
    AddSlot();
    return true;
}

bool Workspace::ReloadSlot(int slotIndex, const std::string& path, bool reportOpenFailure, FileErrorReporter& reporter)
{
    ++Changes;
    if (slotIndex < 0 || slotIndex >= OpenSlots) {
        return false;
    }
    FileSlot& slot = *Slots[static_cast<std::size_t>(slotIndex)];
    // Load beside the slot so that a failed reload loses nothing.
    FileSlot scratch;
    scratch.Modified = slot.Modified;
    const FileStamp before = StampOf(path);
    if (!LoadDatabase(path, scratch, RecordsInUse, reportOpenFailure, reporter)) {
        return false;
    }
    slot.Disk = before;
    WriteRows(slotIndex, 0, MaxRecords - 1, [&](FileSlot& target) {
        target.Records = scratch.Records;
        target.Modified = scratch.Modified;
        target.FileRecords = scratch.FileRecords;
    });
    return true;
}

bool Workspace::SaveCurrent(const std::string& path, FileErrorReporter& reporter)
{
    FileSlot* slot = MutableCurrent();
    if (slot == nullptr || !SaveDatabase(path, *slot, RecordsInUse, reporter, BackupFolder)) {
        return false;
    }
    slot->Disk = StampOf(path);
    slot->FilePath = path;
    slot->DisplayName = DisplayNameFromPath(path);
    return true;
}

void Workspace::RemoveCurrentSlot()
{
    ++Changes;
    if (CurrentIndex < 0 || CurrentIndex >= OpenSlots) {
        return;
    }
    const int removed = CurrentIndex;
    Tell([&](WorkspaceObserver& o) { o.AboutToRemoveSlot(removed); });
    Slots.erase(Slots.begin() + CurrentIndex);
    --OpenSlots;
    if (CurrentIndex > OpenSlots - 1) {
        CurrentIndex = OpenSlots - 1;
    }
    Tell([&](WorkspaceObserver& o) { o.SlotRemoved(removed); });
    Tell([&](WorkspaceObserver& o) { o.CurrentSlotChanged(CurrentIndex); });
}

void Workspace::SelectSlot(int index)
{
    ++Changes;
    if (index == CurrentIndex) {
        return;
    }
    CurrentIndex = index;
    Tell([&](WorkspaceObserver& o) { o.CurrentSlotChanged(CurrentIndex); });
}

bool Workspace::SetRecord(int slotIndex, int row, const KeyRecord& record)
{
    ++Changes;
    if (slotIndex < 0 || slotIndex >= OpenSlots || row < 0 || row >= MaxRecords) {
        return false;
    }
    WriteRows(slotIndex, row, row, [&](FileSlot& slot) {
        slot.Records[static_cast<std::size_t>(row)] = record;
        slot.Modified = true;
    });
    return true;
}

bool Workspace::SetRows(int slotIndex, int first, std::span<const KeyRecord> records)
{
    ++Changes;
    if (slotIndex < 0 || slotIndex >= OpenSlots || first < 0 || records.empty() ||
        records.size() > static_cast<std::size_t>(MaxRecords - first)) {
        return false;
    }
    const int last = first + static_cast<int>(records.size()) - 1;
    WriteRows(slotIndex, first, last, [&](FileSlot& slot) {
        std::copy(records.begin(), records.end(), slot.Records.begin() + first);
        slot.Modified = true;
    });
    return true;
}

bool Workspace::SetComment(int row, std::string_view commentBytes)
{
    ++Changes;
    if (MutableCurrent() == nullptr || row < 0 || row >= MaxRecords) {
        return false;
    }
    WriteRows(CurrentIndex, row, row, [&](FileSlot& slot) {
        SetCommentBytes(slot.Records[static_cast<std::size_t>(row)], commentBytes);
        slot.Modified = true;
    });
    return true;
}

bool Workspace::SetRecords(const SlotRecords& records)
{
    ++Changes;
    if (MutableCurrent() == nullptr) {
        return false;
    }
    WriteRows(CurrentIndex, 0, MaxRecords - 1, [&](FileSlot& slot) {
        slot.Records = records;
        slot.Modified = true;
    });
    return true;
}

void Workspace::SetModified(int slotIndex, bool modified)
{
    if (slotIndex >= 0 && slotIndex < OpenSlots) {
        Slots[static_cast<std::size_t>(slotIndex)]->Modified = modified;
    }
}

bool Workspace::ClampRows(int& first, int& last) const
{
    if (Current() == nullptr || first > last || last < 0 || first >= RecordsInUse) {
        return false;
    }
    first = std::max(first, 0);
    last = std::min(last, RecordsInUse - 1);
    return true;
}

void Workspace::CutRows(int first, int last)
{
    ++Changes;
    if (!ClampRows(first, last)) {
        return;
    }
    WriteRows(CurrentIndex, first, last, [&](FileSlot& slot) {
        ClipRows = 0;
        for (int row = first; row <= last; ++row) {
            RecordClipboard[ClipRows++] = slot.Records[static_cast<std::size_t>(row)];
            slot.Records[static_cast<std::size_t>(row)] = KeyRecord{};
        }
    });
}

void Workspace::CopyRows(int first, int last)
{
    if (!ClampRows(first, last)) {
        return;
    }
    const SlotRecords& records = Current()->Records;
    ClipRows = 0;
    for (int row = first; row <= last; ++row) {
        RecordClipboard[ClipRows++] = records[static_cast<std::size_t>(row)];
    }
}

void Workspace::PasteRows(int first)
{
    ++Changes;
    if (MutableCurrent() == nullptr || ClipRows == 0 || first < 0 || first >= RecordsInUse) {
        return;
    }
    const int count = std::min<int>(ClipRows, RecordsInUse - first);
    WriteRows(CurrentIndex, first, first + count - 1, [&](FileSlot& slot) {
        std::copy_n(RecordClipboard.begin(), count, slot.Records.begin() + first);
        slot.Modified = true;
    });
}

void Workspace::SetClipboard(std::span<const KeyRecord> records)
{
    const std::size_t count = std::min(records.size(), RecordClipboard.size());
    std::copy_n(records.begin(), count, RecordClipboard.begin());
    ClipRows = static_cast<std::uint16_t>(count);
}

void Workspace::ClearRows(int first, int last)
{
    ++Changes;
    if (!ClampRows(first, last)) {
        return;
    }
    WriteRows(CurrentIndex, first, last, [&](FileSlot& slot) {
        std::fill(slot.Records.begin() + first, slot.Records.begin() + last + 1, KeyRecord{});
        slot.Modified = true;
    });
}

void Workspace::InsertEmptyRow(int at)
{
    ++Changes;
    if (MutableCurrent() == nullptr || at < 0 || at >= RecordsInUse) {
        return;
    }
    // The last record in use falls off the end.
    WriteRows(CurrentIndex, at, RecordsInUse - 1, [&](FileSlot& slot) {
        const auto begin = slot.Records.begin();
        std::move_backward(begin + at, begin + RecordsInUse - 1, begin + RecordsInUse);
        slot.Records[static_cast<std::size_t>(at)] = KeyRecord{};
        slot.Modified = true;
    });
}

void Workspace::DeleteRows(int first, int last)
{
    ++Changes;
    if (!ClampRows(first, last)) {
        return;
    }
    WriteRows(CurrentIndex, first, RecordsInUse - 1, [&](FileSlot& slot) {
        const auto begin = slot.Records.begin();
        const auto end = std::move(begin + last + 1, begin + RecordsInUse, begin + first);
        std::fill(end, begin + RecordsInUse, KeyRecord{});
        slot.Modified = true;
    });
}

bool HoldsKeyOrComment(const KeyRecord& record)
{
    return IsUsedType(record.Type) || record.CommentLength > 0;
}

PushedOffRows Workspace::PushedOffByInsert(int at) const
{
    const FileSlot* slot = Current();
    if (slot == nullptr || at < 0 || at >= RecordsInUse) {
        return {};
    }
    const KeyRecord& last = slot->Records[static_cast<std::size_t>(RecordsInUse - 1)];
    return HoldsKeyOrComment(last) ? PushedOffRows{1, last} : PushedOffRows{};
}

PushedOffRows Workspace::PushedOffByPaste(int first) const
{
    if (Current() == nullptr || first < 0 || first >= RecordsInUse) {
        return {};
    }
    PushedOffRows pushed;
    for (int entry = RecordsInUse - first; entry < ClipRows; ++entry) {
        const KeyRecord& record = RecordClipboard[static_cast<std::size_t>(entry)];
        if (HoldsKeyOrComment(record) && pushed.Count++ == 0) {
            pushed.First = record;
        }
    }
    return pushed;
}

int Workspace::CountUsed(int slotIndex) const
{
    const SlotRecords& records = Slot(slotIndex).Records;
    return static_cast<int>(std::count_if(records.begin(), records.begin() + RecordsInUse,
                                          [](const KeyRecord& record) { return IsUsedType(record.Type); }));
}

} // namespace tessaly
