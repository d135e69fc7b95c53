#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "database/AtomicFile.h"
#include "database/ForeignImport.h"
#include "exchange/Exchange.h"
#include "exchange/TextTable.h"
#include "exchange/Workbook.h"
#include "keys/KeyCodeParse.h"
#include "keys/KeyCodes.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"
#include "support/TmpdirCases.h"

namespace tessaly {
namespace {

using Bytes = std::vector<std::uint8_t>;

KeyRecord Record(std::uint8_t type, std::string_view comment, std::uint8_t seed)
{
    KeyRecord record;
    record.Type = type;
    for (std::size_t i = 0; i < CodeAreaSize; ++i) {
        record.Code[i] = static_cast<std::uint8_t>(seed * 7 + i * 13);
    }
    if (!comment.empty()) {
        SetCommentBytes(record, comment);
    }
    return record;
}

// Every used type code with a code area of all 34 bytes, and comments at the edges: 25 Cyrillic
// letters, the undefined byte 0x98, separators, quotes, a tab, a line break, blanks at the ends.
SlotRecords SampleRecords()
{
    SlotRecords records{};
    const std::string_view comments[] = {
        "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8",
        "stored \x98 byte",
        "a;b,c\td",
        "\"quoted\" \"\"",
        "line\nbreak\r\n",
        "  blanks  ",
        "_x0041_ stays",
        "",
        "control \x01\x1F bytes",
    };
    int row = 0;
    std::uint8_t seed = 1;
    for (int type = 1; type <= 255; ++type) {
        if (IsUsedType(static_cast<std::uint8_t>(type))) {
            records[static_cast<std::size_t>(row)] = Record(
                static_cast<std::uint8_t>(type), comments[static_cast<std::size_t>(row) % std::size(comments)], seed++);
            row += 3;
        }
    }
    // Empty rows that carry a comment, one with an invalid type code and code bytes.
    records[2] = Record(0, "free place", 0);
    records[2].Code = {};
    records[5] = Record(5, "odd type", 9);
    records[499] = Record(140, "last row", 3);
    return records;
}

void ExpectSameRecords(const SlotRecords& actual, const SlotRecords& expected, int capacity)
{
    for (int row = 0; row < capacity; ++row) {
        const KeyRecord& a = actual[static_cast<std::size_t>(row)];
        const KeyRecord& e = expected[static_cast<std::size_t>(row)];
        EXPECT_EQ(a.Type, e.Type) << row;
        EXPECT_EQ(a.Code, e.Code) << row;
        EXPECT_EQ(CommentBytes(a), CommentBytes(e)) << row;
    }
}

TEST(Exchange, TextAndWorkbookRoundTripsAreLossless)
{
    test::TempDir dir;
    const SlotRecords sample = SampleRecords();
    for (const ExchangeFormat format : {ExchangeFormat::Text, ExchangeFormat::Workbook}) {
        for (const Language language : {Language::English, Language::Russian}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(format)) + "/" + std::to_string(static_cast<int>(language)));
            const std::string path = dir.File("export");
            test::RecordingReporter reporter;
            ASSERT_TRUE(ExportRecords(format, path, sample, 500, language, reporter));
            SlotRecords back;
            const ImportOutcome outcome = ImportRecords(format, path, 500, back, reporter);
            ASSERT_TRUE(outcome.Success) << ExchangeProblemText(outcome.Problem).English();
            ExpectSameRecords(back, sample, 500);
            EXPECT_TRUE(reporter.Errors.empty());
        }
    }
}

TEST(Exchange, TextExportWritesTheColumnsOfTheGrid)
{
    SlotRecords records{};
    records[7] = Record(1, "Front door", 0);
    records[7].Code = {0x01, 0xAB, 0x45, 0x23, 0x01, 0, 0, 0x7C};
    records[9] = Record(0, "spare", 0);
    records[9].Code = {};
    const std::string text = WriteTextTable(RecordsToTable(records, 100, Language::English));
    EXPECT_EQ(text, "Row\tType code\tKey type\tKey code\tComment\tCode area\n"
                    "007\t1\tDS1990A (Dallas)\t01 - 0000012345AB - 7C\tFront door\t01AB45230100007C" +
                        std::string(52, '0') + "\n009\t0\t\t\tspare\t" + std::string(68, '0') + "\n");
}

