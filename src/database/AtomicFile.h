#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "database/FileError.h"

namespace tessaly {

// Reads at most `limit` bytes from the start of a file opened for reading and writing, as the
// database and settings files are. Fails when the file cannot be opened so; `data` then is empty.
// A read error ends the read early, with what was read so far in `data`.
struct FileReadResult {
    bool Opened = false;
    std::string Data;
};
FileReadResult ReadFileHead(const std::string& path, std::size_t limit);

// Writes every byte to `fd` at its position, again after an interrupted call; false on an error.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes);

// Seams for tests of a save.
struct AtomicWriteHooks {
    // Runs once the new bytes are on disk, before they take the file's place.
    std::function<void()> BeforeReplace;
    // False: use a named temporary file even where the file system offers unnamed ones.
    bool UnnamedTemporary = true;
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
// Symbolic links are followed; a link to a file that does not exist yet creates the file at the
// link's target. A named temporary file left by a crash is removed by the next successful save of
// the same file.
//
// The result is 0 on success, else the error code (FileCreateError, FileWriteError, or
// FileReadError when the old bytes of an in-place rewrite could not be read); on failure the old
// file keeps its bytes.
int WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                        const AtomicWriteHooks& hooks = {});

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
