#include <gtest/gtest.h>

#include <sstream>

#include "CliRun.h"
#include "cli/Cli.h"
#include "database/DatabaseFile.h"
#include "support/Lines.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::CliRun;
using test::Lines;
using test::RunTool;

KeyRecord Key(std::uint8_t type, std::string_view comment, std::uint8_t code)
{
    KeyRecord record;
    record.Type = type;
    SetCommentBytes(record, comment);
    record.Code = {0x01, code, 0x45, 0x67, 0x89, 0xAB, 0xCD};
    return record;
}

// Rows 0, 7 and 120 hold keys; the rest is empty.
SlotRecords Base()
{
    SlotRecords records{};
    records[0] = Key(1, "front door", 0x23);
    records[7] = Key(2, "\xCA\xE2\xE0\xF0\xF2\xE8\xF0\xE0 5", 0x10); // Cyrillic
    records[120] = Key(131, "far", 0x99);
    return records;
}

Bytes FileBytes(const SlotRecords& records, std::size_t count)
{
    Bytes bytes(count * KeyRecordSize);
    for (std::size_t i = 0; i < count; ++i) {
        KeyRecordToBytes(records[i], std::span(bytes).subspan(i * KeyRecordSize).first<KeyRecordSize>());
    }
    return bytes;
}

TEST(CliDiffTest, PrintsEachDifferingRowAsShowDoes)
{
    test::TempDir dir;
    const std::string a = dir.File("a.db");
    test::WriteBytes(a, FileBytes(Base(), MaxRecords));
    SlotRecords changed = Base();
    changed[0].Type = 3;                       // type
    changed[7].Code[1] = 0x11;                 // code
    SetCommentBytes(changed[120], "far away"); // comment
    changed[450] = Key(1, "new", 0x01);        // beyond mode 0's rows
    const std::string b = dir.File("b.db");
    test::WriteBytes(b, FileBytes(changed, MaxRecords));

    const std::vector<std::string> shownA = Lines(RunTool({"show", a}).Out);
    const std::vector<std::string> shownB = Lines(RunTool({"show", b}).Out);
    ASSERT_EQ(shownA.size(), 500u);
    const auto side = [](const std::string& line, const char* mark) {
        return line.substr(0, 4) + mark + line.substr(4);
    };

    CliRun run = RunTool({"diff", a, b});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "");
    std::vector<std::string> expected;
    for (const int row : {0, 7, 120, 450}) {
        expected.push_back(side(shownA[static_cast<std::size_t>(row)], "-\t"));
        expected.push_back(side(shownB[static_cast<std::size_t>(row)], "+\t"));
    }
    EXPECT_EQ(Lines(run.Out), expected);
    EXPECT_EQ(expected[0], "000\t-\tDS1990A (Dallas)\t 01 - CDAB89674523 - 00 \tfront door");

    // Mode 0 compares the 100 rows a Lark holds.
    run = RunTool({"diff", "--mode", "0", a, b});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(Lines(run.Out), std::vector<std::string>(expected.begin(), expected.begin() + 4));

    run = RunTool({"diff", a, a});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "");

    // A file of 100 records and one of 500 whose extra rows are empty hold the same database; a key
    // in the extra rows is a difference, except in mode 0.
    SlotRecords small = Base();
    small[120] = KeyRecord{};
    const std::string hundred = dir.File("hundred.db");
    test::WriteBytes(hundred, FileBytes(small, 100));
    const std::string full = dir.File("full.db");
    test::WriteBytes(full, FileBytes(small, MaxRecords));
    EXPECT_EQ(RunTool({"diff", hundred, full}).Status, 0);
    run = RunTool({"diff", hundred, a});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(Lines(run.Out), (std::vector<std::string>{"120\t-\t\t\t", side(shownA[120], "+\t")}));
    EXPECT_EQ(RunTool({"diff", "--mode", "0", hundred, a}).Status, 0);
}

TEST(CliDiffTest, TroubleIsStatusTwo)
{
    test::TempDir dir;
    const std::string good = dir.File("good.db");
    test::WriteBytes(good, FileBytes(Base(), MaxRecords));
    const std::string shortFile = dir.File("short.db");
    test::WriteBytes(shortFile, Bytes(10 * KeyRecordSize));
    const std::string missing = dir.File("missing.db");
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } cases[] = {
        {{"diff", good, missing},
         "Open file error: \"" + missing + "\"\nNo such file or directory\nCan not load a file \"" + missing + "\".\n"},
        {{"diff", shortFile, good}, "Can not load a file \"" + shortFile + "\".\n"},
        {{"diff", good}, "Usage: tessaly-cli diff [--mode 0|1|2] A.db B.db\n"},
        {{"diff", "--mode", "3", good, good}, "Usage: tessaly-cli diff [--mode 0|1|2] A.db B.db\n"},
        {{"diff", "-x", good, good}, "Usage: tessaly-cli diff [--mode 0|1|2] A.db B.db\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Err);
        const CliRun run = RunTool(c.Args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, c.Err);
    }
}

} // namespace
} // namespace tessaly
