#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cctype>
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
        {"KeyCodeText500", "TableHex500"},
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
        if (record.Type == TypeCode(KeyType::HidH10301)) {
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

// The floor: the bytes each display text shows (counted beforehand), formatted as hexadecimal by a
// plain loop over a table of the 256 digit pairs.
void TableHex500(benchmark::State& state)
{
    const std::vector<KeyRecord> records = MixedRecords();
    std::vector<std::size_t> shownBytes;
    for (const KeyRecord& record : records) {
        const std::string text = KeyCodeText(record.Type, record.Code);
        const auto digits = std::count_if(text.begin(), text.end(), [](char c) { return std::isxdigit(c) != 0; });
        shownBytes.push_back(std::min(static_cast<std::size_t>(digits) / 2, CodeAreaSize));
    }
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t value = 0; value < pairs.size(); ++value) {
        pairs[value] = {"0123456789ABCDEF"[value >> 4], "0123456789ABCDEF"[value & 0x0F]};
    }
    for (auto _ : state) {
        for (std::size_t r = 0; r < records.size(); ++r) {
            std::string text(2 * shownBytes[r], '\0');
            for (std::size_t b = 0; b < shownBytes[r]; ++b) {
                const std::array<char, 2>& pair = pairs[records[r].Code[b]];
                text[2 * b] = pair[0];
                text[2 * b + 1] = pair[1];
            }
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * MaxRecords);
}
BENCHMARK(TableHex500);

class NullReporter : public FileErrorReporter {
public:
    void ReportFileError(int, const std::string&) override {}
};

// A 500-record database file of mixed keys, removed at the end of the run.
struct DatabaseFile {
    DatabaseFile()
        : Path((std::filesystem::path(TESSALY_BENCH_SCRATCH) / ("tessaly-bench-" + std::to_string(getpid()) + ".db"))
                   .string())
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
