#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/Workspace.h"
#include "keys/Language.h"

namespace tessaly {

// One line of a text file or one row of a worksheet, as UTF-8 cells.
struct TableRow {
    int Line = 0; // 1-based line of the text, or the worksheet's row number
    std::vector<std::string> Cells;
};
using Table = std::vector<TableRow>;

// The columns of an exported database, in their order.
enum class ExchangeColumn { Row, TypeCode, KeyType, KeyCode, Comment, CodeArea };
inline constexpr int ExchangeColumnCount = 6;

std::string_view ExchangeColumnName(ExchangeColumn column, Language language);

// Why an import was refused; each but the file-wide ones is tied to a line.
enum class ExchangeError {
    None,
    FileTooLarge,
    UnclosedQuote,
    NoHeader,
    BadRowNumber,
    DuplicateRow,
    RowBeyondCapacity,
    BadTypeCode,
    UnknownType,
    BadKeyCode,
    BadCodeArea,
    CommentCharacters,
    CommentTooLong,
    NotWorkbook,
    WorkbookTooLarge,
    TooManyRows,
};

struct ExchangeProblem {
    ExchangeError Error = ExchangeError::None;
    int Line = 0; // 0 for a problem of the whole file
};

// "line 7: the comment is longer than 25 characters" in the interface language.
std::string ExchangeProblemText(const ExchangeProblem& problem, Language language);
// The whole message of a refused import of `path` (UTF-8).
std::string ImportRefusedMessage(const std::string& path, const ExchangeProblem& problem, Language language);

// The header and one row per record that is used or has a comment, among the first `capacity`.
Table RecordsToTable(const SlotRecords& records, int capacity, Language language);

// Reads a table back into `records` (zeroed first). The first row that has any text is the header;
// columns are found by their names in either language. Rows with nothing in them are skipped.
// On a problem nothing is kept: `records` come back all empty.
ExchangeProblem TableToRecords(const Table& table, int capacity, SlotRecords& records);

} // namespace tessaly
