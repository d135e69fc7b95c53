#pragma once

#include <span>
#include <string>

#include "database/AtomicFile.h"
#include "database/FileError.h"
#include "database/Workspace.h"
#include "exchange/RecordTable.h"
#include "keys/Language.h"

namespace tessaly {

enum class ExchangeFormat { Text, Workbook };

// Writes the first `capacity` records as text or as a workbook, replacing `path` atomically; an
// in-place rewrite keeps the old bytes in `backupFolder` until the new ones are on disk.
// A failure is reported through `reporter` (create or write error) and gives false.
bool ExportRecords(ExchangeFormat format, const std::string& path, const SlotRecords& records, int capacity,
                   Language language, FileErrorReporter& reporter, const std::string& backupFolder = {});
// The same with the save's seams given whole (tests).
bool ExportRecords(ExchangeFormat format, const std::string& path, const SlotRecords& records, int capacity,
                   Language language, FileErrorReporter& reporter, const AtomicWriteHooks& save);

struct ImportOutcome {
    bool Success = false;
    // Set when the file was read but refused; the caller shows ImportRefusedMessage. File errors
    // have already gone to the reporter.
    ExchangeProblem Problem;
};

// Reads a text or workbook file into `records` (zeroed first; all empty again on any failure).
ImportOutcome ImportRecords(ExchangeFormat format, const std::string& path, int capacity, SlotRecords& records,
                            FileErrorReporter& reporter);

// The same from bytes already read.
ExchangeProblem ImportRecordBytes(ExchangeFormat format, std::span<const std::uint8_t> bytes, int capacity,
                                  SlotRecords& records);

} // namespace tessaly
