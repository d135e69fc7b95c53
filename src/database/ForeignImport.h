#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "database/FileError.h"
#include "database/Workspace.h"

namespace tessaly {

inline constexpr int LarkTextRows = 100;
inline constexpr std::size_t LarkReadLimit = std::size_t{4} << 20;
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
// The file importer hands it at most LarkReadLimit bytes, far more than 100 lines of a database.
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
// opened, at once for anything but a regular file (SystemError NotRegularFile); ReadFailed when reading stopped on an
// error rather than at the end of the file.
inline constexpr std::size_t ImportHeadSize = 8192;
struct ImportReadOptions {
    // A file whose size says it holds more than `limit` bytes is not read at all.
    bool RefuseLonger = false;
    // Sees the file's start first (ImportHeadSize bytes, or the whole file when shorter, `whole`
    // telling which); when it refuses them, the rest is not read and Data holds only that start.
    std::function<bool(std::string_view head, bool whole)> AcceptHead;
};
struct ReadOnlyFile {
    bool Opened = false;
    bool ReadFailed = false;
    bool Truncated = false;   // the file holds more than `limit` bytes
    bool HeadRefused = false; // AcceptHead said no
    int SystemError = 0;      // errno of the open or read that failed
    std::string Data;
};
ReadOnlyFile ReadFileForImport(const std::string& path, std::size_t limit, const ImportReadOptions& options = {});

} // namespace tessaly
