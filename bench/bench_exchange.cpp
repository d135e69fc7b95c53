#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <expat.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "BenchMain.h"
#include "exchange/Exchange.h"
#include "exchange/RecordTable.h"
#include "exchange/TextTable.h"
#include "keys/KeyCodes.h"

namespace tessaly::bench {

// The conversions between records and cells have no plain equivalent: a floor doing the same work
// would format, look up and check every key type as ours does, so they are shown as breakdowns. Each
// export and import is split into its conversion (ours: TableFromRecords500, RecordsFromTable500)
// and the rest, whose floors call no code of ours: the text's bytes written durably with plain system
// calls, its cells joined and escaped or cut and decoded by plain loops, the workbook's cells written
// by libxlsxwriter directly or read back with libzip and expat. The one ratio is the text's join,
// which a plain loop does exactly.
const std::vector<Ratio>& Ratios()
{
    constexpr Ratio::Kind Share = Ratio::ShareOfWhole;
    static const std::vector<Ratio> ratios{
        {"JoinTable500", "JoinCells500"},
        {"TableFromRecords500", "TextFromRecords500", Share},
        {"JoinTable500", "TextFromRecords500", Share},
        {"TextFromRecords500", "ExportText500", Share},
        {"WriteTextBytes500", "ExportText500", Share},
        {"TableFromRecords500", "ExportXlsx500", Share},
        {"LibxlsxwriterCells500", "ExportXlsx500", Share},
        {"RecordsFromTable500", "RecordsFromText500", Share},
        {"SplitDecodeText500", "RecordsFromText500", Share},
        {"RecordsFromText500", "ImportText500", Share},
        {"RecordsFromTable500", "ImportXlsx500", Share},
        {"LibzipExpatCells500", "ImportXlsx500", Share},
        // A file of 10 MB that is no table at all is refused about as fast as one of 100 bytes.
        {"RefuseText10MB", "RefuseText100B"},
        {"RefuseXlsx10MB", "RefuseXlsx100B"},
    };
    return ratios;
}

namespace {

// 500 used records of every type, each with a comment of 25 characters.
SlotRecords SampleRecords()
{
    static constexpr std::array<std::uint8_t, 17> Types{1,   2,   3,   4,   128, 129, 130, 131, 132,
                                                        133, 134, 135, 136, 137, 138, 139, 140};
    SlotRecords records{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        KeyRecord& record = records[i];
        record.Type = Types[i % Types.size()];
        for (std::size_t b = 0; b < CodeAreaSize; ++b) {
            record.Code[b] = static_cast<std::uint8_t>(i * 31 + b * 7);
        }
        if (IsMultiBankType(record.Type)) {
            record.Code[0] = static_cast<std::uint8_t>(2 + i % 7);
            record.Code[1] = 28;
        }
        SetCommentBytes(record, "\xCA\xE2.: " + std::to_string(i) + ", front door, floor 3");
    }
    return records;
}

class NullReporter : public FileErrorReporter {
public:
    void ReportFileError(int, const std::string&) override {}
};

std::string TempPath(const std::string& name)
{
    return (std::filesystem::path(TESSALY_BENCH_SCRATCH) / ("tessaly-bench-" + std::to_string(getpid()) + name))
        .string();
}

void Export(benchmark::State& state, ExchangeFormat format, const char* extension)
{
    const std::string path = TempPath(extension);
    const SlotRecords records = SampleRecords();
    NullReporter reporter;
    for (auto _ : state) {
        if (!ExportRecords(format, path, records, MaxRecords, Language::English, reporter)) {
            state.SkipWithError("export failed");
            break;
        }
    }
    std::filesystem::remove(path);
}

void Import(benchmark::State& state, ExchangeFormat format, const char* extension)
{
    const std::string path = TempPath(extension);
    NullReporter reporter;
    ExportRecords(format, path, SampleRecords(), MaxRecords, Language::English, reporter);
    SlotRecords records;
    for (auto _ : state) {
        if (!ImportRecords(format, path, MaxRecords, records, reporter).Success) {
            state.SkipWithError("import failed");
            break;
        }
        benchmark::DoNotOptimize(records.data());
    }
    std::filesystem::remove(path);
}

// The bytes an export of the sample records writes.
std::string ExportedBytes(ExchangeFormat format, const char* extension)
{
    const std::string path = TempPath(extension);
    NullReporter reporter;
    ExportRecords(format, path, SampleRecords(), MaxRecords, Language::English, reporter);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// The floor of an export: the same bytes to a temporary file, flushed to disk and renamed over the target.
void WriteBytes(benchmark::State& state, ExchangeFormat format, const char* extension)
{
    const std::string bytes = ExportedBytes(format, extension);
    const std::string path = TempPath(extension);
    const std::string temporary = path + ".new";
    for (auto _ : state) {
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        std::size_t done = 0;
        while (fd >= 0 && done < bytes.size()) {
            const ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
            if (count <= 0) {
                break;
            }
            done += static_cast<std::size_t>(count);
        }
        if (fd < 0 || done != bytes.size() || fsync(fd) != 0 || close(fd) != 0 ||
            rename(temporary.c_str(), path.c_str()) != 0) {
            state.SkipWithError("write failed");
            break;
        }
    }
    std::filesystem::remove(path);
}

// Cuts a tab-separated text into its fields at tabs and line ends, and decodes the hexadecimal code
// area of each line's last field two digits at a time with std::from_chars.
std::size_t SplitAndDecode(std::string_view text, std::vector<std::string_view>& fields,
                           std::vector<std::array<std::uint8_t, CodeAreaSize>>& codes)
{
    fields.clear();
    codes.clear();
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\t\n"), text.size());
        fields.push_back(text.substr(0, end));
        const bool lineEnd = end == text.size() || text[end] == '\n';
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!lineEnd) {
            continue;
        }
        const std::string_view hex = fields.back();
        std::array<std::uint8_t, CodeAreaSize> code{};
        for (std::size_t b = 0; b < code.size() && 2 * b + 1 < hex.size(); ++b) {
            std::from_chars(hex.data() + 2 * b, hex.data() + 2 * b + 2, code[b], 16);
        }
        codes.push_back(code);
    }
    return fields.size();
}

// The floor of a workbook export: the same cells written by libxlsxwriter straight to the file, which
// is then flushed to disk as a save flushes it.
void LibxlsxwriterCells500(benchmark::State& state)
{
    const Table table = RecordsToTable(SampleRecords(), MaxRecords, Language::English);
    const std::string path = TempPath(".xlsx");
    for (auto _ : state) {
        lxw_workbook* workbook = workbook_new(path.c_str());
        lxw_worksheet* sheet = workbook != nullptr ? workbook_add_worksheet(workbook, "Keys") : nullptr;
        for (std::size_t r = 0; sheet != nullptr && r < table.size(); ++r) {
            for (std::size_t c = 0; c < table[r].Cells.size(); ++c) {
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       table[r].Cells[c].c_str(), nullptr);
            }
        }
        const bool written = workbook != nullptr && workbook_close(workbook) == LXW_NO_ERROR;
        const int fd = written ? open(path.c_str(), O_RDONLY | O_CLOEXEC) : -1;
        if (fd < 0 || fsync(fd) != 0 || close(fd) != 0) {
            state.SkipWithError("write failed");
            break;
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(LibxlsxwriterCells500);

// Collects the texts of <t> elements (the shared strings) or of <v> elements (a sheet's values).
struct CellTexts {
    const char* Element;
    bool Inside = false;
    std::vector<std::string> Texts;
};

bool ParseTexts(const std::string& xml, CellTexts& texts)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &texts);
    XML_SetElementHandler(
        parser,
        [](void* user, const XML_Char* name, const XML_Char**) {
            auto& t = *static_cast<CellTexts*>(user);
            if (std::strcmp(name, t.Element) == 0) {
                t.Inside = true;
                t.Texts.emplace_back();
            }
        },
        [](void* user, const XML_Char* name) {
            auto& t = *static_cast<CellTexts*>(user);
            if (std::strcmp(name, t.Element) == 0) {
                t.Inside = false;
            }
        });
    XML_SetCharacterDataHandler(parser, [](void* user, const XML_Char* text, int length) {
        auto& t = *static_cast<CellTexts*>(user);
        if (t.Inside) {
            t.Texts.back().append(text, static_cast<std::size_t>(length));
        }
    });
    const bool ok = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
}

bool ReadPart(zip_t* archive, const char* name, std::string& data)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_file_t* file = zip_stat(archive, name, 0, &stat) == 0 ? zip_fopen(archive, name, 0) : nullptr;
    if (file == nullptr) {
        return false;
    }
    data.resize(static_cast<std::size_t>(stat.size));
    const zip_int64_t read = zip_fread(file, data.data(), data.size());
    zip_fclose(file);
    return read == static_cast<zip_int64_t>(data.size());
}

