#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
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
