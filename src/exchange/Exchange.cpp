#include "exchange/Exchange.h"

#include <cerrno>
#include <string_view>

#include "database/AtomicFile.h"
#include "database/ForeignImport.h"
#include "exchange/TextTable.h"
#include "exchange/Workbook.h"

namespace tessaly {

namespace {

// Far more than 500 rows of text or a workbook of them can take.
constexpr std::size_t ImportFileLimit = 16u << 20;

} // namespace

bool ExportRecords(ExchangeFormat format, const std::string& path, const SlotRecords& records, int capacity,
                   Language language, FileErrorReporter& reporter)
{
    const Table table = RecordsToTable(records, capacity, language);
    int code = 0;
    int reason = 0;
    if (format == ExchangeFormat::Text) {
        const std::string text = WriteTextTable(table);
        code = WriteFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        reason = code != 0 ? errno : 0;
    } else {
        code = WriteWorkbookFile(table, path);
    }
    if (code != 0) {
        reporter.ReportFileFailure(code, path, reason);
        return false;
    }
    return true;
}

ExchangeProblem ImportRecordBytes(ExchangeFormat format, std::span<const std::uint8_t> bytes, int capacity,
                                  SlotRecords& records)
{
    records.fill(KeyRecord{});
    if (bytes.size() > ImportFileLimit) {
        return {ExchangeError::FileTooLarge, 0};
    }
    if (format == ExchangeFormat::Text) {
        const TextTableResult text = ParseTextTable({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        if (text.Problem.Error != ExchangeError::None) {
            return text.Problem;
        }
        return TableToRecords(text.Rows, capacity, records);
    }
    const WorkbookTableResult workbook = ReadWorkbook(bytes);
    if (workbook.Problem.Error != ExchangeError::None) {
        return workbook.Problem;
    }
    return TableToRecords(workbook.Rows, capacity, records);
}

ImportOutcome ImportRecords(ExchangeFormat format, const std::string& path, int capacity, SlotRecords& records,
                            FileErrorReporter& reporter)
{
    records.fill(KeyRecord{});
    ImportOutcome outcome;
    const ReadOnlyFile file = ReadFileForImport(path, ImportFileLimit);
    if (!file.Opened) {
        reporter.ReportFileFailure(FileOpenError, path, file.SystemError);
        return outcome;
    }
    if (file.ReadFailed) {
        reporter.ReportFileFailure(FileReadError, path, file.SystemError);
        return outcome;
    }
    if (file.Truncated) {
        outcome.Problem = {ExchangeError::FileTooLarge, 0};
        return outcome;
    }
    outcome.Problem = ImportRecordBytes(
        format, {reinterpret_cast<const std::uint8_t*>(file.Data.data()), file.Data.size()}, capacity, records);
    outcome.Success = outcome.Problem.Error == ExchangeError::None;
    return outcome;
}

} // namespace tessaly
