#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "ReadWhole.h"
#include "exchange/FlipperKeys.h"
#include "keys/KeyCodes.h"

namespace tessaly::bench {

// The export against the floor of the same 500 key files written (each durably, through a temporary
// file and a rename, and the folder flushed once at the end, as the export does) with plain system
// calls, beside the share of it that making the files' texts and names takes. The import as a
// breakdown: its key files listed and read whole with plain calls, and their texts read as keys by
// ours (no plain program reads and checks every key type), each as a share of the whole.
const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"ExportFlipper500", "WriteFlipperFiles500"},
        {"EncodeFlipperKeys500", "ExportFlipper500", Ratio::ShareOfWhole},
        {"ReadFlipperFiles500", "ImportFlipper500", Ratio::ShareOfWhole},
        {"ParseFlipperKeys500", "ImportFlipper500", Ratio::ShareOfWhole},
    };
    return ratios;
}

namespace {

// 500 rows of every type with a Flipper form, each with its own comment.
SlotRecords SampleRecords()
{
    static constexpr std::array<std::uint8_t, 6> Types{1, 2, 3, 4, 128, 129};
    static constexpr std::array<std::uint8_t, 3> Rates{6, 3, 2};
    SlotRecords records{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        KeyRecord& record = records[i];
        record.Type = Types[i % Types.size()];
        for (std::size_t b = 0; b < 8; ++b) {
            record.Code[b] = static_cast<std::uint8_t>(i * 31 + b * 7);
        }
        if (record.Type == 128) {
            record.Code[6] = Rates[i % Rates.size()];
        } else if (record.Type == 129) {
            HidEncode26(record.Code, 1, static_cast<std::uint8_t>(i), static_cast<std::uint16_t>(i * 97));
        }
        SetCommentBytes(record, "\xC4\xE2\xE5\xF0\xFC " + std::to_string(i) + ", floor 3");
    }
    return records;
}

class NullReporter : public FileErrorReporter {
public:
    void ReportFileError(int, const std::string&) override {}
};

// Scratch folders beside the benchmark program.
std::string Folder(const std::string& name)
{
    return TESSALY_BENCH_SCRATCH "/flipper-" + std::to_string(getpid()) + "-" + name;
}

void FreshFolder(const std::string& folder)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

// The files an export of the sample writes, by name.
std::vector<std::pair<std::string, std::string>> SampleFiles()
{
    const std::string folder = Folder("sample");
    FreshFolder(folder);
    NullReporter reporter;
    ExportFlipperFiles(SampleRecords(), MaxRecords, folder, reporter);
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::vector<char> bytes(static_cast<std::size_t>(entry.file_size()));
        ReadWhole(entry.path().string(), O_RDONLY, bytes.data(), bytes.size());
        files.emplace_back(entry.path().filename().string(), std::string(bytes.begin(), bytes.end()));
    }
    std::filesystem::remove_all(folder);
    return files;
}

void ExportFlipper500(benchmark::State& state)
{
    const std::string folder = Folder("export");
    const SlotRecords records = SampleRecords();
    NullReporter reporter;
    for (auto _ : state) {
        state.PauseTiming();
        FreshFolder(folder);
        state.ResumeTiming();
        const FlipperExportResult result = ExportFlipperFiles(records, MaxRecords, folder, reporter);
        if (!result.Success || result.Written != MaxRecords) {
            state.SkipWithError("export failed");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(ExportFlipper500)->Unit(benchmark::kMillisecond);

void WriteFlipperFiles500(benchmark::State& state)
{
    const std::string folder = Folder("write");
    const auto files = SampleFiles();
    for (auto _ : state) {
        state.PauseTiming();
        FreshFolder(folder);
        state.ResumeTiming();
        for (const auto& [name, bytes] : files) {
            const std::string path = folder + "/" + name;
            const std::string temporary = path + ".new";
            const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            const bool ok = fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                            fsync(fd) == 0;
            if (fd < 0 || close(fd) != 0 || !ok || rename(temporary.c_str(), path.c_str()) != 0) {
                state.SkipWithError("write failed");
                break;
            }
        }
        const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || fsync(dir) != 0 || close(dir) != 0) {
            state.SkipWithError("folder flush failed");
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(WriteFlipperFiles500)->Unit(benchmark::kMillisecond);

std::string WrittenSample()
{
    const std::string folder = Folder("read");
    FreshFolder(folder);
    NullReporter reporter;
    ExportFlipperFiles(SampleRecords(), MaxRecords, folder, reporter);
    return folder;
}

void ImportFlipper500(benchmark::State& state)
{
    const std::string folder = WrittenSample();
    SlotRecords records;
    for (auto _ : state) {
        const FlipperImportResult result = ImportFlipperFiles({folder}, MaxRecords, records);
        if (result.Imported != MaxRecords) {
            state.SkipWithError("import failed");
            break;
        }
        benchmark::DoNotOptimize(records.data());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(ImportFlipper500)->Unit(benchmark::kMillisecond);

// The floor of an import: the folder listed and every file in it read whole.
void ReadFlipperFiles500(benchmark::State& state)
{
    const std::string folder = WrittenSample();
    std::vector<char> buffer(4096);
    for (auto _ : state) {
        DIR* dir = opendir(folder.c_str());
        int read = 0;
        while (dirent* entry = dir != nullptr ? readdir(dir) : nullptr) {
            if (entry->d_name[0] == '.') {
                continue;
            }
            const int fd = open((folder + "/" + entry->d_name).c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0 && ::read(fd, buffer.data(), buffer.size()) > 0) {
                ++read;
            }
            if (fd >= 0) {
                close(fd);
            }
            benchmark::DoNotOptimize(buffer.data());
        }
        if (dir != nullptr) {
            closedir(dir);
        }
        if (read != MaxRecords) {
            state.SkipWithError("read failed");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(ReadFlipperFiles500)->Unit(benchmark::kMillisecond);

// The parts that are ours alone: the 500 records' key-file texts and names made, and the same texts
// read back as keys, in memory.
void EncodeFlipperKeys500(benchmark::State& state)
{
    const SlotRecords records = SampleRecords();
    for (auto _ : state) {
        for (int row = 0; row < MaxRecords; ++row) {
            const KeyRecord& record = records[static_cast<std::size_t>(row)];
            FlipperFileText file = WriteFlipperKey(record.Type, record.Code);
            std::string stem = FlipperFileStem(record, row);
            benchmark::DoNotOptimize(file.Text.data());
            benchmark::DoNotOptimize(stem.data());
        }
    }
}
BENCHMARK(EncodeFlipperKeys500)->Unit(benchmark::kMillisecond);

void ParseFlipperKeys500(benchmark::State& state)
{
    const auto files = SampleFiles();
    for (auto _ : state) {
        for (const auto& [name, bytes] : files) {
            FlipperReadResult key =
                ReadFlipperKey(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            if (key.Reason != FlipperReason::None) {
                state.SkipWithError("a key file was refused");
                return;
            }
            benchmark::DoNotOptimize(key.Key);
        }
    }
}
BENCHMARK(ParseFlipperKeys500)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessaly::bench
