#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/Workspace.h"
#include "keys/Language.h"
#include "keys/Text.h"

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

// A column's name in the header of an exported file: the Russian names for a Russian export, the
// English ones for any other. Both read back in any language.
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
    CommentCharacters,
    CommentTooLong,
    NotWorkbook,
    WorkbookTooLarge,
    TooManyRows,
    NoSharedStrings,
    SharedStringRange,
    SharedStringNumber,
    BadCellReference,
    WorkbookModuleMissing, // the workbook code, a module loaded on first use, is not there
};

struct ExchangeProblem {
    ExchangeProblem() = default;
    ExchangeProblem(ExchangeError error, int line, std::string cell = {})
        : Error(error), Line(line), Cell(std::move(cell))
    {
    }

    ExchangeError Error = ExchangeError::None;
    int Line = 0;     // 0 for a problem of the whole file
    std::string Cell; // a workbook's cell, "C7", when the problem is in one
    // The key type whose code text did not read (BadKeyCode), so that the text can name its form.
    std::uint8_t Type = 0;
    // The key type name no type has (UnknownType), so that the text can name the one meant.
    std::string TypeName;
};

// "line 7: the comment is longer than 25 characters"; a workbook's cell
// is named after the line: "line 7, cell C7: ...". A key code that does not read is told with the
// form its type wants: "line 3: the key code of EM Marin 410x is 10 hexadecimal digits, for example ...";
// an unknown key type with the nearest name, or all of them when none is near:
// "line 3: unknown key type "DS1990": did you mean "DS1990A (Dallas)"?".
Message ExchangeProblemText(const ExchangeProblem& problem);
// The whole message of a refused import of `path` (UTF-8).
Message ImportRefusedMessage(const std::string& path, const ExchangeProblem& problem);

// How both formats write a cell: a control character other than tab and line feed (which XML
// cannot hold, or which spreadsheet programs change) becomes "_xHHHH_" as in a workbook's strings,
// and an underscore that would read as the start of such an escape becomes "_x005F_".
std::string EscapeCellText(std::string_view text);
// Reads every "_xHHHH_" back as its character.
std::string UnescapeCellText(std::string_view text);

bool RowIsBlank(const TableRow& row);
// Whether TableToRecords would take the row as its header.
bool IsHeaderRow(const TableRow& row);

// The header (column names of `language`, see ExchangeColumnName) and one row per record whose bytes
// are not all zero, among the first `capacity`.
Table RecordsToTable(const SlotRecords& records, int capacity, Language language);

// Reads a table back into `records` (zeroed first). The first row that has any text is the header;
// columns are found by their names in either language. Rows with nothing in them are skipped.
// A code area that is not 68 hexadecimal digits (a spreadsheet program made a number of it) is
// passed over: the row reads from its key type and key code texts. An EM Marin code typed without
// its data rate takes RF64.
// On a problem nothing is kept: `records` come back all empty.
ExchangeProblem TableToRecords(const Table& table, int capacity, SlotRecords& records);

// The rows, numbered from `firstRow`, that hold a Dallas key (DS1990A, DS1990B) whose CRC byte is not
// the CRC-8 of its family code and serial number. An import keeps such a key as it was typed (a
// device may hold one so) and tells which rows hold one.
std::vector<int> DallasCrcMismatches(std::span<const KeyRecord> records, int firstRow = 0);
// "Rows 004 and 017 hold Dallas keys whose CRC does not match their code; they are kept as typed."
Message DallasCrcWarning(const std::vector<int>& rows);

} // namespace tessaly
