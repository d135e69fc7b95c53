#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "CliRun.h"
#include "cli/Cli.h"
#include "database/ForeignImport.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TmpdirCases.h"

namespace tessaly {
namespace {

using test::CliRun;
using test::RunTool;

std::vector<std::uint8_t> SampleDatabase(std::size_t records)
{
    std::vector<std::uint8_t> image(records * KeyRecordSize, 0);
    const auto put = [&image](std::size_t row, std::uint8_t type, std::string_view comment) {
        std::uint8_t* record = image.data() + row * KeyRecordSize;
        record[0] = type;
        record[1] = static_cast<std::uint8_t>(comment.size());
        std::copy(comment.begin(), comment.end(), record + 2);
        for (std::size_t i = 0; i < CodeAreaSize; ++i) {
            record[27 + i] = static_cast<std::uint8_t>(row + i);
        }
    };
    put(0, 1, "front door");
    put(1, 0, "\xCA\xE2\xE0\xF0\xF2\xE8\xF0\xE0 \x98");
    put(2, 137, "");
    put(3, 0, "");                              // code bytes alone
    put(4, 9, std::string_view("a\0\x01b", 4)); // an unused type code, a NUL and a control byte
    put(records - 1, 130, "last; \"quoted\"");
    return image;
}

TEST(CliExchange, ExportAndImportBackGiveTheSameFile)
{
    test::TempDir dir;
    for (const auto& [mode, records] : {std::pair{"0", 100u}, std::pair{"2", 500u}}) {
        for (const char* kind : {"text", "xlsx"}) {
            SCOPED_TRACE(std::string(kind) + " mode " + mode);
            const std::string db = dir.File("in.db");
            const std::vector<std::uint8_t> image = SampleDatabase(records);
            test::WriteBytes(db, image);
            const std::string exported = dir.File(std::string("keys.") + kind);
            const CliRun out = RunTool({"export", kind, "--mode", mode, db, exported});
            ASSERT_EQ(out.Status, ExitSuccess) << out.Err;
            const CliRun in = RunTool({"import", kind, exported, "--mode", mode, dir.File("back.db")});
            ASSERT_EQ(in.Status, ExitSuccess) << in.Err;
            EXPECT_EQ(test::ReadBytes(dir.File("back.db")), image);
        }
    }
}

TEST(CliExchange, ForeignImportsAndRefusals)
{
    test::TempDir dir;
    const std::string v103 = dir.File("old.db");
    test::WriteBytes(v103, std::vector<std::uint8_t>(100 * V103RecordSize, 1));
    const std::string out = dir.File("out.db");

    const CliRun refused = RunTool({"import", "v103", v103, out});
    EXPECT_EQ(refused.Status, ExitFailure);
    EXPECT_EQ(refused.Err, "File read error:\"" + v103 + "\"\n");
    EXPECT_FALSE(std::filesystem::exists(out));

    const CliRun lark = RunTool({"import", "v103", "--mode", "0", v103, out});
    EXPECT_EQ(lark.Status, ExitSuccess) << lark.Err;
    EXPECT_EQ(test::ReadBytes(out).size(), 100 * KeyRecordSize);

    const std::string viz = dir.File("k.viz");
    test::WriteBytes(viz, std::vector<std::uint8_t>(VizitEntryCount * VizitEntrySize, 0));
    const CliRun full = RunTool({"import", "vizit", viz, out});
    EXPECT_EQ(full.Status, ExitSuccess);
    EXPECT_EQ(full.Err, "Keys that did not fit into the database of 500 records and were left out: 1901.\n");
    EXPECT_EQ(test::ReadBytes(out).size(), 500 * KeyRecordSize);

    const std::string text = dir.File("bad.txt");
    test::WriteBytes(text, {'C', 'o', 'm', 'm', 'e', 'n', 't', '\n', 0xE2, 0x9C, 0x93, '\n'});
    std::filesystem::remove(out);
    const CliRun bad = RunTool({"import", "text", text, out});
    EXPECT_EQ(bad.Status, ExitFailure);
    EXPECT_EQ(bad.Err, "Can not import the file \"" + text +
                           "\": line 2: the comment has characters that Windows-1251 does not have.\n");
    EXPECT_FALSE(std::filesystem::exists(out));

    const CliRun notWorkbook = RunTool({"import", "xlsx", text, out});
    EXPECT_EQ(notWorkbook.Status, ExitFailure);
    EXPECT_NE(notWorkbook.Err.find("not an Excel workbook"), std::string::npos);

    const CliRun missing = RunTool({"export", "text", dir.File("none.db"), dir.File("x.txt")});
    EXPECT_EQ(missing.Status, ExitFailure);
    EXPECT_EQ(missing.Err, "Open file error: \"" + dir.File("none.db") +
                               "\"\nNo such file or directory\nCan not load a file \"" + dir.File("none.db") + "\".\n");
}

// A Dallas key whose CRC does not match is written as typed; standard error names its row, and the
// import still succeeds.
TEST(CliExchange, DallasKeysWithAWrongCrcAreImportedWithAWarning)
{
    test::TempDir dir;
    const std::string text = dir.File("keys.txt");
    const std::string wrong = "Row\tKey type\tKey code\n004\tDS1990B (Dallas)\t01 - CDAB89674523 - 00\n";
    test::WriteBytes(text, std::vector<std::uint8_t>(wrong.begin(), wrong.end()));
    const std::string out = dir.File("out.db");
    CliRun run = RunTool({"import", "text", text, out});
    EXPECT_EQ(run.Status, ExitSuccess);
    EXPECT_EQ(run.Err, "Row 004 holds a Dallas key whose CRC does not match its code; it is kept as typed.\n");
    const std::vector<std::uint8_t> bytes = test::ReadBytes(out);
    ASSERT_EQ(bytes.size(), 500 * KeyRecordSize);
    EXPECT_EQ(bytes[4 * KeyRecordSize], 4);
    EXPECT_EQ(bytes[4 * KeyRecordSize + 27 + 7], 0x00);

    const std::string right = "Key type\tKey code\nDS1990A (Dallas)\t01 - CDAB89674523 - E9\n";
    test::WriteBytes(text, std::vector<std::uint8_t>(right.begin(), right.end()));
    run = RunTool({"import", "text", text, out});
    EXPECT_EQ(run.Status, ExitSuccess);
    EXPECT_EQ(run.Err, "");
}

TEST(CliExchange, WorkbookExportOfTheProgramNeedsNoTmpdir)
{
    test::TempDir dir;
    std::optional<test::FullFolder> full;
    const std::string db = dir.File("in.db");
    test::WriteBytes(db, SampleDatabase(500));
    const std::string out = dir.File("out");
    std::filesystem::create_directory(out);
    const std::string xlsx = out + "/keys.xlsx";
    const std::string cli = "'" TESSALY_CLI_EXE "' export xlsx '" + db + "' '" + xlsx + "' 2>&1";
    for (const auto& [name, tmpdir] : test::BadTmpdirs(dir, full)) {
        SCOPED_TRACE(name);
        const test::ProgramRun run = test::RunProgram("TMPDIR='" + tmpdir + "' " + cli);
        EXPECT_EQ(run.Status, ExitSuccess);
        EXPECT_EQ(run.Output, "");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1);
    }
    // The disk full under the export: the program's own message, and nothing left behind.
    const test::ProgramRun fullDisk = test::RunProgram("trap '' XFSZ; ulimit -f 2; " + cli);
    EXPECT_EQ(fullDisk.Status, ExitFailure);
    EXPECT_EQ(fullDisk.Output, "File write error:\"" + xlsx + "\"\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1);
}

// The commands that rewrite a hard-linked file in place keep its old bytes in the user's state
// folder for the write; one that cannot be made there stops them before the file is touched.
TEST(CliExchange, InPlaceRewritesKeepTheOldBytesInTheStateFolder)
{
    test::TempDir dir;
    const std::string db = dir.File("in.db");
    test::WriteBytes(db, SampleDatabase(500));
    const std::string door = dir.File("Door.ibtn");
    const std::string key =
        "Filetype: Flipper iButton key\nVersion: 1\nKey type: Dallas\nData: 01 23 45 67 89 AB CD EF\n";
    test::WriteBytes(door, std::vector<std::uint8_t>(key.begin(), key.end()));
    const std::string state = dir.File("state");
    test::WriteBytes(state, {}); // a file where the folder should go
    const char* previous = std::getenv("XDG_STATE_HOME");
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    ASSERT_EQ(::setenv("XDG_STATE_HOME", state.c_str(), 1), 0);

    // A new file replaces nothing and needs no backup.
    ASSERT_EQ(RunTool({"export", "text", db, dir.File("keys.txt")}).Status, ExitSuccess);
    const std::string target = dir.File("target");
    const std::vector<std::vector<std::string>> commands = {
        {"export", "text", db, target},
        {"export", "xlsx", db, target},
        {"import", "text", dir.File("keys.txt"), target},
        {"import", "flipper", door, target},
    };
    const std::vector<std::uint8_t> old(1000, 'x');
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0] + " " + command[1]);
        std::filesystem::remove_all(state);
        test::WriteBytes(state, {});
        test::WriteBytes(target, old);
        std::filesystem::remove(dir.File("linked"));
        ASSERT_EQ(::link(target.c_str(), dir.File("linked").c_str()), 0);

