#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "DeviceSimulator.h"
#include "Programs.h"
#include "SimulatorBackend.h"
#include "cli/Cli.h"
#include "device/DeviceBackup.h"
#include "device/DeviceLink.h"
#include "device/Protocol.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct CliRun {
    int Status;
    std::string Out;
    std::string Err;
};

// Copies of the device go to `backupFolder`, or to a folder that lives for the run.
CliRun RunTool(const std::vector<std::string>& args, DeviceBackend& backend, bool progressBar = false,
               unsigned* sleptMs = nullptr, const std::string& backupFolder = {})
{
    std::ostringstream out;
    std::ostringstream err;
    const test::TempDir scratch;
    CliDeviceOptions options;
    options.ProgressBar = progressBar;
    options.BackupFolder = backupFolder.empty() ? scratch.File("device-backups") : backupFolder;
    options.Sleep = [sleptMs](unsigned ms) {
        if (sleptMs != nullptr) {
            *sleptMs += ms;
        }
    };
    const int status = RunTransfer(args, backend, out, err, options);
    return {status, out.str(), err.str()};
}

// Row i of a database whose records survive the trip to the device and back unchanged: used types
// (Indala with code byte 7 at 0x80), comments without zero bytes and zero-filled, empty rows all zero.
Bytes KeyRecordBytes(std::size_t i, std::uint8_t salt)
{
    static constexpr std::uint8_t Types[] = {1, 2, 3, 4, 128, 129, 130, 131, 132, 133, 135, 136, 139, 140, 0};
    Bytes record(KeyRecordSize, 0);
    const std::uint8_t type = Types[(i + salt) % std::size(Types)];
    if (type == 0) {
        return record;
    }
    std::string comment = i % 50 == 0 ? std::string(25, static_cast<char>(0xC0 + i % 32)) : "key " + std::to_string(i);
    record[0] = type;
    record[1] = static_cast<std::uint8_t>(comment.size());
    std::copy(comment.begin(), comment.end(), record.begin() + 2);
    for (std::size_t j = 0; j < CodeAreaSize; ++j) {
        record[27 + j] = static_cast<std::uint8_t>(i * 7 + j * 13 + salt);
    }
    if (type == 131) {
        record[27 + 7] = 0x80;
    }
    return record;
}

Bytes DatabaseBytes(std::size_t records, std::uint8_t salt)
{
    Bytes image;
    for (std::size_t i = 0; i < records; ++i) {
        const Bytes record = KeyRecordBytes(i, salt);
        image.insert(image.end(), record.begin(), record.end());
    }
    return image;
}

// The same rows as the device keeps them.
Bytes DeviceBytes(std::size_t records, std::uint8_t salt)
{
    Bytes image;
    for (std::size_t i = 0; i < records; ++i) {
        const Bytes key = KeyRecordBytes(i, salt);
        Bytes record(DeviceRecordSize, 0);
        if (key[0] != 0) {
            record[0] = key[0];
            std::copy_n(key.begin() + 2, key[1], record.begin() + 1);
            std::copy_n(key.begin() + 27, CodeAreaSize, record.begin() + 26);
        }
        image.insert(image.end(), record.begin(), record.end());
    }
    return image;
}

void LoadDevice(DeviceSimulator& sim, std::uint8_t salt)
{
    const Bytes image = DeviceBytes(DeviceRecordCount, salt);
    for (std::size_t i = 0; i < DeviceRecordCount; ++i) {
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(i * DeviceRecordSize), DeviceRecordSize,
                    sim.Database[i].begin());
    }
    sim.OldDatabase = sim.Database;
}

