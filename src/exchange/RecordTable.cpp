#include "exchange/RecordTable.h"

#include <algorithm>
#include <array>
#include <optional>

#include "keys/Cp1251.h"
#include "keys/KeyCodeParse.h"
#include "keys/KeyCodes.h"

namespace tessaly {

namespace {

// The column names of the files the export writes and the import reads back. They are the format's
// own words, not texts of the interface: a file must read back in an editor of any language, so they
// are not translated, and the Russian ones stay what files written in Russian carry.
struct ColumnNames {
    ExchangeColumn Column;
    std::string_view English;
    std::string_view Russian;
    // Other headers a person may have typed, lowercase.
    std::array<std::string_view, 3> Aliases;
};

constexpr std::array<ColumnNames, ExchangeColumnCount> Columns{{
    {ExchangeColumn::Row, "Row", "№", {"no", "#", "номер"}},
    {ExchangeColumn::TypeCode, "Type code", "Код типа", {}},
    {ExchangeColumn::KeyType, "Key type", "Тип ключа", {}},
    {ExchangeColumn::KeyCode, "Key code", "Код ключа", {}},
    {ExchangeColumn::Comment, "Comment", "Комментарий", {"comments"}},
    {ExchangeColumn::CodeArea, "Code area", "Область кода", {}},
}};

struct ReasonText {
    ExchangeError Error;
    SourceText Text;
};

constexpr ReasonText Reasons[] = {
    {ExchangeError::FileTooLarge, TESSALY_TEXT("RecordTable", "the file is too large to be a key database")},
    {ExchangeError::UnclosedQuote, TESSALY_TEXT("RecordTable", "a quoted field is not closed")},
    {ExchangeError::NoHeader,
     TESSALY_TEXT("RecordTable", "no header line with the column names (Key type, Key code, Comment, ...)")},
    {ExchangeError::BadRowNumber, TESSALY_TEXT("RecordTable", "the row number is not a number")},
    {ExchangeError::DuplicateRow, TESSALY_TEXT("RecordTable", "the row number occurs twice")},
    {ExchangeError::RowBeyondCapacity, TESSALY_TEXT("RecordTable", "the row is beyond the capacity of the work mode")},
    {ExchangeError::BadTypeCode, TESSALY_TEXT("RecordTable", "the type code is not a number from 0 to 255")},
    {ExchangeError::UnknownType, TESSALY_TEXT("RecordTable", "unknown key type")},
    {ExchangeError::BadKeyCode, TESSALY_TEXT("RecordTable", "the key code does not fit the key type")},
    {ExchangeError::CommentCharacters,
     TESSALY_TEXT("RecordTable", "the comment has characters that Windows-1251 does not have")},
    {ExchangeError::CommentTooLong, TESSALY_TEXT("RecordTable", "the comment is longer than 25 characters")},
    {ExchangeError::NotWorkbook, TESSALY_TEXT("RecordTable", "the file is not an Excel workbook (.xlsx)")},
    {ExchangeError::WorkbookTooLarge, TESSALY_TEXT("RecordTable", "the workbook unpacks to too much data")},
    {ExchangeError::TooManyRows, TESSALY_TEXT("RecordTable", "the worksheet has too many rows")},
    {ExchangeError::NoSharedStrings,
     TESSALY_TEXT("RecordTable", "the cell refers to the shared strings, which the workbook does not have")},
    {ExchangeError::SharedStringRange,
     TESSALY_TEXT("RecordTable", "the cell refers to a shared string that does not exist")},
    {ExchangeError::SharedStringNumber,
     TESSALY_TEXT("RecordTable", "the cell's shared string number is not a whole number")},
    {ExchangeError::BadCellReference, TESSALY_TEXT("RecordTable", "the cell reference is malformed")},
    {ExchangeError::WorkbookModuleMissing,
     TESSALY_TEXT("RecordTable", "the workbook support (tessaly_workbook.so) is not installed or cannot be loaded")},
};

// A cell as a message quotes it: a line at most, and not a page of it.
std::string QuotedCell(std::string_view text)
{
    constexpr std::size_t Longest = 40;
    std::string quoted;
    for (const char ch : text) {
        quoted += static_cast<unsigned char>(ch) < 0x20 ? ' ' : ch;
    }
    if (quoted.size() > Longest) {
        std::size_t cut = Longest;
        while (cut > 0 && (static_cast<unsigned char>(quoted[cut]) & 0xC0) == 0x80) {
            --cut; // not inside a UTF-8 sequence
        }
        quoted.resize(cut);
        quoted += "\xE2\x80\xA6"; // …
    }
    return quoted;
}

Message UnknownTypeText(std::string_view name)
{
    if (const std::optional<std::uint8_t> nearest = NearestKeyType(name)) {
        return Message(TESSALY_TEXT("RecordTable", "unknown key type \"%1\": did you mean \"%2\"?"))
            .Arg(QuotedCell(name))
            .Arg(std::string(KeyTypeName(*nearest)));
    }
    std::string types;
    for (const std::uint8_t type : NamedKeyTypes()) {
        types += (types.empty() ? "\"" : ", \"") + std::string(KeyTypeName(type)) + "\"";
    }
    return Message(TESSALY_TEXT("RecordTable", "unknown key type \"%1\"; the accepted key types are %2"))
        .Arg(QuotedCell(name))
        .Arg(types);
}

// The reason ends in a question of its own ("did you mean ...?").
bool AsksForType(const ExchangeProblem& problem)
{
    return problem.Error == ExchangeError::UnknownType && !problem.TypeName.empty() &&
           NearestKeyType(problem.TypeName).has_value();
}

Message ProblemReason(const ExchangeProblem& problem)
{
    if (problem.Error == ExchangeError::BadKeyCode && IsUsedType(problem.Type)) {
        return Message(TESSALY_TEXT("RecordTable", "the key code of %1 is %2"))
            .Arg(std::string(KeyTypeName(problem.Type)))
            .Arg(KeyCodeFormText(problem.Type));
    }
    if (problem.Error == ExchangeError::UnknownType && !problem.TypeName.empty()) {
        return UnknownTypeText(problem.TypeName);
    }
    for (const ReasonText& reason : Reasons) {
        if (reason.Error == problem.Error) {
            return Message(reason.Text);
        }
    }
    return {};
}

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD in UTF-8
constexpr char UndefinedByte = '\x98';

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& ch : lower) {
        if (ch >= 'A' && ch <= 'Z') {
            ch = static_cast<char>(ch - 'A' + 'a');
        }
    }
    return lower;
}

