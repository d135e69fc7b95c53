#pragma once

#include <array>
#include <string>

#include "database/FileStamp.h"
#include "keys/KeyRecord.h"

namespace tessaly {

inline constexpr int MaxRecords = 500;

using SlotRecords = std::array<KeyRecord, MaxRecords>;

// One open database file in memory: its records and where they came from.
struct FileSlot {
    SlotRecords Records{};
    std::string DisplayName; // UTF-8
    std::string FilePath;    // empty until the file was saved
    // The foreign file an imported slot was read from; never saved to, only looked up.
    std::string ImportedFrom;
    bool Modified = false;
    // Whole records the file on disk holds: what the last load found (at most 500) or the last save
    // wrote. A save never writes fewer, so rows hidden by a smaller work mode are not lost.
    int FileRecords = 0;
    // The file as it was when its rows were last read from it or written to it: another program's
    // change shows as a different stamp now.
    FileStamp Disk;
};

} // namespace tessaly
