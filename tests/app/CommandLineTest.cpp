#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct ProgramRun {
    int Status = -1;
    std::string Out; // standard output and standard error together
};

// Runs a program with no display at all, as from a console or a package's post-install check.
ProgramRun RunWithoutDisplay(const std::string& program, const std::string& args, const std::string& env = "")
{
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + env + " '" + program + "' " + args + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.Out.append(buffer, n);
    }
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CommandLineTest, HelpAndVersionAnswerWithoutADisplay)
{
    const struct {
        const char* Program;
        const char* Args;
        int Status;
        const char* Output; // the start of what it prints
    } cases[] = {
        {TESSALY_EXE, "--version", 0, "tessaly 1.4\n"},
        {TESSALY_EXE, "--help", 0, "Usage: tessaly [OPTION] [FILE.db]...\n"},
        {TESSALY_EXE, "some.db --help", 0, "Usage: tessaly"},
        {TESSALY_EXE, "-- --help", 1, "tessaly: no display found"}, // a file called --help
        {TESSALY_EXE, "some.db", 1, "tessaly: no display found"},
        {TESSALY_CLI_EXE, "--version", 0, "tessaly-cli 1.4\n"},
        {TESSALY_DEVSIM_EXE, "--version", 0, "tessaly-devsim 1.4\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Program) + " " + c.Args);
        const ProgramRun run = RunWithoutDisplay(c.Program, c.Args);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Out.substr(0, std::string(c.Output).size()), c.Output) << run.Out;
    }
}

TEST(CommandLineTest, UnknownOptionIsBadUsage)
{
    // Qt takes its own options first; what is left must be ours.
    const ProgramRun run = RunWithoutDisplay(TESSALY_EXE, "-style fusion --frobnicate", "QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Out.find("tessaly: unknown option --frobnicate\nUsage: tessaly"), std::string::npos) << run.Out;
}

} // namespace
