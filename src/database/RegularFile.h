#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaly {

// Opens a file for reading (`access` O_RDONLY or O_RDWR) without ever waiting for it: a FIFO, a
// device, a socket or a folder is refused before it is opened, and again after (it may have been
// swapped in between), so a reader given one ends at once instead of blocking for ever or reading
// without end. A regular file is returned in blocking mode, closed on exec. With `followLinks`
// false a symbolic link is refused too, never followed.
//
// The descriptor, or -1 with errno set: NotRegularFile (see FileError.h) for anything but a regular
// file, else the reason the open gave.
int OpenRegularFile(const std::string& path, int access, bool followLinks = true);

// Up to `limit` bytes from the start of a regular file opened so for reading. Nothing, with errno
// set, when it cannot be opened or a read fails.
std::optional<std::string> ReadRegularFileStart(const std::string& path, std::size_t limit);
// The same as bytes; with `followLinks` false a symbolic link is refused, never followed.
std::optional<std::vector<std::uint8_t>> ReadRegularFileBytes(const std::string& path, std::size_t limit,
                                                              bool followLinks = true);

} // namespace tessaly
