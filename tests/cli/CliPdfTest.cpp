#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "keys/KeyRecord.h"
#include "support/PdfText.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

#ifdef TESSALY_CLI_PDF

using test::ProgramRun;
using test::RunProgram;

// `rows` keys, each with the comment "Flat N".
std::vector<std::uint8_t> KeysDatabase(std::size_t records, std::size_t rows)
{
    std::vector<std::uint8_t> image(records * KeyRecordSize, 0);
    for (std::size_t row = 0; row < rows; ++row) {
        std::uint8_t* record = image.data() + row * KeyRecordSize;
        const std::string comment = "Flat " + std::to_string(row);
        record[0] = 1;
        record[1] = static_cast<std::uint8_t>(comment.size());
        std::copy(comment.begin(), comment.end(), record + 2);
        record[27] = 1;
        record[28] = static_cast<std::uint8_t>(row);
    }
    return image;
}

ProgramRun Tool(const std::string& arguments)
{
    return RunProgram(std::string(TESSALY_CLI_EXE) + " " + arguments + " 2>&1");
}

TEST(CliPdf, WritesEveryRowPageByPage)
{
    test::TempDir dir;
    const std::string db = dir.File("keys.db");
    test::WriteBytes(db, KeysDatabase(500, 500));

    const struct {
        const char* Mode;
        int Rows;
    } cases[] = {{"2", 500}, {"0", 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        const std::string pdf = dir.File(std::string("keys-") + c.Mode + ".pdf");
        // The tool draws offscreen whatever platform the session names, with or without a display.
        const ProgramRun run = RunProgram("env QT_QPA_PLATFORM=xcb DISPLAY= " + std::string(TESSALY_CLI_EXE) +
                                          " export pdf --mode " + c.Mode + " '" + db + "' '" + pdf + "' 2>&1");
        ASSERT_EQ(run.Status, ExitSuccess) << run.Output;
        EXPECT_EQ(run.Output, "");

        const int pages = test::PdfPageCount(pdf);
        ASSERT_GT(pages, 1);
        std::vector<int> rows;
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            const std::string text = test::PdfText(pdf, page);
            for (const char* expected : {"keys.db", "Row", "Key type", "Key code", "Comment"}) {
                EXPECT_NE(text.find(expected), std::string::npos) << expected;
            }
            EXPECT_NE(text.find("Page " + std::to_string(page) + " of " + std::to_string(pages)), std::string::npos);
            const std::vector<int> onPage = test::PdfRowNumbers(text);
            rows.insert(rows.end(), onPage.begin(), onPage.end());
        }
        std::vector<int> expected(static_cast<std::size_t>(c.Rows));
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(rows, expected);
        const std::string all = test::PdfText(pdf);
        EXPECT_NE(all.find("DS1990A"), std::string::npos);
        EXPECT_NE(all.find("Flat " + std::to_string(c.Rows - 1)), std::string::npos);
    }
}

TEST(CliPdf, RefusesWhatItCannotReadOrWrite)
{
    test::TempDir dir;
    const std::string db = dir.File("keys.db");
    test::WriteBytes(db, KeysDatabase(500, 3));
    std::filesystem::create_directory(dir.File("folder"));
    const std::string out = dir.File("out.pdf");

    const struct {
        std::string Arguments;
        int Status;
        std::string Says;
    } cases[] = {
        {"'" + dir.File("missing.db") + "' '" + out + "'", ExitFailure, "Can not load a file"},
        {"'" + dir.File("folder") + "' '" + out + "'", ExitFailure, "not a regular file"},
        {"'" + db + "' '" + dir.File("no-such-folder/out.pdf") + "'", ExitFailure, "Create file error"},
        {"'" + db + "' '" + dir.File("folder") + "'", ExitFailure, dir.File("folder")},
        {"'" + db + "'", ExitUsage, "Usage: tessaly-cli export pdf [--mode 0|1|2] IN.db OUT.pdf"},
        {"--mode 7 '" + db + "' '" + out + "'", ExitUsage, "Usage: tessaly-cli export pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const ProgramRun run = Tool("export pdf " + c.Arguments);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_NE(run.Output.find(c.Says), std::string::npos) << run.Output;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
}

#endif

} // namespace
} // namespace tessaly
