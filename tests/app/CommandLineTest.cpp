#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using tessaly::test::ProgramRun;

// Runs a program with no display at all, as from a console or a package's post-install check; standard
// output and standard error together.
ProgramRun RunWithoutDisplay(const std::string& program, const std::string& args, const std::string& env = "")
{
    return tessaly::test::RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + env + " '" + program +
                                     "' " + args + " 2>&1");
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
        EXPECT_EQ(run.Output.substr(0, std::string(c.Output).size()), c.Output) << run.Output;
    }
}

TEST(CommandLineTest, ADisplayThatCannotBeReachedGivesTheNoDisplayLine)
{
    // A stale DISPLAY as left by a closed session, and a Wayland socket that is gone: Qt would abort. The
    // socket is looked for in a runtime folder of the test's own. Without any runtime folder the Wayland
    // library says so on a line of its own first (where Qt has its Wayland plugin).
    const tessaly::test::TempDir runtime;
    const std::string gone = "WAYLAND_DISPLAY=tessaly-gone QT_QPA_PLATFORM=wayland";
    const std::string line = "tessaly: no display found (set DISPLAY or WAYLAND_DISPLAY, or run under Xvfb)\n";
    const struct {
        std::string Env;
        bool Alone; // else the last line
    } cases[] = {
        {"DISPLAY=:97", true},
        {"XDG_RUNTIME_DIR='" + runtime.Path() + "' " + gone, true},
        {"-u XDG_RUNTIME_DIR " + gone, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Env);
        const ProgramRun run = RunWithoutDisplay(TESSALY_EXE, "some.db", c.Env);
        EXPECT_EQ(run.Status, 1);
        if (c.Alone) {
            EXPECT_EQ(run.Output, line);
        } else {
            EXPECT_TRUE(run.Output.ends_with("\n" + line) || run.Output == line) << run.Output;
        }
    }
}

TEST(CommandLineTest, UnknownOptionIsBadUsage)
{
    // Qt takes its own options first; what is left must be ours.
    const ProgramRun run = RunWithoutDisplay(TESSALY_EXE, "-style fusion --frobnicate", "QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Output.find("tessaly: unknown option --frobnicate\nUsage: tessaly"), std::string::npos) << run.Output;
}

TEST(CommandLineTest, DeviceOptionNeedsItsPath)
{
    for (const char* args : {"--device", "--device="}) {
        SCOPED_TRACE(args);
        const ProgramRun run = RunWithoutDisplay(TESSALY_EXE, args, "QT_QPA_PLATFORM=offscreen");
        EXPECT_EQ(run.Status, 2);
        EXPECT_NE(run.Output.find("tessaly: option --device needs the path of a device node\n"), std::string::npos)
            << run.Output;
    }
}

// Qt Network (with Kerberos and OpenSSL) and the workbook libraries are loaded by the first update check
// and the first workbook; the window's first paint needs neither, nor any of Qt's image plugins (a PNG
// read by its name alone loads them all).
TEST(CommandLineTest, TheEditorPaintsItsWindowWithoutLibrariesItDoesNotNeedYet)
{
#ifndef TESSALY_FIRST_PAINT_EXE
    GTEST_SKIP() << "the editor that ends after its first paint is built with the benchmarks";
#else
    const ProgramRun run = RunWithoutDisplay(TESSALY_FIRST_PAINT_EXE, "", "QT_QPA_PLATFORM=offscreen LD_DEBUG=libs");
    EXPECT_EQ(run.Status, 0);
    ASSERT_NE(run.Output.find("libQt6Widgets.so"), std::string::npos) << "no loader report";
    for (const char* library :
         {"libQt6Network", "libgssapi", "libkrb5", "libcrypto", "libssl", "tessaly_network", "tessaly_workbook",
          "libxlsxwriter", "libzip", "/imageformats/", "libQt6Svg", "libudev"}) {
        EXPECT_EQ(run.Output.find(library), std::string::npos) << library;
    }
#endif
}

} // namespace
