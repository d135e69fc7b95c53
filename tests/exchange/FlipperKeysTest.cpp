#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/FlipperKeys.h"
#include "keys/Cp1251.h"
#include "keys/KeyCodes.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using Bytes = std::vector<std::uint8_t>;

FlipperReadResult Read(std::string_view text)
{
    return ReadFlipperKey({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

Bytes First8(const FlipperKey& key)
{
    return Bytes(key.Code.begin(), key.Code.begin() + 8);
}

void WriteText(const std::string& path, std::string_view text)
{
    test::WriteBytes(path, Bytes(text.begin(), text.end()));
}

std::string ReadText(const std::string& path)
{
    const Bytes bytes = test::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Files as the Flipper's documentation and firmware write them.
TEST(FlipperKeysTest, ReadsTheDocumentedFiles)
{
    struct Case {
        std::string_view Text;
        std::uint8_t Type;
        Bytes Code; // bytes 0..7 of the code area; the rest stays zero
    };
    const Case cases[] = {
        {"Filetype: Flipper iButton key\nVersion: 1\n# Key type can be Cyfral, Dallas or Metakom\nKey type: Dallas\n"
         "# Data size for Cyfral is 2, for Metakom is 4, for Dallas is 8\nData: 12 34 56 78 9A BC DE F0\n",
         1,
         {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}},
        {"Filetype: Flipper iButton key\r\nVersion: 2\r\nProtocol: DS1990\r\nRom Data: 01 23 45 67 89 AB CD EF\r\n",
         1,
         {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}},
        // Cyfral and Metakom data is the firmware's code value, least significant byte first, as our
        // code area holds it from byte 1; family 1 and the CRC-8 complete the 1-Wire form.
        {"Filetype: Flipper iButton key\nVersion: 1\nKey type: Cyfral\nData: 34 12\n",
         3,
         {0x01, 0x34, 0x12, 0x01, 0, 0, 0, 0}},
        {"Filetype: Flipper iButton key\nVersion: 2\nProtocol: Metakom\nData: 03 05 06 0A\n",
         2,
         {0x01, 0x03, 0x05, 0x06, 0x0A, 0, 0, 0}},
        // EM4100 data is written as the grid shows it, most significant byte first.
        {"Filetype: Flipper RFID key\nVersion: 1\nKey type: EM4100\nData: 01 23 45 67 89\n",
         128,
         {0, 0x89, 0x67, 0x45, 0x23, 0x01, 6, 0}},
        {"Filetype: Flipper RFID key\nVersion: 1\nKey type: EM4100/32\nData: 01 23 45 67 89\n",
         128,
         {0, 0x89, 0x67, 0x45, 0x23, 0x01, 3, 0}},
        {"Filetype: Flipper RFID key\nVersion: 1\nKey type: EM4100/16\nData: 01 23 45 67 89\n",
         128,
         {0, 0x89, 0x67, 0x45, 0x23, 0x01, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text));
        const FlipperReadResult read = Read(c.Text);
        ASSERT_EQ(read.Reason, FlipperReason::None) << FlipperReasonText(read.Reason, read.Detail).English();
        EXPECT_EQ(read.Key.Type, c.Type);
        Bytes expected = c.Code;
        if (c.Type == 2 || c.Type == 3) {
            expected[7] = DallasCrc8(expected, 7);
        }
        EXPECT_EQ(First8(read.Key), expected);
        EXPECT_TRUE(std::all_of(read.Key.Code.begin() + 8, read.Key.Code.end(), [](std::uint8_t b) { return b == 0; }));
    }

    // H10301: facility code, then the card number high byte first; the grid shows 123-12345.
    const FlipperReadResult hid = Read("Filetype: Flipper RFID key\nVersion: 1\nKey type: H10301\nData: 7B 30 39\n");
    ASSERT_EQ(hid.Reason, FlipperReason::None);
    EXPECT_EQ(hid.Key.Type, 129);
    EXPECT_EQ(KeyCodeText(hid.Key.Type, hid.Key.Code), " 123-12345 ");
}

TEST(FlipperKeysTest, RefusesWhatIsNoKeyWithItsReason)
{
    const std::string header = "Filetype: Flipper iButton key\nVersion: 2\n";
    struct Case {
        std::string Text;
        FlipperReason Reason;
        std::string Detail;
    };
    const std::vector<Case> cases = {
        {"", FlipperReason::NotKeyFile, ""},
        {std::string("\x00\xFF\x13\n:\xC3", 6), FlipperReason::NotKeyFile, ""},
        {"Filetype: Flipper NFC device\nVersion: 2\n", FlipperReason::NotKeyFile, ""},
        {"Version: 2\nFiletype: Flipper iButton key\nProtocol: DS1990\nRom Data: 01 02 03 04 05 06 07 08\n",
         FlipperReason::NotKeyFile, ""},
        {"Filetype: Flipper iButton key\nVersion: 3\nProtocol: DS1990\n", FlipperReason::Version, "3"},
        {"Filetype: Flipper iButton key\nVersion: 1\nKey type: Dallas\n", FlipperReason::MissingData, ""},
        // Version 1 names its data "Data", version 2 "Rom Data".
        {header + "Protocol: DS1990\nData: 01 02 03 04 05 06 07 08\n", FlipperReason::MissingData, ""},
        {header + "Protocol: DS1990\nRom Data: 01 02 03 04 05 06 07\n", FlipperReason::BadData, "8"},
        {header + "Protocol: Cyfral\nData: 12 3\n", FlipperReason::BadData, "2"},
        {header + "Protocol: Cyfral\nData: 123 4\n", FlipperReason::BadData, "2"},
        {header + "Protocol: Metakom\nData: 12 34 56 G8\n", FlipperReason::BadData, "4"},
        {header + "Protocol: DS1992\nRom Data: 08 DE AD BE EF FA CE 4E\n", FlipperReason::KeyType, "DS1992"},
        {"Filetype: Flipper RFID key\nVersion: 1\nKey type: Pyramid\nData: 00 01\n", FlipperReason::KeyType, "Pyramid"},
        {"Filetype: Flipper RFID key\nVersion: 1\nKey type: H10301\nData: 01 02 03 04\n", FlipperReason::BadData, "3"},
        {"Filetype: Flipper RFID key\nVersion: 2\nKey type: EM4100\nData: 01 02 03 04 05\n", FlipperReason::Version,
         "2"},
        {header + "Protocol: DS1990\nRom Data: 01 02 03 04 05 06 07 08\n" + std::string(10 * 1024 * 1024, 'x'),
         FlipperReason::NotKeyFile, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.substr(0, 120));
        const FlipperReadResult read = Read(c.Text);
        EXPECT_EQ(read.Reason, c.Reason);
        EXPECT_EQ(read.Detail, c.Detail);
    }
    // An unknown type's name is shown to the user: valid UTF-8 and short, whatever the file held.
    const FlipperReadResult junk =
        Read("Filetype: Flipper RFID key\nVersion: 1\nKey type: \xFF\xFE" + std::string(500, 'Z') + "\n");
    EXPECT_EQ(junk.Reason, FlipperReason::KeyType);
    EXPECT_TRUE(IsUtf8(junk.Detail));
    EXPECT_EQ(junk.Detail.size(), 40u);
    EXPECT_EQ(Read("Filetype: Flipper RFID key\nVersion: 1\nKey type: \x1B[2J\x07Pyramid\n").Detail, "?[2J?Pyramid");
}

FlipperKey OneWireKey(std::uint8_t type, Bytes first8)
{
    FlipperKey key;
    key.Type = type;
    std::copy(first8.begin(), first8.end(), key.Code.begin());
    key.Code[7] = DallasCrc8(key.Code, 7);
    return key;
}

TEST(FlipperKeysTest, EveryTypeWithAFlipperFormComesBackUnchanged)
{
    std::vector<FlipperKey> keys = {
        OneWireKey(1, {0x01, 0xAB, 0x12, 0x34, 0x00, 0x00, 0x00}),
        OneWireKey(1, {0x08, 0xFF, 0xFE, 0x01, 0x02, 0x03, 0x04}),
        OneWireKey(3, {0x01, 0xC3, 0x5A, 0x01, 0, 0, 0}),
        OneWireKey(2, {0x01, 0x03, 0x05, 0x06, 0x0A, 0, 0}),
    };
    for (const std::uint8_t rate : {std::uint8_t{6}, std::uint8_t{3}, std::uint8_t{2}}) {
        FlipperKey em;
        em.Type = 128;
        em.Code = {0, 0x11, 0x22, 0x33, 0x44, 0x55, rate};
        keys.push_back(em);
    }
    FlipperKey hid;
    hid.Type = 129;
    HidEncode26(hid.Code, 1, 255, 65535);
    keys.push_back(hid);
    for (const FlipperKey& key : keys) {
        SCOPED_TRACE(KeyTypeName(key.Type));
        const FlipperFileText file = WriteFlipperKey(key.Type, key.Code);
        ASSERT_EQ(file.Reason, FlipperReason::None);
        EXPECT_EQ(file.Extension, key.Type >= 128 ? ".rfid" : ".ibtn");
        const FlipperReadResult read = Read(file.Text);
        ASSERT_EQ(read.Reason, FlipperReason::None) << file.Text;
        EXPECT_EQ(read.Key.Type, key.Type);
        EXPECT_EQ(read.Key.Code, key.Code);
    }
    // A DS1990B has no Flipper protocol of its own: it comes back as a DS1990A with the same code.
    const FlipperKey dallasB = OneWireKey(4, {0x01, 1, 2, 3, 4, 5, 6});
    const FlipperReadResult read = Read(WriteFlipperKey(4, dallasB.Code).Text);
    EXPECT_EQ(read.Key.Type, 1);
    EXPECT_EQ(read.Key.Code, dallasB.Code);
}

TEST(FlipperKeysTest, KeysWithoutAFlipperFormSayWhy)
{
    std::array<std::uint8_t, CodeAreaSize> code{};
    EXPECT_EQ(WriteFlipperKey(131, code).Reason, FlipperReason::NoFlipperForm);
    EXPECT_EQ(WriteFlipperKey(131, code).Detail, "Indala (Motorola)");
    EXPECT_EQ(WriteFlipperKey(136, code).Reason, FlipperReason::NoFlipperForm);
    code[6] = 4; // RF40
    EXPECT_EQ(WriteFlipperKey(128, code).Reason, FlipperReason::DataRate);
    EXPECT_EQ(WriteFlipperKey(128, code).Detail, "RF40");
    code = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0x20}; // parity bits wrong
    EXPECT_EQ(WriteFlipperKey(129, code).Reason, FlipperReason::BadFrame);
}

TEST(FlipperKeysTest, TextsOfTheLeftOutAndTheWritten)
{
    const std::vector<FlipperLeftOut> leftOut = {{"Strange.rfid", FlipperReason::KeyType, "Pyramid"},
                                                 {"x.ibtn", FlipperReason::NotKeyFile, ""}};
    EXPECT_EQ(FlipperLeftOutMessage(leftOut).English(),
              "Left out: Strange.rfid (key type Pyramid), x.ibtn (not a Flipper key file).");
    EXPECT_EQ(FlipperLeftOutMessage({}).English(), "");
    FlipperExportResult exported;
    exported.Written = 1;
    EXPECT_EQ(FlipperExportMessage(exported).English(), "Key files written: 1.");
    exported.Written = 4;
    exported.LeftOut.push_back({"006", FlipperReason::NoFlipperForm, "Texcom"});
    EXPECT_EQ(FlipperExportMessage(exported).English(), "Key files written: 4. Rows with no Flipper form: 1.");
    EXPECT_EQ(FlipperReasonText(FlipperReason::NoFlipperForm, "Texcom").English(), "no Flipper form for Texcom");
    for (int reason = static_cast<int>(FlipperReason::ReadError); reason <= static_cast<int>(FlipperReason::NotRegular);
         ++reason) {
        EXPECT_FALSE(FlipperReasonText(static_cast<FlipperReason>(reason), "X").English().empty());
    }
}

TEST(FlipperKeysTest, CommentsFromFileNames)
{
    EXPECT_EQ(FlipperCommentFromFileName("Door"), "Door");
    EXPECT_EQ(FlipperCommentFromFileName("Гараж"), "\xC3\xE0\xF0\xE0\xE6");
    // Characters Windows-1251 lacks, and control characters, are dropped before the cut to 25.
    EXPECT_EQ(FlipperCommentFromFileName("日本 key\t\x01😀 ok"), " key ok");
    EXPECT_EQ(FlipperCommentFromFileName(std::string(30, 'a')), std::string(25, 'a'));
    EXPECT_EQ(FlipperCommentFromFileName("ab\xFF\xC3(cd"), "ab(cd");
    EXPECT_TRUE(IsFlipperKeyFileName("Door.IBTN"));
    EXPECT_TRUE(IsFlipperKeyFileName("/keys/Gate.rfid"));
    EXPECT_FALSE(IsFlipperKeyFileName("notes.txt"));
    EXPECT_FALSE(IsFlipperKeyFileName(".rfid"));
}

TEST(FlipperKeysTest, ImportsAFolderInFileNameOrder)
{
    test::TempDir dir;
    const std::string keys = dir.File("keys");
    std::filesystem::create_directories(keys + "/sub");
    WriteText(keys + "/b-door.ibtn", "Filetype: Flipper iButton key\nVersion: 1\nKey type: Cyfral\nData: 01 02\n");
    WriteText(keys + "/A gate.rfid",
              "Filetype: Flipper RFID key\nVersion: 1\nKey type: EM4100\nData: 01 02 03 04 05\n");
    WriteText(keys + "/c.rfid", "Filetype: Flipper RFID key\nVersion: 1\nKey type: Pyramid\nData: 01\n");
    WriteText(keys + "/notes.txt", "not a key");
    WriteText(keys + "/._b-door.ibtn", "\x00\x05\x16\x07");
    WriteText(keys + "/sub/deep.ibtn", "Filetype: Flipper iButton key\nVersion: 1\nKey type: Cyfral\nData: 01 02\n");
    // Named in a folder like a key, but no file to read: never waited on.
    ASSERT_EQ(mkfifo((keys + "/pipe.ibtn").c_str(), 0600), 0);
    const std::string loose = dir.File("Z last.ibtn");
    WriteText(loose, "Filetype: Flipper iButton key\nVersion: 2\nProtocol: Metakom\nData: 03 05 06 0A\n");

    SlotRecords records{};
    records[7].Type = 1; // the import starts from an empty table
    const FlipperImportResult result = ImportFlipperFiles({loose, keys, dir.File("missing.ibtn")}, 500, records);
    EXPECT_EQ(result.Imported, 3);
    EXPECT_EQ(records[0].Type, 128);
    EXPECT_EQ(CommentBytes(records[0]), "A gate");
    EXPECT_EQ(records[1].Type, 3);
    EXPECT_EQ(CommentBytes(records[1]), "b-door");
    EXPECT_EQ(records[2].Type, 2);
    EXPECT_EQ(CommentBytes(records[2]), "Z last");
    EXPECT_EQ(records[7].Type, 0);
    ASSERT_EQ(result.LeftOut.size(), 3u);
    EXPECT_EQ(result.LeftOut[0].Name, "c.rfid");
    EXPECT_EQ(result.LeftOut[0].Reason, FlipperReason::KeyType);
    EXPECT_EQ(result.LeftOut[1].Name, "missing.ibtn");
    EXPECT_EQ(result.LeftOut[1].Reason, FlipperReason::ReadError);
    EXPECT_EQ(result.LeftOut[2].Name, "pipe.ibtn");
    EXPECT_EQ(result.LeftOut[2].Reason, FlipperReason::NotRegular);

    // Keys beyond the database's rows are left out too.
    const FlipperImportResult full = ImportFlipperFiles({keys, loose}, 2, records);
    EXPECT_EQ(full.Imported, 2);
    ASSERT_EQ(full.LeftOut.size(), 3u);
    EXPECT_EQ(full.LeftOut[2].Name, "Z last.ibtn");
    EXPECT_EQ(full.LeftOut[2].Reason, FlipperReason::NoRoom);
}

KeyRecord Row(const FlipperKey& key, std::string_view comment)
{
    KeyRecord record;
    record.Type = key.Type;
    record.Code = key.Code;
    SetCommentBytes(record, comment);
    return record;
}

TEST(FlipperKeysTest, ExportNamesFilesSafelyAndNeverOverwrites)
{
    test::TempDir dir;
    WriteText(dir.File("door.ibtn"), "kept"); // already there, in another letter case
    const FlipperKey dallas = OneWireKey(1, {0x01, 1, 2, 3, 4, 5, 6});
    SlotRecords records{};
    records[0] = Row(dallas, "Door");
    records[1] = Row(dallas, "Door");
    records[2] = Row(dallas, "a/b:c\x01?. ");
    records[3] = Row(dallas, "");
    records[4] = Row(dallas, "..");
    records[5] = Row(dallas, ".hidden");
    records[6].Type = 131; // Indala: no Flipper form
    records[8] = Row(dallas, "\xC3\xE0\xF0\xE0\xE6");
    records[120] = Row(dallas, "beyond mode 0");

    test::RecordingReporter reporter;
    const FlipperExportResult result = ExportFlipperFiles(records, 100, dir.Path(), reporter);
    EXPECT_TRUE(result.Success);
    EXPECT_TRUE(reporter.Errors.empty());
    EXPECT_EQ(result.Written, 7);
    ASSERT_EQ(result.LeftOut.size(), 1u);
    EXPECT_EQ(result.LeftOut[0].Name, "006");
    EXPECT_EQ(result.LeftOut[0].Reason, FlipperReason::NoFlipperForm);

    EXPECT_EQ(ReadText(dir.File("door.ibtn")), "kept");
    for (const std::string name : {"Door (2).ibtn", "Door (3).ibtn", "a_b_c__.ibtn", "Key 003.ibtn", "Key 004.ibtn",
                                   "_hidden.ibtn", "Гараж.ibtn"}) {
        SCOPED_TRACE(name);
        const FlipperReadResult read = Read(ReadText(dir.File(name)));
        EXPECT_EQ(read.Reason, FlipperReason::None);
        EXPECT_EQ(read.Key.Code, dallas.Code);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("beyond mode 0.ibtn")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 8);

    // A folder that cannot be made (a file stands in its way): the error is reported, nothing written.
    WriteText(dir.File("plain"), "a file");
    test::RecordingReporter failing;
    const FlipperExportResult failed = ExportFlipperFiles(records, 100, dir.File("plain/folder"), failing);
    EXPECT_FALSE(failed.Success);
    EXPECT_EQ(failed.Written, 0);
    ASSERT_EQ(failing.Errors.size(), 1u);
    EXPECT_EQ(failing.Errors[0], std::make_pair(static_cast<int>(FileCreateError), dir.File("plain/folder")));
}

TEST(FlipperKeysTest, ExportMakesAMissingFolderWithItsParents)
{
    test::TempDir dir;
    const FlipperKey dallas = OneWireKey(1, {0x01, 1, 2, 3, 4, 5, 6});
    SlotRecords records{};
    records[0] = Row(dallas, "Door");
    records[1] = Row(dallas, "Gate");
    const std::string folder = dir.File("card/keys/ibutton");
    const mode_t oldMask = ::umask(022);
    test::RecordingReporter reporter;
    const FlipperExportResult result = ExportFlipperFiles(records, 100, folder, reporter);
    ::umask(oldMask);
    EXPECT_TRUE(result.Success);
    EXPECT_TRUE(reporter.Errors.empty());
    EXPECT_EQ(result.Written, 2);
    for (const std::string made : {"card", "card/keys", "card/keys/ibutton"}) {
        SCOPED_TRACE(made);
        struct stat info {};
        ASSERT_EQ(::stat(dir.File(made).c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0755u);
    }
    // Whole files, readable by all, and nothing else left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
    for (const std::string name : {"Door.ibtn", "Gate.ibtn"}) {
        SCOPED_TRACE(name);
        const std::string text = ReadText(folder + "/" + name);
        EXPECT_EQ(text, WriteFlipperKey(dallas.Type, dallas.Code).Text);
        struct stat info {};
        ASSERT_EQ(::stat((folder + "/" + name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0644u);
    }
}

} // namespace
} // namespace tessaly
