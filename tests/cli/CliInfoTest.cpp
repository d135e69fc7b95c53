#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "DeviceSimulator.h"
#include "Programs.h"
#include "SimulatorBackend.h"
#include "cli/Cli.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using test::ChildProcess;
using test::ProgramRun;
using test::ReadFirstLine;
using test::RunProgram;
using test::StartSimulator;

TEST(CliInfoTest, ReportsTheLinkAsTheEditorWouldShowIt)
{
    const struct {
        const char* Name;
        std::function<void(DeviceSimulator&, SimulatorBackend&)> Setup;
        int Status;
        const char* Out;
        const char* Err;
    } cases[] = {
        {"heron", [](DeviceSimulator&, SimulatorBackend&) {}, 0,
         "Work mode: Tarvo Heron (OnLine)\nFirmware version: 1.49\n", ""},
        {"old lark",
         [](DeviceSimulator& sim, SimulatorBackend&) {
             sim.ModelLetter = 'C';
             sim.FirmwareText = "3.85";
         },
         1, "Work mode: Tarvo Lark (OffLine)\nFirmware version: 3.85\n",
         "Requires Tarvo Lark version 3.86 and above.\n"},
        {"unknown model", [](DeviceSimulator& sim, SimulatorBackend&) { sim.ModelLetter = 'u'; }, 1,
         "Work mode: Tarvo Heron (OffLine)\nFirmware version: -\n", "Unknown device model.\n"},
        {"no answer", [](DeviceSimulator& sim, SimulatorBackend&) { sim.Faults.SilentFrom = 1; }, 1,
         "Work mode: Tarvo Heron (OffLine)\nFirmware version: -\n", "The device does not answer.\n"},
        {"identify unanswered", [](DeviceSimulator& sim, SimulatorBackend&) { sim.Faults.SilentFrom = 2; }, 1,
         "Work mode: Tarvo Heron (OffLine)\nFirmware version: -\n",
         "Repeating data transfer: 1\nRepeating data transfer: 2\nRepeating data transfer: 3\n"
         "Repeating data transfer: 4\nRepeating data transfer: 5\nRepeating data transfer: 6\n"
         "Repeating data transfer: 7\nRepeating data transfer: 8\nRepeating data transfer: 9\n"
         "Data transfer error.\nThe device does not answer.\n"},
        {"no device", [](DeviceSimulator& sim, SimulatorBackend&) { sim.Unplug(); }, 1,
         "Work mode: Tarvo Heron (OffLine)\nFirmware version: -\n", "No device found.\n"},
        {"held", [](DeviceSimulator&, SimulatorBackend& backend) { backend.HeldElsewhere = true; }, 1,
         "Work mode: Tarvo Heron (OffLine)\nFirmware version: -\n",
         "The device cannot be opened (another program holds it, or no permission).\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DeviceSimulator sim;
        SimulatorBackend backend(sim);
        c.Setup(sim, backend);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunInfo(backend, out, err), c.Status);
        EXPECT_EQ(out.str(), c.Out);
        EXPECT_EQ(err.str(), c.Err);
    }
}

// The two programs as a user runs them: the simulator on a pseudo-terminal, the tool opening its path.
TEST(CliInfoTest, AgainstTheSimulatorProgram)
{
    const ChildProcess sim = StartSimulator({"--pty", "--model", "f", "--firmware", "1.19"});
    ASSERT_GT(sim.Pid, 0);
    const std::string path = ReadFirstLine(sim.Stdout, 5000);
    ASSERT_FALSE(path.empty());

    ProgramRun run = RunProgram(std::string(TESSALY_CLI_EXE) + " --device '" + path + "' info 2>&1");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, "Work mode: Tarvo Wren (OnLine)\nFirmware version: 1.19\n");
    // The simulator outlives its clients.
    run = RunProgram(std::string(TESSALY_CLI_EXE) + " --device '" + path + "' info 2>/dev/null");
    EXPECT_EQ(run.Status, 0);

    ASSERT_EQ(kill(sim.Pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(sim.Pid, &status, 0), sim.Pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(sim.Stdout);

    // The freed terminal number may already serve another test's simulator, so ask a node that
    // cannot exist.
    run = RunProgram(std::string(TESSALY_CLI_EXE) + " --device /dev/null/tessaly-device info 2>&1");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Output.find("Work mode: Tarvo Heron (OffLine)\n"), std::string::npos);

    run = RunProgram(std::string(TESSALY_DEVSIM_EXE) + " --help");
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Output.find("--write-result"), std::string::npos);
    EXPECT_EQ(RunProgram(std::string(TESSALY_DEVSIM_EXE) + " --pty --reject x 2>/dev/null").Status, 2);
}

// --link: the terminal is reached through a fixed path for as long as the simulator runs, so a
// restarted one is found where the last one was. A link left behind is replaced; other files are not.
TEST(CliInfoTest, SimulatorLinkNamesItsTerminalWhileItRuns)
{
    test::TempDir dir;
    const std::string link = dir.File("tarvo");
    std::filesystem::create_symlink("/dev/null/left-behind", link);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const ChildProcess sim = StartSimulator({"--pty", "--link", link});
        ASSERT_GT(sim.Pid, 0);
        const std::string path = ReadFirstLine(sim.Stdout, 5000);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(std::filesystem::read_symlink(link), path);
        EXPECT_EQ(RunProgram(std::string(TESSALY_CLI_EXE) + " --device '" + link + "' info 2>&1").Status, 0);
        ASSERT_EQ(kill(sim.Pid, SIGTERM), 0);
        int status = 0;
        ASSERT_EQ(waitpid(sim.Pid, &status, 0), sim.Pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        close(sim.Stdout);
        EXPECT_FALSE(std::filesystem::is_symlink(link));
    }

    test::WriteBytes(link, {1, 2, 3});
    const ProgramRun refused =
        RunProgram(std::string(TESSALY_DEVSIM_EXE) + " --pty --link '" + link + "' 2>&1 </dev/null");
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Output.find("cannot make the link"), std::string::npos) << refused.Output;
    EXPECT_EQ(test::ReadBytes(link), (std::vector<std::uint8_t>{1, 2, 3}));
}

} // namespace
} // namespace tessaly
