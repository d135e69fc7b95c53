#include "exchange/Workbook.h"

#include <expat.h>
#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "database/AtomicFile.h"
#include "database/FileError.h"
#include "keys/Cp1251.h"

namespace tessaly {

namespace {

// A key database is at most 500 rows of short texts; a workbook part far beyond these is not one of
// ours, and reading it unchecked is how a small zip bomb would fill the memory.
constexpr zip_uint64_t PartLimit = 32u << 20;
constexpr zip_int64_t EntryLimit = 10000;
constexpr int RowLimit = 100000;
constexpr std::size_t ColumnLimit = 64;
constexpr std::size_t SharedStringLimit = 1000000;

std::size_t CharacterCount(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

class ZipArchive {
public:
    explicit ZipArchive(std::span<const std::uint8_t> bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source != nullptr) {
            Archive = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (Archive == nullptr) {
                zip_source_free(source);
            }
        }
        zip_error_fini(&error);
    }
    ~ZipArchive()
    {
        if (Archive != nullptr) {
            zip_discard(Archive);
        }
    }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Valid() const { return Archive != nullptr; }
    zip_int64_t EntryCount() const { return zip_get_num_entries(Archive, 0); }

    enum class Read { Ok, Missing, TooLarge, Broken };
    // The unpacked bytes of one part, never more than PartLimit of them whatever the header claims.
    Read Part(const std::string& name, std::string& data) const
    {
        const zip_int64_t index = zip_name_locate(Archive, name.c_str(), 0);
        if (index < 0) {
            return Read::Missing;
        }
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(Archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
            return Read::Broken;
        }
        if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > PartLimit) {
            return Read::TooLarge;
        }
        zip_file_t* file = zip_fopen_index(Archive, static_cast<zip_uint64_t>(index), 0);
        if (file == nullptr) {
            return Read::Broken;
        }
        data.clear();
        char buffer[1 << 16];
        Read result = Read::Ok;
        while (true) {
            const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            if (n < 0) {
                result = Read::Broken;
                break;
            }
            if (n == 0) {
                break;
            }
            if (data.size() + static_cast<std::size_t>(n) > PartLimit) {
                result = Read::TooLarge;
                break;
            }
            data.append(buffer, static_cast<std::size_t>(n));
        }
        zip_fclose(file);
        return result;
    }

private:
    zip_t* Archive = nullptr;
};

std::string_view TrimXmlSpace(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string_view LocalName(const XML_Char* name)
{
    std::string_view text(name);
    const std::size_t colon = text.rfind(':');
    return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

std::optional<std::string_view> Attribute(const XML_Char** attributes, std::string_view name, bool local = false)
{
    for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
        if ((local ? LocalName(attributes[i]) : std::string_view(attributes[i])) == name) {
            return std::string_view(attributes[i + 1]);
        }
    }
    return std::nullopt;
}

// Runs an expat parser over a part with the given handlers; false when the XML is broken.
template <typename Handler>
bool ParseXml(const std::string& data, Handler& handler)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (parser == nullptr) {
        return false;
    }
    XML_SetUserData(parser, &handler);
    XML_SetElementHandler(
        parser,
        [](void* user, const XML_Char* name, const XML_Char** attributes) {
            static_cast<Handler*>(user)->Start(LocalName(name), attributes);
        },
        [](void* user, const XML_Char* name) { static_cast<Handler*>(user)->End(LocalName(name)); });
    XML_SetCharacterDataHandler(parser, [](void* user, const XML_Char* text, int length) {
        static_cast<Handler*>(user)->Text(std::string_view(text, static_cast<std::size_t>(length)));
    });
    handler.Parser = parser;
    bool ok = true;
    // Fed in pieces, since one XML_Parse call takes an int length.
    constexpr std::size_t Piece = 1 << 20;
    for (std::size_t at = 0; ok; at += Piece) {
        const std::size_t length = at < data.size() ? std::min(Piece, data.size() - at) : 0;
        const bool last = at + length >= data.size();
        ok =
            XML_Parse(parser, data.data() + std::min(at, data.size()), static_cast<int>(length), last) == XML_STATUS_OK;
        if (last) {
            break;
        }
    }
    if (!ok && handler.Stopped) {
        ok = true;
    }
    XML_ParserFree(parser);
    return ok;
}

struct HandlerBase {
    XML_Parser Parser = nullptr;
    bool Stopped = false;
    void Stop()
    {
        Stopped = true;
        XML_StopParser(Parser, XML_FALSE);
    }
    void Text(std::string_view) {}
};

struct FirstSheetHandler : HandlerBase {
    std::string RelationId;
    void Start(std::string_view name, const XML_Char** attributes)
    {
        if (name == "sheet" && RelationId.empty()) {
            RelationId = Attribute(attributes, "id", true).value_or("");
            Stop();
        }
    }
    void End(std::string_view) {}
};

struct RelationsHandler : HandlerBase {
    std::map<std::string, std::string, std::less<>> Targets;
    std::string SharedStrings;
    void Start(std::string_view name, const XML_Char** attributes)
    {
        if (name != "Relationship") {
            return;
        }
        const std::string id(Attribute(attributes, "Id").value_or(""));
        const std::string target(Attribute(attributes, "Target").value_or(""));
        Targets[id] = target;
        const std::string_view type = Attribute(attributes, "Type").value_or("");
        if (type.ends_with("/sharedStrings")) {
            SharedStrings = target;
        }
    }
    void End(std::string_view) {}
};

// Text runs of each shared string; phonetic runs are not part of the text.
struct SharedStringsHandler : HandlerBase {
    std::vector<std::string> Strings;
    bool InText = false;
    int PhoneticDepth = 0;
    bool TooMany = false;
    void Start(std::string_view name, const XML_Char**)
    {
        if (name == "si") {
            if (Strings.size() >= SharedStringLimit) {
                TooMany = true;
                Stop();
                return;
            }
            Strings.emplace_back();
        } else if (name == "rPh") {
            ++PhoneticDepth;
        } else if (name == "t") {
            InText = PhoneticDepth == 0 && !Strings.empty();
        }
    }
    void End(std::string_view name)
    {
        if (name == "rPh") {
            --PhoneticDepth;
        } else if (name == "t") {
            InText = false;
        }
    }
    void Text(std::string_view text)
    {
        if (InText) {
            Strings.back() += text;
        }
    }
};

struct CellReference {
    std::size_t Column = 0;
    int Row = 0;
};

// A cell reference such as "C12": one to three capital letters up to XFD, then a row number without
// leading zeros up to the worksheet's last row.
std::optional<CellReference> ParseCellReference(std::string_view text)
{
    CellReference reference;
    std::size_t at = 0;
    std::size_t column = 0;
    while (at < text.size() && text[at] >= 'A' && text[at] <= 'Z' && at < 3) {
        column = column * 26 + static_cast<std::size_t>(text[at] - 'A' + 1);
        ++at;
    }
    constexpr std::size_t LastColumn = 16384;
    constexpr long LastRow = 1048576;
    if (at == 0 || column > LastColumn || at == text.size() || text[at] < '1' || text[at] > '9' ||
        text.size() - at > 7) {
        return std::nullopt;
    }
    long row = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') {
            return std::nullopt;
        }
        row = row * 10 + (text[at] - '0');
    }
    if (row > LastRow) {
        return std::nullopt;
    }
    reference.Column = column - 1;
    reference.Row = static_cast<int>(row);
    return reference;
}

