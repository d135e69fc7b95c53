#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchMain.h"
#include "database/EditHistory.h"
#include "database/Recovery.h"
#include "database/Workspace.h"

namespace tessaly::bench {

const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"UndoRedoDownload500", "CopyImages500"},
        {"RecoveryWrite500/real_time", "PlainAtomicWrite500/real_time"},
        {"Downloads32Tabs/3", "PlainDownloads32Tabs/3"},
        {"Downloads32Tabs/500", "PlainDownloads32Tabs/500"},
    };
    return ratios;
}

namespace {

SlotRecords Numbered(int seed)
{
    SlotRecords records{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].Type = static_cast<std::uint8_t>(1 + (i + static_cast<std::size_t>(seed)) % 4);
        records[i].CommentLength = 10;
        records[i].CommentChars.fill(static_cast<std::uint8_t>('a' + i % 26));
        records[i].Code.fill(static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed)));
    }
    return records;
}

// An undo and a redo of a download that replaced all 500 rows of a file, with one more observer
// standing in for the grid.
void UndoRedoDownload500(benchmark::State& state)
{
    Workspace ws;
    ws.CreateUntitledSlot();
    ws.SetRecords(Numbered(0));
    ws.SetModified(0, false);
    EditHistory history(ws);
    WorkspaceObserver view;
    ws.AddObserver(view);
    {
        auto step = history.BeginStep(StepKind::DatabaseDownload, {0, MaxRecords});
        ws.SetRecords(Numbered(1));
    }
    for (auto _ : state) {
        if (!history.Undo(0) || !history.Redo(0)) {
            state.SkipWithError("nothing to undo");
            break;
        }
        benchmark::DoNotOptimize(ws.Slot(0).Records.data());
    }
    ws.RemoveObserver(view);
}
BENCHMARK(UndoRedoDownload500);

// The floor: the same rows written back and forth as two whole images, without a history.
void CopyImages500(benchmark::State& state)
{
    const SlotRecords before = Numbered(0);
    const SlotRecords after = Numbered(1);
    auto rows = std::make_unique<SlotRecords>();
    for (auto _ : state) {
        std::memcpy(rows->data(), before.data(), sizeof before);
        benchmark::ClobberMemory();
        std::memcpy(rows->data(), after.data(), sizeof after);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopyImages500);

constexpr int DownloadTabs = SlotCount;
constexpr int DownloadRounds = 1000;

// The next download into a tab: `changed` of its rows differ from the tab's rows now (3, a device
// that met a few new keys; 500, every row, the worst case). Each round writes codes no row held before.
void NextDownload(SlotRecords& rows, int round, int changed)
{
    for (int i = 0; i < changed; ++i) {
        KeyRecord& record = rows[static_cast<std::size_t>((round * 37 + i * 167) % MaxRecords)];
        record.Type = 1;
        record.Code[0] = static_cast<std::uint8_t>(round);
        record.Code[1] = static_cast<std::uint8_t>(round >> 8);
        record.Code[2] = 0xEE;
    }
}

// 32 tabs open with numbered rows, their history starting after the files were read.
struct OpenTabs {
    OpenTabs()
    {
        for (int tab = 0; tab < DownloadTabs; ++tab) {
            Files.CreateUntitledSlot();
            Files.SetRecords(Numbered(tab));
            Files.SetModified(tab, false);
        }
        History = std::make_unique<EditHistory>(Files);
    }

    // 1000 downloads into each tab, one round over all tabs at a time, each an undoable step.
    void Download(int changed)
    {
        for (int round = 0; round < DownloadRounds; ++round) {
            for (int tab = 0; tab < DownloadTabs; ++tab) {
                Files.SelectSlot(tab);
                SlotRecords rows = Files.Slot(tab).Records;
                NextDownload(rows, round, changed);
                auto step = History->BeginStep(StepKind::DatabaseDownload, {0, MaxRecords});
                Files.SetRecords(rows);
            }
        }
    }

    Workspace Files;
    std::unique_ptr<EditHistory> History;
};

long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(std::strlen(field)));
        }
    }
    return -1;
}

struct DownloadMemory {
    double PeakMiB = 0;    // the process's peak resident memory over what it held with the tabs open
    double HistoryMiB = 0; // what the histories count as kept
    double StepsKept = 0;
};

