#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "keys/KeyRecord.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using test::CliRun;
using test::RunTool;
using Bytes = std::vector<std::uint8_t>;

void WriteText(const std::string& path, std::string_view text)
{
    test::WriteBytes(path, Bytes(text.begin(), text.end()));
}

TEST(CliFlipper, ImportThenExportAgain)
{
    test::TempDir dir;
    const std::string keys = dir.File("keys");
    std::filesystem::create_directory(keys);
    WriteText(keys + "/Door.ibtn", "Filetype: Flipper iButton key\nVersion: 1\nKey type: Dallas\n"
                                   "Data: 01 23 45 67 89 AB CD EF\n");
    WriteText(keys + "/Gate.rfid", "Filetype: Flipper RFID key\nVersion: 1\nKey type: H10301\nData: 7B 30 39\n");
    WriteText(keys + "/Strange.rfid", "Filetype: Flipper RFID key\nVersion: 1\nKey type: Pyramid\nData: 00 01\n");

    CliRun run = RunTool({"import", "flipper", "--mode", "0", keys, dir.File("out.db")});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "Left out: Strange.rfid (key type Pyramid)\nKeys imported: 2.\n");
    EXPECT_EQ(test::ReadBytes(dir.File("out.db")).size(), 100 * KeyRecordSize);
    run = RunTool({"show", "--mode", "0", dir.File("out.db")});
    EXPECT_TRUE(run.Out.starts_with("000\tDS1990A (Dallas)\t 01 - CDAB89674523 - EF \tDoor\n"
                                    "001\tHID Prox II (H10301)\t 123-12345 \tGate\n"))
        << run.Out;

    // An Indala row has no Flipper form: counted on standard error, the rest written.
    Bytes image = test::ReadBytes(dir.File("out.db"));
    image[5 * KeyRecordSize] = 131;
    test::WriteBytes(dir.File("out.db"), image);
    // Into a folder that is not there yet: made, with its parent.
    const std::string exported = dir.File("card/exported");
    run = RunTool({"export", "flipper", "--mode", "0", dir.File("out.db"), exported});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "Left out: row 005 (no Flipper form for Indala (Motorola))\nKey files written: 2. Rows with no "
                       "Flipper form: 1.\n");
    EXPECT_TRUE(std::filesystem::exists(exported + "/Door.ibtn"));
    EXPECT_TRUE(std::filesystem::exists(exported + "/Gate.rfid"));

    // Imported back, the same keys in the same rows.
    run = RunTool(
        {"import", "flipper", "--mode", "0", exported + "/Gate.rfid", exported + "/Door.ibtn", dir.File("again.db")});
    EXPECT_EQ(run.Status, 0);
    Bytes again = test::ReadBytes(dir.File("again.db"));
    image[5 * KeyRecordSize] = 0;
    EXPECT_EQ(again, image);
}

TEST(CliFlipper, NothingWrittenIsAFailure)
{
    test::TempDir dir;
    WriteText(dir.File("bad.ibtn"), "Filetype: Flipper iButton key\nVersion: 2\nProtocol: Cyfral\n");
    CliRun run = RunTool({"import", "flipper", dir.File("bad.ibtn"), dir.File("out.db")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err,
              "Left out: bad.ibtn (no key data)\nNo key was imported; " + dir.File("out.db") + " is not written.\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.db")));

    test::WriteBytes(dir.File("empty.db"), Bytes(500 * KeyRecordSize, 0));
    run = RunTool({"export", "flipper", dir.File("empty.db"), dir.Path()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "Key files written: 0.\n");
    // A folder that cannot be made says why.
    run = RunTool({"export", "flipper", dir.File("empty.db"), dir.File("bad.ibtn/keys")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Err.starts_with("Create file error: \"" + dir.File("bad.ibtn/keys") + "\"\nNot a directory\n"))
        << run.Err;

    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"import", "flipper", dir.File("out.db")},
             {"import", "flipper", "--mode", "3", dir.File("bad.ibtn"), dir.File("out.db")},
             {"export", "flipper", dir.File("empty.db")},
             {"export", "flipper", dir.File("empty.db"), dir.Path(), dir.Path()},
         }) {
        run = RunTool(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_TRUE(run.Err.starts_with("Usage: tessaly-cli ")) << run.Err;
    }
}

} // namespace
} // namespace tessaly
