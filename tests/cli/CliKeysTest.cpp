#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <sstream>

#include "DeviceSimulator.h"
#include "Programs.h"
#include "SimulatorBackend.h"
#include "cli/CliKeys.h"
#include "device/Protocol.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct CliRun {
    int Status;
    std::string Out;
    std::string Err;
};

CliRun RunKeys(const std::vector<std::string>& args, DeviceBackend& backend)
{
    std::ostringstream out;
    std::ostringstream err;
    CliDeviceOptions options;
    options.Sleep = [](unsigned) {};
    const int status = RunKeyCommand(args, backend, out, err, options);
    return {status, out.str(), err.str()};
}

constexpr std::array<std::uint8_t, CodeAreaSize> DallasCode = {0x01, 0x45, 0x23, 0x01, 0, 0, 0, 0x7C};

// 500 records: row 3 a DS1990A with a comment, row 4 a comment alone, the rest empty.
Bytes SampleDatabase()
{
    Bytes image(500 * KeyRecordSize, 0);
    std::uint8_t* row3 = image.data() + 3 * KeyRecordSize;
    row3[0] = 1;
    row3[1] = 4;
    std::copy_n("door", 4, row3 + 2);
    std::copy(DallasCode.begin(), DallasCode.end(), row3 + 27);
    std::uint8_t* row4 = image.data() + 4 * KeyRecordSize;
    row4[1] = 4;
    std::copy_n("gate", 4, row4 + 2);
    return image;
}

Bytes RecordAt(const Bytes& image, std::size_t row)
{
    return Bytes(image.begin() + static_cast<std::ptrdiff_t>(row * KeyRecordSize),
                 image.begin() + static_cast<std::ptrdiff_t>((row + 1) * KeyRecordSize));
}

TEST(CliKeysTest, ReadKeyPrintsAndStoresTheKey)
{
    test::TempDir dir;
    const std::string file = dir.File("keys.db");
    test::WriteBytes(file, SampleDatabase());

    DeviceSimulator sim;
    SimulatorBackend backend(sim);
    SimulatedKey em{128, {0, 0x55, 0x44, 0x33, 0x22, 0x11, 6}};
    sim.Keys = {em, em};
    CliRun run = RunKeys({"read-key"}, backend);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "EM Marin 410x\t 1122334455 - RF64\n");
    EXPECT_EQ(sim.Commands.back(), CommandStop); // the device stops waiting, as after the dialog

    // Into row 4: its comment stays, every other row too.
    run = RunKeys({"read-key", "--into", file, "--row", "004"}, backend);
    EXPECT_EQ(run.Status, 0) << run.Err;
    const Bytes after = test::ReadBytes(file);
    Bytes expected = SampleDatabase();
    expected[4 * KeyRecordSize] = 128;
    std::copy(em.Code.begin(), em.Code.end(), expected.begin() + 4 * KeyRecordSize + 27);
    EXPECT_EQ(after, expected);
    EXPECT_EQ(RecordAt(after, 4)[1], 4);

    // No key left: the simulator cancels at the device; nothing is stored.
    run = RunKeys({"read-key", "--into", file, "--row", "5"}, backend);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("Key reading is cancelled at the device."), std::string::npos) << run.Err;
    EXPECT_EQ(test::ReadBytes(file), expected);

    // A key message without a used type code changes nothing either.
    sim.Keys = {SimulatedKey{0, {1, 2, 3}}};
    run = RunKeys({"read-key", "--into", file, "--row", "5"}, backend);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(test::ReadBytes(file), expected);

    // A Lark has 100 rows.
    DeviceSimulator lark;
    lark.ModelLetter = 'B';
    lark.FirmwareText = "3.86";
    SimulatorBackend larkBackend(lark);
    lark.Keys = {em};
    run = RunKeys({"read-key", "--into", file, "--row", "150"}, larkBackend);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("Row 150 is beyond the 100 records"), std::string::npos) << run.Err;
    EXPECT_EQ(std::count(lark.Commands.begin(), lark.Commands.end(), CommandReadKey), 0);
}

TEST(CliKeysTest, WriteBlankShowsTheDeviceResult)
{
    test::TempDir dir;
    const std::string file = dir.File("keys.db");
    test::WriteBytes(file, SampleDatabase());
    const struct {
        int Result;
        int Status;
        const char* Out;
        const char* Err;
    } cases[] = {
        {0, 0, "The key is successfully written.\n", ""},
        {6, 1, "", "Write error.\n"},
        {7, 1, "", "Error - Wrong type device.\n"},
        {WriteResultCancel, 1, "", "Write operation is cancelled.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Result);
        DeviceSimulator sim;
        SimulatorBackend backend(sim);
        sim.WriteResult = c.Result;
        const CliRun run = RunKeys({"write-blank", file, "3"}, backend);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Out, c.Out);
        EXPECT_TRUE(run.Err.ends_with(c.Err)) << run.Err;
        EXPECT_TRUE(run.Err.starts_with("Writing: Key: DS1990A (Dallas) Code:  01 - 000000012345 - 7C \n")) << run.Err;
        ASSERT_EQ(sim.WrittenBlanks.size(), 1u);
        EXPECT_EQ(sim.WrittenBlanks[0], (SimulatedKey{1, DallasCode}));
        EXPECT_EQ(sim.Commands.back(), CommandStop);
    }

    // A row without a key, or a command the device keeps refusing.
    DeviceSimulator sim;
    SimulatorBackend backend(sim);
    CliRun run = RunKeys({"write-blank", file, "4"}, backend);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "Row 004 of " + file + " holds no key.\n");
    EXPECT_EQ(sim.CommandCount, 0);
}

