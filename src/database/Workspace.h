#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/FileError.h"
#include "database/FileSlot.h"
#include "database/FileStamp.h"
#include "database/WorkspaceObserver.h"
#include "keys/KeyRecord.h"

namespace tessaly {

inline constexpr int SlotCount = 32;

// What a row operation would push off the end of the rows in use among the records that hold a key
// or a comment: how many, and the first of them, so the editor can ask before it loses them.
struct PushedOffRows {
    int Count = 0;
    KeyRecord First;
};

// A key (a used type) or a comment: what a user can see in a row and would miss.
bool HoldsKeyOrComment(const KeyRecord& record);

// Records in use per slot for a work mode; nothing for an unknown mode.
std::optional<int> CapacityForMode(WorkMode workMode);

// The display name of a file on disk: its name without folder and without its last extension.
std::string DisplayNameFromPath(const std::string& path);

// What a Workspace holds, apart from who is told of its changes.
struct WorkspaceContents {
    // The open slots, in tab order, each made as its file opens (500 records) and never moved: a
    // file read elsewhere (ahead, on another thread) is taken over as it stands, not copied.
    std::vector<std::unique_ptr<FileSlot>> Slots;
    int OpenSlots = 0;
    int CurrentIndex = 0;
    int RecordsInUse = MaxRecords;
    WorkMode Mode = DefaultWorkMode;
    int NewFileCounter = 1;
    SlotRecords RecordClipboard{};
    std::uint16_t ClipRows = 0;
    std::uint64_t Changes = 0;
};

// Every open database file in memory, one slot per tab, and the record clipboard they share.
// Row numbers are 0-based record indices.
class Workspace : private WorkspaceContents {
public:
    Workspace() = default;
    ~Workspace();
    Workspace(const Workspace&) = delete;
    // A fresh start: takes the other's files and keeps its own observers, who are told.
    Workspace& operator=(Workspace&& other);

    // Observers are not owned; each must be removed before it is destroyed.
    void AddObserver(WorkspaceObserver& observer);
    void RemoveObserver(WorkspaceObserver& observer);

    // The name untitled files get before their number; follows the interface language.
    std::string UntitledPrefix = "Data Base ";
    // Where a save that rewrites a file in place keeps its old bytes until the new ones are on disk.
    std::string BackupFolder;

    int OpenCount() const { return OpenSlots; }
    // -1 or beyond OpenCount() when no file is open.
    int CurrentSlot() const { return CurrentIndex; }
    int Capacity() const { return RecordsInUse; }
    WorkMode AppliedMode() const { return Mode; }
    // An empty slot for an index no open file has.
    const FileSlot& Slot(int index) const;
    const FileSlot* Current() const;
    const SlotRecords& Clipboard() const { return RecordClipboard; }
    int ClipCount() const { return ClipRows; }
    // Counts the operations that may have changed what the current file shows; views compare it
    // with what they last showed.
    std::uint64_t Revision() const { return Changes; }

    // Only the number of records in use follows the mode: rows beyond it are kept, hidden, and come
    // back when a mode with room for them returns.
    void ApplyMode(WorkMode workMode);

    // Nothing when 32 files are open.
    const FileSlot* CreateUntitledSlot();
    std::optional<int> FindSlotByPath(const std::string& path) const;
    // The open slot saved as `path` or imported from it.
    std::optional<int> FindSlotBySource(const std::string& path) const;
    // Opens records read from a foreign file as a new current slot that has no file of its own, so
    // that saving it asks for a name. Nothing when 32 files are open.
    const FileSlot* OpenImportedSlot(const SlotRecords& records, const std::string& sourcePath);
    bool OpenIntoNewSlot(const std::string& path, bool reportOpenFailure, FileErrorReporter& reporter);
    // The same for a file read already (ahead, on another thread), as `loaded`, which is taken over.
    bool OpenLoadedSlot(std::unique_ptr<FileSlot> loaded, const std::string& path);
    // A failed reload leaves the slot as it was.
    bool ReloadSlot(int slot, const std::string& path, bool reportOpenFailure, FileErrorReporter& reporter);
    // Saves the current file under `path`, which becomes its name; a failed save changes nothing.
    bool SaveCurrent(const std::string& path, FileErrorReporter& reporter);
    void RemoveCurrentSlot();
    void SelectSlot(int index);

    // The writers of slot contents; each marks the slot modified. Any of the slot's rows may be
    // written, hidden ones too; slots that are not open are refused.
    bool SetRecord(int slot, int row, const KeyRecord& record);
    // Rows first.. of a slot, in one announced change.
    bool SetRows(int slot, int first, std::span<const KeyRecord> records);
    bool SetComment(int row, std::string_view commentBytes);
    // Every row of the current slot, visible or not (a whole download).
    bool SetRecords(const SlotRecords& records);
    void SetModified(int slot, bool modified);

    // Row operations on the current slot; rows outside 0..Capacity-1 are ignored.
    void CutRows(int first, int last);
    void CopyRows(int first, int last);
    void PasteRows(int first);
    // Fills the record clipboard with records from elsewhere (the desktop's clipboard), at most 500.
    void SetClipboard(std::span<const KeyRecord> records);
    void ClearRows(int first, int last);
    void InsertEmptyRow(int at);
    void DeleteRows(int first, int last);
    // What InsertEmptyRow(at) and PasteRows(first) would push off the end: the last row in use, or
    // the clipboard's records that fall past it.
    PushedOffRows PushedOffByInsert(int at) const;
    PushedOffRows PushedOffByPaste(int first) const;

    int CountUsed(int slot) const;

private:
    FileSlot* MutableCurrent();
    bool ClampRows(int& first, int& last) const;
    template <class Call>
    void Tell(Call call);
    // Announces a write of rows first..last of `slot` around `write`.
    template <class Write>
    void WriteRows(int slot, int first, int last, Write write);
    // A slot after the open ones, empty or `from`; nothing when every slot is open.
    FileSlot* FreeSlot(std::unique_ptr<FileSlot> from = std::make_unique<FileSlot>());
    // Opens that slot as the current one and announces it.
    void AddSlot();

    std::vector<WorkspaceObserver*> Observers;
};

} // namespace tessaly
