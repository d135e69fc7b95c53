#pragma once

#include <pthread.h>

#include <memory>
#include <string>
#include <vector>

#include "database/Workspace.h"

namespace tessaly {

// Database files read on a thread of their own while the start has other work to do (making the
// window), for the files the last run left open. A file is handed over only when it was read
// whole, without a problem, for the capacity asked, and is still the same file (device, inode,
// size, modification and change times) when it is taken; otherwise the caller reads it itself, with
// the usual messages.
class DatabaseReadAhead {
public:
    DatabaseReadAhead(std::vector<std::string> paths, int capacity);
    ~DatabaseReadAhead();
    DatabaseReadAhead(const DatabaseReadAhead&) = delete;
    DatabaseReadAhead& operator=(const DatabaseReadAhead&) = delete;

    // Waits for the thread the first time. Each file is taken at most once.
    std::unique_ptr<FileSlot> Take(const std::string& path, int capacity);

private:
    struct Entry {
        std::string Path;
        FileStamp Stamp;
        std::unique_ptr<FileSlot> Slot;
    };

    void ReadAll();
    void Join();

    std::vector<Entry> Entries;
    int Capacity;
    pthread_t Reader{};
    bool Reading = false;
};

} // namespace tessaly
