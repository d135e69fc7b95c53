#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "exchange/Workbook.h"

// The workbook code lives in a module of its own (tessaly_workbook.so), loaded by the first workbook
// read or write; these are its entry points. Module and program come from one build, so they share
// the C++ types.
inline constexpr const char* WorkbookModuleName = "tessaly_workbook.so";

extern "C" {
int TessalyWriteWorkbookFile(const tessaly::Table& table, const std::string& path,
                             const tessaly::AtomicWriteHooks& save);
void TessalyReadWorkbook(std::span<const std::uint8_t> bytes, tessaly::WorkbookTableResult& result);
}