TEST(Exchange, HandMadeSpreadsheetTextIsRead)
{
    // Semicolons, quotes, a BOM, CR LF, Russian headers in another order, no code area, no row column
    // for the first file; the second numbers its rows.
    const std::string csv = "\xEF\xBB\xBF"
                            "\xD0\x9A\xD0\xBE\xD0\xBC\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD0\xB0\xD1\x80\xD0\xB8\xD0\xB9;"
                            "\xD0\xA2\xD0\xB8\xD0\xBF \xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87\xD0\xB0;"
                            "\xD0\x9A\xD0\xBE\xD0\xB4 \xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87\xD0\xB0\r\n"
                            "\"Door; \"\"main\"\"\";DS1990A (Dallas);1 - 12345AB - 7c\r\n"
                            ";;\r\n"
                            "Gate;em marin 410x;\"11 22 33 44 55\"\r\n";
    SlotRecords records;
    ExchangeProblem problem = ImportRecordBytes(
        ExchangeFormat::Text, {reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()}, 500, records);
    ASSERT_EQ(problem.Error, ExchangeError::None);
    EXPECT_EQ(records[0].Type, 1);
    EXPECT_EQ(CommentBytes(records[0]), "Door; \"main\"");
    // "11 22 33 44 55" typed without its rate: RF64.
    EXPECT_EQ(records[1].Type, 128);
    EXPECT_EQ(records[1].Code, (std::array<std::uint8_t, CodeAreaSize>{0, 0x55, 0x44, 0x33, 0x22, 0x11, 6}));

    const std::string fixed = "Row,Key type,Key code,Comment\n"
                              "12,DS1990A (Dallas),01 - 0000012345AB - 7C,\"Door, \"\"main\"\"\"\n"
                              "3,EM Marin 410x,1122334455 - RF64,Gate\n"
                              "4,,,only a comment\n";
    problem = ImportRecordBytes(ExchangeFormat::Text,
                                {reinterpret_cast<const std::uint8_t*>(fixed.data()), fixed.size()}, 500, records);
    ASSERT_EQ(problem.Error, ExchangeError::None);
    EXPECT_EQ(records[12].Type, 1);
    EXPECT_EQ(records[12].Code[1], 0xAB);
    EXPECT_EQ(records[12].Code[7], 0x7C);
    EXPECT_EQ(CommentBytes(records[12]), "Door, \"main\"");
    EXPECT_EQ(records[3].Type, 128);
    EXPECT_EQ(records[3].Code[6], 6);
    EXPECT_EQ(records[4].Type, 0);
    EXPECT_EQ(CommentBytes(records[4]), "only a comment");

    // Text saved in Windows-1251 by an older spreadsheet program.
    const std::string ansi = "Comment\n\xCA\xE2.: 1\n";
    ASSERT_EQ(ImportRecordBytes(ExchangeFormat::Text, {reinterpret_cast<const std::uint8_t*>(ansi.data()), ansi.size()},
                                500, records)
                  .Error,
              ExchangeError::None);
    EXPECT_EQ(CommentBytes(records[0]), "\xCA\xE2.: 1");
}

TEST(Exchange, RefusedRowsNameTheirLine)
{
    const std::string header = "Row\tType code\tKey type\tKey code\tComment\tCode area\n";
    const std::string area(68, '0');
    const struct {
        const char* Name;
        std::string Body;
        int Capacity;
        ExchangeError Error;
        int Line;
    } cases[] = {
        {"no header", "just\twords\n", 500, ExchangeError::NoHeader, 1},
        {"bad row number", "001\t1\t\t\t\t" + area + "\nx1\t1\t\t\t\t" + area + "\n", 500, ExchangeError::BadRowNumber,
         3},
        {"duplicate row", "\n001\t0\t\t\ta\t\n1\t0\t\t\tb\t\n", 500, ExchangeError::DuplicateRow, 4},
        {"row beyond capacity", "100\t0\t\t\ta\t\n", 100, ExchangeError::RowBeyondCapacity, 2},
        {"type code", "001\t300\t\t\t\t\n", 500, ExchangeError::BadTypeCode, 2},
        {"unknown type", "001\t\t!UNKNOWN!\t-\t\t\n", 500, ExchangeError::UnknownType, 2},
        {"key code", "001\t\tCyfral (DC-2000)\tXYZ\t\t\n", 500, ExchangeError::BadKeyCode, 2},
        {"short code area and no key code", "001\t1\t\t\t\t0102\n", 500, ExchangeError::BadKeyCode, 2},
        {"comment not in Windows-1251", "001\t0\t\t\t\xE2\x9C\x93\t\n", 500, ExchangeError::CommentCharacters, 2},
        {"comment of 26 characters", "001\t0\t\t\tabcdefghijklmnopqrstuvwxyz\t\n", 500, ExchangeError::CommentTooLong,
         2},
        {"quote left open", "001\t0\t\t\t\"open\t\n\n", 500, ExchangeError::UnclosedQuote, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string text = (c.Error == ExchangeError::NoHeader ? "" : header) + c.Body;
        SlotRecords records;
        records[0].Type = 1;
        const ExchangeProblem problem =
            ImportRecordBytes(ExchangeFormat::Text, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                              c.Capacity, records);
        EXPECT_EQ(problem.Error, c.Error);
        EXPECT_EQ(problem.Line, c.Line);
        for (const KeyRecord& record : records) {
            ASSERT_EQ(record, KeyRecord{});
        }
    }
    EXPECT_EQ(ImportRefusedMessage("/tmp/k.txt", {ExchangeError::CommentTooLong, 7}).English(),
              "Can not import the file \"/tmp/k.txt\": line 7: the comment is longer than 25 characters.");
}

TEST(Exchange, EditedTextsWinOverTheCodeArea)
{
    SlotRecords records{};
    records[0] = Record(1, "a", 0);
    records[0].Code = {0x01, 0xAB, 0x45, 0x23, 0x01, 0, 0, 0x7C};
    Table table = RecordsToTable(records, 500, Language::English);
    table[1].Cells[2] = "DS1990B (Dallas)";       // type changed by name only
    table[1].Cells[3] = "01 - 000001234500 - 11"; // code changed by text only
    SlotRecords back;
    ASSERT_EQ(TableToRecords(table, 500, back).Error, ExchangeError::None);
    EXPECT_EQ(back[0].Type, 4);
    EXPECT_EQ(back[0].Code[1], 0x00);
    EXPECT_EQ(back[0].Code[2], 0x45);
    EXPECT_EQ(back[0].Code[7], 0x11);
}

std::string RunPython(const std::string& workbook)
{
    const std::string command = "python3 '" TESSALY_TEST_SOURCE "/exchange/check_workbook.py' '" + workbook + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return "popen failed";
    }
    std::string out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        out.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    return status == 0 ? out : "python failed: " + out;
}

