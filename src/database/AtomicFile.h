#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "database/FileError.h"

namespace tessaly {

// Reads the start of a file opened for reading and writing, as the database and settings files
// are, into `into`: as far as the file reaches, `Size` bytes. Fails when the file cannot be opened
// so, and at once for anything but a regular file (SystemError NotRegularFile). A read error ends
// the read early, with what was read so far.
struct FileHeadRead {
    bool Opened = false;
    int SystemError = 0; // errno of the failed open
    std::size_t Size = 0;
};
FileHeadRead ReadFileHeadInto(const std::string& path, std::span<std::uint8_t> into);

// Writes every byte to `fd` at its position, again after an interrupted call; false on an error.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes);

// Seams for tests of a save.
struct AtomicWriteHooks {
    // Runs once the new bytes are on disk, before they take the file's place.
    std::function<void()> BeforeReplace;
    // False: use a named temporary file even where the file system offers unnamed ones.
    bool UnnamedTemporary = true;
    // Runs during an in-place rewrite, once the backup is on disk and part of the new bytes is written.
    std::function<void()> DuringInPlaceWrite;
    // Where an in-place rewrite keeps the file's old bytes until the new ones are on disk. Empty, or
    // a folder that cannot be made or written: an in-place rewrite is refused (FileBackupError).
    std::string BackupFolder;
    // How long a save waits for another save of the same file to finish before it gives up.
    std::chrono::milliseconds LockWait{5000};
    // The saved file's permission bits, whatever the umask and the old file say; unset: the old
    // file's, or 0666 less the umask for a new file.
    std::optional<mode_t> Mode;
    // False: a symbolic link at the path is replaced by the file itself, never followed.
    bool FollowLinks = true;
};

// Replaces a file without ever leaving it half written, and without changing what it is to the
// user: the bytes go to a temporary file in the same folder (unnamed until it is complete, where
// the file system allows), are flushed to disk and renamed over the target, which keeps its owner,
// group and permission bits (less set-user-ID, set-group-ID and sticky).
//
// Where a replacement would change the file's identity (the folder cannot be written, the file has
// other hard links, its owner cannot be given to the new file) the file is rewritten in place
// instead: its old bytes are read first and written back if the new ones cannot all be written.
//
// Symbolic links are followed (unless `hooks.FollowLinks` is false); a link to a file that does not
// exist yet creates the file at the link's target. A named temporary file left by a crash is removed by the next
// successful save of the same file.
//
// A save holds an advisory lock (flock) on the existing file from start to end, so two saves of one
// file, from this process or another, run one after the other. An in-place rewrite first keeps the
// old bytes in a private backup (0600) in `hooks.BackupFolder` (the file "NAME~HASH.bak", and beside it
// "NAME~HASH.bak.target" with the path of the file it belongs to), flushed to disk, and removes it once
// the new bytes are; a crash in between leaves the backup for the user. A later save of the same file
// removes such a backup when the file holds all its old or all its new bytes; otherwise it keeps it
// under a name of its own.
//
// The result is 0 on success, else the error code (FileCreateError, FileWriteError, FileReadError
// when the old bytes of an in-place rewrite could not be read, FileBackupError when they could not be
// kept in a backup first), with errno set to the reason the failing call gave; on failure the old
// file keeps its bytes.
int WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                        const AtomicWriteHooks& hooks = {});

// The backup folder of in-place rewrites from the user's environment: $XDG_STATE_HOME/tessaly/backup
// when that is an absolute path, else `home`/.local/state/tessaly/backup (`home` from
// UserHomeFolder(), which asks the password database without HOME); empty without either.
std::string BackupFolderFromEnvironment(const char* xdgStateHome, const char* home);

// The note beside a backup: the size and a hash of the new bytes, then the path of the file.
struct BackupNote {
    std::uint64_t NewSize = 0;
    std::uint64_t NewHash = 0;
    std::string Target;
    bool operator==(const BackupNote&) const = default;
};
std::string BackupNoteText(const BackupNote& note);
// Nothing for a note that a crash cut short (no path after the first line).
std::optional<BackupNote> ParseBackupNote(std::span<const std::uint8_t> bytes);

// A backup that a crashed in-place rewrite left behind, and the file it holds the old bytes of.
struct LeftBackup {
    std::string BackupPath;
    std::string TargetPath;
    bool Restored = false; // the target held part of its new bytes and got its old ones back
};
// The backups in `folder` that no save is using now, sorted by path.
std::vector<LeftBackup> FindLeftBackups(const std::string& folder);
// The same, after giving each target that holds neither all its old nor all its new bytes its old
// bytes back (under the target's lock, in place). The backups stay, for the user to see.
std::vector<LeftBackup> RepairLeftBackups(const std::string& folder);

// A private folder beside the file a save is about to write, for a writer that needs files of its
// own first (the workbook library writes to names, not to memory). It is named and locked like the
// save's temporary files: the destructor removes it with what it holds, and one left by a process
// that died is removed by the next successful save of the same file.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& target);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // False when the folder beside the target could not be made.
    bool Valid() const { return Fd >= 0; }
    const std::string& Path() const { return Folder; }

private:
    std::string Folder;
    int Fd = -1;
};

} // namespace tessaly
