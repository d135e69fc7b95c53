#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "database/FileError.h"
#include "database/Workspace.h"

namespace tessaly {

inline constexpr int LarkTextRows = 100;
inline constexpr std::size_t V103RecordSize = 63;
inline constexpr int VizitEntryCount = 2401;
inline constexpr std::size_t VizitEntrySize = 4;

// What a foreign reader made of a file's bytes.
struct ForeignReadResult {
    bool Success = false;
    int ErrorCode = 0; // FileReadError when the file was too short
    int LeftOut = 0;   // keys that found no row because the slot was full
};

// The older editor's text database: 100 lines "NN?TYPE,FAMILY,SERIAL,CHECK,COMMENT" for rows 0..99.
// A line whose number is not its row, and every line missing at the end, gives an empty record.
ForeignReadResult ReadLarkTextDatabase(std::span<const std::uint8_t> bytes, SlotRecords& records);

// The older editor's file of 63-byte records; exactly `capacity` of them are read.
ForeignReadResult ReadV103Database(std::span<const std::uint8_t> bytes, int capacity, SlotRecords& records);

// A VIZIT_DM file of 2401 four-byte entries, six keys per apartment. Its keys fill rows 0, 1, 2 ...
// up to `capacity`; the keys beyond are counted in LeftOut.
ForeignReadResult ReadVizitDatabase(std::span<const std::uint8_t> bytes, int capacity, SlotRecords& records);

enum class ForeignKind { LarkText, V103, Vizit };

// Reads a foreign file (opened for reading only) and converts it into `records` (zeroed first).
// Failures are reported through `reporter` with the file's path; `records` are then all empty.
ForeignReadResult ImportForeignFile(ForeignKind kind, const std::string& path, int capacity, SlotRecords& records,
                                    FileErrorReporter& reporter);

// Reads at most `limit` bytes of a file opened for reading only. Opened false when it cannot be
// opened; ReadFailed when reading stopped on an error rather than at the end of the file.
struct ReadOnlyFile {
    bool Opened = false;
    bool ReadFailed = false;
    bool Truncated = false; // the file holds more than `limit` bytes
    int SystemError = 0;    // errno of the open or read that failed
    std::string Data;
};
ReadOnlyFile ReadFileForImport(const std::string& path, std::size_t limit);

} // namespace tessaly