TEST(Exchange, WorkbookReadsTheSameInAnIndependentReader)
{
    test::TempDir dir;
    const std::string path = dir.File("keys.xlsx");
    const SlotRecords sample = SampleRecords();
    const Table table = RecordsToTable(sample, 500, Language::English);
    ASSERT_EQ(WriteWorkbookFile(table, path), 0);
    std::string expected = "columns 6\n";
    for (const TableRow& row : table) {
        std::string line;
        for (std::size_t i = 0; i < row.Cells.size(); ++i) {
            line += (i ? "\t" : "") + row.Cells[i];
        }
        std::string escaped;
        for (const char ch : line) {
            escaped += ch == '\n' ? std::string("\\n") : std::string(1, ch);
        }
        expected += escaped + "\n";
    }
    EXPECT_EQ(RunPython(path), expected);
}

Bytes ZipOf(const std::vector<std::pair<std::string, std::string>>& parts)
{
    test::TempDir dir;
    const std::string path = dir.File("made.zip");
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, data] : parts) {
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
    return test::ReadBytes(path);
}

TEST(Exchange, BadWorkbooksAreRefusedQuickly)
{
    const std::string workbook = R"(<workbook><sheets><sheet name="a" r:id="rId1"/></sheets></workbook>)";
    const std::string rels =
        R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml" Type="x/worksheet"/></Relationships>)";
    std::string millionRows = "<worksheet><sheetData>";
    for (int i = 1; i <= 1000000; ++i) {
        millionRows += "<row/>";
    }
    millionRows += "</sheetData></worksheet>";
    const struct {
        const char* Name;
        Bytes File;
        ExchangeError Error;
    } cases[] = {
        {"empty file", {}, ExchangeError::NotWorkbook},
        {"one byte", {0x50}, ExchangeError::NotWorkbook},
        {"text file", Bytes{'R', 'o', 'w', '\n'}, ExchangeError::NotWorkbook},
        {"zip without a workbook", ZipOf({{"a.txt", "x"}}), ExchangeError::NotWorkbook},
        {"broken XML", ZipOf({{"xl/workbook.xml", "<workbook"}}), ExchangeError::NotWorkbook},
        {"zip bomb",
         ZipOf({{"xl/workbook.xml", workbook},
                {"xl/_rels/workbook.xml.rels", rels},
                {"xl/worksheets/sheet1.xml", std::string(40u << 20, ' ')}}),
         ExchangeError::WorkbookTooLarge},
        {"a million rows",
         ZipOf({{"xl/workbook.xml", workbook},
                {"xl/_rels/workbook.xml.rels", rels},
                {"xl/worksheets/sheet1.xml", millionRows}}),
         ExchangeError::TooManyRows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SlotRecords records;
        EXPECT_EQ(ImportRecordBytes(ExchangeFormat::Workbook, c.File, 500, records).Error, c.Error);
    }
}

TEST(Exchange, WorkbookRowsKeepTheirSheetRowNumbers)
{
    const std::string workbook =
        R"(<x:workbook xmlns:x="m" xmlns:r="r"><x:sheets><x:sheet r:id="s"/></x:sheets></x:workbook>)";
    const std::string rels = R"(<Relationships><Relationship Id="s" Target="/xl/data.xml"/></Relationships>)";
    const std::string head =
        R"(<worksheet><sheetData>)"
        R"(<row r="2"><c r="B2" t="inlineStr"><is><t>Comment</t></is></c>)"
        R"(<c r="C2" t="str"><v>Row</v></c></row>)"
        R"(<row r="5"><c r="B5" t="inlineStr"><is><t>a_x0009_b</t></is></c><c r="C5"><v>7</v></c></row>)";
    const std::string bad = R"(<row r="6"><c r="B6" t="inlineStr"><is><t>abcdefghijklmnopqrstuvwxyz</t></is></c>)"
                            R"(<c r="C6"><v>8</v></c></row>)";
    const std::string tail = R"(</sheetData></worksheet>)";
    SlotRecords records;
    const Bytes good =
        ZipOf({{"xl/workbook.xml", workbook}, {"xl/_rels/workbook.xml.rels", rels}, {"xl/data.xml", head + tail}});
    ASSERT_EQ(ImportRecordBytes(ExchangeFormat::Workbook, good, 500, records).Error, ExchangeError::None);
    EXPECT_EQ(CommentBytes(records[7]), "a\tb");

    const Bytes refused = ZipOf(
        {{"xl/workbook.xml", workbook}, {"xl/_rels/workbook.xml.rels", rels}, {"xl/data.xml", head + bad + tail}});
    const ExchangeProblem problem = ImportRecordBytes(ExchangeFormat::Workbook, refused, 500, records);
    EXPECT_EQ(problem.Error, ExchangeError::CommentTooLong);
    EXPECT_EQ(problem.Line, 6);
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Exchange, WorkbookExportNeedsNoTmpdirAndFailsWithTheFileMessageOnly)
{
    test::TempDir dir;
    std::optional<test::FullFolder> full;
    const std::vector<std::pair<std::string, std::string>> tmpdirs = test::BadTmpdirs(dir, full);
    const std::string out = dir.File("out");
    std::filesystem::create_directory(out);
    const std::string path = out + "/keys.xlsx";
    const SlotRecords sample = SampleRecords();
    for (const auto& [name, tmpdir] : tmpdirs) {
        SCOPED_TRACE(name);
        const test::TmpdirSetting setting(tmpdir);
        test::RecordingReporter reporter;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(ExportRecords(ExchangeFormat::Workbook, path, sample, 500, Language::English, reporter));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(NamesIn(out), std::vector<std::string>{"keys.xlsx"});
        SlotRecords back;
        ASSERT_TRUE(ImportRecords(ExchangeFormat::Workbook, path, 500, back, reporter).Success);
        ExpectSameRecords(back, sample, 500);
    }

    // A disk that fills up under the export: the file message alone, the old file kept, nothing left.
    const std::vector<std::uint8_t> old = test::ReadBytes(path);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    test::RecordingReporter reporter;
    for (const rlim_t limit : {rlim_t{512}, rlim_t{1024}, rlim_t{4096}}) {
        SCOPED_TRACE(limit);
        rlimit small = saved;
        small.rlim_cur = limit;
        testing::internal::CaptureStderr();
        setrlimit(RLIMIT_FSIZE, &small);
        const bool written = ExportRecords(ExchangeFormat::Workbook, path, sample, 500, Language::English, reporter);
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(written);
        EXPECT_EQ(test::ReadBytes(path), old);
        EXPECT_EQ(NamesIn(out), std::vector<std::string>{"keys.xlsx"});
    }
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(reporter.Errors, (std::vector<std::pair<int, std::string>>(3, {FileWriteError, path})));

    test::RecordingReporter nowhere;
    EXPECT_FALSE(
        ExportRecords(ExchangeFormat::Workbook, dir.File("missing/k.xlsx"), sample, 500, Language::English, nowhere));
    EXPECT_EQ(nowhere.Errors,
              (std::vector<std::pair<int, std::string>>{{FileCreateError, dir.File("missing/k.xlsx")}}));
}

// A hard-linked export target is rewritten in place. Killed half way, the export leaves the old
// bytes in the backup folder, which the next start puts back; the next export drops the backup and
// what the killed one left beside the target. Without a place for the backup the file is not touched.
TEST(Exchange, KilledInPlaceExportLeavesTheOldBytesInABackup)
{
    const SlotRecords sample = SampleRecords();
    const Bytes old(100000, 'x');
    for (const ExchangeFormat format : {ExchangeFormat::Text, ExchangeFormat::Workbook}) {
        SCOPED_TRACE(format == ExchangeFormat::Text ? "text" : "workbook");
        test::TempDir dir;
        const std::string path = dir.File("keys.out");
        const std::string linked = dir.File("linked.out");
        const std::string backups = dir.File("backup");
        test::WriteBytes(path, old);
        ASSERT_EQ(::link(path.c_str(), linked.c_str()), 0);

        const pid_t child = ::fork();
        if (child == 0) {
            AtomicWriteHooks killed;
            killed.BackupFolder = backups;
            killed.DuringInPlaceWrite = [] { std::raise(SIGKILL); };
            test::RecordingReporter ignored;
            ExportRecords(format, path, sample, 500, Language::English, ignored, killed);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        EXPECT_NE(test::ReadBytes(path), old);
        const std::vector<LeftBackup> left = RepairLeftBackups(backups);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(left[0].Restored);
        EXPECT_EQ(test::ReadBytes(linked), old);

        test::RecordingReporter reporter;
        ASSERT_TRUE(ExportRecords(format, path, sample, 500, Language::English, reporter, backups));
        EXPECT_TRUE(FindLeftBackups(backups).empty());
        EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"backup", "keys.out", "linked.out"}));
        EXPECT_EQ(test::ReadBytes(linked), test::ReadBytes(path));
        SlotRecords back;
        ASSERT_TRUE(ImportRecords(format, path, 500, back, reporter).Success);
        ExpectSameRecords(back, sample, 500);

        const Bytes whole = test::ReadBytes(path);
        EXPECT_FALSE(ExportRecords(format, path, SlotRecords{}, 500, Language::English, reporter, linked + "/backup"));
        EXPECT_EQ(test::ReadBytes(path), whole);
        EXPECT_EQ(reporter.Errors, (std::vector<std::pair<int, std::string>>{{FileBackupError, path}}));
    }
}

