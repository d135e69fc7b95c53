#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>

#include "DeviceSimulator.h"
#include "SimulatorBackend.h"
#include "cli/Cli.h"

extern char** environ;

namespace tessaly {
namespace {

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

struct Child {
    pid_t Pid = -1;
    int Stdout = -1;
};

Child StartSimulator(const std::vector<std::string>& args)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<std::string> all = {TESSALY_DEVSIM_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    Child child;
    if (posix_spawn(&child.Pid, TESSALY_DEVSIM_EXE, &actions, nullptr, argv.data(), environ) != 0) {
        child.Pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    child.Stdout = pipeFds[0];
    return child;
}

std::string ReadFirstLine(int fd, int timeoutMs)
{
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 100) <= 0) {
            continue;
        }
        char buffer[256];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        line.append(buffer, static_cast<std::size_t>(count));
    }
    return line.substr(0, line.find('\n'));
}

struct ProgramRun {
    int Status = -1;
    std::string Output;
};

ProgramRun RunProgram(const std::string& command)
{
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.Output.append(buffer, n);
    }
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The two programs as a user runs them: the simulator on a pseudo-terminal, the tool opening its path.
TEST(CliInfoTest, AgainstTheSimulatorProgram)
{
    const Child sim = StartSimulator({"--pty", "--model", "f", "--firmware", "1.19"});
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

    run = RunProgram(std::string(TESSALY_CLI_EXE) + " --device '" + path + "' info 2>&1");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Output.find("Work mode: Tarvo Heron (OffLine)\n"), std::string::npos);

    run = RunProgram(std::string(TESSALY_DEVSIM_EXE) + " --help");
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Output.find("--write-result"), std::string::npos);
    EXPECT_EQ(RunProgram(std::string(TESSALY_DEVSIM_EXE) + " --pty --reject x 2>/dev/null").Status, 2);
}

} // namespace
} // namespace tessaly