// The floor of a workbook import: the same file opened with libzip, its shared strings and sheet
// parsed by expat, and each cell's value looked up among the strings.
void LibzipExpatCells500(benchmark::State& state)
{
    const std::string bytes = ExportedBytes(ExchangeFormat::Workbook, ".xlsx");
    const std::string path = TempPath(".xlsx");
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::string shared;
    std::string sheet;
    std::vector<std::string_view> cells;
    for (auto _ : state) {
        zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
        const bool read = archive != nullptr && ReadPart(archive, "xl/sharedStrings.xml", shared) &&
                          ReadPart(archive, "xl/worksheets/sheet1.xml", sheet);
        if (archive != nullptr) {
            zip_discard(archive);
        }
        CellTexts strings{"t", false, {}};
        CellTexts values{"v", false, {}};
        if (!read || !ParseTexts(shared, strings) || !ParseTexts(sheet, values)) {
            state.SkipWithError("read failed");
            break;
        }
        cells.clear();
        for (const std::string& value : values.Texts) {
            std::size_t index = 0;
            std::from_chars(value.data(), value.data() + value.size(), index);
            cells.push_back(index < strings.Texts.size() ? std::string_view(strings.Texts[index]) : std::string_view{});
        }
        benchmark::DoNotOptimize(cells.data());
    }
    std::filesystem::remove(path);
}
BENCHMARK(LibzipExpatCells500);

