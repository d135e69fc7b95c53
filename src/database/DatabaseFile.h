#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "database/FileError.h"
#include "database/FileSlot.h"

namespace tessaly {

inline constexpr int MinLoadRecords = 100;

// How a database image filled a slot's rows.
struct DatabaseImageResult {
    bool Success = false;  // at least 100 whole records, or `capacity` of them
    bool Complete = false; // all `capacity` records were there
    int WholeRecords = 0;  // whole records read, at most 500
};

// Fills `records` (zeroed first) from the bytes of a database file: up to 500 records whatever
// `capacity` is, so that the rows a smaller work mode hides are there when a larger one returns.
// A trailing incomplete record lands at the start of the row after the last whole one.
DatabaseImageResult ReadDatabaseImage(std::span<const std::uint8_t> bytes, int capacity, SlotRecords& records);

// The bytes of a database file holding the first `rows` records.
std::vector<std::uint8_t> DatabaseImageBytes(const SlotRecords& records, std::size_t rows);

// Loads a file into a slot and sets its FileRecords. A complete load clears Modified; a file with
// at least 100 but fewer than `capacity` records loads and leaves Modified as it was.
bool LoadDatabase(const std::string& path, FileSlot& slot, int capacity, bool reportOpenFailure,
                  FileErrorReporter& reporter);

// Saves the first `capacity` records of a slot, or as many as its file held if that is more, or
// all 500 when a row beyond those is not empty; replaces the file atomically, clears Modified and
// sets FileRecords. An in-place rewrite keeps the old bytes in `backupFolder` until the new ones are
// on disk.
bool SaveDatabase(const std::string& path, FileSlot& slot, int capacity, FileErrorReporter& reporter,
                  const std::string& backupFolder = {});

} // namespace tessaly
