#include <gtest/gtest.h>

#include <algorithm>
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

// Bytes the grid does not show, and types that share a name, print the same on both sides: a third
// line says what differs, for the parts whose texts are the same.
TEST(CliDiffTest, ExplainsDifferencesTheLinesDoNotShow)
{
    KeyRecord frame; // H10301 with facility 1, card 1, and high bits that fail the frame's checks
    frame.Type = 129;
    frame.Code = {0x00, 0x02, 0x00, 0x02, 0x06, 0x20, 0x40};
    KeyRecord otherFrame = frame;
    otherFrame.Code[1] = 0x04;
    KeyRecord unknown;
    unknown.Type = 134;
    KeyRecord otherUnknown = unknown;
    otherUnknown.Type = 138;
    const KeyRecord dallas = Key(1, "gate", 0x23);
    KeyRecord hiddenBytes = dallas;
    for (std::size_t i = 8; i < 12; ++i) {
        hiddenBytes.Code[i] = 0xEE;
    }
    KeyRecord noType;
    noType.Code[0] = 1;
    KeyRecord badType = noType;
    badType.Type = 200;
    badType.Code[5] = 9;
    KeyRecord renamed = hiddenBytes;
    SetCommentBytes(renamed, "gate 2");
    renamed.Code[20] = 1;
    KeyRecord tab = dallas;
    SetCommentBytes(tab, "a\tb");
    KeyRecord backslash = dallas;
    SetCommentBytes(backslash, "a\\tb");

    const struct {
        KeyRecord A, B;
        std::string Explained; // empty: no third line
    } cases[] = {
        {frame, otherFrame, "code byte 1"},
        {unknown, otherUnknown, "type code 134 / 138"},
        {dallas, hiddenBytes, "code bytes 8-11"},
        {noType, badType, "type code 0 / 200; code byte 5"},
        {dallas, renamed, "code bytes 8-11, 20"}, // the comment shows; the code bytes do not
        {tab, backslash, ""},                     // escaped, the two comments print differently
        {dallas, Key(4, "gate", 0x23), ""},
    };
    test::TempDir dir;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        SlotRecords a{};
        SlotRecords b{};
        a[3] = cases[i].A;
        b[3] = cases[i].B;
        const std::string pathA = dir.File("a.db");
        const std::string pathB = dir.File("b.db");
        test::WriteBytes(pathA, FileBytes(a, MaxRecords));
        test::WriteBytes(pathB, FileBytes(b, MaxRecords));
        const CliRun run = RunTool({"diff", pathA, pathB});
        EXPECT_EQ(run.Status, 1);
        const std::vector<std::string> lines = Lines(run.Out);
        ASSERT_EQ(lines.size(), cases[i].Explained.empty() ? 2u : 3u);
        EXPECT_EQ(lines[0].substr(0, 6), "003\t-\t");
        EXPECT_EQ(lines[1].substr(0, 6), "003\t+\t");
        for (const std::string& line : {lines[0], lines[1]}) {
            EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 4) << line;
        }
        if (!cases[i].Explained.empty()) {
            EXPECT_EQ(lines[2], "003\t!\t" + cases[i].Explained);
        }
    }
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
