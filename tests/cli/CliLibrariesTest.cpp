#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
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

bool MapsAny(const std::string& report, std::initializer_list<const char*> libraries)
{
    for (const char* library : libraries) {
        if (report.find(library) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool MapsQt(const std::string& report)
{
    return MapsAny(report, {"libQt6", "libicu", "libkrb5", "libgssapi"});
}

// The workbook module and the libraries behind it, which only a workbook read or write loads.
bool MapsWorkbook(const std::string& report)
{
    return MapsAny(report, {"tessaly_workbook", "libxlsxwriter", "libzip", "libcrypto", "libexpat"});
}

// A copy of the tool alone in a folder of the build tree (the temporary folder may not allow running
// programs), with none of what is installed beside it.
struct LoneTool {
    LoneTool()
    {
        Folder = (std::filesystem::current_path() / "lone-cli-XXXXXX").string();
        if (::mkdtemp(Folder.data()) == nullptr) {
            Folder.clear();
            return;
        }
        Path = (std::filesystem::path(Folder) / "tessaly-cli").string();
        std::filesystem::copy_file(TESSALY_CLI_EXE, Path);
    }
    ~LoneTool()
    {
        if (!Folder.empty()) {
            std::filesystem::remove_all(Folder);
        }
    }
    std::string Folder;
    std::string Path;
};

TEST(CliLibraries, CommandsOtherThanTheUpdateCheckLoadNoQt)
{
    test::TempDir dir;
    const std::string db = dir.File("keys.db");
    std::vector<std::uint8_t> image(500 * KeyRecordSize, 0);
    image[0] = 1;
    test::WriteBytes(db, image);

    // Only the commands that read or write a workbook load its libraries.
    const struct {
        std::string Arguments;
        int Status;
        bool Workbook;
    } cases[] = {
        {"--version", ExitSuccess, false},
        {"show '" + db + "'", ExitSuccess, false},
        {"export xlsx '" + db + "' '" + dir.File("keys.xlsx") + "'", ExitSuccess, true},
        {"import xlsx '" + dir.File("keys.xlsx") + "' '" + dir.File("from-xlsx.db") + "'", ExitSuccess, true},
        {"export text '" + db + "' '" + dir.File("keys.txt") + "'", ExitSuccess, false},
        {"import text '" + dir.File("keys.txt") + "' '" + dir.File("back.db") + "'", ExitSuccess, false},
        {"diff '" + db + "' '" + db + "'", ExitSuccess, false},
        {"--device /dev/null/tessaly-device download '" + dir.File("copy.db") + "'", ExitFailure, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const ProgramRun run = LoaderReport(c.Arguments);
        EXPECT_EQ(run.Status, c.Status);
        ASSERT_NE(run.Output.find("find library=libc.so.6"), std::string::npos) << "no loader report";
        EXPECT_FALSE(MapsQt(run.Output)) << run.Output;
        EXPECT_EQ(MapsWorkbook(run.Output), c.Workbook) << run.Output;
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

    // A tool copied without it says what is missing, and the other commands still work.
    const LoneTool copy;
    ASSERT_FALSE(copy.Folder.empty());
    run = RunProgram("'" + copy.Path + "' check-update 2>&1");
    EXPECT_EQ(run.Status, ExitFailure);
    EXPECT_EQ(run.Output,
              "tessaly-cli: check-update needs tessaly-cli-update, which is not installed with this tool\n");
    EXPECT_EQ(RunProgram("'" + copy.Path + "' --version").Status, ExitSuccess);

    // With the update program but not the network module, the check says so instead of blaming the server.
    std::filesystem::copy_file(std::filesystem::path(TESSALY_CLI_EXE).parent_path() / "tessaly-cli-update",
                               std::filesystem::path(copy.Folder) / "tessaly-cli-update");
    run = RunProgram("'" + copy.Path + "' check-update --server http://127.0.0.1:9 2>&1");
    EXPECT_EQ(run.Status, ExitFailure);
    EXPECT_NE(run.Output.find("The program's network part (tessaly_network.so) is not installed or cannot be loaded."),
              std::string::npos)
        << run.Output;
}
#endif

#ifdef TESSALY_CLI_PDF
// export pdf loads Qt in its own program, found beside the tool's file; a tool copied without it
// says what is missing and writes nothing.
TEST(CliLibraries, ThePdfExportRunsInAProgramOfItsOwn)
{
    test::TempDir dir;
    const std::string db = dir.File("keys.db");
    std::vector<std::uint8_t> image(500 * KeyRecordSize, 0);
    image[0] = 1;
    test::WriteBytes(db, image);

    const ProgramRun report = LoaderReport("export pdf '" + db + "' '" + dir.File("keys.pdf") + "'");
    EXPECT_EQ(report.Status, ExitSuccess);
    EXPECT_TRUE(MapsQt(report.Output)) << report.Output;
    EXPECT_TRUE(std::filesystem::exists(dir.File("keys.pdf")));

    const LoneTool copy;
    ASSERT_FALSE(copy.Folder.empty());
    const ProgramRun run =
        RunProgram("'" + copy.Path + "' export pdf '" + db + "' '" + dir.File("lone.pdf") + "' 2>&1");
    EXPECT_EQ(run.Status, ExitFailure);
    EXPECT_EQ(run.Output, "tessaly-cli: export pdf needs tessaly-cli-pdf, which is not installed with this tool\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("lone.pdf")));
}
#endif

// Without the workbook module a workbook command fails with a message that names it, nothing is
// written, and the other commands are unaffected.
TEST(CliLibraries, AWorkbookCommandWithoutItsModuleSaysWhatIsMissing)
{
    test::TempDir dir;
    const std::string db = dir.File("keys.db");
    std::vector<std::uint8_t> image(500 * KeyRecordSize, 0);
    image[0] = 1;
    test::WriteBytes(db, image);
    const std::string xlsx = dir.File("keys.xlsx");
    test::WriteBytes(xlsx, {'P', 'K', 3, 4});
    const LoneTool copy;
    ASSERT_FALSE(copy.Folder.empty());

    ProgramRun run = RunProgram("'" + copy.Path + "' export xlsx '" + db + "' '" + dir.File("out.xlsx") + "' 2>&1");
    EXPECT_EQ(run.Status, ExitFailure);
    EXPECT_EQ(run.Output,
              "The workbook support (tessaly_workbook.so) is not installed or cannot be loaded; not written: \"" +
                  dir.File("out.xlsx") + "\"\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.xlsx")));

    run = RunProgram("'" + copy.Path + "' import xlsx '" + xlsx + "' '" + dir.File("back.db") + "' 2>&1");
    EXPECT_EQ(run.Status, ExitFailure);
    EXPECT_NE(run.Output.find("the workbook support (tessaly_workbook.so) is not installed or cannot be loaded"),
              std::string::npos)
        << run.Output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("back.db")));

    EXPECT_EQ(RunProgram("'" + copy.Path + "' export text '" + db + "' '" + dir.File("out.txt") + "'").Status,
              ExitSuccess);
}

} // namespace
} // namespace tessaly
