#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "CliRun.h"
#include "cli/Cli.h"
#include "database/DatabaseFile.h"
#include "support/Lines.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using test::CliRun;
using test::Lines;
using test::RunTool;

// A file with the records whose grid texts the test knows.
std::string WriteSample(const test::TempDir& dir)
{
    std::vector<std::uint8_t> image(MaxRecords * KeyRecordSize, 0);
    const auto put = [&image](std::size_t row, std::uint8_t type, std::string_view comment,
                              std::vector<std::uint8_t> code) {
        std::uint8_t* record = image.data() + row * KeyRecordSize;
        record[0] = type;
        record[1] = static_cast<std::uint8_t>(comment.size());
        std::copy(comment.begin(), comment.end(), record + 2);
        std::copy(code.begin(), code.end(), record + 27);
    };
    put(0, 1, "front door", {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x5E});
    put(1, 0, "\xCA\xE2\xE0\xF0\xF2\xE8\xF0\xE0 5", {0x01, 0x02}); // Cyrillic comment on an empty row
    put(2, 137, "", {0x55});
    put(3, 128, "", {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
    image[4 * KeyRecordSize + 1] = 200; // length byte beyond 25
    std::fill_n(image.begin() + 4 * KeyRecordSize + 2, 25, 'z');
    // Control bytes that came in through the clipboard or an old import, and a backslash.
    put(5, 0, std::string_view("a\tb\nc\rd\x01\0\x7F\\t", 12), {});
    put(120, 2, "far", {0x01, 0xD4, 0xC3, 0xB2, 0xA1});
    const std::string path = dir.File("sample.db");
    test::WriteBytes(path, image);
    return path;
}

TEST(CliShowTest, PrintsTheGridColumns)
{
    test::TempDir dir;
    const CliRun run = RunTool({"show", WriteSample(dir)});
    ASSERT_EQ(run.Status, ExitSuccess) << run.Err;
    EXPECT_EQ(run.Err, "");
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines[0], "000\tDS1990A (Dallas)\t 01 - CDAB89674523 - 5E \tfront door");
    EXPECT_EQ(lines[1], "001\t\t\tКвартира 5");
    EXPECT_EQ(lines[2], "002\tSilca T5\t-\t");
    EXPECT_EQ(lines[3], "003\tEM Marin 410x\t 0504030201 - RF64\t");
    EXPECT_EQ(lines[4], "004\t\t\t" + std::string(25, 'z'));
    EXPECT_EQ(lines[5], "005\t\t\t"
                        R"(a\tb\nc\rd\x01\x00\x7f\\t)");
    EXPECT_EQ(lines[99], "099\t\t\t");
    EXPECT_EQ(lines[120], "120\tTM2002 (Metacom)\t A1B2C3D4 \tfar");
    EXPECT_EQ(lines[499], "499\t\t\t");
    EXPECT_EQ(run.Out.back(), '\n');
    EXPECT_NE(run.Out.substr(run.Out.size() - 2), "\n\n");
}

TEST(CliShowTest, ModeZeroShowsOneHundredRecords)
{
    test::TempDir dir;
    const CliRun run = RunTool({"show", "--mode", "0", WriteSample(dir)});
    ASSERT_EQ(run.Status, ExitSuccess);
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[99], "099\t\t\t");
}

TEST(CliShowTest, FilesThatCannotBeLoaded)
{
    test::TempDir dir;
    const std::string missing = dir.File("missing.db");
    CliRun run = RunTool({"show", missing});
    EXPECT_EQ(run.Status, ExitFailure);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "Open file error: \"" + missing + "\"\nNo such file or directory\nCan not load a file \"" +
                           missing + "\".\n");

    const std::string shortFile = dir.File("short.db");
    test::WriteBytes(shortFile, std::vector<std::uint8_t>(6039, 1));
    run = RunTool({"show", shortFile});
    EXPECT_EQ(run.Status, ExitFailure);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "Can not load a file \"" + shortFile + "\".\n");
}