bool SameText(std::string_view a, std::string_view b)
{
    return AsciiLower(Trim(a)) == AsciiLower(Trim(b));
}

std::optional<ExchangeColumn> ColumnFromHeader(std::string_view header)
{
    const std::string name = AsciiLower(Trim(header));
    for (const ColumnNames& column : Columns) {
        if (name == AsciiLower(column.English) || name == column.Russian ||
            std::find(column.Aliases.begin(), column.Aliases.end(), name) != column.Aliases.end()) {
            return column.Column;
        }
    }
    return std::nullopt;
}

char HexDigit(unsigned value)
{
    return "0123456789ABCDEF"[value & 0x0F];
}

std::string CodeAreaText(const KeyRecord& record)
{
    std::string text;
    text.reserve(2 * CodeAreaSize);
    for (const std::uint8_t byte : record.Code) {
        text += HexDigit(byte >> 4);
        text += HexDigit(byte);
    }
    return text;
}

std::optional<std::array<std::uint8_t, CodeAreaSize>> ParseCodeArea(std::string_view text)
{
    text = Trim(text);
    if (text.size() != 2 * CodeAreaSize) {
        return std::nullopt;
    }
    std::array<std::uint8_t, CodeAreaSize> code{};
    for (std::size_t i = 0; i < CodeAreaSize; ++i) {
        const int high = HexDigitValue(text[2 * i]);
        const int low = HexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        code[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return code;
}

// A whole number of at most `digits` digits; a spreadsheet may have written it as "7.0".
std::optional<int> ParseNumber(std::string_view text, std::size_t digits)
{
    text = Trim(text);
    if (const std::size_t dot = text.find('.'); dot != std::string_view::npos) {
        if (text.find_first_not_of('0', dot + 1) != std::string_view::npos) {
            return std::nullopt;
        }
        text = text.substr(0, dot);
    }
    if (text.empty() || text.size() > digits) {
        return std::nullopt;
    }
    int value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') {
            return std::nullopt;
        }
        value = value * 10 + (ch - '0');
    }
    return value;
}

std::string CommentText(const KeyRecord& record)
{
    return DecodeCp1251ToUtf8(CommentBytes(record));
}

// U+FFFD stands for the byte 0x98, which Windows-1251 leaves undefined; it reads back as that byte.
std::optional<std::string> CommentFromText(std::string_view text)
{
    std::string bytes;
    while (true) {
        const std::size_t at = text.find(Replacement);
        const std::optional<std::string> piece = EncodeUtf8ToCp1251(text.substr(0, at));
        if (!piece) {
            return std::nullopt;
        }
        bytes += *piece;
        if (at == std::string_view::npos) {
            return bytes;
        }
        bytes += UndefinedByte;
        text.remove_prefix(at + Replacement.size());
    }
}