TEST(CliKeysTest, RefusesBadUsage)
{
    test::TempDir dir;
    const std::string file = dir.File("keys.db");
    test::WriteBytes(file, SampleDatabase());
    const std::vector<std::vector<std::string>> cases = {
        {"read-key", "--into", file},
        {"read-key", "--row", "3"},
        {"read-key", "--into", file, "--row", "500"},
        {"read-key", "--into", file, "--row", "-1"},
        {"read-key", "--into", file, "--row", "x"},
        {"read-key", "extra"},
        {"write-blank", file},
        {"write-blank", file, "500"},
        {"write-blank", file, "3", "4"},
    };
    for (const auto& args : cases) {
        DeviceSimulator sim;
        SimulatorBackend backend(sim);
        const CliRun run = RunKeys(args, backend);
        EXPECT_EQ(run.Status, 2) << args.size();
        EXPECT_TRUE(run.Err.starts_with("Usage: ")) << run.Err;
        EXPECT_EQ(sim.CommandCount, 0);
    }
    DeviceSimulator sim;
    SimulatorBackend backend(sim);
    const CliRun run = RunKeys({"read-key", "--into", dir.File("missing.db"), "--row", "1"}, backend);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(sim.CommandCount, 0);
}

// The device keeps refusing the start command: its retries, then the transfer error.
TEST(CliKeysTest, ARefusedStartCommandIsATransferError)
{
    DeviceSimulator sim;
    SimulatorBackend backend(sim);
    // Probe and identify pass; the device is silent from Read key on.
    sim.Faults.SilentFrom = 3;
    const CliRun run = RunKeys({"read-key"}, backend);
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Err.starts_with("Repeating data transfer: 1\n")) << run.Err;
    EXPECT_NE(run.Err.find("Repeating data transfer: 9\nData transfer error.\n"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("Data transfer error.\nData transfer error."), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("Waiting"), std::string::npos) << run.Err;
}

// The device unplugged while the tool waits for its message: the wait ends, it does not hang.
TEST(CliKeysTest, AnUnpluggedDeviceEndsTheWait)
{
    DeviceSimulator sim;
    SimulatorBackend backend(sim);
    backend.HoldMessages = true;
    std::ostringstream out;
    std::ostringstream err;
    CliDeviceOptions options;
    options.Sleep = [&sim](unsigned) { sim.Unplug(); };
    const int status = RunKeyCommand({"read-key"}, backend, out, err, options);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(err.str().ends_with("Waiting for a key at the device...\nThe device is gone.\n")) << err.str();
}

using test::SimulatorProgram;

// The real programs over the pseudo-terminal and the hidraw backend.
TEST(CliKeysTest, AgainstTheSimulatorProgram)
{
    test::TempDir dir;
    const std::string file = dir.File("keys.db");
    test::WriteBytes(file, SampleDatabase());
    {
        SimulatorProgram sim({"--message-delay", "50", "--key", "2:0103050600000000", "--write-result", "6"});
        ASSERT_FALSE(sim.Path.empty());
        test::ProgramRun run = sim.Cli("read-key --into '" + file + "' --row 7");
        EXPECT_EQ(run.Status, 0) << run.Output;
        EXPECT_NE(run.Output.find("TM2002 (Metacom)\t 00060503 \n"), std::string::npos) << run.Output;
        const Bytes row7 = RecordAt(test::ReadBytes(file), 7);
        EXPECT_EQ(row7[0], 2);
        EXPECT_EQ(Bytes(row7.begin() + 27, row7.begin() + 32), (Bytes{1, 3, 5, 6, 0}));

        run = sim.Cli("write-blank '" + file + "' 7");
        EXPECT_EQ(run.Status, 1);
        EXPECT_TRUE(run.Output.ends_with("Write error.\n")) << run.Output;
    }
    {
        SimulatorProgram sim({"--message-delay", "0", "--write-result", "cancel"});
        ASSERT_FALSE(sim.Path.empty());
        const test::ProgramRun run = sim.Cli("write-blank '" + file + "' 3");
        EXPECT_EQ(run.Status, 1);
        EXPECT_TRUE(run.Output.ends_with("Write operation is cancelled.\n")) << run.Output;
    }
}

// Ctrl+C while the device waits for a key or a blank ends the tool at once.
TEST(CliKeysTest, InterruptEndsTheWaitAtOnce)
{
    using Clock = std::chrono::steady_clock;
    test::TempDir dir;
    const std::string file = dir.File("keys.db");
    test::WriteBytes(file, SampleDatabase());
    const std::vector<std::vector<std::string>> commands = {{"read-key", "--into", file, "--row", "5"},
                                                            {"write-blank", file, "3"}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        SimulatorProgram sim({"--message-delay", "60000", "--key", "1:01452301", "--write-result", "0"});
        ASSERT_FALSE(sim.Path.empty());
        std::vector<std::string> args = {"--device", sim.Path};
        args.insert(args.end(), command.begin(), command.end());
        test::ChildProcess cli = test::StartProgram(TESSALY_CLI_EXE, args, true);
        ASSERT_GT(cli.Pid, 0);
        std::string output;
        // Printed once the device accepted the start command: the tool waits for its message.
        ASSERT_TRUE(test::ReadUntil(cli.Stdout, output, "Waiting for ", 10000)) << output;
        const Clock::time_point interrupted = Clock::now();
        ASSERT_EQ(kill(cli.Pid, SIGINT), 0);
        const int status = test::FinishProgram(cli, output, 10000);
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - interrupted).count(), 500);
        EXPECT_EQ(status, ExitInterrupted);
        EXPECT_TRUE(output.ends_with("Interrupted.\n")) << output;
        EXPECT_EQ(test::ReadBytes(file), SampleDatabase());
    }
}

} // namespace
} // namespace tessaly
