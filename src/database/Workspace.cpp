#include "database/Workspace.h"

#include <algorithm>
#include <filesystem>

#include "database/DatabaseFile.h"

namespace tessaly {

std::optional<int> CapacityForMode(int workMode)
{
    switch (workMode) {
    case 0:
        return 100;
    case 1:
    case 2:
        return MaxRecords;
    default:
        return std::nullopt;
    }
}

std::string DisplayNameFromPath(const std::string& path)
{
    const std::filesystem::path file = std::filesystem::path(path).filename();
    const std::string name = file.string();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

Workspace::Workspace() : Slots(SlotCount) {}

FileSlot* Workspace::Current()
{
    if (CurrentSlot < 0 || CurrentSlot >= OpenCount) {
        return nullptr;
    }
    return &Slots[static_cast<std::size_t>(CurrentSlot)];
}

const FileSlot* Workspace::Current() const
{
    return const_cast<Workspace*>(this)->Current();
}

void Workspace::ApplyMode(int workMode)
{
    if (const std::optional<int> capacity = CapacityForMode(workMode)) {
        Capacity = *capacity;
    }
    AppliedMode = workMode;
}

FileSlot* Workspace::CreateUntitledSlot()
{
    if (OpenCount >= SlotCount) {
        return nullptr;
    }
    std::string name;
    const auto taken = [this](const std::string& candidate) {
        return std::any_of(Slots.begin(), Slots.begin() + OpenCount,
                           [&candidate](const FileSlot& slot) { return slot.DisplayName == candidate; });
    };
    do {
        name = UntitledPrefix + std::to_string(NewFileCounter);
        ++NewFileCounter;
    } while (taken(name));

    FileSlot& slot = Slots[static_cast<std::size_t>(OpenCount)];
    slot = FileSlot{};
    slot.DisplayName = name;
    CurrentSlot = OpenCount;
    ++OpenCount;
    return &slot;
}

std::optional<int> Workspace::FindSlotByPath(const std::string& path) const
{
    for (int i = 0; i < OpenCount; ++i) {
        if (Slots[static_cast<std::size_t>(i)].FilePath == path) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> Workspace::FindSlotBySource(const std::string& path) const
{
    for (int i = 0; i < OpenCount; ++i) {
        const FileSlot& slot = Slots[static_cast<std::size_t>(i)];
        if (slot.FilePath == path || slot.ImportedFrom == path) {
            return i;
        }
    }
    return std::nullopt;
}

FileSlot* Workspace::OpenImportedSlot(const SlotRecords& records, const std::string& sourcePath)
{
    if (OpenCount >= SlotCount) {
        return nullptr;
    }
    FileSlot& slot = Slots[static_cast<std::size_t>(OpenCount)];
    slot = FileSlot{};
    slot.Records = records;
    slot.DisplayName = DisplayNameFromPath(sourcePath);
    slot.ImportedFrom = sourcePath;
    CurrentSlot = OpenCount;
    ++OpenCount;
    return &slot;
}

bool Workspace::OpenIntoNewSlot(const std::string& path, bool reportOpenFailure, FileErrorReporter& reporter)
{
    if (OpenCount >= SlotCount) {
        return false;
    }
    FileSlot& slot = Slots[static_cast<std::size_t>(OpenCount)];
    slot = FileSlot{};
    if (!LoadDatabase(path, slot, Capacity, reportOpenFailure, reporter)) {
        slot = FileSlot{};
        return false;
    }
    slot.FilePath = path;
    slot.DisplayName = DisplayNameFromPath(path);
    slot.Modified = false;
    CurrentSlot = OpenCount;
    ++OpenCount;
    return true;
}

bool Workspace::ReloadSlot(int slotIndex, const std::string& path, bool reportOpenFailure,
                           FileErrorReporter& reporter)
{
    if (slotIndex < 0 || slotIndex >= OpenCount) {
        return false;
    }
    FileSlot& slot = Slots[static_cast<std::size_t>(slotIndex)];
    // Load beside the slot so that a failed reload loses nothing.
    FileSlot scratch;
    scratch.Modified = slot.Modified;
    if (!LoadDatabase(path, scratch, Capacity, reportOpenFailure, reporter)) {
        return false;
    }
    slot.Records = scratch.Records;
    slot.Modified = scratch.Modified;
    slot.FileRecords = scratch.FileRecords;
    return true;
}

void Workspace::RemoveCurrentSlot()
{
    if (CurrentSlot < 0 || CurrentSlot >= OpenCount) {
        return;
    }
    const auto first = Slots.begin() + CurrentSlot;
    std::move(first + 1, Slots.begin() + OpenCount, first);
    --OpenCount;
    Slots[static_cast<std::size_t>(OpenCount)] = FileSlot{};
    if (CurrentSlot > OpenCount - 1) {
        CurrentSlot = OpenCount - 1;
    }
}

void Workspace::SelectSlot(int index)
{
    CurrentSlot = index;
}

bool Workspace::ClampRows(int& first, int& last) const
{
    if (Current() == nullptr || first > last || last < 0 || first >= Capacity) {
        return false;
    }
    first = std::max(first, 0);
    last = std::min(last, Capacity - 1);
    return true;
}

void Workspace::CutRows(int first, int last)
{
    if (!ClampRows(first, last)) {
        return;
    }
    SlotRecords& records = Current()->Records;
    ClipCount = 0;
    for (int row = first; row <= last; ++row) {
        RecordClipboard[ClipCount++] = records[static_cast<std::size_t>(row)];
        records[static_cast<std::size_t>(row)] = KeyRecord{};
    }
}

void Workspace::CopyRows(int first, int last)
{
    if (!ClampRows(first, last)) {
        return;
    }
    const SlotRecords& records = Current()->Records;
    ClipCount = 0;
    for (int row = first; row <= last; ++row) {
        RecordClipboard[ClipCount++] = records[static_cast<std::size_t>(row)];
    }
}

void Workspace::PasteRows(int first)
{
    FileSlot* slot = Current();
    if (slot == nullptr || ClipCount == 0 || first < 0 || first >= Capacity) {
        return;
    }
    const int count = std::min<int>(ClipCount, Capacity - first);
    std::copy_n(RecordClipboard.begin(), count, slot->Records.begin() + first);
    slot->Modified = true;
}

void Workspace::ClearRows(int first, int last)
{
    if (!ClampRows(first, last)) {
        return;
    }
    FileSlot& slot = *Current();
    std::fill(slot.Records.begin() + first, slot.Records.begin() + last + 1, KeyRecord{});
    slot.Modified = true;
}

void Workspace::InsertEmptyRow(int at)
{
    FileSlot* slot = Current();
    if (slot == nullptr || at < 0 || at >= Capacity) {
        return;
    }
    const auto begin = slot->Records.begin();
    std::move_backward(begin + at, begin + Capacity - 1, begin + Capacity);
    slot->Records[static_cast<std::size_t>(at)] = KeyRecord{};
    slot->Modified = true;
}

void Workspace::DeleteRows(int first, int last)
{
    if (!ClampRows(first, last)) {
        return;
    }
    FileSlot& slot = *Current();
    const auto begin = slot.Records.begin();
    const auto end = std::move(begin + last + 1, begin + Capacity, begin + first);
    std::fill(end, begin + Capacity, KeyRecord{});
    slot.Modified = true;
}

int Workspace::CountUsed(int slotIndex) const
{
    if (slotIndex < 0 || slotIndex >= SlotCount) {
        return 0;
    }
    const SlotRecords& records = Slots[static_cast<std::size_t>(slotIndex)].Records;
    return static_cast<int>(std::count_if(records.begin(), records.begin() + Capacity,
                                          [](const KeyRecord& record) { return IsUsedType(record.Type); }));
}

} // namespace tessaly