// The downloads in a child process of their own, so that nothing this program did before (freed
// memory it still holds, other benchmarks' peaks) hides in the figure: the peak is reset once the
// tabs are open, and read after the last download.
bool MeasureDownloads(int changed, DownloadMemory& figures)
{
    int channel[2];
    if (::pipe(channel) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        DownloadMemory measured;
        {
            OpenTabs tabs;
            ::malloc_trim(0);
            std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts from here
            const long start = StatusKiB("VmRSS:");
            tabs.Download(changed);
            const long peak = StatusKiB("VmHWM:");
            measured.PeakMiB = start < 0 || peak < 0 ? -1 : static_cast<double>(peak - start) / 1024.0;
            measured.HistoryMiB = static_cast<double>(tabs.History->MemoryUsed()) / (1024.0 * 1024.0);
            for (int tab = 0; tab < DownloadTabs; ++tab) {
                measured.StepsKept += static_cast<double>(tabs.History->UndoCount(tab));
            }
        }
        const bool sent = ::write(channel[1], &measured, sizeof measured) == static_cast<ssize_t>(sizeof measured);
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    const bool read = child > 0 && ::read(channel[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    ::close(channel[0]);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           read && figures.PeakMiB >= 0;
}

// 1000 downloads into each of 32 tabs, each a step of the tab's history: the time, and beside it
// the memory the histories took (measured once, outside the timed runs). All tabs together keep at
// most 64 MiB of history, so the peak must stay within 64 MiB of the start.
void Downloads32Tabs(benchmark::State& state)
{
    const int changed = static_cast<int>(state.range(0));
    DownloadMemory memory;
    if (!MeasureDownloads(changed, memory)) {
        state.SkipWithError("the measuring process failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto tabs = std::make_unique<OpenTabs>();
        state.ResumeTiming();
        tabs->Download(changed);
        state.PauseTiming();
        tabs.reset();
        state.ResumeTiming();
    }
    state.counters["PeakMiB"] = memory.PeakMiB;
    state.counters["HistoryMiB"] = memory.HistoryMiB;
    state.counters["StepsKept"] = memory.StepsKept;
    if (memory.PeakMiB > static_cast<double>(HistoryMemoryLimit) / (1024.0 * 1024.0)) {
        state.SkipWithError("the peak is more than 64 MiB over the start");
    }
}
BENCHMARK(Downloads32Tabs)->Arg(3)->Arg(500)->Unit(benchmark::kMillisecond);

// The floor: the same downloads into 32 plain arrays of rows, each kept undoable the plain way: the
// rows that differ found byte for byte, their old records kept as the tab's newest step (1000 steps a
// tab at most), and the oldest steps of any tab dropped while all of them take more than 64 MiB.
void PlainDownloads32Tabs(benchmark::State& state)
{
    const int changed = static_cast<int>(state.range(0));
    struct Step {
        std::uint64_t Number = 0;
        std::vector<std::pair<int, KeyRecord>> Rows;
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto tabs = std::make_unique<std::array<SlotRecords, DownloadTabs>>();
        for (int tab = 0; tab < DownloadTabs; ++tab) {
            (*tabs)[static_cast<std::size_t>(tab)] = Numbered(tab);
        }
        auto steps = std::make_unique<std::array<std::deque<Step>, DownloadTabs>>();
        std::deque<std::pair<std::size_t, std::uint64_t>> oldestFirst; // tab and step number
        std::size_t kept = 0;
        std::uint64_t made = 0;
        const auto bytesOf = [](const Step& step) {
            return sizeof(Step) + step.Rows.size() * sizeof(std::pair<int, KeyRecord>);
        };
        state.ResumeTiming();
        for (int round = 0; round < DownloadRounds; ++round) {
            for (std::size_t tab = 0; tab < DownloadTabs; ++tab) {
                SlotRecords& rows = (*tabs)[tab];
                SlotRecords next = rows;
                NextDownload(next, round, changed);
                Step step{++made, {}};
                for (std::size_t row = 0; row < rows.size(); ++row) {
                    if (std::memcmp(&rows[row], &next[row], sizeof(KeyRecord)) != 0) {
                        step.Rows.emplace_back(static_cast<int>(row), rows[row]);
                    }
                }
                std::deque<Step>& history = (*steps)[tab];
                kept += bytesOf(step);
                history.push_back(std::move(step));
                oldestFirst.emplace_back(tab, made);
                if (history.size() > 1000) {
                    kept -= bytesOf(history.front());
                    history.pop_front();
                }
                while (kept > HistoryMemoryLimit && oldestFirst.size() > 1) {
                    const auto [oldTab, number] = oldestFirst.front();
                    oldestFirst.pop_front();
                    std::deque<Step>& old = (*steps)[oldTab];
                    if (!old.empty() && old.front().Number == number) {
                        kept -= bytesOf(old.front());
                        old.pop_front();
                    }
                }
                std::memcpy(rows.data(), next.data(), sizeof next);
                benchmark::ClobberMemory();
            }
        }
        state.PauseTiming();
        tabs.reset();
        steps.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(PlainDownloads32Tabs)->Arg(3)->Arg(500)->Unit(benchmark::kMillisecond);

std::string BenchFolder(const char* name)
{
    return (std::filesystem::path(TESSALY_BENCH_SCRATCH) / (std::string(name) + std::to_string(::getpid()))).string();
}

// A recovery file of 500 rows, from the rows in memory to the file on disk.
void RecoveryWrite500(benchmark::State& state)
{
    const std::string folder = BenchFolder("tessaly-bench-recovery-");
    {
        const auto session = RecoverySession::Start(folder);
        if (session == nullptr) {
            state.SkipWithError("no recovery folder");
            return;
        }
        const SlotRecords rows = Numbered(2);
        RecoveryContents contents;
        contents.FilePath = "/home/user/keys/house.db";
        contents.DisplayName = "house";
        for (auto _ : state) {
            contents.Time = static_cast<std::int64_t>(std::time(nullptr));
            contents.Records.assign(rows.begin(), rows.end());
            if (session->Write(1, contents) != 0) {
                state.SkipWithError("write failed");
                break;
            }
        }
        session->RemoveAll();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(RecoveryWrite500)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The floor: the same number of bytes written to a temporary file, flushed, renamed over the old file
// and the folder flushed, with plain calls.
void PlainAtomicWrite500(benchmark::State& state)
{
    const std::string folder = BenchFolder("tessaly-bench-plain-");
    std::filesystem::create_directories(folder);
    const std::string target = folder + "/file";
    const std::string temp = folder + "/file.tmp";
    const std::vector<std::uint8_t> bytes(32 + 24 + 5 + MaxRecords * KeyRecordSize + 4, 0x5A);
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                             ::fsync(fd) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (!written || ::rename(temp.c_str(), target.c_str()) != 0 || dir < 0 || ::fsync(dir) != 0) {
            state.SkipWithError("write failed");
        }
        if (dir >= 0) {
            ::close(dir);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(PlainAtomicWrite500)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessaly::bench