// The file figures of each format, named as the ratios name them.
[[maybe_unused]] const bool FileBenchmarks = [] {
    struct Format {
        std::string Name;
        ExchangeFormat Kind;
        const char* Extension;
    };
    for (const Format& f :
         {Format{"Text", ExchangeFormat::Text, ".txt"}, Format{"Xlsx", ExchangeFormat::Workbook, ".xlsx"}}) {
        benchmark::RegisterBenchmark(("Export" + f.Name + "500").c_str(), Export, f.Kind, f.Extension);
        benchmark::RegisterBenchmark(("Import" + f.Name + "500").c_str(), Import, f.Kind, f.Extension);
    }
    benchmark::RegisterBenchmark("WriteTextBytes500", WriteBytes, ExchangeFormat::Text, ".txt");
    return true;
}();

// An import of random bytes, which no reader takes for a table.
void RefuseNoise(benchmark::State& state, ExchangeFormat format, std::size_t size)
{
    const std::string path = TempPath(".noise");
    std::string noise(size, '\0');
    std::uint32_t seed = 12345;
    for (char& ch : noise) {
        seed = seed * 1664525u + 1013904223u;
        ch = static_cast<char>(seed >> 24);
    }
    std::ofstream(path, std::ios::binary).write(noise.data(), static_cast<std::streamsize>(noise.size()));
    NullReporter reporter;
    SlotRecords records;
    for (auto _ : state) {
        const ImportOutcome outcome = ImportRecords(format, path, MaxRecords, records, reporter);
        if (outcome.Success || outcome.Problem.Error == ExchangeError::None) {
            state.SkipWithError("noise was not refused");
            break;
        }
        benchmark::DoNotOptimize(records.data());
    }
    std::filesystem::remove(path);
}

[[maybe_unused]] const bool RefusalBenchmarks = [] {
    for (const auto& [name, format] : {std::pair{std::string("Text"), ExchangeFormat::Text},
                                       std::pair{std::string("Xlsx"), ExchangeFormat::Workbook}}) {
        benchmark::RegisterBenchmark(("Refuse" + name + "100B").c_str(), RefuseNoise, format, std::size_t{100});
        benchmark::RegisterBenchmark(("Refuse" + name + "10MB").c_str(), RefuseNoise, format, std::size_t{10} << 20);
    }
    return true;
}();