TEST(CliTransferTest, DownloadsWriteTheirFileOnlyWhenEveryRecordArrived)
{
    const struct {
        const char* Name;
        const char* Command;
        std::function<void(DeviceSimulator&)> Setup;
        int Status;
        std::size_t Records; // in the file written; 0: no file
        const char* Err;
    } cases[] = {
        {"heron", "download", [](DeviceSimulator&) {}, 0, 500, ""},
        {"lark", "download",
         [](DeviceSimulator& sim) {
             sim.ModelLetter = 'B';
             sim.FirmwareText = "3.86";
         },
         0, 100, ""},
        {"old format", "import-old", [](DeviceSimulator&) {}, 0, 500, ""},
        {"wrong echo", "download", [](DeviceSimulator& sim) { sim.Faults.WrongEchoAt = 7; }, 1, 0,
         "Data transfer error.\n"},
        {"unplugged", "import-old", [](DeviceSimulator& sim) { sim.Faults.UnplugAt = 100; }, 1, 0,
         "Repeating data transfer: 1\nData transfer error.\n"},
        {"log of a wren", "log",
         [](DeviceSimulator& sim) {
             sim.ModelLetter = 'f';
             sim.FirmwareText = "1.19";
         },
         1, 0, "The device log is kept only by the Tarvo Heron.\n"},
        {"no device", "download", [](DeviceSimulator& sim) { sim.Unplug(); }, 1, 0, "No device found.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempDir dir;
        DeviceSimulator sim;
        LoadDevice(sim, 3);
        SimulatorBackend backend(sim);
        c.Setup(sim);
        const std::string file = dir.File("out.db");
        const CliRun run = RunTool({c.Command, file}, backend);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, c.Err);
        if (c.Records == 0) {
            EXPECT_FALSE(std::filesystem::exists(file));
            continue;
        }
        EXPECT_EQ(test::ReadBytes(file), DatabaseBytes(c.Records, 3));
        EXPECT_EQ(sim.Commands.back(), CommandStop);
    }

    // A failed download leaves a file that was there untouched.
    test::TempDir dir;
    DeviceSimulator sim;
    sim.Faults.WrongEchoAt = 499;
    SimulatorBackend backend(sim);
    test::WriteBytes(dir.File("out.db"), {1, 2, 3});
    EXPECT_EQ(RunTool({"download", dir.File("out.db")}, backend).Status, 1);
    EXPECT_EQ(test::ReadBytes(dir.File("out.db")), (Bytes{1, 2, 3}));
}

TEST(CliTransferTest, UploadLogAndClearLog)
{
    test::TempDir dir;
    const std::string in = dir.File("in.db");
    test::WriteBytes(in, DatabaseBytes(500, 5));
    DeviceSimulator sim;
    SimulatorBackend backend(sim);
    const std::string backups = dir.File("backups");
    CliRun run = RunTool({"upload", "--no-backup", in}, backend, false, nullptr, backups);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    Bytes device;
    for (const DeviceRecord& record : sim.Database) {
        device.insert(device.end(), record.begin(), record.end());
    }
    EXPECT_EQ(device, DeviceBytes(500, 5));

    run = RunTool({"upload", dir.File("missing.db")}, backend);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("Can not load a file \"" + dir.File("missing.db") + "\"."), std::string::npos);

    sim.Log[2] = DeviceRecord{1, 0x12, 0x34, 0x56, 0x07, 0x08, 0x09, 0xAB};
    run = RunTool({"log", dir.File("log.db")}, backend);
    EXPECT_EQ(run.Status, 0);
    const Bytes log = test::ReadBytes(dir.File("log.db"));
    ASSERT_EQ(log.size(), 500 * KeyRecordSize);
    const std::string stamp = "07/08/2009   12:34:56";
    EXPECT_EQ(log[2 * KeyRecordSize], 1);
    EXPECT_EQ(static_cast<std::size_t>(log[2 * KeyRecordSize + 1]), stamp.size());
    EXPECT_EQ(std::string(log.begin() + 2 * KeyRecordSize + 2, log.begin() + 2 * KeyRecordSize + 23), stamp);
    EXPECT_EQ(log[2 * KeyRecordSize + 27], 0xAB);

    sim.Commands.clear();
    run = RunTool({"clear-log", "--no-backup"}, backend, false, nullptr, backups);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(sim.Log[2], DeviceRecord{});
    EXPECT_EQ(sim.Commands, (Bytes{CommandProbe, CommandIdentify, CommandStop, CommandClearLog, CommandStop}));
    EXPECT_FALSE(std::filesystem::exists(backups));
}