        CliRun run = RunTool(command);
        EXPECT_EQ(run.Status, ExitFailure);
        // Refused, naming the file and the backup folder that could not be made.
        EXPECT_NE(run.Err.find("Not saved, since the file cannot be rewritten in place without a backup: \"" + target +
                               "\"\nThe backup folder cannot be made or written: \"" + state + "/tessaly/backup\""),
                  std::string::npos)
            << run.Err;
        EXPECT_EQ(test::ReadBytes(target), old);

        std::filesystem::remove(state);
        run = RunTool(command);
        EXPECT_EQ(run.Status, ExitSuccess) << run.Err;
        EXPECT_NE(test::ReadBytes(target), old);
        EXPECT_EQ(test::ReadBytes(dir.File("linked")), test::ReadBytes(target));
        EXPECT_TRUE(std::filesystem::is_empty(state + "/tessaly/backup"));
    }
    if (saved) {
        ::setenv("XDG_STATE_HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("XDG_STATE_HOME");
    }
}

TEST(CliExchange, BadUsage)
{
    const std::vector<std::vector<std::string>> cases = {
        {"import"},
        {"import", "lark", "in"},
        {"import", "csv", "in", "out"},
        {"import", "lark", "--mode", "3", "in", "out"},
        {"import", "lark", "in", "out", "extra"},
        {"export", "lark", "in", "out"},
        {"export", "text", "--mode"},
        {"export", "text", "--bogus", "in", "out"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args.size());
        const CliRun run = RunTool(args);
        EXPECT_EQ(run.Status, ExitUsage);
        EXPECT_NE(run.Err.find("Usage: tessaly-cli " + args[0]), std::string::npos);
    }
    EXPECT_EQ(RunTool({"import", "--help"}).Status, ExitSuccess);
}

} // namespace
} // namespace tessaly
