#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "database/ForeignImport.h"
#include "keys/KeyCodes.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromText(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// 100 well-formed empty lines "00," .. "99,", with some replaced.
std::string LarkText(const std::vector<std::pair<int, std::string>>& lines, const char* ending = "\r\n")
{
    std::vector<std::string> all;
    for (int row = 0; row < LarkTextRows; ++row) {
        all.push_back(PadLeftZeros(std::to_string(row), 2) + " ,,,,");
    }
    for (const auto& [row, line] : lines) {
        all[static_cast<std::size_t>(row)] = line;
    }
    std::string text;
    for (const std::string& line : all) {
        text += line + ending;
    }
    return text;
}

std::string CodeBytes(const KeyRecord& record, std::size_t count = 8)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += Hex[record.Code[i] >> 4];
        text += Hex[record.Code[i] & 15];
    }
    return text;
}

TEST(LarkTextDatabase, LinesBecomeRows)
{
    struct Case {
        const char* Name;
        int Row;
        std::string Line;
        std::uint8_t Type;
        std::string Code;
        std::string Comment;
    };
    const Case cases[] = {
        {"dallas line", 7, "07 DALLAS DS1990,01,0000012345AB,7C,Front door", 1, "01 AB 45 23 01 00 00 7C",
         "Front door"},
        {"blank and four commas", 12, "12 ,,,,", 0, "00 00 00 00 00 00 00 00", ""},
        {"no comma after the check byte", 3, "03 CYFRAL,01,00000000F00D,1A", 3, "01 0D F0 00 00 00 00 00", ""},
        {"long comment with commas cut to 25", 5, "05 TM2002,01,000000000001,00,a,b,c,d,e,f,g,h,i,j,k,l,m,n", 2,
         "01 01 00 00 00 00 00 00", "a,b,c,d,e,f,g,h,i,j,k,l,m"},
        {"later word wins", 9, "09 DALLAS+CYFRAL,01,000000000002,FF,x", 3, "01 02 00 00 00 00 00 FF", "x"},
        {"no known word keeps code and comment", 10, "10 RF,0a,00000000001g,zz,y", 0, "0A 01 00 00 00 00 00 00", "y"},
        {"type token without its comma", 11, "11 DALLAS", 0, "00 00 00 00 00 00 00 00", ""},
        {"number with a leading blank", 4, " 4 DALLAS,01,000000000004,00,c", 1, "01 04 00 00 00 00 00 00", "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const char* ending : {"\r\n", "\n"}) {
            SlotRecords records;
            const Bytes bytes = FromText(LarkText({{c.Row, c.Line}}, ending));
            ASSERT_TRUE(ReadLarkTextDatabase(bytes, records).Success);
            const KeyRecord& record = records[static_cast<std::size_t>(c.Row)];
            EXPECT_EQ(record.Type, c.Type);
            EXPECT_EQ(CodeBytes(record), c.Code);
            EXPECT_EQ(CommentBytes(record), c.Comment);
            for (std::size_t i = 8; i < CodeAreaSize; ++i) {
                EXPECT_EQ(record.Code[i], 0) << i;
            }
        }
    }
}

TEST(LarkTextDatabase, LinesOutOfStepAndMissingLinesGiveEmptyRows)
{
    // Line 6 carries the number 5 after a good line 5; the file ends after line 40.
    std::string text = LarkText({{5, "05 DALLAS,01,000000000005,00,five"}, {6, "05 DALLAS,01,000000000006,00,six"}});
    const std::size_t cut = [&] {
        std::size_t at = 0;
        for (int i = 0; i < 41; ++i) {
            at = text.find('\n', at) + 1;
        }
        return at;
    }();
    text.resize(cut);
    SlotRecords records;
    ASSERT_TRUE(ReadLarkTextDatabase(FromText(text), records).Success);
    EXPECT_EQ(CommentBytes(records[5]), "five");
    EXPECT_EQ(records[6], KeyRecord{});
    for (int row = 41; row < MaxRecords; ++row) {
        EXPECT_EQ(records[static_cast<std::size_t>(row)], KeyRecord{}) << row;
    }
}

Bytes V103File(int records)
{
    Bytes bytes(static_cast<std::size_t>(records) * V103RecordSize, 0);
    for (int i = 0; i < records; ++i) {
        std::uint8_t* record = bytes.data() + static_cast<std::size_t>(i) * V103RecordSize;
        record[0] = static_cast<std::uint8_t>(i % 2 == 0 ? 128 : 5);
        record[1] = i == 1 ? 40 : 3;
        for (int k = 0; k < 25; ++k) {
            record[2 + k] = static_cast<std::uint8_t>('a' + k);
        }
        for (int k = 0; k < 34; ++k) {
            record[27 + k] = static_cast<std::uint8_t>(i + k);
        }
        record[61] = 0xEE;
        record[62] = 0xEE;
    }
    return bytes;
}