// "_xHHHH" at i, the escape without its closing underscore.
bool IsEscapeBodyAt(std::string_view text, std::size_t i)
{
    return text.compare(i, 2, "_x") == 0 && i + 6 <= text.size() &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                       text.begin() + static_cast<std::ptrdiff_t>(i) + 6,
                       [](char ch) { return HexDigitValue(ch) >= 0; });
}

bool IsEscapeAt(std::string_view text, std::size_t i)
{
    return IsEscapeBodyAt(text, i) && i + 7 <= text.size() && text[i + 6] == '_';
}

struct ColumnMap {
    std::array<std::optional<std::size_t>, ExchangeColumnCount> Index{};

    std::optional<std::size_t>& operator[](ExchangeColumn column) { return Index[static_cast<std::size_t>(column)]; }
    bool Has(ExchangeColumn column) const { return Index[static_cast<std::size_t>(column)].has_value(); }
    std::string_view Cell(const TableRow& row, ExchangeColumn column) const
    {
        const std::optional<std::size_t> index = Index[static_cast<std::size_t>(column)];
        if (!index || *index >= row.Cells.size()) {
            return {};
        }
        return row.Cells[*index];
    }
};

ColumnMap MapColumns(const TableRow& header)
{
    ColumnMap map;
    for (std::size_t i = 0; i < header.Cells.size(); ++i) {
        if (const std::optional<ExchangeColumn> column = ColumnFromHeader(header.Cells[i]);
            column && !map.Has(*column)) {
            map[*column] = i;
        }
    }
    return map;
}

// A header names at least one column that gives a record its bytes.
bool NamesRecordColumns(const ColumnMap& map)
{
    return map.Has(ExchangeColumn::TypeCode) || map.Has(ExchangeColumn::KeyType) || map.Has(ExchangeColumn::CodeArea) ||
           map.Has(ExchangeColumn::Comment);
}

// An EM Marin code as people type it by hand: without its data rate, which then is RF64 (the rate
// most of these cards use), and with blanks between the digits, as the bytes are printed on cards.
std::optional<std::array<std::uint8_t, CodeAreaSize>> HandTypedEmMarin(std::string_view text)
{
    std::string_view number = text;
    std::string_view rate = "RF64";
    if (const std::size_t dash = text.rfind('-'); dash != std::string_view::npos) {
        if (!SpeedFromName(text.substr(dash + 1))) {
            return std::nullopt;
        }
        number = text.substr(0, dash);
        rate = text.substr(dash + 1);
    }
    std::string digits;
    for (const char ch : number) {
        if (ch != ' ' && ch != '\t') {
            digits += ch;
        }
    }
    return KeyCodeFromText(TypeCode(KeyType::EmMarin), digits + " - " + std::string(rate));
}

std::optional<std::array<std::uint8_t, CodeAreaSize>> CodeFromText(std::uint8_t type, std::string_view text)
{
    auto code = KeyCodeFromText(type, text);
    if (!code && LayoutOf(type) == CodeLayout::EmMarin) {
        code = HandTypedEmMarin(text);
    }
    return code;
}

