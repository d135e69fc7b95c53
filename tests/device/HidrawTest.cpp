#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "PtyServer.h"
#include "device/Device.h"
#include "device/DeviceLink.h"
#include "device/HidrawBackend.h"
#include "device/UdevMonitor.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(HidrawEnumerationTest, HidIdLines)
{
    const struct {
        const char* Uevent;
        bool Matches;
    } cases[] = {
        {"DRIVER=hid-generic\nHID_ID=0003:000004D8:0000003F\nHID_NAME=Tarvo\n", true},
        {"HID_ID=0003:000004d8:0000003f\n", true},
        {"HID_ID=0003:4D8:3F", true},                // the same numbers
        {"HID_ID=0003:000004D8:00000040\n", false},  // another product
        {"HID_ID=0003:000014D8:0000003F\n", false},  // another vendor that contains the text 04D8
        {"HID_ID=0003:0000003F:000004D8\n", false},  // swapped
        {"HID_NAME=04D8:003F\nHID_PHYS=x\n", false}, // no HID_ID line
        {"HID_ID=0003:000004D8\n", false},
        {"HID_ID=0003:000004D8:0000003Fz\n", false},
        {"HID_ID=0003:0x04D8:0x003F\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Uevent);
        EXPECT_EQ(HidIdMatches(c.Uevent), c.Matches);
    }
}

class SysfsTree {
public:
    SysfsTree() { std::filesystem::create_directories(Dir.File("dev")); }

    void AddNode(const std::string& name, const std::string& uevent)
    {
        const std::filesystem::path device = std::filesystem::path(Dir.Path()) / "sys/class/hidraw" / name / "device";
        std::filesystem::create_directories(device);
        std::ofstream(device / "uevent") << uevent;
        std::ofstream(Dev(name)) << "";
    }
    std::string Sys() const { return Dir.File("sys"); }
    std::string Dev(const std::string& name = "") const { return Dir.File("dev") + (name.empty() ? "" : "/" + name); }

private:
    test::TempDir Dir;
};

TEST(HidrawEnumerationTest, FirstMatchInNumericOrderIsOpened)
{
    SysfsTree tree;
    tree.AddNode("hidraw0", "HID_ID=0003:000004D8:00000040\n");
    tree.AddNode("hidraw10", "HID_ID=0003:000004d8:0000003f\n");
    tree.AddNode("hidraw2", "HID_ID=0003:000004D8:0000003F\n");
    std::filesystem::create_directories(tree.Sys() + "/class/hidraw/hidraw1"); // no device below it

    HidrawBackend backend(tree.Sys(), tree.Dev());
    Device device(backend);
    device.ProbeDevice();
    ASSERT_TRUE(device.DeviceOpen());
    EXPECT_EQ(device.OpenPath(), tree.Dev("hidraw2"));

    // The first match is held, so a second program fails rather than taking the other device.
    HidrawBackend otherBackend(tree.Sys(), tree.Dev());
    Device other(otherBackend);
    other.ProbeDevice();
    EXPECT_FALSE(other.DeviceOpen());
    EXPECT_TRUE(other.OpenFailed());
}

TEST(HidrawEnumerationTest, NothingMatches)
{
    SysfsTree tree;
    HidrawBackend backend(tree.Sys(), tree.Dev());
    std::string path = "stale";
    EXPECT_FALSE(backend.FindDevicePath(path)); // not even a class folder
    EXPECT_EQ(path, "");

    tree.AddNode("hidraw0", "HID_ID=0003:000004D8:00000040\n");
    Device device(backend);
    device.ProbeDevice();
    EXPECT_FALSE(device.DeviceOpen());
    EXPECT_FALSE(device.OpenFailed());
}

DeviceLinkHooks QuietHooks()
{
    DeviceLinkHooks hooks;
    hooks.Sleep = [](unsigned) {};
    return hooks;
}

// The hidraw backend on the slave side of the simulator's pseudo-terminal: real descriptors and real
// poll() deadlines. The backend changes no terminal setting, so this also proves the simulator's raw mode.
class PtyLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.Open());
        Server.MessageDelayMs = 30;
        Backend.SetFixedPath(Server.SlavePath());
    }

    DeviceSimulator Sim;
    PtyServer Server{Sim};
    HidrawBackend Backend{"/nonexistent", "/nonexistent"};
    Device Transport{Backend};
    DeviceLink Link{Transport, QuietHooks()};
};

