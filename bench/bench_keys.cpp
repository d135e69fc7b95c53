#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "BenchMain.h"
#include "ReadWhole.h"
#include "database/DatabaseFile.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"

namespace tessaly::bench {

const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"KeyCodeText500", "SnprintfHex500"},
        {"LoadDatabase500", "ReadFile500"},
    };
    return ratios;
}

namespace {

constexpr std::size_t ImageSize = MaxRecords * KeyRecordSize;

// 500 records cycling through every type the grid can show, with varied code bytes.
std::vector<KeyRecord> MixedRecords()
{
    static constexpr std::array<std::uint8_t, 17> Types{1,   2,   3,   4,   128, 129, 130, 131, 132,
                                                        133, 134, 135, 136, 137, 138, 139, 140};
    std::vector<KeyRecord> records(MaxRecords);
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
        if (record.Type == 129) {
            HidEncode26(record.Code, 1, static_cast<std::uint8_t>(i), static_cast<std::uint16_t>(i * 97));
        }
    }
    return records;
}

void KeyCodeText500(benchmark::State& state)
{
    const std::vector<KeyRecord> records = MixedRecords();
    for (auto _ : state) {
        for (const KeyRecord& record : records) {
            std::string text = KeyCodeText(record.Type, record.Code);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * MaxRecords);
}
BENCHMARK(KeyCodeText500);

// The floor: the bytes each display text shows, formatted as hexadecimal by one snprintf call per
// record (its format string made beforehand).
void SnprintfHex500(benchmark::State& state)
{
    const std::vector<KeyRecord> records = MixedRecords();
    std::vector<std::string> formats;
    for (const KeyRecord& record : records) {
        const std::string text = KeyCodeText(record.Type, record.Code);
        const auto digits = std::count_if(text.begin(), text.end(), [](char c) { return std::isxdigit(c) != 0; });
        std::string format;
        for (std::size_t b = 0; b < std::min(static_cast<std::size_t>(digits) / 2, CodeAreaSize); ++b) {
            format += "%02X";
        }
        formats.push_back(format);
    }
    for (auto _ : state) {
        for (std::size_t r = 0; r < records.size(); ++r) {
            const auto& c = records[r].Code;
            char buffer[2 * CodeAreaSize + 1];
            const int length = std::snprintf(buffer, sizeof buffer, formats[r].c_str(), c[0], c[1], c[2], c[3], c[4],
                                             c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12], c[13], c[14], c[15],
                                             c[16], c[17], c[18], c[19], c[20], c[21], c[22], c[23], c[24], c[25],
                                             c[26], c[27], c[28], c[29], c[30], c[31], c[32], c[33]);
            std::string text(buffer, static_cast<std::size_t>(std::max(length, 0)));
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * MaxRecords);
}
BENCHMARK(SnprintfHex500);

class NullReporter : public FileErrorReporter {
public:
    void ReportFileError(int, const std::string&) override {}
};

// A 500-record database file of mixed keys, removed at the end of the run.
struct DatabaseFile {
    DatabaseFile()
        : Path(
              (std::filesystem::temp_directory_path() / ("tessaly-bench-" + std::to_string(getpid()) + ".db")).string())
    {
        const std::vector<KeyRecord> records = MixedRecords();
        std::ofstream out(Path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(records.data()), static_cast<std::streamsize>(ImageSize));
    }
    ~DatabaseFile() { std::filesystem::remove(Path); }
    std::string Path;
};

void LoadDatabase500(benchmark::State& state)
{
    const DatabaseFile file;
    FileSlot slot;
    NullReporter reporter;
    for (auto _ : state) {
        if (!LoadDatabase(file.Path, slot, MaxRecords, true, reporter)) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(slot.Records.data());
    }
    state.SetItemsProcessed(state.iterations() * MaxRecords);
}
BENCHMARK(LoadDatabase500);

// The floor: the same file opened for reading and writing, as a load opens it, and read() whole.
void ReadFile500(benchmark::State& state)
{
    const DatabaseFile file;
    std::vector<std::uint8_t> buffer(ImageSize);
    for (auto _ : state) {
        if (!ReadWhole(file.Path, O_RDWR, buffer.data(), buffer.size())) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * MaxRecords);
}
BENCHMARK(ReadFile500);

} // namespace
} // namespace tessaly::bench