// One row into a record. The code area and the type code give the exact bytes; where the key type or
// key code text says something else, a person has edited the texts and they win. `badType` is the
// type whose code text did not read, `badName` the key type name that no type has.
ExchangeError RowToRecord(const ColumnMap& map, const TableRow& row, KeyRecord& record, std::uint8_t& badType,
                          std::string& badName)
{
    record = KeyRecord{};
    const std::string_view typeCode = Trim(map.Cell(row, ExchangeColumn::TypeCode));
    const std::string_view typeName = Trim(map.Cell(row, ExchangeColumn::KeyType));
    const std::string_view codeText = Trim(map.Cell(row, ExchangeColumn::KeyCode));
    const std::string_view codeArea = Trim(map.Cell(row, ExchangeColumn::CodeArea));

    std::uint8_t type = 0;
    bool typeFromCode = false;
    if (!typeCode.empty()) {
        const std::optional<int> value = ParseNumber(typeCode, 3);
        if (!value || *value > 255) {
            return ExchangeError::BadTypeCode;
        }
        type = static_cast<std::uint8_t>(*value);
        typeFromCode = true;
    }
    const bool nameAgrees = typeName.empty() || (IsUsedType(type) && SameText(KeyTypeName(type), typeName));
    if (!typeFromCode || !nameAgrees) {
        if (!typeName.empty()) {
            const std::optional<std::uint8_t> named = KeyTypeFromName(typeName);
            if (!named) {
                badName = std::string(typeName);
                return ExchangeError::UnknownType;
            }
            type = *named;
        }
    }

    // A code area a spreadsheet program has turned into a number ("1.122334455E+067") holds no bytes
    // any more; the row is read as one without that column.
    bool haveCode = false;
    if (const auto area = ParseCodeArea(codeArea)) {
        record.Code = *area;
        haveCode = !IsUsedType(type) || codeText.empty() || SameText(KeyCodeText(type, record.Code), codeText);
    }
    if (!haveCode && IsUsedType(type)) {
        const auto code = CodeFromText(type, codeText);
        if (!code) {
            badType = type;
            return ExchangeError::BadKeyCode;
        }
        record.Code = *code;
    }
    record.Type = type;

    const std::optional<std::string> comment = CommentFromText(map.Cell(row, ExchangeColumn::Comment));
    if (!comment) {
        return ExchangeError::CommentCharacters;
    }
    if (comment->size() > CommentCapacity) {
        return ExchangeError::CommentTooLong;
    }
    SetCommentBytes(record, *comment);
    return ExchangeError::None;
}

} // namespace

bool RowIsBlank(const TableRow& row)
{
    return std::all_of(row.Cells.begin(), row.Cells.end(), [](const std::string& cell) { return Trim(cell).empty(); });
}

bool IsHeaderRow(const TableRow& row)
{
    return NamesRecordColumns(MapColumns(row));
}

std::string EscapeCellText(std::string_view text)
{
    const auto escaped = [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return byte < 0x20 && ch != '\t' && ch != '\n';
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (escaped(text[i])) {
            out += "_x00";
            out += HexDigit(ch >> 4);
            out += HexDigit(ch);
            out += '_';
            continue;
        }
        // "_x0041" before a control byte reads as an escape once that byte's own escape supplies the
        // closing underscore, so it is protected as well.
        if (IsEscapeAt(text, i) || (IsEscapeBodyAt(text, i) && i + 7 <= text.size() && escaped(text[i + 6]))) {
            out += "_x005F";
        }
        out += text[i];
    }
    return out;
}

std::string UnescapeCellText(std::string_view text)
{
    if (text.find("_x") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (IsEscapeAt(text, i)) {
            char32_t value = 0;
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                value = value * 16 + static_cast<char32_t>(HexDigitValue(text[k]));
            }
            AppendUtf8(out, value);
            i += 7;
            continue;
        }
        out += text[i++];
    }
    return out;
}

std::string_view ExchangeColumnName(ExchangeColumn column, Language language)
{
    const ColumnNames& names = Columns[static_cast<std::size_t>(column)];
    return language == Language::Russian ? names.Russian : names.English;
}

Message ExchangeProblemText(const ExchangeProblem& problem)
{
    Message reason = ProblemReason(problem);
    if (problem.Line <= 0) {
        return reason;
    }
    const std::string line = std::to_string(problem.Line);
    if (problem.Cell.empty()) {
        return Message(TESSALY_TEXT("RecordTable", "line %1: %2")).Arg(line).Arg(std::move(reason));
    }
    return Message(TESSALY_TEXT("RecordTable", "line %1, cell %2: %3"))
        .Arg(line)
        .Arg(problem.Cell)
        .Arg(std::move(reason));
}

Message ImportRefusedMessage(const std::string& path, const ExchangeProblem& problem)
{
    // A reason that asks "did you mean ...?" ends the sentence itself.
    return Message(AsksForType(problem) ? TESSALY_TEXT("RecordTable", "Can not import the file \"%1\": %2")
                                        : TESSALY_TEXT("RecordTable", "Can not import the file \"%1\": %2."))
        .Arg(path)
        .Arg(ExchangeProblemText(problem));
}

std::vector<int> DallasCrcMismatches(std::span<const KeyRecord> records, int firstRow)
{
    constexpr std::size_t CrcByte = 7;
    std::vector<int> rows;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const KeyRecord& record = records[i];
        if (LayoutOf(record.Type) == CodeLayout::Dallas && DallasCrc8(record.Code, CrcByte) != record.Code[CrcByte]) {
            rows.push_back(firstRow + static_cast<int>(i));
        }
    }
    return rows;
}