TEST(CliTransferTest, UsageAndProgressBar)
{
    DeviceSimulator sim;
    SimulatorBackend backend(sim);
    const std::vector<std::string> bad[] = {
        {"download"}, {"download", "a.db", "b.db"}, {"upload", "-x"}, {"clear-log", "now"}, {"log", ""},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.size() > 1 ? args[0] + " " + args[1] : args[0]);
        const CliRun run = RunTool(args, backend);
        EXPECT_EQ(run.Status, ExitUsage);
        EXPECT_NE(run.Err.find("Usage: tessaly-cli [--device PATH] " + args[0]), std::string::npos);
    }
    EXPECT_EQ(sim.CommandCount, 0);
    const CliRun help = RunTool({"import-old", "--help"}, backend);
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Out, "Usage: tessaly-cli [--device PATH] import-old OUT.db\n");

    test::TempDir dir;
    const CliRun drawn = RunTool({"download", dir.File("out.db")}, backend, true);
    EXPECT_EQ(drawn.Status, 0);
    EXPECT_NE(drawn.Err.find("\rDownloading database. [....."), std::string::npos);
    EXPECT_NE(drawn.Err.find("] 100%"), std::string::npos);
    EXPECT_TRUE(drawn.Err.ends_with("\r\033[K")); // wiped at the end
    EXPECT_EQ(std::count(drawn.Err.begin(), drawn.Err.end(), '\r'), 101 + 1);
}

// Raises SIGINT while the chosen command is in flight, as a user pressing Ctrl+C.
class InterruptingBackend : public SimulatorBackend {
public:
    InterruptingBackend(DeviceSimulator& sim, std::uint8_t command, int occurrence)
        : SimulatorBackend(sim), Command(command), Left(occurrence)
    {
    }
    bool Write(const Report& report, int timeoutMs) override
    {
        if (report[1] == Command && --Left == 0) {
            raise(SIGINT);
        }
        return SimulatorBackend::Write(report, timeoutMs);
    }

private:
    std::uint8_t Command;
    int Left;
};

volatile sig_atomic_t OwnHandlerRuns = 0;
extern "C" void CountInterrupt(int)
{
    OwnHandlerRuns = OwnHandlerRuns + 1;
}

// A device that answers finishes the record in flight and gets its Stop; one that fails the command
// gets no further attempt, no pause and no Stop.
TEST(CliTransferTest, InterruptStopsAfterTheRecordInFlight)
{
    struct sigaction own {};
    own.sa_handler = CountInterrupt;
    sigemptyset(&own.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGINT, &own, &previous), 0);
    OwnHandlerRuns = 0; // a run before this one in the same process counted its own

    constexpr int Many = 1000;
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        std::function<void(DeviceSimulator&)> Setup;
        std::uint8_t Command;
        int Sent; // of that command, the interrupt coming with the last
        int Status;
        bool StopAtTheEnd;
        unsigned SleptMs; // in the pauses of the exchange
        const char* Err;
    } cases[] = {
        {"download",
         {"download", "out.db"},
         [](DeviceSimulator&) {},
         CommandReadRecord,
         250,
         ExitInterrupted,
         true,
         0,
         "Interrupted; nothing was saved.\n"},
        {"log",
         {"log", "out.db"},
         [](DeviceSimulator&) {},
         CommandReadLogRecord,
         1,
         ExitInterrupted,
         true,
         0,
         "Interrupted; nothing was saved.\n"},
        {"upload",
         {"upload", "in.db", "--no-backup"},
         [](DeviceSimulator&) {},
         CommandWriteRecord,
         40,
         ExitInterrupted,
         true,
         0,
         "Interrupted; the records sent so far stay on the device.\n"},
        {"the clear runs to its end",
         {"clear-log", "--no-backup"},
         [](DeviceSimulator&) {},
         CommandClearLog,
         1,
         ExitSuccess,
         true,
         2 * 400, // its pauses before and after the clear are kept
         ""},
        {"download, record 5 rejected",
         {"download", "out.db"},
         [](DeviceSimulator& sim) {
             sim.Faults.RejectAt = {5, Many};
         },
         CommandReadRecord,
         5 + 3,
         ExitInterrupted,
         false,
         2 * RetryPauseMs,
         "Repeating data transfer: 1\nRepeating data transfer: 2\nInterrupted; nothing was saved.\n"},
        {"upload, record 0 unanswered",
         {"upload", "in.db", "--no-backup"},
         [](DeviceSimulator& sim) { sim.Faults.SilentFrom = 4; },
         CommandWriteRecord,
         1,
         ExitInterrupted,
         false,
         0,
         "Interrupted; the records sent so far stay on the device.\n"},
        {"clear refused",
         {"clear-log", "--no-backup"},
         [](DeviceSimulator& sim) { sim.Faults.SilentFrom = 4; },
         CommandClearLog,
         2,
         ExitInterrupted,
         false,
         400 + RetryPauseMs,
         "Repeating data transfer: 1\nInterrupted; the device did not confirm clearing its log.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempDir dir;
        test::WriteBytes(dir.File("in.db"), DatabaseBytes(500, 1));
        std::vector<std::string> args = c.Args;
        if (args.size() > 1 && args[1].ends_with(".db")) {
            args[1] = dir.File(args[1]);
        }
        DeviceSimulator sim;
        sim.Log[0][0] = 1;
        c.Setup(sim);
        InterruptingBackend backend(sim, c.Command, c.Sent);
        unsigned slept = 0;
        const CliRun run = RunTool(args, backend, false, &slept);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Err, c.Err);
        EXPECT_FALSE(std::filesystem::exists(dir.File("out.db")));
        EXPECT_EQ(std::count(sim.Commands.begin(), sim.Commands.end(), c.Command), c.Sent);
        EXPECT_EQ(sim.Commands.back() == CommandStop, c.StopAtTheEnd);
        EXPECT_EQ(slept, c.SleptMs);
        EXPECT_EQ(OwnHandlerRuns, 0);
    }
    EXPECT_EQ(raise(SIGINT), 0); // the handler in place before is back
    EXPECT_EQ(OwnHandlerRuns, 1);
    sigaction(SIGINT, &previous, nullptr);
}

