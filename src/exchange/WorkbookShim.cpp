// The workbook functions as the programs see them: each loads tessaly_workbook.so on first use and
// calls its code, so a run that touches no workbook maps none of the libraries behind it.

#include "database/FileError.h"
#include "exchange/Workbook.h"
#include "exchange/WorkbookModule.h"
#include "modules/PrivateModule.h"

namespace tessaly {

namespace {

template <typename Function>
Function* WorkbookEntry(const char* name)
{
    const PrivateModule module = LoadPrivateModule(WorkbookModuleName);
    return reinterpret_cast<Function*>(PrivateModuleSymbol(module, name));
}

} // namespace

int WriteWorkbookFile(const Table& table, const std::string& path, const AtomicWriteHooks& save)
{
    auto* write = WorkbookEntry<decltype(TessalyWriteWorkbookFile)>("TessalyWriteWorkbookFile");
    return write != nullptr ? write(table, path, save) : WorkbookModuleMissing;
}

WorkbookTableResult ReadWorkbook(std::span<const std::uint8_t> bytes)
{
    WorkbookTableResult result;
    auto* read = WorkbookEntry<decltype(TessalyReadWorkbook)>("TessalyReadWorkbook");
    if (read == nullptr) {
        result.Problem = {ExchangeError::WorkbookModuleMissing, 0};
        return result;
    }
    read(bytes, result);
    return result;
}

} // namespace tessaly
