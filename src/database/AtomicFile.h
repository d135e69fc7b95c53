#pragma once

#include <cstdint>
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

// Replaces a file without ever leaving it half written: the bytes go to a temporary file in the
// same folder, are flushed to disk and renamed over the target, which keeps its permission bits.
// On failure the old file is untouched and the result is the error code (FileCreateError or
// FileWriteError); 0 on success.
int WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace tessaly
