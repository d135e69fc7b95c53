#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "DeviceSimulator.h"
#include "EchoPeer.h"
#include "PlainDevice.h"
#include "PtyServer.h"
#include "device/Device.h"
#include "device/DeviceBackup.h"
#include "device/DeviceLink.h"
#include "device/DeviceRecord.h"
#include "device/HidrawBackend.h"
#include "device/Transfers.h"

namespace tessaly::bench {

// Both sides talk to the same device: the echoing peer in a second process, or the simulator on a
// thread, over a pseudo-terminal; the floors with plain system calls.
const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        // One command: framing, the hidraw backend, the checksum test and the reply copied.
        {"ExecuteCommandOverPty/real_time", "PlainCommandOverPty/real_time"},
        // A whole 500-record download: Stop, the reads with their checks, conversions, the slot replaced.
        {"DownloadDatabaseOverPty/real_time", "PlainDownloadOverPty/real_time"},
        // An upload behind its copy of the device (a download, a file written and flushed, the copies
        // pruned) against the same exchanges and writes in plain C, both with the simulator; and the
        // upload's own share of it.
        {"UploadWithCopyOverPty/real_time", "PlainUploadWithCopyOverPty/real_time"},
        {"UploadOverPty/real_time", "UploadWithCopyOverPty/real_time", Ratio::ShareOfWhole},
    };
    return ratios;
}