TEST(CliShowTest, BadUsage)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"show"},
        {"show", "--mode", "3", "a.db"},
        {"show", "--mode"},
        {"show", "a.db", "b.db"},
        {"show", "--bogus", "a.db"},
        {"frobnicate"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.empty() ? "(none)" : args.back());
        const CliRun run = RunTool(args);
        EXPECT_EQ(run.Status, ExitUsage);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("Usage: tessaly-cli"), std::string::npos);
    }
    const CliRun help = RunTool({"--help"});
    EXPECT_EQ(help.Status, ExitSuccess);
    EXPECT_NE(help.Out.find("show [--mode 0|1|2] FILE"), std::string::npos);
}

// The real executable, as a user runs it.
TEST(CliExecutableTest, ShowThroughTheProgram)
{
    test::TempDir dir;
    const std::string sample = WriteSample(dir);
    const std::string command = std::string(TESSALY_CLI_EXE) + " show --mode 0 '" + sample + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::vector<std::string> lines = Lines(output);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[0], "000\tDS1990A (Dallas)\t 01 - CDAB89674523 - 5E \tfront door");

    const std::string missing = dir.File("none.db");
    pipe = popen((std::string(TESSALY_CLI_EXE) + " show '" + missing + "' 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    output.clear();
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 1);
    EXPECT_EQ(output, "Open file error: \"" + missing + "\"\nNo such file or directory\nCan not load a file \"" +
                          missing + "\".\n");
}

// Every command form the README shows (an indented `tessaly-cli` line with a placeholder or an
// option in brackets, the examples aside) is in --help word for word.
TEST(CliHelpTest, NamesEveryCommandFormOfTheReadme)
{
    std::ifstream readme(TESSALY_README);
    ASSERT_TRUE(readme) << TESSALY_README;
    const std::regex placeholder(R"(\[|\b[A-Z][A-Z]+\b)");
    const std::string help = RunTool({"--help"}).Out;
    int forms = 0;
    for (std::string line; std::getline(readme, line);) {
        const std::string lead = "    tessaly-cli ";
        if (!line.starts_with(lead) || !std::regex_search(line, placeholder)) {
            continue;
        }
        std::string rest = line.substr(lead.size());
        if (rest.starts_with("[--device PATH] ")) {
            rest.erase(0, std::string("[--device PATH] ").size());
        }
        // " | " parts commands; "lark|v103" without blanks is a choice within one.
        for (std::size_t start = 0; start <= rest.size();) {
            const std::size_t bar = rest.find(" | ", start);
            const std::string form = rest.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            start = bar == std::string::npos ? rest.size() + 1 : bar + 3;
#ifndef TESSALY_CLI_UPDATE
            if (form.starts_with("check-update")) {
                continue;
            }
#endif
#ifndef TESSALY_CLI_PDF
            if (form.starts_with("export pdf")) {
                continue;
            }
#endif
            SCOPED_TRACE(form);
            EXPECT_NE(help.find("  " + form), std::string::npos);
            ++forms;
        }
    }
    EXPECT_GE(forms, 14);
}

TEST(CliInfoUsageTest, DeviceOptionAndInfoCommand)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--device"},      {"--device", "", "info"},          {"--device", "/dev/null"},
        {"info", "extra"}, {"info", "--device", "/dev/null"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.back());
        const CliRun run = RunTool(args);
        EXPECT_EQ(run.Status, ExitUsage);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("Usage: tessaly-cli"), std::string::npos);
    }

    test::TempDir dir;
    const CliRun missing = RunTool({"--device", dir.File("hidraw0"), "info"});
    EXPECT_EQ(missing.Status, ExitFailure);
    EXPECT_EQ(missing.Out, "Work mode: Tarvo Heron (OffLine)\nFirmware version: -\n");
    EXPECT_EQ(missing.Err, "No device found.\n");

    const CliRun help = RunTool({"--help"});
    EXPECT_NE(help.Out.find("--device PATH"), std::string::npos);
    EXPECT_NE(help.Out.find("  info "), std::string::npos);
}

} // namespace
} // namespace tessaly
