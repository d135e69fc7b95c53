#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "database/AtomicFile.h"
#include "exchange/RecordTable.h"

namespace tessaly {

// Writes the table as the first worksheet of an .xlsx workbook: the first row bold, every cell text,
// columns as wide as their longest text. The file is replaced atomically, through `save`. 0 or a
// file error code.
int WriteWorkbookFile(const Table& table, const std::string& path, const AtomicWriteHooks& save = {});

// Cells of the first worksheet of an .xlsx workbook, as text; a row's Line is its row number.
struct WorkbookTableResult {
    ExchangeProblem Problem;
    Table Rows;
};
WorkbookTableResult ReadWorkbook(std::span<const std::uint8_t> bytes);

} // namespace tessaly