// A comment on a row without a key cannot go to the device: the upload says which rows and goes on,
// since a script cannot answer a question.
TEST(CliTransferTest, UploadWarnsOfCommentsWithoutAKey)
{
    test::TempDir dir;
    Bytes image = DatabaseBytes(500, 5);
    for (const std::size_t row : {std::size_t{3}, std::size_t{40}}) {
        Bytes::iterator record = image.begin() + static_cast<std::ptrdiff_t>(row * KeyRecordSize);
        std::fill(record, record + KeyRecordSize, 0);
        const std::string comment = "spare";
        record[1] = static_cast<std::uint8_t>(comment.size());
        std::copy(comment.begin(), comment.end(), record + 2);
    }
    test::WriteBytes(dir.File("in.db"), image);
    DeviceSimulator sim;
    SimulatorBackend backend(sim);
    const CliRun run = RunTool({"upload", "--no-backup", dir.File("in.db")}, backend);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "Warning: 2 rows have a comment but no key; the device keeps no comment without a key: 003, "
                       "040.\n");
    EXPECT_EQ(sim.Database[3], DeviceRecord{});
    EXPECT_EQ(std::count(sim.Commands.begin(), sim.Commands.end(), CommandWriteRecord), 500);
}

// upload and clear-log copy what the device holds before they change it, and say where the copy is;
// when the copy cannot be made, or Ctrl+C comes during it, the device is left as it was.
TEST(CliTransferTest, WritesCopyTheDeviceFirst)
{
    test::TempDir dir;
    test::WriteBytes(dir.File("in.db"), DatabaseBytes(500, 5));
    const std::string backups = dir.File("backups");
    DeviceSimulator sim;
    LoadDevice(sim, 3);
    sim.Log[1][0] = 2;
    SimulatorBackend backend(sim);
    ASSERT_EQ(RunTool({"download", dir.File("before.db")}, backend).Status, 0);
    sim.Commands.clear();

    CliRun run = RunTool({"upload", dir.File("in.db")}, backend, false, nullptr, backups);
    EXPECT_EQ(run.Status, 0);
    std::vector<std::string> copies = ListDeviceBackups(backups);
    ASSERT_EQ(copies.size(), 1u);
    const std::string databaseCopy = copies[0];
    EXPECT_EQ(run.Err, "The device's database was copied to " + databaseCopy + ".\n");
    EXPECT_EQ(test::ReadBytes(databaseCopy), test::ReadBytes(dir.File("before.db")));
    // The copy's Stop and reads, then the upload's Stop and writes, then the closing Stop.
    Bytes order = {CommandProbe, CommandIdentify, CommandStop};
    order.insert(order.end(), DeviceRecordCount, CommandReadRecord);
    order.push_back(CommandStop);
    order.insert(order.end(), DeviceRecordCount, CommandWriteRecord);
    order.push_back(CommandStop);
    EXPECT_EQ(sim.Commands, order);

    run = RunTool({"clear-log"}, backend, false, nullptr, backups);
    EXPECT_EQ(run.Status, 0);
    copies = ListDeviceBackups(backups);
    ASSERT_EQ(copies.size(), 2u);
    const std::string logCopy = copies[0] == databaseCopy ? copies[1] : copies[0];
    EXPECT_TRUE(logCopy.ends_with("_Heron-log.db")) << logCopy;
    EXPECT_EQ(run.Err, "The device's log was copied to " + logCopy + ".\n");
    EXPECT_EQ(test::ReadBytes(logCopy)[KeyRecordSize], 2);
    EXPECT_EQ(sim.Log[1], DeviceRecord{});

    const std::string stopped = "The device's database could not be copied, so nothing was written to the device.\n";
    const struct {
        const char* Name;
        std::string Folder;
        std::function<void(DeviceSimulator&)> Setup;
        std::uint8_t InterruptAt; // the command whose 100th sending brings Ctrl+C; 0: none
        int Status;
        std::string Err; // after the retry texts; PATH stands for the copy
    } cases[] = {
        {"a file where the folder goes", dir.File("in.db") + "/backups", [](DeviceSimulator&) {}, 0, 1,
         "The folder \"" + dir.File("in.db") + "/backups\" cannot be created. " + stopped},
        {"reads rejected", backups,
         [](DeviceSimulator& s) {
             s.Faults.RejectAt = {3, 1000};
         },
         0, 1, "Data transfer error.\n" + stopped},
        {"Ctrl+C during the copy", backups, [](DeviceSimulator&) {}, CommandReadRecord, ExitInterrupted,
         "Interrupted; nothing was written to the device.\n"},
        {"Ctrl+C during the upload", backups, [](DeviceSimulator&) {}, CommandWriteRecord, ExitInterrupted,
         "Interrupted; the records sent so far stay on the device.\nThe device now holds a partly written database. "
         "The device's previous database is kept in PATH.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all(backups);
        DeviceSimulator device;
        LoadDevice(device, 3);
        c.Setup(device);
        const std::vector<DeviceRecord> before = device.Database;
        InterruptingBackend interrupting(device, c.InterruptAt, 100);
        run = RunTool({"upload", dir.File("in.db")}, interrupting, false, nullptr, c.Folder);
        EXPECT_EQ(run.Status, c.Status);
        copies = ListDeviceBackups(c.Folder);
        std::string err = c.Err;
        if (const std::size_t path = err.find("PATH"); path != std::string::npos) {
            ASSERT_EQ(copies.size(), 1u);
            err.replace(path, 4, copies[0]);
            EXPECT_EQ(test::ReadBytes(copies[0]), test::ReadBytes(dir.File("before.db")));
        } else {
            EXPECT_EQ(copies.size(), 0u);
            EXPECT_EQ(std::count(device.Commands.begin(), device.Commands.end(), CommandWriteRecord), 0);
            EXPECT_EQ(device.Database, before);
        }
        EXPECT_TRUE(run.Err.ends_with(err)) << run.Err;
        // The retries tell the transfer error; the closing message does not say it again.
        const std::string told = "Data transfer error.";
        EXPECT_EQ(run.Err.find(told), run.Err.rfind(told)) << run.Err;
    }
}

using test::SimulatorProgram;

// The real programs over the pseudo-terminal and the hidraw backend.
TEST(CliTransferTest, AgainstTheSimulatorProgram)
{
    test::TempDir dir;
    const test::ScopedEnv data("XDG_DATA_HOME", dir.File("data"));
    test::WriteBytes(dir.File("device.db"), DatabaseBytes(500, 2));
    test::WriteBytes(dir.File("edited.db"), DatabaseBytes(500, 9));
    {
        SimulatorProgram sim({"--message-delay", "0", "--db", dir.File("device.db"), "--out", dir.File("device.out")});
        ASSERT_FALSE(sim.Path.empty());

        test::ProgramRun run = sim.Cli("download '" + dir.File("got.db") + "'");
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Output, "");
        EXPECT_EQ(test::ReadBytes(dir.File("got.db")), test::ReadBytes(dir.File("device.db")));

        run = sim.Cli("upload '" + dir.File("edited.db") + "'");
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(test::ReadBytes(dir.File("device.out")), DeviceBytes(500, 9));
        // What the device held before, as the download above got it.
        const std::vector<std::string> copies = ListDeviceBackups(dir.File("data/tessaly/device-backups"));
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(run.Output, "The device's database was copied to " + copies[0] + ".\n");
        EXPECT_EQ(test::ReadBytes(copies[0]), test::ReadBytes(dir.File("got.db")));
    }
    {
        // Probe, identify, Stop, then the reads of records 0 to 250.
        SimulatorProgram sim({"--message-delay", "0", "--db", dir.File("device.db"), "--unplug-at", "254"});
        ASSERT_FALSE(sim.Path.empty());
        const test::ProgramRun run = sim.Cli("download '" + dir.File("lost.db") + "'");
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Output, "Repeating data transfer: 1\nData transfer error.\n");
        EXPECT_FALSE(std::filesystem::exists(dir.File("lost.db")));
    }
}

