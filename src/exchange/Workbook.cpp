#include "exchange/Workbook.h"

#include <expat.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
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

// Column index of a cell reference such as "C12"; nothing when it has no letters.
std::optional<std::size_t> ColumnOf(std::string_view reference)
{
    std::size_t column = 0;
    std::size_t letters = 0;
    for (const char ch : reference) {
        if (ch < 'A' || ch > 'Z') {
            break;
        }
        if (++letters > 3) {
            return std::nullopt;
        }
        column = column * 26 + static_cast<std::size_t>(ch - 'A' + 1);
    }
    if (letters == 0) {
        return std::nullopt;
    }
    return column - 1;
}

struct SheetHandler : HandlerBase {
    const std::vector<std::string>* Shared = nullptr;
    Table Rows;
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
                CellColumn = ColumnOf(*r);
            }
            CellType = std::string(Attribute(attributes, "t").value_or(""));
            Value.clear();
        } else if ((name == "v" || name == "t") && CellColumn) {
            InValue = true;
        }
    }
    void End(std::string_view name)
    {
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
            const long index = std::strtol(Value.c_str(), nullptr, 10);
            text = index >= 0 && static_cast<std::size_t>(index) < Shared->size()
                       ? (*Shared)[static_cast<std::size_t>(index)]
                       : std::string{};
        }
        std::vector<std::string>& cells = Rows.back().Cells;
        if (cells.size() <= column) {
            cells.resize(column + 1);
        }
        cells[column] = std::move(text);
    }
};

// Characters XML cannot hold are written "_xHHHH_" in a workbook's strings.
std::string UnescapeOoxml(const std::string& text)
{
    if (text.find("_x") == std::string::npos) {
        return text;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_' &&
            std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                        text.begin() + static_cast<std::ptrdiff_t>(i) + 6,
                        [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; })) {
            const auto value = static_cast<char32_t>(std::strtoul(text.substr(i + 2, 4).c_str(), nullptr, 16));
            AppendUtf8(out, value);
            i += 7;
            continue;
        }
        out += text[i++];
    }
    return out;
}

// A text that itself reads like "_xHHHH_" gets its underscore escaped, or readers would decode it.
std::string EscapeOoxml(const std::string& text)
{
    if (text.find("_x") == std::string::npos) {
        return text;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_' &&
            std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                        text.begin() + static_cast<std::ptrdiff_t>(i) + 6,
                        [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; })) {
            out += "_x005F";
        }
        out += text[i];
    }
    return out;
}

// A relation target is relative to the folder of the part that names it, "xl/", unless absolute.
std::string PartPath(const std::string& target)
{
    if (!target.empty() && target.front() == '/') {
        return target.substr(1);
    }
    return "xl/" + target;
}

WorkbookTableResult Refused(ExchangeError error)
{
    WorkbookTableResult result;
    result.Problem = {error, 0};
    return result;
}

} // namespace

int WriteWorkbookFile(const Table& table, const std::string& path)
{
    // The library writes to a file name; it goes to a private folder first and is then moved into
    // place atomically like every other save.
    std::string folder = (std::filesystem::temp_directory_path() / "tessaly-xlsx-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        return FileCreateError;
    }
    const std::string scratch = folder + "/export.xlsx";
    const auto cleanup = [&folder] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    };

    lxw_workbook_options options{};
    options.tmpdir = folder.data();
    lxw_workbook* workbook = workbook_new_opt(scratch.c_str(), &options);
    if (workbook == nullptr) {
        cleanup();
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
                                   EscapeOoxml(cells[c]).c_str(), r == 0 ? bold : nullptr);
            widths[c] = std::max(widths[c], CharacterCount(cells[c]));
        }
    }
    for (std::size_t c = 0; c < widths.size(); ++c) {
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             static_cast<double>(std::min<std::size_t>(widths[c], 100) + 2), nullptr);
    }
    if (workbook_close(workbook) != LXW_NO_ERROR) {
        cleanup();
        return FileWriteError;
    }
    std::ifstream in(scratch, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool read = in.good() || in.eof();
    cleanup();
    if (!read || bytes.empty()) {
        return FileWriteError;
    }
    return WriteFileAtomically(path, bytes);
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
        break; // a workbook with inline strings only
    case ZipArchive::Read::TooLarge:
        return Refused(ExchangeError::WorkbookTooLarge);
    case ZipArchive::Read::Broken:
        return Refused(ExchangeError::NotWorkbook);
    }

    if (const auto error = read(sheetPath, data)) {
        return Refused(*error);
    }
    SheetHandler sheet;
    sheet.Shared = &shared.Strings;
    if (!ParseXml(data, sheet)) {
        return Refused(ExchangeError::NotWorkbook);
    }
    if (sheet.TooMany) {
        return Refused(ExchangeError::TooManyRows);
    }
    WorkbookTableResult result;
    result.Rows = std::move(sheet.Rows);
    for (TableRow& row : result.Rows) {
        for (std::string& cell : row.Cells) {
            cell = UnescapeOoxml(cell);
        }
    }
    return result;
}

} // namespace tessaly