Message DallasCrcWarning(const std::vector<int>& rows)
{
    // The first rows by number, the rest counted.
    constexpr std::size_t Named = 10;
    if (rows.empty()) {
        return {};
    }
    const std::size_t named = std::min(rows.size(), Named);
    const auto row = [&rows](std::size_t i) { return PadLeftZeros(std::to_string(rows[i]), 3); };
    std::string head = row(0);
    const std::size_t joined = rows.size() > named ? named : named - 1;
    for (std::size_t i = 1; i < joined; ++i) {
        head += ", " + row(i);
    }
    Message list = Message().Arg(head);
    if (rows.size() > named) {
        list = Message(TESSALY_PLURAL("RecordTable", "%1 and %n more"), static_cast<long long>(rows.size() - named))
                   .Arg(head);
    } else if (named > 1) {
        list = Message(TESSALY_TEXT("RecordTable", "%1 and %2")).Arg(head).Arg(row(named - 1));
    }
    if (rows.size() == 1) {
        return Message(
                   TESSALY_TEXT("RecordTable",
                                "Row %1 holds a Dallas key whose CRC does not match its code; it is kept as typed."))
            .Arg(std::move(list));
    }
    return Message(
               TESSALY_TEXT("RecordTable",
                            "Rows %1 hold Dallas keys whose CRC does not match their code; they are kept as typed."))
        .Arg(std::move(list));
}

Table RecordsToTable(const SlotRecords& records, int capacity, Language language)
{
    Table table;
    TableRow header;
    header.Line = 1;
    for (const ColumnNames& column : Columns) {
        header.Cells.emplace_back(ExchangeColumnName(column.Column, language));
    }
    table.push_back(std::move(header));
    const int rows = std::clamp(capacity, 0, MaxRecords);
    for (int index = 0; index < rows; ++index) {
        const KeyRecord& record = records[static_cast<std::size_t>(index)];
        const bool used = IsUsedType(record.Type);
        // A row of an unused type still carries its bytes, which the import must bring back.
        if (record == KeyRecord{}) {
            continue;
        }
        TableRow row;
        row.Line = static_cast<int>(table.size()) + 1;
        row.Cells.push_back(PadLeftZeros(std::to_string(index), 3));
        row.Cells.push_back(std::to_string(record.Type));
        row.Cells.emplace_back(used ? KeyTypeName(record.Type) : std::string_view{});
        row.Cells.push_back(used ? std::string(Trim(KeyCodeText(record.Type, record.Code))) : std::string{});
        row.Cells.push_back(CommentText(record));
        row.Cells.push_back(CodeAreaText(record));
        table.push_back(std::move(row));
    }
    return table;
}

ExchangeProblem TableToRecords(const Table& table, int capacity, SlotRecords& records)
{
    records.fill(KeyRecord{});
    const auto fail = [&records](ExchangeError error, int line, std::uint8_t type = 0, std::string typeName = {}) {
        records.fill(KeyRecord{});
        ExchangeProblem problem{error, line};
        problem.Type = type;
        problem.TypeName = std::move(typeName);
        return problem;
    };
    auto row = std::find_if_not(table.begin(), table.end(), RowIsBlank);
    if (row == table.end()) {
        return fail(ExchangeError::NoHeader, 1);
    }
    const ColumnMap map = MapColumns(*row);
    if (!NamesRecordColumns(map)) {
        return fail(ExchangeError::NoHeader, row->Line);
    }

    const int rows = std::clamp(capacity, 0, MaxRecords);
    std::array<bool, MaxRecords> taken{};
    int next = 0;
    for (++row; row != table.end(); ++row) {
        if (RowIsBlank(*row)) {
            continue;
        }
        int index = next;
        if (map.Has(ExchangeColumn::Row)) {
            const std::optional<int> number = ParseNumber(map.Cell(*row, ExchangeColumn::Row), 9);
            if (!number) {
                return fail(ExchangeError::BadRowNumber, row->Line);
            }
            index = *number;
        }
        if (index >= rows) {
            return fail(ExchangeError::RowBeyondCapacity, row->Line);
        }
        if (taken[static_cast<std::size_t>(index)]) {
            return fail(ExchangeError::DuplicateRow, row->Line);
        }
        taken[static_cast<std::size_t>(index)] = true;
        next = index + 1;
        std::uint8_t badType = 0;
        std::string badName;
        if (const ExchangeError error =
                RowToRecord(map, *row, records[static_cast<std::size_t>(index)], badType, badName);
            error != ExchangeError::None) {
            return fail(error, row->Line, badType, std::move(badName));
        }
    }
    return {};
}

} // namespace tessaly
