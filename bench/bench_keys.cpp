#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "BenchMain.h"
#include "database/DatabaseFile.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"

namespace tessaly::bench {

const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"KeyCodeText500", "Memcpy30500"},
        {"LoadDatabase500", "Memcpy30500"},
    };
    return ratios;
}

namespace {

constexpr std::size_t ImageSize = MaxRecords * KeyRecordSize;

// 500 records cycling through every type the grid can show, with varied code bytes.
std::vector<KeyRecord> MixedRecords()
{
    static constexpr std::array<std::uint8_t, 17> Types{1, 2, 3, 4, 128, 129, 130, 131, 132,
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

void Memcpy30500(benchmark::State& state)
{
    std::vector<std::uint8_t> source(ImageSize, 0x5A);
    std::vector<std::uint8_t> target(ImageSize);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), ImageSize);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MaxRecords);
}
BENCHMARK(Memcpy30500);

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

class NullReporter : public FileErrorReporter {
public:
    void ReportFileError(int, const std::string&) override {}
};

void LoadDatabase500(benchmark::State& state)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tessaly-bench-" + std::to_string(getpid()) + ".db")).string();
    {
        const std::vector<KeyRecord> records = MixedRecords();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(records.data()), static_cast<std::streamsize>(ImageSize));
    }
    FileSlot slot;
    NullReporter reporter;
    for (auto _ : state) {
        if (!LoadDatabase(path, slot, MaxRecords, true, reporter)) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(slot.Records.data());
    }
    state.SetItemsProcessed(state.iterations() * MaxRecords);
    std::filesystem::remove(path);
}
BENCHMARK(LoadDatabase500);

} // namespace
} // namespace tessaly::bench