std::string CellName(std::size_t column, int row)
{
    std::string letters;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters + std::to_string(row);
}

// A malformed reference as it stands in the file, fit for a message: printable ASCII, cut short.
std::string ShownReference(std::string_view text)
{
    std::string shown = "\"";
    for (const char ch : text.substr(0, 16)) {
        shown += ch >= 0x20 && ch < 0x7F ? ch : '?';
    }
    if (text.size() > 16) {
        shown += "...";
    }
    return shown + "\"";
}

struct SheetHandler : HandlerBase {
    const std::vector<std::string>* Shared = nullptr; // null when the workbook has no shared strings
    Table Rows;
    ExchangeProblem Problem;
    int RowCount = 0;
    bool TooMany = false;
    int CurrentLine = 0;
    std::size_t NextColumn = 0;
    std::optional<std::size_t> CellColumn;
    std::string CellType;
    std::string Value;
    bool InValue = false;
    bool InRow = false;

    void Start(std::string_view name, const XML_Char** attributes)
    {
        if (Stopped) {
            return;
        }
        if (name == "row") {
            if (++RowCount > RowLimit) {
                TooMany = true;
                Stop();
                return;
            }
            int line = CurrentLine + 1;
            if (const auto r = Attribute(attributes, "r")) {
                line = std::atoi(std::string(*r).c_str());
                if (line <= CurrentLine) {
                    line = CurrentLine + 1;
                }
            }
            CurrentLine = line;
            Rows.push_back(TableRow{line, {}});
            NextColumn = 0;
            InRow = true;
        } else if (name == "c" && InRow) {
            CellColumn = NextColumn;
            if (const auto r = Attribute(attributes, "r")) {
                const std::optional<CellReference> reference = ParseCellReference(*r);
                if (!reference || reference->Row != CurrentLine) {
                    Refuse(ExchangeError::BadCellReference, ShownReference(*r));
                    return;
                }
                CellColumn = reference->Column;
            }
            CellType = std::string(Attribute(attributes, "t").value_or(""));
            Value.clear();
        } else if ((name == "v" || name == "t") && CellColumn) {
            InValue = true;
        }
    }
    void End(std::string_view name)
    {
        if (Stopped) {
            return;
        }
        if (name == "v" || name == "t") {
            InValue = false;
        } else if (name == "c" && CellColumn) {
            StoreCell();
            CellColumn.reset();
        } else if (name == "row") {
            InRow = false;
        }
    }
    void Text(std::string_view text)
    {
        if (InValue && Value.size() < PartLimit) {
            Value += text;
        }
    }
    void StoreCell()
    {
        const std::size_t column = *CellColumn;
        NextColumn = column + 1;
        if (column >= ColumnLimit) {
            return;
        }
        std::string text = Value;
        if (CellType == "s") {
            const std::string name = CellName(column, CurrentLine);
            if (Shared == nullptr) {
                Refuse(ExchangeError::NoSharedStrings, name);
                return;
            }
            const std::string_view digits = TrimXmlSpace(Value);
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
                Refuse(ExchangeError::SharedStringNumber, name);
                return;
            }
            const std::size_t index = digits.size() > 9 ? Shared->size() : std::stoul(std::string(digits));
            if (index >= Shared->size()) {
                Refuse(ExchangeError::SharedStringRange, name);
                return;
            }
            text = (*Shared)[index];
        }
        std::vector<std::string>& cells = Rows.back().Cells;
        if (cells.size() <= column) {
            cells.resize(column + 1);
        }
        cells[column] = std::move(text);
    }
    void Refuse(ExchangeError error, std::string cell)
    {
        Problem = {error, CurrentLine, std::move(cell)};
        CellColumn.reset();
        Stop();
    }
};

