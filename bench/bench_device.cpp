#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>

#include "BenchMain.h"
#include "DeviceSimulator.h"
#include "EchoPeer.h"
#include "PtyServer.h"
#include "device/Device.h"
#include "device/DeviceBackup.h"
#include "device/DeviceLink.h"
#include "device/DeviceRecord.h"
#include "device/HidrawBackend.h"
#include "device/Transfers.h"

namespace tessaly::bench {

// Both sides talk to the same echoing peer in a second process over a pseudo-terminal.
const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        // One command: framing, the hidraw backend, the checksum test and the reply copied.
        {"ExecuteCommandOverPty/real_time", "RawExchangeOverPty/real_time"},
        // A whole 500-record download: Stop, the reads with their checks, conversions, the slot replaced.
        {"DownloadDatabaseOverPty/real_time", "RawRecordReadsOverPty/real_time"},
        // An upload behind its copy of the device (a download and a file written and flushed) over one
        // without, both to the simulator: what the copy costs.
        {"UploadWithCopyOverPty/real_time", "UploadOverPty/real_time"},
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

void RawExchangeOverPty(benchmark::State& state)
{
    EchoPeer peer;
    RawTerminal terminal(peer.SlavePath());
    if (!peer.Ready() || !terminal.IsOpen()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    std::array<std::uint8_t, EchoPeer::ReplySize> reply{};
    std::size_t index = 0;
    for (auto _ : state) {
        if (!terminal.Exchange(CommandReadRecord, index, reply)) {
            state.SkipWithError("exchange failed");
            break;
        }
        benchmark::DoNotOptimize(reply.data());
        index = (index + 1) % DeviceRecordCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RawExchangeOverPty)->UseRealTime();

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

// One iteration: 500 record reads written and read with plain system calls, nothing checked or kept.
void RawRecordReadsOverPty(benchmark::State& state)
{
    EchoPeer peer;
    RawTerminal terminal(peer.SlavePath());
    if (!peer.Ready() || !terminal.IsOpen()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    std::array<std::uint8_t, EchoPeer::ReplySize> reply{};
    for (auto _ : state) {
        for (std::size_t index = 0; index < DeviceRecordCount; ++index) {
            if (!terminal.Exchange(CommandReadRecord, index, reply)) {
                state.SkipWithError("exchange failed");
                return;
            }
        }
        benchmark::DoNotOptimize(reply.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(DeviceRecordCount));
}
BENCHMARK(RawRecordReadsOverPty)->UseRealTime()->Unit(benchmark::kMillisecond);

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

} // namespace
} // namespace tessaly::bench
