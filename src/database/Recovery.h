#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "database/EditHistory.h"
#include "database/FileError.h"
#include "database/Workspace.h"
#include "keys/KeyRecord.h"

namespace tessaly {

// Unsaved rows of open files, kept on disk while the editor runs so that a crash loses nothing.
//
// Each modified tab has one recovery file, replaced atomically at every write. A running editor
// holds an flock on a lock file of its own in the folder; files whose editor holds no lock any more
// are left over from a crash, and the next editor that starts claims them (takes their lock), so two
// editors never offer or take the same file.
//
// Use in the editor:
//   auto session = RecoverySession::Start(RecoveryFolder(getenv("XDG_STATE_HOME"), UserHomeFolder().c_str()));
//   for (const LeftRecovery& left : session->ClaimLeft()) {
//       ask (left.Read.Error: say why it cannot be offered, and keep or discard it as the user says);
//       on Yes: RestoreRecovery(workspace, history, left.Read.Contents, reporter), write the restored
//               tab's own recovery file, then session->Discard(left.Path);  on No: Discard(left.Path)
//   }
//   some time after a change of a modified slot (history.ChangeCount tells):
//       session->Write(history.SlotId(slot), RecoveryOf(workspace.Slot(slot), time(nullptr)));
//   session->Remove(history.SlotId(slot));  // saved, closed without saving, or undone back to clean
//   session->RemoveAll();                   // at a normal exit

inline constexpr std::uint32_t RecoveryFormatVersion = 1;
// Longest path and display name a recovery file holds; longer ones are not written.
inline constexpr std::size_t RecoveryTextLimit = 4096;

struct RecoveryContents {
    std::string FilePath;           // UTF-8; empty for a tab that has no file of its own (untitled, imported)
    std::string DisplayName;        // UTF-8, the tab's caption
    std::int64_t Time = 0;          // when the rows were written, seconds since the epoch
    std::vector<KeyRecord> Records; // 1 to 500 rows from row 0, exactly as they are in memory

    bool operator==(const RecoveryContents&) const = default;
};

// The file's bytes (little-endian): "TSLYRECV", u32 version, i64 time, u32 record count, u32 path
// length, u32 name length, the path, the name, the records, and a CRC-32 of everything before it.
// Nothing when the contents exceed the limits above.
std::vector<std::uint8_t> RecoveryBytes(const RecoveryContents& contents);

enum class RecoveryError {
    None,
    Unreadable,      // the file could not be opened or read
    NotRegular,      // a symbolic link, a folder, a FIFO or a device: refused, never followed or opened
    NotRecoveryFile, // another kind of file
    OtherVersion,    // written by another version of the program
    Truncated,       // cut short
    Damaged,         // lengths out of bounds, bytes past the end, or a wrong checksum
};

struct RecoveryReadResult {
    RecoveryError Error = RecoveryError::None;
    std::uint32_t Version = 0; // as the file says, when it says so
    RecoveryContents Contents; // only when Error is None
};

// Reads a recovery file's bytes; anything but a whole file of this version is refused with a reason.
RecoveryReadResult ReadRecovery(std::span<const std::uint8_t> bytes);

// Why a recovery file cannot be offered: "The file is cut short." and so on; empty for None.
SourceText RecoveryErrorText(RecoveryError error);

// $XDG_STATE_HOME/tessaly/recovery, or ~/.local/state/tessaly/recovery when the variable is unset or
// not an absolute path. Empty without either.
std::string RecoveryFolder(const char* xdgStateHome, const char* home);

// What the recovery file of a slot holds: every row, hidden ones too; no path for a slot without a
// file of its own.
RecoveryContents RecoveryOf(const FileSlot& slot, std::int64_t time);

struct RestoreResult {
    std::optional<int> Slot; // nothing when 32 files are open
    // The rows went to a new untitled slot: the contents name no file, or it could not be loaded.
    bool Untitled = false;
};
// Puts recovered rows into the slot of their file (the open one, or the file opened into a new
// slot), or into a new untitled slot, as one Restore step: the slot is modified, and undoing the
// step gives back what the file holds. The slot becomes current. A file that cannot be loaded is
// not reported through `reporter`; the result says so.
RestoreResult RestoreRecovery(Workspace& workspace, EditHistory& history, const RecoveryContents& contents,
                              FileErrorReporter& reporter);

// A file open in an editor, and since when (seconds since the epoch).
struct OpenFileEntry {
    std::string Path;
    std::int64_t Since = 0;
    bool operator==(const OpenFileEntry&) const = default;
};

// The list of open files each editor keeps beside its lock: "TSLYOPEN 1", then one line "SINCE PATH"
// per file. A path with a line break or over RecoveryTextLimit is left out.
std::vector<std::uint8_t> OpenListBytes(const std::vector<OpenFileEntry>& entries);
// Reads such a list: nothing for another kind of file; lines that do not parse are skipped, and at
// most SlotCount entries are taken.
std::optional<std::vector<OpenFileEntry>> ReadOpenList(std::span<const std::uint8_t> bytes);

// A recovery file left by an editor that is no longer running, claimed by this one.
struct LeftRecovery {
    std::string Path;
    RecoveryReadResult Read;
};

class RecoverySession {
public:
    // Makes the folder (0700 where it is new) and this editor's lock file, and locks it. Nothing when
    // either cannot be made; the editor then runs without recovery files.
    static std::unique_ptr<RecoverySession> Start(const std::string& folder);
    // Releases the locks. This editor's lock file goes only when none of its recovery files is left,
    // so that files kept at exit are offered at the next start.
    ~RecoverySession();
    RecoverySession(const RecoverySession&) = delete;
    RecoverySession& operator=(const RecoverySession&) = delete;

