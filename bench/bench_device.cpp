#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "BareRecordReads.h"
#include "BenchMain.h"
#include "DeviceSimulator.h"
#include "PtyServer.h"
#include "device/Device.h"
#include "device/DeviceLink.h"
#include "device/HidrawBackend.h"
#include "device/Transfers.h"

namespace tessaly::bench {

// Both take the time of one exchange, so the ratio bare / ExecuteCommand is the share of the
// transport's exchanges per second that the whole command path keeps.
const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"BarePtyExchange/real_time", "ExecuteCommandOverPty/real_time"},
        // 500 record reads with nothing around them against a whole download, on the same transport:
        // the share of the transport's speed that a download keeps.
        {"BareRecordReadsOverPty/real_time", "DownloadDatabaseOverPty/real_time"},
    };
    return ratios;
}

namespace {

constexpr std::size_t BareCommandSize = 65;
constexpr std::size_t BareReplySize = 64;

bool Gather(int fd, std::uint8_t* data, std::size_t size)
{
    std::size_t got = 0;
    while (got < size) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 1000) <= 0) {
            return false;
        }
        const ssize_t count = read(fd, data + got, size - got);
        if (count <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(count);
    }
    return true;
}

bool PutAll(int fd, const std::uint8_t* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = write(fd, data + done, size - done);
        if (count <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// A raw pseudo-terminal pair whose master side answers every 65 bytes with 64, doing nothing else.
class EchoPty {
public:
    EchoPty()
    {
        Master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[256];
        if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0 || ptsname_r(Master, name, sizeof name) != 0) {
            return;
        }
        Slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios settings{};
        if (Slave < 0 || tcgetattr(Slave, &settings) != 0) {
            return;
        }
        cfmakeraw(&settings);
        tcsetattr(Slave, TCSANOW, &settings);
        Worker = std::thread([this] {
            std::array<std::uint8_t, BareCommandSize> command{};
            std::array<std::uint8_t, BareReplySize> reply{};
            while (!Stop.load()) {
                pollfd entry{Master, POLLIN, 0};
                if (poll(&entry, 1, 20) > 0 && Gather(Master, command.data(), command.size())) {
                    reply[0] = command[1];
                    PutAll(Master, reply.data(), reply.size());
                }
            }
        });
    }
    ~EchoPty()
    {
        Stop = true;
        if (Worker.joinable()) {
            Worker.join();
        }
        if (Slave >= 0) {
            close(Slave);
        }
        if (Master >= 0) {
            close(Master);
        }
    }
    EchoPty(const EchoPty&) = delete;
    EchoPty& operator=(const EchoPty&) = delete;

    int SlaveFd() const { return Slave; }

private:
    int Master = -1;
    int Slave = -1;
    std::atomic<bool> Stop{false};
    std::thread Worker;
};

void BarePtyExchange(benchmark::State& state)
{
    EchoPty pty;
    if (pty.SlaveFd() < 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    std::array<std::uint8_t, BareCommandSize> command{};
    std::array<std::uint8_t, BareReplySize> reply{};
    for (auto _ : state) {
        command[1] = 0x20;
        if (!PutAll(pty.SlaveFd(), command.data(), command.size()) ||
            !Gather(pty.SlaveFd(), reply.data(), reply.size())) {
            state.SkipWithError("exchange failed");
            break;
        }
        benchmark::DoNotOptimize(reply.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BarePtyExchange)->UseRealTime();

void ExecuteCommandOverPty(benchmark::State& state)
{
    DeviceSimulator sim;
    PtyServer server(sim);
    if (!server.Open()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    PtyServerThread serving(server);
    HidrawBackend backend;
    backend.SetFixedPath(server.SlavePath());
    Device device(backend);
    DeviceLinkHooks hooks;
    hooks.Sleep = [](unsigned) {};
    DeviceLink link(device, hooks);
    device.ProbeDevice();
    std::size_t index = 0;
    for (auto _ : state) {
        link.TxPayload.fill(0);
        link.TxPayload[0] = static_cast<std::uint8_t>(index & 0xFF);
        link.TxPayload[1] = static_cast<std::uint8_t>(index >> 8);
        if (!link.ExecuteCommand(CommandReadRecord)) {
            state.SkipWithError("command failed");
            break;
        }
        index = (index + 1) % DeviceRecordCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ExecuteCommandOverPty)->UseRealTime();

// One iteration: the reports of 500 record reads written and read through the hidraw backend,
// against the simulator over its pseudo-terminal; no checksum test, retries or conversions.
void BareRecordReadsOverPty(benchmark::State& state)
{
    DeviceSimulator sim;
    PtyServer server(sim);
    if (!server.Open()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    PtyServerThread serving(server);
    HidrawBackend backend;
    if (!backend.Open(server.SlavePath())) {
        state.SkipWithError("cannot open the pseudo-terminal");
        return;
    }
    Report reply{};
    for (auto _ : state) {
        if (!BareRecordReads(backend, reply)) {
            state.SkipWithError("exchange failed");
            return;
        }
        benchmark::DoNotOptimize(reply.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(DeviceRecordCount));
}
BENCHMARK(BareRecordReadsOverPty)->UseRealTime()->Unit(benchmark::kMillisecond);

// One iteration: a whole 500-record download as the editor and the tool run it (Stop, reads with
// their checks, conversions, progress, the slot replaced).
void DownloadDatabaseOverPty(benchmark::State& state)
{
    DeviceSimulator sim;
    for (std::size_t i = 0; i < DeviceRecordCount; ++i) {
        sim.Database[i][0] = static_cast<std::uint8_t>(i % 2 == 0 ? 1 : 131);
        sim.Database[i][1] = 'k';
        sim.Database[i][26] = static_cast<std::uint8_t>(i);
    }
    PtyServer server(sim);
    if (!server.Open()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    PtyServerThread serving(server);
    HidrawBackend backend;
    backend.SetFixedPath(server.SlavePath());
    Device device(backend);
    DeviceLinkHooks hooks;
    hooks.Sleep = [](unsigned) {};
    hooks.PumpMessages = [] {};
    DeviceLink link(device, hooks);
    device.ProbeDevice();
    link.IdentifiedMode = 2;
    FileSlot slot;
    TransferObserver observer;
    for (auto _ : state) {
        if (DownloadDatabase(link, slot, MaxRecords, observer) != TransferResult::Completed) {
            state.SkipWithError("download failed");
            break;
        }
        benchmark::DoNotOptimize(slot.Records.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(DeviceRecordCount));
}
BENCHMARK(DownloadDatabaseOverPty)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessaly::bench