std::string ZipPart(const std::string& path, const std::string& name)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
        return {};
    }
    std::string data;
    if (zip_file_t* file = zip_fopen(archive, name.c_str(), 0)) {
        char buffer[4096];
        for (zip_int64_t n; (n = zip_fread(file, buffer, sizeof buffer)) > 0;) {
            data.append(buffer, static_cast<std::size_t>(n));
        }
        zip_fclose(file);
    }
    zip_discard(archive);
    return data;
}

TEST(Exchange, ControlBytesAndRowsOfBytesAloneComeBackInBothFormats)
{
    SlotRecords records{};
    records[0] = Record(1, std::string_view("a\0b", 3), 1);
    records[1] = Record(0, "\x01\x1F\r\x7F", 0);
    records[1].Code = {};
    records[2] = Record(0, "", 2);  // code bytes only
    records[3] = Record(77, "", 3); // a type code no key type has
    records[4] = Record(0, "_x0000_", 0);
    records[4].Code = {};
    records[5].Code[33] = 1; // one byte at the very end
    // Escape-like text whose closing underscore only the next byte's escape brings.
    records[6] = Record(0, std::string_view("_x0041\x01 _x0042\0", 15), 0);
    records[6].Code = {};
    test::TempDir dir;
    for (const ExchangeFormat format : {ExchangeFormat::Text, ExchangeFormat::Workbook}) {
        SCOPED_TRACE(format == ExchangeFormat::Text ? "text" : "workbook");
        const std::string path = dir.File("export");
        test::RecordingReporter reporter;
        ASSERT_TRUE(ExportRecords(format, path, records, 100, Language::English, reporter));
        SlotRecords back;
        const ImportOutcome outcome = ImportRecords(format, path, 100, back, reporter);
        ASSERT_TRUE(outcome.Success) << ExchangeProblemText(outcome.Problem).English();
        ExpectSameRecords(back, records, 100);

        const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
        const std::string written = format == ExchangeFormat::Text ? std::string(bytes.begin(), bytes.end())
                                                                   : ZipPart(path, "xl/sharedStrings.xml");
        EXPECT_NE(written.find("a_x0000_b"), std::string::npos);
        EXPECT_NE(written.find("_x0001__x001F__x000D_\x7F"), std::string::npos);
        EXPECT_NE(written.find("_x005F_x0000_"), std::string::npos);
        EXPECT_EQ(written.find('\0'), std::string::npos);
    }
}