// The conversions alone, without the file system.
void TextFromRecords500(benchmark::State& state)
{
    const SlotRecords records = SampleRecords();
    for (auto _ : state) {
        std::string text = WriteTextTable(RecordsToTable(records, MaxRecords, Language::English));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(TextFromRecords500);

void RecordsFromText500(benchmark::State& state)
{
    const std::string text = WriteTextTable(RecordsToTable(SampleRecords(), MaxRecords, Language::English));
    SlotRecords records;
    for (auto _ : state) {
        const ExchangeProblem problem =
            ImportRecordBytes(ExchangeFormat::Text, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                              MaxRecords, records);
        benchmark::DoNotOptimize(problem);
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(RecordsFromText500);

// The text's cells as ours joins them: each escaped, quoted where it holds a separator, tab-separated.
void JoinTable500(benchmark::State& state)
{
    const Table table = RecordsToTable(SampleRecords(), MaxRecords, Language::English);
    for (auto _ : state) {
        std::string text = WriteTextTable(table);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(JoinTable500);

bool IsHexDigit(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}

// The floor of the join: the same cells, made beforehand, escaped by a plain loop (a control byte
// other than tab and line feed as "_x00HH_", an "_xHHHH_" already in the text protected by
// "_x005F"), put in quotes where they hold a tab, line end or quote, and joined with tabs and line ends.
void JoinCells500(benchmark::State& state)
{
    const Table table = RecordsToTable(SampleRecords(), MaxRecords, Language::English);
    static constexpr char Digits[] = "0123456789ABCDEF";
    const auto control = [](char ch) { return static_cast<unsigned char>(ch) < 0x20 && ch != '\t' && ch != '\n'; };
    std::string cell;
    std::string text;
    for (auto _ : state) {
        text.clear();
        text.shrink_to_fit(); // grown from nothing, as ours is
        for (const TableRow& row : table) {
            for (std::size_t c = 0; c < row.Cells.size(); ++c) {
                if (c > 0) {
                    text += '\t';
                }
                const std::string& raw = row.Cells[c];
                cell.clear();
                bool quoted = false;
                for (std::size_t i = 0; i < raw.size(); ++i) {
                    const char ch = raw[i];
                    if (control(ch)) {
                        const auto byte = static_cast<unsigned char>(ch);
                        cell += "_x00";
                        cell += Digits[byte >> 4];
                        cell += Digits[byte & 0x0F];
                        cell += '_';
                        continue;
                    }
                    if (ch == '_' && i + 6 <= raw.size() && raw[i + 1] == 'x' && IsHexDigit(raw[i + 2]) &&
                        IsHexDigit(raw[i + 3]) && IsHexDigit(raw[i + 4]) && IsHexDigit(raw[i + 5]) &&
                        i + 7 <= raw.size() && (raw[i + 6] == '_' || control(raw[i + 6]))) {
                        cell += "_x005F";
                    }
                    quoted = quoted || ch == '\t' || ch == '\r' || ch == '\n' || ch == '"';
                    cell += ch;
                }
                if (!quoted) {
                    text += cell;
                    continue;
                }
                text += '"';
                for (const char ch : cell) {
                    if (ch == '"') {
                        text += '"';
                    }
                    text += ch;
                }
                text += '"';
            }
            text += '\n';
        }
        benchmark::DoNotOptimize(text);
    }
    if (text != WriteTextTable(table)) {
        state.SkipWithError("the floor joins other text than ours");
    }
}
BENCHMARK(JoinCells500);

// The parts of the conversions that are ours alone: the records as the table's cells (every key's
// type name and code text), and the cells read back as records (the header looked up, every row's
// type, code and comment checked).
void TableFromRecords500(benchmark::State& state)
{
    const SlotRecords records = SampleRecords();
    for (auto _ : state) {
        Table table = RecordsToTable(records, MaxRecords, Language::English);
        benchmark::DoNotOptimize(table.data());
    }
}
BENCHMARK(TableFromRecords500);

void RecordsFromTable500(benchmark::State& state)
{
    const Table table = RecordsToTable(SampleRecords(), MaxRecords, Language::English);
    SlotRecords records;
    for (auto _ : state) {
        const ExchangeProblem problem = TableToRecords(table, MaxRecords, records);
        if (problem.Error != ExchangeError::None) {
            state.SkipWithError("the table was refused");
            break;
        }
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(RecordsFromTable500);

// The floor of reading the text: the same text cut at its line ends and tabs into fields, and the
// code bytes decoded.
void SplitDecodeText500(benchmark::State& state)
{
    const std::string text = WriteTextTable(RecordsToTable(SampleRecords(), MaxRecords, Language::English));
    std::vector<std::string_view> fields;
    std::vector<std::array<std::uint8_t, CodeAreaSize>> codes;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SplitAndDecode(text, fields, codes));
        benchmark::DoNotOptimize(codes.data());
    }
}
BENCHMARK(SplitDecodeText500);

} // namespace
} // namespace tessaly::bench
