#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "keys/KeyRecord.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using test::ProgramRun;
using test::RunProgram;

// The libraries the dynamic loader maps for one run of the tool (its LD_DEBUG report); standard
// output is dropped.
ProgramRun LoaderReport(const std::string& arguments)
{
    return RunProgram("LD_DEBUG=libs " + std::string(TESSALY_CLI_EXE) + " " + arguments + " 2>&1 >/dev/null");
}

bool MapsQt(const std::string& report)
{
    for (const char* library : {"libQt6", "libicu", "libkrb5", "libgssapi"}) {
        if (report.find(library) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(CliLibraries, CommandsOtherThanTheUpdateCheckLoadNoQt)
{
    test::TempDir dir;
    const std::string db = dir.File("keys.db");
    std::vector<std::uint8_t> image(500 * KeyRecordSize, 0);
    image[0] = 1;
    test::WriteBytes(db, image);

    const struct {
        std::string Arguments;
        int Status;
    } cases[] = {
        {"--version", ExitSuccess},
        {"show '" + db + "'", ExitSuccess},
        {"export xlsx '" + db + "' '" + dir.File("keys.xlsx") + "'", ExitSuccess},
        {"export text '" + db + "' '" + dir.File("keys.txt") + "'", ExitSuccess},
        {"import text '" + dir.File("keys.txt") + "' '" + dir.File("back.db") + "'", ExitSuccess},
        {"--device /dev/null/tessaly-device download '" + dir.File("copy.db") + "'", ExitFailure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const ProgramRun run = LoaderReport(c.Arguments);
        EXPECT_EQ(run.Status, c.Status);
        ASSERT_NE(run.Output.find("find library=libc.so.6"), std::string::npos) << "no loader report";
        EXPECT_FALSE(MapsQt(run.Output)) << run.Output;
    }

#ifdef TESSALY_CLI_UPDATE
    // The same report shows Qt where it is loaded: by the update program, in the same process.
    const ProgramRun update = LoaderReport("check-update --help");
    EXPECT_EQ(update.Status, ExitSuccess);
    EXPECT_TRUE(MapsQt(update.Output)) << update.Output;
#endif
}

#ifdef TESSALY_CLI_UPDATE
// The update program is found from the tool's own file, not from its name or the current folder.
TEST(CliLibraries, TheUpdateProgramIsFoundBesideTheToolsOwnFile)
{
    test::TempDir dir;
    const std::filesystem::path link = dir.File("linked-cli");
    std::filesystem::create_symlink(TESSALY_CLI_EXE, link);
    ProgramRun run = RunProgram("cd / && '" + link.string() + "' check-update --help 2>&1");
    EXPECT_EQ(run.Status, ExitSuccess);
    EXPECT_NE(run.Output.find("Usage: tessaly-cli check-update"), std::string::npos) << run.Output;

    // A tool copied without it says what is missing, and the other commands still work. The copy
    // goes into the build tree, since the temporary folder may not allow running programs.
    std::string folder = (std::filesystem::current_path() / "lone-cli-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::filesystem::path copy = std::filesystem::path(folder) / "tessaly-cli";
    std::filesystem::copy_file(TESSALY_CLI_EXE, copy);
    run = RunProgram("'" + copy.string() + "' check-update 2>&1");
    EXPECT_EQ(run.Status, ExitFailure);
    EXPECT_EQ(run.Output,
              "tessaly-cli: check-update needs tessaly-cli-update, which is not installed with this tool\n");
    EXPECT_EQ(RunProgram("'" + copy.string() + "' --version").Status, ExitSuccess);
    std::filesystem::remove_all(folder);
}
#endif

} // namespace
} // namespace tessaly
