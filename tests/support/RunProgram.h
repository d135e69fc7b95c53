#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tessaly::test {

struct ProgramRun {
    int Status = -1;
    std::string Output;
};

// Runs a shell command to its end: its exit status (-1 when it did not exit) and what it printed.
inline ProgramRun RunProgram(const std::string& command)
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

} // namespace tessaly::test
