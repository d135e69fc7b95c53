#pragma once

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "support/RunProgram.h"

extern char** environ;

// Starting the real tessaly-devsim and tessaly-cli from a test.
namespace tessaly::test {

struct ChildProcess {
    pid_t Pid = -1;
    int Stdout = -1;
};

// Starts a program with its standard output on a pipe, and its standard error too when asked.
inline ChildProcess StartProgram(const std::string& path, const std::vector<std::string>& args, bool withStderr = false)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    if (withStderr) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    }
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<std::string> all = {path};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    ChildProcess child;
    if (posix_spawn(&child.Pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        child.Pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    child.Stdout = pipeFds[0];
    return child;
}

inline ChildProcess StartSimulator(const std::vector<std::string>& args)
{
    return StartProgram(TESSALY_DEVSIM_EXE, args);
}

enum class PipeRead { Data, End, Timeout };

// Appends what one read of the pipe brings to `text`, waiting for it until `deadline`.
inline PipeRead ReadSome(int fd, std::string& text, std::chrono::steady_clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd entry{fd, POLLIN, 0};
    if (left <= 0 || poll(&entry, 1, static_cast<int>(left)) <= 0) {
        return PipeRead::Timeout;
    }
    char buffer[256];
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0) {
        return PipeRead::End;
    }
    text.append(buffer, static_cast<std::size_t>(count));
    return PipeRead::Data;
}

// Reads into `text` until `wanted` is in it (true), the pipe ends or the time is up.
inline bool ReadUntil(int fd, std::string& text, std::string_view wanted, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (text.find(wanted) == std::string::npos) {
        if (ReadSome(fd, text, deadline) != PipeRead::Data) {
            return false;
        }
    }
    return true;
}

// Reads the rest of the program's output until it closes the pipe by ending, then reaps it: its exit
// status, or -1 when it ended by a signal or had to be killed after `timeoutMs`.
inline int FinishProgram(ChildProcess& child, std::string& text, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    PipeRead read = PipeRead::Data;
    while (read == PipeRead::Data) {
        read = ReadSome(child.Stdout, text, deadline);
    }
    if (read == PipeRead::Timeout) {
        kill(child.Pid, SIGKILL);
    }
    int status = 0;
    waitpid(child.Pid, &status, 0);
    close(child.Stdout);
    child = {};
    return read == PipeRead::End && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadFirstLine(int fd, int timeoutMs)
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

// The simulator program serving a pseudo-terminal, whose path it prints first; ended as SIGTERM ends it.
class SimulatorProgram {
public:
    explicit SimulatorProgram(const std::vector<std::string>& args)
    {
        std::vector<std::string> all = {"--pty"};
        all.insert(all.end(), args.begin(), args.end());
        Process = StartSimulator(all);
        if (Process.Pid > 0) {
            Path = ReadFirstLine(Process.Stdout, 5000);
        }
    }
    ~SimulatorProgram() { Stop(); }
    void Stop()
    {
        if (Process.Pid > 0) {
            kill(Process.Pid, SIGTERM);
            waitpid(Process.Pid, nullptr, 0);
            close(Process.Stdout);
            Process = {};
        }
    }
    SimulatorProgram(const SimulatorProgram&) = delete;
    SimulatorProgram& operator=(const SimulatorProgram&) = delete;

    ProgramRun Cli(const std::string& command) const
    {
        return RunProgram(std::string(TESSALY_CLI_EXE) + " --device '" + Path + "' " + command + " 2>&1");
    }

    std::string Path;

private:
    ChildProcess Process;
};

} // namespace tessaly::test
