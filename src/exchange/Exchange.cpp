#include "exchange/Exchange.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include "database/AtomicFile.h"
#include "database/ForeignImport.h"
#include "exchange/TextTable.h"
#include "exchange/Workbook.h"

namespace tessaly {

namespace {

// Far more than 500 rows of text or a workbook of them can take.
constexpr std::size_t ImportFileLimit = 16u << 20;

// Longer than any header a person or a spreadsheet program writes.
constexpr std::size_t HeaderRowLimit = 2048;

// The separator the text reader takes from a first line with text.
char SeparatorOf(std::string_view line)
{
    for (const char candidate : {'\t', ';', ','}) {
        if (line.find(candidate) != std::string_view::npos) {
            return candidate;
        }
    }
    return '\t';
}

// The end of the text row that starts `text`, read as the text reader reads it (a quote opens a
// field only at the start of a cell): its line end outside quotes; npos when it has none.
std::size_t RowEnd(std::string_view text, char separator)
{
    bool cellEmpty = true;
    for (std::size_t i = 0; i < text.size();) {
        const char ch = text[i];
        if (ch == '"' && cellEmpty) {
            for (++i;; ++i) {
                if (i >= text.size()) {
                    return std::string_view::npos;
                }
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cellEmpty = false;
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                cellEmpty = false;
            }
            continue;
        }
        if (ch == '\n') {
            return i;
        }
        cellEmpty = ch == separator;
        ++i;
    }
    return std::string_view::npos;
}

// A file's start that cannot begin a table of ours, with the problem the whole read would find;
// nothing when the start does not tell. `head` is the start of a longer file. The first row with
// text must be the header, and only that row is read.
std::optional<ExchangeProblem> HeadProblem(ExchangeFormat format, std::string_view head)
{
    if (format == ExchangeFormat::Workbook) {
        // A workbook is a zip archive, which starts with the header of its first member.
        if (!head.starts_with("PK\x03\x04")) {
            return ExchangeProblem{ExchangeError::NotWorkbook, 0};
        }
        return std::nullopt;
    }
    if (head.starts_with("\xEF\xBB\xBF")) {
        head.remove_prefix(3);
    }
    int line = 1;
    while (!head.empty()) {
        const std::size_t end = RowEnd(head.substr(0, HeaderRowLimit), SeparatorOf(head.substr(0, head.find('\n'))));
        if (end == std::string_view::npos) {
            // A row too long for a header, unless all of it so far is blank.
            if (head.substr(0, HeaderRowLimit).find_first_not_of(" \t\r") == std::string_view::npos) {
                return std::nullopt;
            }
            return ExchangeProblem{ExchangeError::NoHeader, line};
        }
        const std::string_view text = head.substr(0, end);
        head.remove_prefix(end + 1);
        const TextTableResult parsed = ParseTextTable(text);
        if (parsed.Rows.empty() || RowIsBlank(parsed.Rows.front())) {
            if (text.find_first_not_of(" \t\r") != std::string_view::npos) {
                return std::nullopt; // its separators choose how the rows after it are cut
            }
            line += 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
            continue;
        }
        if (IsHeaderRow(parsed.Rows.front())) {
            return std::nullopt;
        }
        return ExchangeProblem{ExchangeError::NoHeader, line};
    }
    return std::nullopt;
}

} // namespace

bool ExportRecords(ExchangeFormat format, const std::string& path, const SlotRecords& records, int capacity,
                   Language language, FileErrorReporter& reporter, const std::string& backupFolder)
{
    AtomicWriteHooks save;
    save.BackupFolder = backupFolder;
    return ExportRecords(format, path, records, capacity, language, reporter, save);
}

bool ExportRecords(ExchangeFormat format, const std::string& path, const SlotRecords& records, int capacity,
                   Language language, FileErrorReporter& reporter, const AtomicWriteHooks& save)
{
    const Table table = RecordsToTable(records, capacity, language);
    int code = 0;
    int reason = 0;
    if (format == ExchangeFormat::Text) {
        const std::string text = WriteTextTable(table);
        code = WriteFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, save);
        reason = code != 0 ? errno : 0;
    } else {
        code = WriteWorkbookFile(table, path, save);
    }
    if (code == FileBackupError) {
        reporter.ReportBackupRefused(path, save.BackupFolder, reason);
        return false;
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
    if (bytes.size() > ImportHeadSize) {
        if (std::optional<ExchangeProblem> problem =
                HeadProblem(format, {reinterpret_cast<const char*>(bytes.data()), ImportHeadSize})) {
            return *problem;
        }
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
    // The size and the file's start are looked at before the rest is read.
    std::optional<ExchangeProblem> headProblem;
    ImportReadOptions options;
    options.RefuseLonger = true;
    options.AcceptHead = [format, &headProblem](std::string_view head, bool whole) {
        if (!whole) {
            headProblem = HeadProblem(format, head);
        }
        return !headProblem;
    };
    const ReadOnlyFile file = ReadFileForImport(path, ImportFileLimit, options);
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
    if (headProblem) {
        outcome.Problem = *headProblem;
        return outcome;
    }
    outcome.Problem = ImportRecordBytes(
        format, {reinterpret_cast<const std::uint8_t*>(file.Data.data()), file.Data.size()}, capacity, records);
    outcome.Success = outcome.Problem.Error == ExchangeError::None;
    return outcome;
}

} // namespace tessaly
