#pragma once

#include <string>

namespace tessaly {

// What tells one state of a file on disk from another: a rewrite in place changes its size or
// times, a replacement its inode. Size -1: no regular file at the path.
struct FileStamp {
    unsigned long long Device = 0, Inode = 0;
    long long Size = -1, Modified = 0, Changed = 0;

    bool Exists() const { return Size >= 0; }
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` now, following symbolic links.
FileStamp StampOf(const std::string& path);

} // namespace tessaly
