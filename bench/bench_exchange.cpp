#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "BenchMain.h"
#include "ReadWhole.h"
#include "exchange/Exchange.h"
#include "exchange/TextTable.h"
#include "keys/KeyCodes.h"

namespace tessaly::bench {

// Each against a floor without our code: the same file's bytes written (durably, as a save writes
// them) or read with plain system calls, the same text joined from ready cells or cut into them.
const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"ExportText500", "WriteTextBytes500"},
        {"ImportText500", "ReadTextBytes500"},
        {"ExportXlsx500", "WriteXlsxBytes500"},
        {"ImportXlsx500", "ReadXlsxBytes500"},
        {"TextFromRecords500", "JoinCells500"},
        {"RecordsFromText500", "SplitText500"},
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
    return (std::filesystem::temp_directory_path() / ("tessaly-bench-" + std::to_string(getpid()) + name)).string();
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

// The floor of an import: the same file read whole.
void ReadBytes(benchmark::State& state, ExchangeFormat format, const char* extension)
{
    const std::string bytes = ExportedBytes(format, extension);
    const std::string path = TempPath(extension);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::vector<char> buffer(bytes.size());
    for (auto _ : state) {
        if (!ReadWhole(path, O_RDONLY, buffer.data(), buffer.size())) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    std::filesystem::remove(path);
}

// The file figures of each format and their floors, named as the ratios name them.
[[maybe_unused]] const bool FileBenchmarks = [] {
    struct Format {
        std::string Name;
        ExchangeFormat Kind;
        const char* Extension;
    };
    for (const Format& f :
         {Format{"Text", ExchangeFormat::Text, ".txt"}, Format{"Xlsx", ExchangeFormat::Workbook, ".xlsx"}}) {
        benchmark::RegisterBenchmark(("Write" + f.Name + "Bytes500").c_str(), WriteBytes, f.Kind, f.Extension);
        benchmark::RegisterBenchmark(("Read" + f.Name + "Bytes500").c_str(), ReadBytes, f.Kind, f.Extension);
        benchmark::RegisterBenchmark(("Export" + f.Name + "500").c_str(), Export, f.Kind, f.Extension);
        benchmark::RegisterBenchmark(("Import" + f.Name + "500").c_str(), Import, f.Kind, f.Extension);
    }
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

// The floor of the text conversion: the same cells, made beforehand, joined with tabs and line ends.
void JoinCells500(benchmark::State& state)
{
    const Table table = RecordsToTable(SampleRecords(), MaxRecords, Language::English);
    for (auto _ : state) {
        std::string text;
        for (const TableRow& row : table) {
            for (std::size_t c = 0; c < row.Cells.size(); ++c) {
                if (c > 0) {
                    text += '\t';
                }
                text += row.Cells[c];
            }
            text += '\n';
        }
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(JoinCells500);

// The floor of reading the text: the same text cut at its line ends and tabs into cells.
void SplitText500(benchmark::State& state)
{
    const std::string text = WriteTextTable(RecordsToTable(SampleRecords(), MaxRecords, Language::English));
    for (auto _ : state) {
        std::vector<std::string_view> cells;
        std::string_view rest = text;
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find_first_of("\t\n"), rest.size());
            cells.push_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(SplitText500);

} // namespace
} // namespace tessaly::bench