    const std::string& Folder() const { return Dir; }
    // The name that this editor's files begin with.
    const std::string& Id() const { return SessionId; }

    // Replaces the recovery file of tab `tab` (any number stable for the tab's life, such as
    // EditHistory::SlotId) atomically: a failed write leaves the previous file. 0 on success, else
    // FileCreateError or FileWriteError (FileWriteError also for contents over the limits).
    int Write(std::uint64_t tab, const RecoveryContents& contents);
    std::string PathOf(std::uint64_t tab) const;
    // True when the file is gone (or was never there).
    bool Remove(std::uint64_t tab);
    void RemoveAll();

    // Claims the recovery files whose editors are no longer running (their lock is free) and reads
    // each; oldest first. Claimed files stay on disk, locked by this editor, until Discard(): an
    // unreadable one is never deleted without the user's answer. A second call claims what has been
    // left since.
    std::vector<LeftRecovery> ClaimLeft();
    // Deletes a claimed file (after it was restored, or when the user does not want it). False for a
    // path this session has not claimed, or one that cannot be deleted.
    bool Discard(const std::string& path);

    // Replaces this editor's list of open files (0 on success, else a file error code). RemoveAll
    // removes it; an editor that ends without it leaves the list for the next start.
    int WriteOpenList(const std::vector<OpenFileEntry>& entries);
    // Since when another running editor (one whose lock is held, not this one, not one this editor
    // claimed) has the file open, named by the same path or as the same file; nothing when none has.
    std::optional<std::int64_t> OpenElsewhere(const std::string& path) const;
    // The files open in the editors whose leftovers ClaimLeft() claimed, in each list's order; the
    // lists are removed, so each is handed out once.
    std::vector<std::string> TakeLeftOpenFiles();

private:
    struct Claim {
        std::string Id;
        int Fd = -1;
        std::vector<std::string> Files;
        // Its list of open files is there and not yet taken.
        bool OpenList = false;
    };

    RecoverySession(std::string folder, std::string id, int lockFd);
    void Release(Claim& claim);

    std::string Dir;
    std::string SessionId;
    int LockFd = -1;
    std::vector<Claim> Claims;
};

} // namespace tessaly