// A workbook of one sheet made of the given rows, with or without a shared strings part.
Bytes SheetWorkbook(const std::string& rows, const std::optional<std::string>& shared)
{
    std::vector<std::pair<std::string, std::string>> parts{
        {"xl/workbook.xml", R"(<workbook><sheets><sheet name="a" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml" Type="x/worksheet"/>)"
         R"(<Relationship Id="rId2" Target="sharedStrings.xml" Type="x/sharedStrings"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"},
    };
    if (shared) {
        parts.emplace_back("xl/sharedStrings.xml", "<sst>" + *shared + "</sst>");
    }
    return ZipOf(parts);
}

ExchangeProblem ImportText(const std::string& text, SlotRecords& records)
{
    return ImportRecordBytes(ExchangeFormat::Text, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                             500, records);
}

// A spreadsheet program shows a code area of digits alone as a number and saves it so; the row
// still reads from its texts, in both formats.
TEST(Exchange, CodeAreasMadeNumbersAndCodesWithoutRateAreRead)
{
    using Area = std::array<std::uint8_t, CodeAreaSize>;
    const Area emMarin64{0, 0x55, 0x44, 0x33, 0x22, 0x11, 6};
    const std::string area = "0001550433221106" + std::string(52, '0');
    const struct {
        const char* Name;
        std::string Row; // type code, key type, key code, code area
        std::uint8_t Type;
        Area Code;
    } cases[] = {
        {"code area as a spreadsheet saves it", "128,EM Marin 410x,1122334455 - RF64,1.122334455E+067", 128, emMarin64},
        {"code area as a number, no key type", "128,,1122334455 - RF64,1.12233E+67", 128, emMarin64},
        {"code area of other text", "3,,1234,n/a", 3, {1, 0x34, 0x12, 1, 0, 0, 0, 0x7C}},
        {"EM Marin without its rate", "128,,1122334455,", 128, emMarin64},
        {"EM Marin in bytes with blanks", ",EM Marin 410x,11 22 33 44 55,", 128, emMarin64},
        {"EM Marin in bytes with its rate",
         ",EM Marin 410x,11 22 33 44 55 - rf32,",
         128,
         {0, 0x55, 0x44, 0x33, 0x22, 0x11, 3}},
        {"a whole code area still wins over no text", "128,,," + area, 128, {0, 1, 0x55, 4, 0x33, 0x22, 0x11, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SlotRecords records;
        const ExchangeProblem problem = ImportText("Type code,Key type,Key code,Code area\n" + c.Row + "\n", records);
        ASSERT_EQ(problem.Error, ExchangeError::None) << ExchangeProblemText(problem).English();
        EXPECT_EQ(records[0].Type, c.Type);
        EXPECT_EQ(records[0].Code, c.Code);
    }

    // The same row in a workbook, its code area a number cell.
    const std::string inl = R"(<c t="inlineStr"><is><t>)";
    const std::string end = "</t></is></c>";
    const std::string rows = "<row r=\"1\">" + inl + "Key type" + end + inl + "Key code" + end + inl + "Code area" +
                             end + "</row><row r=\"2\">" + inl + "EM Marin 410x" + end + inl + "1122334455" + end +
                             "<c><v>1.1223344550000001E+67</v></c></row>";
    SlotRecords records;
    ASSERT_EQ(ImportRecordBytes(ExchangeFormat::Workbook, SheetWorkbook(rows, std::nullopt), 500, records).Error,
              ExchangeError::None);
    EXPECT_EQ(records[0].Type, 128);
    EXPECT_EQ(records[0].Code, emMarin64);
}

// A key code that does not read is refused with the form its type wants, for every type.
TEST(Exchange, RefusedKeyCodesNameTheirForm)
{
    for (const KeyTypeRow& row : KeyTypeRows()) {
        const std::uint8_t type = TypeCode(row.Type);
        SCOPED_TRACE(type);
        SlotRecords records;
        const ExchangeProblem problem =
            ImportText("Comment,Type code,Key code\nfirst,0,\nsecond," + std::to_string(type) + ",XYZ\n", records);
        ASSERT_EQ(problem.Error, ExchangeError::BadKeyCode);
        EXPECT_EQ(problem.Line, 3);
        EXPECT_EQ(problem.Type, type);
        const std::string name(KeyTypeName(type));
        EXPECT_EQ(ExchangeProblemText(problem).English(),
                  "line 3: the key code of " + name + " is " + KeyCodeFormText(type).English());
    }
    SlotRecords records;
    const ExchangeProblem problem = ImportText("Key type\tKey code\n\nEM Marin 410x\t11223344556\n", records);
    EXPECT_EQ(ImportRefusedMessage("k.txt", problem).English(),
              "Can not import the file \"k.txt\": line 3: the key code of EM Marin 410x is 10 hexadecimal digits, for "
              "example 1122334455 - RF64.");
}

TEST(Exchange, UnknownKeyTypesNameTheOneMeantOrAllThatExist)
{
    SlotRecords records;
    ExchangeProblem problem = ImportText("Key type\tKey code\n\nDS1990\t01 - CDAB89674523 - 5E\n", records);
    ASSERT_EQ(problem.Error, ExchangeError::UnknownType);
    EXPECT_EQ(ImportRefusedMessage("k.txt", problem).English(),
              "Can not import the file \"k.txt\": line 3: unknown key type \"DS1990\": did you mean \"DS1990A "
              "(Dallas)\"?");

    std::string all;
    for (const std::uint8_t type : NamedKeyTypes()) {
        all += (all.empty() ? "\"" : ", \"") + std::string(KeyTypeName(type)) + "\"";
    }
    EXPECT_EQ(all.substr(0, 38), "\"DS1990A (Dallas)\", \"TM2002 (Metacom)\"");
    problem = ImportText("Type code,Key type\n1,Mifare Classic\n", records);
    EXPECT_EQ(ExchangeProblemText(problem).English(),
              "line 2: unknown key type \"Mifare Classic\"; the accepted key types are " + all);
    EXPECT_EQ(ImportRefusedMessage("k.txt", problem).English().back(), '.');

    // A cell of a page of text is quoted by its start, on one line.
    problem = ImportText("Key type\n\"" + std::string(30, 'x') + "\n" + std::string(30, 'y') + "\"\n", records);
    EXPECT_EQ(ExchangeProblemText(problem).English().substr(0, 71),
              "line 2: unknown key type \"" + std::string(30, 'x') + " " + std::string(9, 'y') + "\xE2\x80\xA6\";");
}

TEST(Exchange, DallasKeysWhoseCrcDoesNotMatchAreNamedByRow)
{
    SlotRecords records{};
    const auto dallas = [](std::uint8_t type, bool crcRight) {
        KeyRecord record;
        record.Type = type;
        record.Code = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD};
        record.Code[7] = static_cast<std::uint8_t>(DallasCrc8(record.Code, 7) ^ (crcRight ? 0 : 1));
        return record;
    };
    records[1] = dallas(1, true);
    records[4] = dallas(1, false);
    records[17] = dallas(4, false);
    records[20] = dallas(2, false); // TM2002 keeps a CRC in the same byte but is no Dallas key
    EXPECT_EQ(DallasCrcMismatches(records), (std::vector<int>{4, 17}));
    EXPECT_EQ(DallasCrcMismatches(std::span(records).subspan(10, 10), 10), (std::vector<int>{17}));

    // Read from text as typed, CRC and all.
    SlotRecords read;
    ASSERT_EQ(ImportText("Row,Key type,Key code\n001,DS1990A (Dallas),01 - CDAB89674523 - 00\n", read).Error,
              ExchangeError::None);
    EXPECT_EQ(read[1].Code[7], 0x00);
    EXPECT_EQ(DallasCrcMismatches(read), std::vector<int>{1});

    std::vector<int> many;
    for (int row = 100; row < 112; ++row) {
        many.push_back(row);
    }
    const struct {
        std::vector<int> Rows;
        std::string Text;
    } cases[] = {
        {{}, ""},
        {{4}, "Row 004 holds a Dallas key whose CRC does not match its code; it is kept as typed."},
        {{4, 17}, "Rows 004 and 017 hold Dallas keys whose CRC does not match their code; they are kept as typed."},
        {{4, 17, 230},
         "Rows 004, 017 and 230 hold Dallas keys whose CRC does not match their code; they are kept as typed."},
        {many, "Rows 100, 101, 102, 103, 104, 105, 106, 107, 108, 109 and 2 more hold Dallas keys whose CRC does not "
               "match their code; they are kept as typed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(DallasCrcWarning(c.Rows).English(), c.Text);
    }
}

TEST(Exchange, CorruptWorkbooksAreRefusedWithTheCellNamed)
{
    const std::string header = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Comment</t></is></c></row>)";
    const std::string strings = "<si><t>one</t></si><si><t>two</t></si>";
    const struct {
        const char* Name;
        std::string Row;
        std::optional<std::string> Shared;
        ExchangeError Error;
        std::string Cell;
    } cases[] = {
        {"no shared strings", R"(<row r="2"><c r="A2" t="s"><v>0</v></c></row>)", std::nullopt,
         ExchangeError::NoSharedStrings, "A2"},
        {"index out of range", R"(<row r="2"><c r="A2" t="s"><v>2</v></c></row>)", strings,
         ExchangeError::SharedStringRange, "A2"},
        {"huge index", R"(<row r="2"><c r="A2" t="s"><v>99999999999</v></c></row>)", strings,
         ExchangeError::SharedStringRange, "A2"},
        {"index 1e10", R"(<row r="2"><c r="A2" t="s"><v>1e10</v></c></row>)", strings,
         ExchangeError::SharedStringNumber, "A2"},
        {"index abc", R"(<row r="2"><c t="s"><v>abc</v></c></row>)", strings, ExchangeError::SharedStringNumber, "A2"},
        {"negative index", R"(<row r="2"><c r="A2" t="s"><v>-1</v></c></row>)", strings,
         ExchangeError::SharedStringNumber, "A2"},
        {"reference without a row", R"(<row r="2"><c r="A" t="s"><v>0</v></c></row>)", strings,
         ExchangeError::BadCellReference, "\"A\""},
        {"reference backwards", R"(<row r="2"><c r="2A"><v>0</v></c></row>)", strings, ExchangeError::BadCellReference,
         "\"2A\""},
        {"reference to another row", R"(<row r="2"><c r="A3"><v>0</v></c></row>)", strings,
         ExchangeError::BadCellReference, "\"A3\""},
        {"column beyond XFD", R"(<row r="2"><c r="XFE2"><v>0</v></c></row>)", strings, ExchangeError::BadCellReference,
         "\"XFE2\""},
        {"long reference", R"(<row r="2"><c r="ABCDEFGHIJKLMNOPQRSTU2"><v>0</v></c></row>)", strings,
         ExchangeError::BadCellReference, "\"ABCDEFGHIJKLMNOP...\""},
        // Cells beyond the columns an import reads stay ignored, as the inline strings do without
        // a shared strings part.
        {"far column", R"(<row r="2"><c r="A2" t="inlineStr"><is><t>x</t></is></c><c r="ZZ2" t="s"><v>9</v></c></row>)",
         std::nullopt, ExchangeError::None, ""},
        {"shared string read", R"(<row r="2"><c r="A2" t="s"><v> 1 </v></c></row>)", strings, ExchangeError::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SlotRecords records;
        const ExchangeProblem problem =
            ImportRecordBytes(ExchangeFormat::Workbook, SheetWorkbook(header + c.Row, c.Shared), 500, records);
        EXPECT_EQ(problem.Error, c.Error);
        EXPECT_EQ(problem.Cell, c.Cell);
        EXPECT_EQ(problem.Line, c.Error == ExchangeError::None ? 0 : 2);
    }
    SlotRecords records;
    ASSERT_EQ(ImportRecordBytes(ExchangeFormat::Workbook,
                                SheetWorkbook(header + R"(<row r="2"><c r="A2" t="s"><v>1</v></c></row>)", strings),
                                500, records)
                  .Error,
              ExchangeError::None);
    EXPECT_EQ(CommentBytes(records[0]), "two");

    const ExchangeProblem problem{ExchangeError::SharedStringRange, 2, "A2"};
    EXPECT_EQ(ImportRefusedMessage("k.xlsx", problem).English(),
              "Can not import the file \"k.xlsx\": line 2, cell A2: the cell refers to a shared string that does "
              "not exist.");
}

TEST(Exchange, ReadersStopEarlyOnFilesThatCannotBeDatabases)
{
    test::TempDir dir;
    test::RecordingReporter reporter;
    SlotRecords records;
    std::mt19937 random(7);
    std::string noise(10u << 20, '\0');
    for (char& ch : noise) {
        ch = static_cast<char>(random());
    }
    const std::string noiseFile = dir.File("noise");
    std::ofstream(noiseFile, std::ios::binary).write(noise.data(), static_cast<std::streamsize>(noise.size()));

    // The older editor's text reads at most its limit and takes the rest as a file that ended there.
    // (A device such as /dev/zero is refused before any read: see the tests of files that are not regular.)
    EXPECT_TRUE(ImportForeignFile(ForeignKind::LarkText, noiseFile, 500, records, reporter).Success);
    EXPECT_EQ(records[0], KeyRecord{});

    // A first line that cannot be a header refuses the file before the rest is read, which would
    // otherwise end in another reason (here a quote never closed).
    const std::string openQuote = dir.File("quote.txt");
    const std::string quoted = "just words\n\"" + std::string(1u << 20, 'x');
    std::ofstream(openQuote, std::ios::binary).write(quoted.data(), static_cast<std::streamsize>(quoted.size()));
    const std::string sparse = dir.File("sparse.txt");
    std::ofstream(sparse).put('x');
    std::filesystem::resize_file(sparse, 100u << 20);
    // Long files whose header is read alone the way the whole file is: after blank lines, quoted, or
    // with a quote inside a cell, which is no field's quote.
    std::string rows;
    for (int row = 0; row < 500; ++row) {
        rows += std::to_string(row) + "\tcomment " + std::to_string(row) + " of many\n";
    }
    ASSERT_GT(rows.size(), ImportHeadSize);
    std::vector<std::string> longGood;
    for (const std::string header : {"\r\n \n\t\nRow\tComment\n", "\"Row\"\t\"Comment\"\n",
                                     "Row\tComment\tnote: 5\" wide\n", "Row\tComment\t\"a\nb\"\n"}) {
        longGood.push_back(dir.File("rows" + std::to_string(longGood.size()) + ".txt"));
        const std::string text = header + rows;
        std::ofstream(longGood.back(), std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const struct {
        std::string Path;
        ExchangeFormat Format;
        ExchangeError Error;
        int Line;
    } cases[] = {
        {noiseFile, ExchangeFormat::Workbook, ExchangeError::NotWorkbook, 0},
        {openQuote, ExchangeFormat::Text, ExchangeError::NoHeader, 1},
        {sparse, ExchangeFormat::Text, ExchangeError::FileTooLarge, 0},
        {sparse, ExchangeFormat::Workbook, ExchangeError::FileTooLarge, 0},
        {longGood[0], ExchangeFormat::Text, ExchangeError::None, 0},
        {longGood[1], ExchangeFormat::Text, ExchangeError::None, 0},
        {longGood[2], ExchangeFormat::Text, ExchangeError::None, 0},
        {longGood[3], ExchangeFormat::Text, ExchangeError::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        const ImportOutcome outcome = ImportRecords(c.Format, c.Path, 500, records, reporter);
        EXPECT_EQ(outcome.Problem.Error, c.Error);
        EXPECT_EQ(outcome.Problem.Line, c.Line);
    }
    EXPECT_EQ(CommentBytes(records[3]), "comment 3 of many");
    // The bytes themselves give the same answers as the files.
    EXPECT_EQ(ImportRecordBytes(ExchangeFormat::Text,
                                {reinterpret_cast<const std::uint8_t*>(quoted.data()), quoted.size()}, 500, records)
                  .Error,
              ExchangeError::NoHeader);
    EXPECT_TRUE(reporter.Errors.empty());
}

} // namespace
} // namespace tessaly