namespace {

// The link as the tool sets it up, opened on the peer's terminal.
struct Link {
    explicit Link(const EchoPeer& peer)
    {
        Backend.SetFixedPath(peer.SlavePath());
        Transport.ProbeDevice();
        Commands.Hooks().Sleep = [](unsigned) {};
        Commands.IdentifiedMode = WorkMode::Heron;
    }
    HidrawBackend Backend;
    Device Transport{Backend};
    DeviceLink Commands{Transport};
};

// The floor of one command: a record read written and its reply read and checked with plain calls.
void PlainCommandOverPty(benchmark::State& state)
{
    EchoPeer peer;
    const int fd = peer.Ready() ? ::open(peer.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    if (fd < 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    std::uint8_t payload[62] = {};
    std::uint8_t reply[64];
    std::size_t index = 0;
    for (auto _ : state) {
        payload[0] = static_cast<std::uint8_t>(index & 0xFF);
        payload[1] = static_cast<std::uint8_t>(index >> 8);
        if (!PlainCommand(fd, 0x20, payload, reply)) {
            state.SkipWithError("exchange failed");
            break;
        }
        benchmark::DoNotOptimize(reply);
        index = (index + 1) % DeviceRecordCount;
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PlainCommandOverPty)->UseRealTime();

void ExecuteCommandOverPty(benchmark::State& state)
{
    EchoPeer peer;
    Link link(peer);
    if (!peer.Ready() || !link.Transport.DeviceOpen()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    std::size_t index = 0;
    for (auto _ : state) {
        Payload payload{};
        payload[0] = static_cast<std::uint8_t>(index & 0xFF);
        payload[1] = static_cast<std::uint8_t>(index >> 8);
        if (!link.Commands.Execute(CommandReadRecord, payload).Accepted) {
            state.SkipWithError("command failed");
            break;
        }
        index = (index + 1) % DeviceRecordCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ExecuteCommandOverPty)->UseRealTime();

// The floor of a download, with plain calls: Stop, the 500 record reads checked against their index
// and put in file form.
void PlainDownloadOverPty(benchmark::State& state)
{
    EchoPeer peer;
    const int fd = peer.Ready() ? ::open(peer.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    if (fd < 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    std::vector<std::uint8_t> image(MaxRecords * KeyRecordSize);
    for (auto _ : state) {
        if (!PlainDownload(fd, image)) {
            state.SkipWithError("download failed");
            break;
        }
        benchmark::DoNotOptimize(image.data());
    }
    ::close(fd);
    if (image[499 * KeyRecordSize] != IndalaType) {
        state.SkipWithError("the records did not arrive");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(DeviceRecordCount));
}
BENCHMARK(PlainDownloadOverPty)->UseRealTime()->Unit(benchmark::kMillisecond);

// One iteration: a whole 500-record download as the editor and the tool run it.
void DownloadDatabaseOverPty(benchmark::State& state)
{
    EchoPeer peer;
    Link link(peer);
    if (!peer.Ready() || !link.Transport.DeviceOpen()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    FileSlot slot;
    TransferObserver observer;
    for (auto _ : state) {
        if (DownloadDatabase(link.Commands, slot, MaxRecords, observer) != TransferResult::Completed) {
            state.SkipWithError("download failed");
            break;
        }
        benchmark::DoNotOptimize(slot.Records.data());
    }
    if (slot.Records[499].Type != IndalaType) {
        state.SkipWithError("the records did not arrive");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(DeviceRecordCount));
}
BENCHMARK(DownloadDatabaseOverPty)->UseRealTime()->Unit(benchmark::kMillisecond);

// The simulator program's device on a pseudo-terminal served by a thread, connected as the tool
// connects, with a database to replace.
struct SimulatedHeron {
    SimulatedHeron()
    {
        if (!Server.Open()) {
            return;
        }
        Serving = std::make_unique<PtyServerThread>(Server);
        Backend.SetFixedPath(Server.SlavePath());
        Commands.Hooks().Sleep = [](unsigned) {};
        Transport.ProbeDevice();
        Commands.ConnectDevice();
        for (std::size_t i = 0; i < MaxRecords; ++i) {
            KeyRecord& record = Slot.Records[i];
            record.Type = static_cast<std::uint8_t>(i % 2 == 0 ? 1 : 128);
            record.Code.fill(static_cast<std::uint8_t>(i));
            SetCommentBytes(record, "key " + std::to_string(i));
        }
    }
    ~SimulatedHeron() { Transport.CloseDevice(); }

    DeviceSimulator Sim;
    PtyServer Server{Sim};
    std::unique_ptr<PtyServerThread> Serving;
    HidrawBackend Backend;
    Device Transport{Backend};
    DeviceLink Commands{Transport};
    FileSlot Slot;
};

void UploadOverPty(benchmark::State& state)
{
    SimulatedHeron device;
    if (!device.Commands.DeviceOnline) {
        state.SkipWithError("the simulator is not online");
        return;
    }
    TransferObserver observer;
    for (auto _ : state) {
        if (UploadDatabase(device.Commands, device.Slot, MaxRecords, observer) != TransferResult::Completed) {
            state.SkipWithError("upload failed");
            break;
        }
    }
}
BENCHMARK(UploadOverPty)->UseRealTime()->Unit(benchmark::kMillisecond);

// The copies go to a folder of their own on the same disk as the temporary folder; the 100-copy bound
// applies as in use.
void UploadWithCopyOverPty(benchmark::State& state)
{
    SimulatedHeron device;
    if (!device.Commands.DeviceOnline) {
        state.SkipWithError("the simulator is not online");
        return;
    }
    DeviceBackupOptions options;
    options.Folder =
        (std::filesystem::path(TESSALY_BENCH_SCRATCH) / ("tessaly-bench-backups-" + std::to_string(::getpid())))
            .string();
    TransferObserver observer;
    for (auto _ : state) {
        const GuardedWriteResult result =
            UploadDatabaseWithBackup(device.Commands, device.Slot, MaxRecords, options, observer);
        if (result.Result != TransferResult::Completed) {
            state.SkipWithError("upload failed");
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(options.Folder, ignored);
}
BENCHMARK(UploadWithCopyOverPty)->UseRealTime()->Unit(benchmark::kMillisecond);

// The copy written as a save writes it: a scratch file beside it, flushed, renamed over it, and the
// folder flushed.
bool PlainAtomicWrite(const std::string& folder, const std::string& path, const std::uint8_t* bytes, std::size_t size)
{
    const std::string scratch = path + ".tmp";
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && ::write(fd, bytes, size) == static_cast<ssize_t>(size) && ::fsync(fd) == 0;
    if (fd >= 0) {
        ok = ::close(fd) == 0 && ok;
    }
    ok = ok && ::rename(scratch.c_str(), path.c_str()) == 0;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) {
        ::close(dir);
    }
    return ok;
}

// The newest 100 copies kept: their names begin with the time, so the oldest sort first.
void PlainPrune(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::size_t length = std::strlen(entry->d_name);
            if (length > 3 && std::strcmp(entry->d_name + length - 3, ".db") == 0) {
                names.emplace_back(entry->d_name);
            }
        }
        ::closedir(dir);
    }
    if (names.size() <= 100) {
        return;
    }
    std::sort(names.begin(), names.end());
    for (std::size_t i = 0; i + 100 < names.size(); ++i) {
        ::unlink((folder + "/" + names[i]).c_str());
    }
}

void PlainUploadWithCopyOverPty(benchmark::State& state)
{
    SimulatedHeron device;
    if (!device.Commands.DeviceOnline) {
        state.SkipWithError("the simulator is not online");
        return;
    }
    // The rows to send, as device records (type, 25 comment bytes, code area), made once: the file's
    // records are in memory before an upload as well.
    std::vector<std::array<std::uint8_t, 60>> sent(MaxRecords);
    for (std::size_t i = 0; i < MaxRecords; ++i) {
        const KeyRecord& row = device.Slot.Records[i];
        if (row.Type != 0) {
            sent[i][0] = row.Type;
            std::memcpy(sent[i].data() + 1, row.CommentChars.data(), std::min<std::size_t>(row.CommentLength, 25));
            std::memcpy(sent[i].data() + 26, row.Code.data(), row.Code.size());
        }
    }
    const std::string folder =
        (std::filesystem::path(TESSALY_BENCH_SCRATCH) / ("tessaly-bench-plain-backups-" + std::to_string(::getpid())))
            .string();
    // The terminal raw, as a program talking bytes to it sets it.
    int fd = ::open(device.Server.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (fd >= 0 &&
        (::tcgetattr(fd, &settings) != 0 || (::cfmakeraw(&settings), ::tcsetattr(fd, TCSANOW, &settings)) != 0)) {
        ::close(fd);
        fd = -1;
    }
    std::vector<std::uint8_t> image(MaxRecords * KeyRecordSize);
    std::uint8_t reply[64];
    std::uint8_t payload[62];
    for (auto _ : state) {
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            state.SkipWithError("no folder for the copies");
            break;
        }
        bool ok = PlainDownload(fd, image);
        // Named after the time, with a number when that name is taken, and written durably.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        char stamp[32];
        ::localtime_r(&now, &local);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
        std::string path;
        for (int sequence = 1; ok && path.empty() && sequence <= 999; ++sequence) {
            std::string name = folder;
            name.append("/").append(stamp).append("_Heron");
            if (sequence > 1) {
                name.append("_").append(std::to_string(sequence));
            }
            name.append(".db");
            const int made = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (made >= 0) {
                ::close(made);
                path = name;
            }
        }
        ok = ok && !path.empty() && PlainAtomicWrite(folder, path, image.data(), image.size());
        if (ok) {
            PlainPrune(folder);
        }
        // The upload: Stop, then every row written.
        ok = ok && PlainCommand(fd, 0x03, nullptr, reply);
        for (std::size_t i = 0; ok && i < MaxRecords; ++i) {
            payload[0] = static_cast<std::uint8_t>(i & 0xFF);
            payload[1] = static_cast<std::uint8_t>(i >> 8);
            std::memcpy(payload + 2, sent[i].data(), sent[i].size());
            ok = PlainCommand(fd, 0x21, payload, reply);
        }
        if (!ok) {
            state.SkipWithError("the plain upload failed");
            break;
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(PlainUploadWithCopyOverPty)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessaly::bench