TEST_F(PtyLinkTest, WholeExchange)
{
    Sim.ModelLetter = 'f';
    Sim.FirmwareText = "1.19";
    Sim.Keys = {{131, {0x0A, 0x0D, 0x00, 0xFF}}};
    PtyServerThread serving(Server);

    Transport.ProbeDevice();
    ASSERT_TRUE(Transport.DeviceOpen());
    Link.ConnectDevice();
    ASSERT_TRUE(Link.DeviceOnline);
    EXPECT_EQ(Link.IdentifiedMode, WorkMode::Wren);
    EXPECT_EQ(Link.FirmwareVersionText, "1.19");

    // Every byte value both ways, the terminal's special characters among them (NUL, LF, CR, XON,
    // XOFF, DEL, 0xFF, ^C, ^D, ^Z, ^\).
    std::vector<DeviceRecord> records(6);
    for (std::size_t i = 0; i < 5 * DeviceRecordSize; ++i) {
        records[i / DeviceRecordSize][i % DeviceRecordSize] = static_cast<std::uint8_t>(i);
    }
    const std::uint8_t special[] = {0x00, 0x0A, 0x0D, 0x11, 0x13, 0x7F, 0xFF, 0x03, 0x04, 0x1A, 0x1C, 0x0D, 0x0A};
    std::copy(std::begin(special), std::end(special), records[5].begin());
    for (std::size_t r = 0; r < records.size(); ++r) {
        Payload payload{};
        payload[0] = static_cast<std::uint8_t>(10 + r);
        std::copy(records[r].begin(), records[r].end(), payload.begin() + 2);
        ASSERT_TRUE(Link.Execute(CommandWriteRecord, payload).Accepted) << r;
    }
    for (std::size_t r = 0; r < records.size(); ++r) {
        SCOPED_TRACE(r);
        Payload payload{};
        payload[0] = static_cast<std::uint8_t>(10 + r);
        const CommandReply reply = Link.Execute(CommandReadRecord, payload);
        ASSERT_TRUE(reply.Accepted);
        EXPECT_EQ(reply.Bytes[1], 10 + r);
        EXPECT_TRUE(std::equal(records[r].begin(), records[r].end(), reply.Bytes.begin() + 3));
    }

    // The key comes later, as a device message found by polling.
    ASSERT_TRUE(Link.Execute(CommandReadKey).Accepted);
    const Clock::time_point start = Clock::now();
    std::optional<ReplyBytes> key;
    while (!(key && (*key)[0] == StatusKeyRead) && MsSince(start) < 3000) {
        key = Link.PollReply();
    }
    ASSERT_TRUE(key && (*key)[0] == StatusKeyRead);
    EXPECT_EQ((*key)[1], 131);
    EXPECT_EQ((*key)[2], 0x0A);
    EXPECT_EQ((*key)[3], 0x0D);
    EXPECT_EQ((*key)[5], 0xFF);
}

TEST_F(PtyLinkTest, ReadsWithNothingToReadTimeOut)
{
    Transport.ProbeDevice(); // nobody serves the other side yet
    ASSERT_TRUE(Transport.DeviceOpen());
    Report report{};
    Clock::time_point start = Clock::now();
    EXPECT_FALSE(Transport.PollReport(report));
    long long elapsed = MsSince(start);
    EXPECT_GE(elapsed, 9);
    EXPECT_LT(elapsed, 1000);

    start = Clock::now();
    EXPECT_FALSE(Transport.ReadReport(report));
    elapsed = MsSince(start);
    EXPECT_GE(elapsed, 2900);
    EXPECT_LT(elapsed, 5000);

    // Nothing was left pending: the same handle works once the device answers.
    PtyServerThread serving(Server);
    Link.ConnectDevice();
    EXPECT_TRUE(Link.DeviceOnline);
}