// Ctrl+C while the device fails a record: the real tool ends at once, whatever time limits and
// attempts were left (a silent device would hold it for almost a minute), and writes nothing.
TEST(CliTransferTest, InterruptDuringRetriesEndsAtOnce)
{
    using Clock = std::chrono::steady_clock;
    test::TempDir dir;
    const test::ScopedEnv data("XDG_DATA_HOME", dir.File("data"));
    test::WriteBytes(dir.File("device.db"), DatabaseBytes(500, 2));
    test::WriteBytes(dir.File("edited.db"), DatabaseBytes(500, 9));
    const Bytes kept = {1, 2, 3};
    const struct {
        const char* Name;
        std::vector<std::string> Faults;
        const char* Command;
        const char* File;
        bool FileThere; // before the run, holding `kept`
        const char* Err;
    } cases[] = {
        // Probe, identify and Stop come first: command 10 asks for record 6.
        {"silent", {"--silent-from", "10"}, "download", "out.db", true, "Interrupted; nothing was saved.\n"},
        {"rejecting", {"--reject", "1000000@5"}, "download", "new.db", false, "Interrupted; nothing was saved.\n"},
        {"rejecting an upload",
         {"--reject", "1000000@5"},
         "upload",
         "edited.db",
         true,
         "Interrupted; the records sent so far stay on the device.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = dir.File(c.File);
        if (c.FileThere && std::string(c.Command) == "download") {
            test::WriteBytes(file, kept);
        }
        const Bytes before = c.FileThere ? test::ReadBytes(file) : Bytes{};
        std::vector<std::string> simArgs = {"--message-delay",     "0",     "--db",
                                            dir.File("device.db"), "--out", dir.File("device.out")};
        simArgs.insert(simArgs.end(), c.Faults.begin(), c.Faults.end());
        SimulatorProgram sim(simArgs);
        ASSERT_FALSE(sim.Path.empty());

        // The upload's own retries, without the copy before it.
        std::vector<std::string> cliArgs = {"--device", sim.Path, c.Command, file};
        if (std::string(c.Command) == "upload") {
            cliArgs.push_back("--no-backup");
        }
        test::ChildProcess cli = test::StartProgram(TESSALY_CLI_EXE, cliArgs, true);
        ASSERT_GT(cli.Pid, 0);
        std::string output;
        ASSERT_TRUE(test::ReadUntil(cli.Stdout, output, "Repeating data transfer: 1\n", 10000)) << output;
        const Clock::time_point interrupted = Clock::now();
        ASSERT_EQ(kill(cli.Pid, SIGINT), 0);
        const int status = test::FinishProgram(cli, output, 10000);
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - interrupted).count(), 1000);
        EXPECT_EQ(status, ExitInterrupted);
        EXPECT_TRUE(output.starts_with("Repeating data transfer: 1\n")) << output;
        EXPECT_TRUE(output.ends_with(c.Err)) << output;
        EXPECT_EQ(output.find("Data transfer error."), std::string::npos) << output;
        if (c.FileThere) {
            EXPECT_EQ(test::ReadBytes(file), before);
        } else {
            EXPECT_FALSE(std::filesystem::exists(file));
        }

        // The upload sent no closing Stop; the simulator keeps what it stored when it ends.
        sim.Stop();
        if (std::string(c.Command) == "upload") {
            Bytes expected = DeviceBytes(5, 9);
            const Bytes old = DeviceBytes(500, 2);
            expected.insert(expected.end(), old.begin() + 5 * DeviceRecordSize, old.end());
            EXPECT_EQ(test::ReadBytes(dir.File("device.out")), expected);
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir.File("device.out")));
        }
    }
}

} // namespace
} // namespace tessaly