// A relation target is relative to the folder of the part that names it, "xl/", unless absolute.
std::string PartPath(const std::string& target)
{
    if (!target.empty() && target.front() == '/') {
        return target.substr(1);
    }
    return "xl/" + target;
}

// The library reports its failures on standard error itself; the caller reports them in the
// program's words instead, so those lines are kept off the terminal while it runs.
class QuietStderr {
public:
    QuietStderr()
    {
        std::fflush(stderr);
        Saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (Saved >= 0 && null >= 0) {
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    ~QuietStderr()
    {
        std::fflush(stderr);
        if (Saved >= 0) {
            ::dup2(Saved, STDERR_FILENO);
            ::close(Saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int Saved = -1;
};

bool ReadScratch(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && !bytes.empty();
}

// The cells of a table, less the empty ones at the ends of rows, which a worksheet does not keep.
std::vector<std::vector<std::string>> CellsOf(const Table& table)
{
    std::vector<std::vector<std::string>> cells;
    for (const TableRow& row : table) {
        std::vector<std::string> kept = row.Cells;
        while (!kept.empty() && kept.back().empty()) {
            kept.pop_back();
        }
        cells.push_back(std::move(kept));
    }
    return cells;
}

bool SameCells(const WorkbookTableResult& read, const Table& table)
{
    return read.Problem.Error == ExchangeError::None && CellsOf(read.Rows) == CellsOf(table);
}

WorkbookTableResult Refused(ExchangeError error)
{
    WorkbookTableResult result;
    result.Problem = {error, 0};
    return result;
}

} // namespace

int WriteWorkbookFile(const Table& table, const std::string& path, const AtomicWriteHooks& save)
{
    // The library writes the workbook and its parts to files; they go to a scratch folder beside
    // the target, which the atomic save owns, and the finished bytes are then saved like any file.
    const ScratchFolder scratch(path);
    if (!scratch.Valid()) {
        return FileCreateError;
    }
    const std::string book = scratch.Path() + "/book.xlsx";
    {
        const QuietStderr quiet;
        lxw_workbook_options options{};
        std::string folder = scratch.Path();
        options.tmpdir = folder.data();
        lxw_workbook* workbook = workbook_new_opt(book.c_str(), &options);
        if (workbook == nullptr) {
            return FileCreateError;
        }
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Keys");
        lxw_format* bold = workbook_add_format(workbook);
        format_set_bold(bold);
        std::vector<std::size_t> widths;
        for (std::size_t r = 0; r < table.size(); ++r) {
            const std::vector<std::string>& cells = table[r].Cells;
            widths.resize(std::max(widths.size(), cells.size()), 0);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       EscapeCellText(cells[c]).c_str(), r == 0 ? bold : nullptr);
                widths[c] = std::max(widths[c], CharacterCount(cells[c]));
            }
        }
        for (std::size_t c = 0; c < widths.size(); ++c) {
            worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 static_cast<double>(std::min<std::size_t>(widths[c], 100) + 2), nullptr);
        }
        if (workbook_close(workbook) != LXW_NO_ERROR) {
            return FileWriteError;
        }
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadScratch(book, bytes)) {
        return FileWriteError;
    }
    // The library does not notice every failed write of its parts (a full disk can leave a part
    // short and the workbook still "written"), so what it made is read back before it is saved.
    if (!SameCells(ReadWorkbook(bytes), table)) {
        return FileWriteError;
    }
    return WriteFileAtomically(path, bytes, save);
}

WorkbookTableResult ReadWorkbook(std::span<const std::uint8_t> bytes)
{
    const ZipArchive archive(bytes);
    if (!archive.Valid()) {
        return Refused(ExchangeError::NotWorkbook);
    }
    if (archive.EntryCount() > EntryLimit) {
        return Refused(ExchangeError::WorkbookTooLarge);
    }
    const auto read = [&archive](const std::string& name, std::string& data) -> std::optional<ExchangeError> {
        switch (archive.Part(name, data)) {
        case ZipArchive::Read::Ok:
            return std::nullopt;
        case ZipArchive::Read::TooLarge:
            return ExchangeError::WorkbookTooLarge;
        default:
            return ExchangeError::NotWorkbook;
        }
    };

    std::string data;
    if (const auto error = read("xl/workbook.xml", data)) {
        return Refused(*error);
    }
    FirstSheetHandler first;
    if (!ParseXml(data, first)) {
        return Refused(ExchangeError::NotWorkbook);
    }
    std::string sheetPath = "xl/worksheets/sheet1.xml";
    std::string sharedPath = "xl/sharedStrings.xml";
    if (archive.Part("xl/_rels/workbook.xml.rels", data) == ZipArchive::Read::Ok) {
        RelationsHandler relations;
        if (ParseXml(data, relations)) {
            if (const auto found = relations.Targets.find(first.RelationId); found != relations.Targets.end()) {
                sheetPath = PartPath(found->second);
            }
            if (!relations.SharedStrings.empty()) {
                sharedPath = PartPath(relations.SharedStrings);
            }
        }
    }

    SharedStringsHandler shared;
    bool haveShared = true;
    switch (archive.Part(sharedPath, data)) {
    case ZipArchive::Read::Ok:
        if (!ParseXml(data, shared)) {
            return Refused(ExchangeError::NotWorkbook);
        }
        if (shared.TooMany) {
            return Refused(ExchangeError::WorkbookTooLarge);
        }
        break;
    case ZipArchive::Read::Missing:
        haveShared = false; // a workbook with inline strings only
        break;
    case ZipArchive::Read::TooLarge:
        return Refused(ExchangeError::WorkbookTooLarge);
    case ZipArchive::Read::Broken:
        return Refused(ExchangeError::NotWorkbook);
    }

    if (const auto error = read(sheetPath, data)) {
        return Refused(*error);
    }
    SheetHandler sheet;
    sheet.Shared = haveShared ? &shared.Strings : nullptr;
    if (!ParseXml(data, sheet)) {
        return Refused(ExchangeError::NotWorkbook);
    }
    if (sheet.Problem.Error != ExchangeError::None) {
        WorkbookTableResult result;
        result.Problem = std::move(sheet.Problem);
        return result;
    }
    if (sheet.TooMany) {
        return Refused(ExchangeError::TooManyRows);
    }
    WorkbookTableResult result;
    result.Rows = std::move(sheet.Rows);
    for (TableRow& row : result.Rows) {
        for (std::string& cell : row.Cells) {
            cell = UnescapeCellText(cell);
        }
    }
    return result;
}

} // namespace tessaly