// Ctrl+C in the command-line tool makes the descriptor readable: a wait for a device that does not
// answer ends after the grace, while one that answers is still heard.
TEST_F(PtyLinkTest, ReadableWakeDescriptorLeavesOnlyAGrace)
{
    int wake[2];
    ASSERT_EQ(pipe(wake), 0);
    Backend.SetWakeDescriptor(wake[0]);
    Transport.ProbeDevice();
    ASSERT_TRUE(Transport.DeviceOpen());
    ASSERT_EQ(write(wake[1], "x", 1), 1);

    Report report{};
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(Transport.ReadReport(report));
    const long long elapsed = MsSince(start);
    EXPECT_GE(elapsed, HidrawBackend::WakeGraceMs - 1);
    EXPECT_LT(elapsed, 1000);

    PtyServerThread serving(Server);
    Link.ConnectDevice();
    EXPECT_TRUE(Link.DeviceOnline);
    Backend.SetWakeDescriptor(-1);
    close(wake[0]);
    close(wake[1]);
}

TEST_F(PtyLinkTest, SecondOpenOfAHeldNodeFails)
{
    Transport.ProbeDevice();
    ASSERT_TRUE(Transport.DeviceOpen());
    HidrawBackend otherBackend;
    otherBackend.SetFixedPath(Server.SlavePath());
    Device other(otherBackend);
    other.ProbeDevice();
    EXPECT_FALSE(other.DeviceOpen());
    EXPECT_TRUE(other.OpenFailed());

    Transport.CloseDevice();
    other.ProbeDevice();
    EXPECT_TRUE(other.DeviceOpen());
    EXPECT_FALSE(other.OpenFailed());
}

TEST_F(PtyLinkTest, PeerClosingFailsTheNextTransferAtOnce)
{
    {
        PtyServerThread serving(Server);
        Transport.ProbeDevice();
        Link.ConnectDevice();
        ASSERT_TRUE(Link.DeviceOnline);
    }
    Server.Close();
    const Clock::time_point start = Clock::now();
    Report report{};
    EXPECT_FALSE(Transport.ReadReport(report));
    EXPECT_FALSE(Transport.WriteReport(FrameCommand(CommandStop, Payload{})));
    EXPECT_LT(MsSince(start), 500);

    Transport.ProbeDevice();
    EXPECT_FALSE(Transport.DeviceOpen());
}

TEST(UdevMonitorTest, OnlyHidrawNodesComingGoingOrChangingCount)
{
    const struct {
        const char* Subsystem;
        const char* Action;
        bool Counts;
    } cases[] = {
        {"hidraw", "add", true},     {"hidraw", "remove", true}, {"hidraw", "change", true}, {"hidraw", "bind", false},
        {"hidraw", "unbind", false}, {"hidraw", "move", false},  {"hidraw", "", false},      {"usb", "add", false},
        {"input", "remove", false},  {"hidraw0", "add", false},  {"", "add", false},         {"HIDRAW", "add", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Subsystem) + " " + c.Action);
        EXPECT_EQ(IsHidrawChange(c.Subsystem, c.Action), c.Counts);
    }
}

TEST(UdevMonitorTest, DrainingDeliversNothingWithoutEventsAndNeverBlocks)
{
    UdevMonitor monitor;
    const Clock::time_point start = Clock::now();
    const bool changed = monitor.DrainEvents();
    EXPECT_LT(MsSince(start), 500);
    if (!monitor.Valid()) {
        // Without udev the monitor reports nothing and has nothing to watch.
        EXPECT_FALSE(changed);
        EXPECT_EQ(monitor.FileDescriptor(), -1);
        return;
    }
    // What was pending has been taken: a second drain finds nothing.
    EXPECT_FALSE(monitor.DrainEvents());
}

} // namespace
} // namespace tessaly
