// The entry points of tessaly_workbook.so, which WorkbookShim.cpp calls.

#include "exchange/WorkbookModule.h"

#include "exchange/Workbook.h"

extern "C" int TessalyWriteWorkbookFile(const tessaly::Table& table, const std::string& path,
                                        const tessaly::AtomicWriteHooks& save)
{
    return tessaly::WriteWorkbookFile(table, path, save);
}

extern "C" void TessalyReadWorkbook(std::span<const std::uint8_t> bytes, tessaly::WorkbookTableResult& result)
{
    result = tessaly::ReadWorkbook(bytes);
}