TEST(V103Database, ReadsExactlyCapacityRecords)
{
    const Bytes hundred = V103File(100);
    SlotRecords records;
    const ForeignReadResult mode0 = ReadV103Database(hundred, 100, records);
    ASSERT_TRUE(mode0.Success);
    EXPECT_EQ(records[0].Type, 128);
    EXPECT_EQ(CommentBytes(records[0]), "abc");
    EXPECT_EQ(records[1].Type, 5);
    EXPECT_EQ(CommentBytes(records[1]), "abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(records[99].Code[33], 99 + 33);
    EXPECT_EQ(records[1].Code[0], 1);

    const ForeignReadResult mode1 = ReadV103Database(hundred, 500, records);
    EXPECT_FALSE(mode1.Success);
    EXPECT_EQ(mode1.ErrorCode, FileReadError);
    EXPECT_EQ(records[0], KeyRecord{});

    EXPECT_TRUE(ReadV103Database(V103File(501), 500, records).Success);
    EXPECT_EQ(records[499].Code[0], 499 % 256);
}

Bytes VizitFile(std::size_t entries)
{
    return Bytes(entries * VizitEntrySize, 0xFF);
}

void SetEntry(Bytes& file, int entry, std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    file[static_cast<std::size_t>(entry) * 4] = a;
    file[static_cast<std::size_t>(entry) * 4 + 1] = b;
    file[static_cast<std::size_t>(entry) * 4 + 2] = c;
}

TEST(VizitDatabase, KeysFillRowsInOrderWithApartmentComments)
{
    Bytes file = VizitFile(2401);
    SetEntry(file, 0, 0x11, 0x22, 0x33);
    SetEntry(file, 2, 0xFF, 0xFF, 0x00);
    SetEntry(file, 2400, 1, 2, 3);
    file.push_back(7); // entries after the 2401st are ignored
    SlotRecords records;
    const ForeignReadResult result = ReadVizitDatabase(file, 500, records);
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(result.LeftOut, 0);
    EXPECT_EQ(records[0].Type, 1);
    EXPECT_EQ(CodeBytes(records[0], 7), "01 11 22 33 00 00 00");
    EXPECT_EQ(CommentBytes(records[0]), "\xCA\xE2.: 0, \xEA\xEB\xFE\xF7: 1");
    EXPECT_EQ(CommentBytes(records[1]), "\xCA\xE2.: 0, \xEA\xEB\xFE\xF7: 3");
    EXPECT_EQ(CommentBytes(records[2]), "\xCA\xE2.: 400, \xEA\xEB\xFE\xF7: 1");
    for (int row = 0; row < 3; ++row) {
        const KeyRecord& record = records[static_cast<std::size_t>(row)];
        EXPECT_EQ(record.Code[7], DallasCrc8(record.Code, 7));
    }
    EXPECT_EQ(records[3], KeyRecord{});
}

TEST(VizitDatabase, ShortEmptyAndOverfullFiles)
{
    SlotRecords records;
    const ForeignReadResult shortFile = ReadVizitDatabase(VizitFile(2400), 500, records);
    EXPECT_FALSE(shortFile.Success);
    EXPECT_EQ(shortFile.ErrorCode, FileReadError);

    ASSERT_TRUE(ReadVizitDatabase(VizitFile(2401), 500, records).Success);
    for (const KeyRecord& record : records) {
        EXPECT_EQ(record, KeyRecord{});
    }

    // 2401 keys: mode 0 keeps 100 and leaves 2301 out; nothing is written past the capacity.
    const Bytes full(2401 * VizitEntrySize, 0);
    const ForeignReadResult lark = ReadVizitDatabase(full, 100, records);
    ASSERT_TRUE(lark.Success);
    EXPECT_EQ(lark.LeftOut, 2301);
    EXPECT_EQ(records[99].Type, 1);
    EXPECT_EQ(records[100], KeyRecord{});
    EXPECT_EQ(ReadVizitDatabase(full, 500, records).LeftOut, 1901);
}

TEST(ForeignFiles, OpenReadOnlyAndReportTheirErrors)
{
    test::TempDir dir;
    const std::string path = dir.File("keys.viz");
    test::WriteBytes(path, VizitFile(2401));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    SlotRecords records;
    test::RecordingReporter reporter;
    EXPECT_TRUE(ImportForeignFile(ForeignKind::Vizit, path, 500, records, reporter).Success);
    EXPECT_TRUE(reporter.Errors.empty());

    // A file nobody may open for writing, root included: it opens and is found too short.
    test::RecordingReporter procReporter;
    EXPECT_FALSE(ImportForeignFile(ForeignKind::Vizit, "/proc/version", 500, records, procReporter).Success);
    ASSERT_EQ(procReporter.Errors.size(), 1u);
    EXPECT_EQ(procReporter.Errors[0].first, FileReadError);

    const std::string v103 = dir.File("old.db");
    test::WriteBytes(v103, V103File(100));
    EXPECT_FALSE(ImportForeignFile(ForeignKind::V103, v103, 500, records, reporter).Success);
    EXPECT_TRUE(ImportForeignFile(ForeignKind::V103, v103, 100, records, reporter).Success);
    EXPECT_FALSE(ImportForeignFile(ForeignKind::LarkText, dir.File("missing.txt"), 500, records, reporter).Success);
    // A line of a megabyte costs nothing and leaves the rows after it in step.
    const std::string lark = dir.File("lark.txt");
    const std::string text = LarkText(
        {{7, "07 DALLAS,01,000000000007,00," + std::string(1 << 20, 'x')}, {8, "08 CYFRAL,01,000000000008,00,eight"}});
    test::WriteBytes(lark, FromText(text));
    ASSERT_TRUE(ImportForeignFile(ForeignKind::LarkText, lark, 500, records, reporter).Success);
    EXPECT_EQ(CommentBytes(records[7]), std::string(25, 'x'));
    EXPECT_EQ(CommentBytes(records[8]), "eight");

    const std::vector<std::pair<int, std::string>> expected{{FileReadError, v103},
                                                            {FileOpenError, dir.File("missing.txt")}};
    EXPECT_EQ(reporter.Errors, expected);
}

} // namespace
} // namespace tessaly
