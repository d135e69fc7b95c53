#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "BenchMain.h"
#include "database/DatabaseFile.h"
#include "exchange/Exchange.h"
#include "exchange/TextTable.h"
#include "keys/KeyCodes.h"

namespace tessaly::bench {

// Every figure against loading the same 500 records from a database file.
const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"ExportText500", "LoadDatabase500"},      {"ImportText500", "LoadDatabase500"},
        {"ExportXlsx500", "LoadDatabase500"},      {"ImportXlsx500", "LoadDatabase500"},
        {"TextFromRecords500", "LoadDatabase500"}, {"RecordsFromText500", "LoadDatabase500"},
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

void LoadDatabase500(benchmark::State& state)
{
    const std::string path = TempPath(".db");
    FileSlot slot;
    slot.Records = SampleRecords();
    NullReporter reporter;
    SaveDatabase(path, slot, MaxRecords, reporter);
    for (auto _ : state) {
        if (!LoadDatabase(path, slot, MaxRecords, true, reporter)) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(slot.Records.data());
    }
    std::filesystem::remove(path);
}
BENCHMARK(LoadDatabase500);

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

void ExportText500(benchmark::State& state)
{
    Export(state, ExchangeFormat::Text, ".txt");
}
BENCHMARK(ExportText500);

void ImportText500(benchmark::State& state)
{
    Import(state, ExchangeFormat::Text, ".txt");
}
BENCHMARK(ImportText500);

void ExportXlsx500(benchmark::State& state)
{
    Export(state, ExchangeFormat::Workbook, ".xlsx");
}
BENCHMARK(ExportXlsx500);

void ImportXlsx500(benchmark::State& state)
{
    Import(state, ExchangeFormat::Workbook, ".xlsx");
}
BENCHMARK(ImportXlsx500);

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

} // namespace
} // namespace tessaly::bench
