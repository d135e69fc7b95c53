#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "database/DatabaseFile.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Record i of the image starts with type 1 and carries i in its first code byte.
std::vector<std::uint8_t> NumberedImage(std::size_t bytes)
{
    std::vector<std::uint8_t> image(bytes, 0);
    for (std::size_t offset = 0; offset < bytes; offset += KeyRecordSize) {
        image[offset] = 1;
        if (offset + 27 < bytes) {
            image[offset + 27] = static_cast<std::uint8_t>(offset / KeyRecordSize);
        }
    }
    return image;
}

std::size_t FilesIn(const std::string& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class DatabaseFileTest : public ::testing::Test {
protected:
    std::string Write(const std::vector<std::uint8_t>& bytes)
    {
        const std::string path = dir.File("keys.db");
        test::WriteBytes(path, bytes);
        return path;
    }

    test::TempDir dir;
    test::RecordingReporter reporter;
    FileSlot slot;
};

TEST_F(DatabaseFileTest, LoadRuleByFileLength)
{
    struct Case {
        std::size_t Bytes;
        int Capacity;
        bool Success;
        bool ModifiedCleared;
        int UsedRows; // rows with type 1, hidden ones included
        int FileRecords;
    };
    // Rows beyond the capacity are read too: a smaller work mode only hides them.
    const Case cases[] = {
        {0, 500, false, false, 0, 0},       {1, 500, false, false, 1, 0},       {6039, 500, false, false, 99, 99},
        {6100, 500, true, false, 100, 100}, {6100, 100, true, true, 100, 100},  {6150, 500, true, false, 101, 100},
        {6150, 100, true, true, 101, 100},  {30500, 100, true, true, 500, 500}, {30500, 500, true, true, 500, 500},
        {40000, 500, true, true, 500, 500}, {40000, 100, true, true, 500, 500}, {6039, 100, false, false, 99, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Bytes << " bytes, capacity " << c.Capacity);
        slot.Records.fill(KeyRecord{});
        slot.Records[499].Type = 7; // must be zeroed by the load
        slot.Modified = true;
        slot.FileRecords = 12;
        const std::string path = Write(NumberedImage(c.Bytes));
        EXPECT_EQ(LoadDatabase(path, slot, c.Capacity, true, reporter), c.Success);
        EXPECT_EQ(slot.Modified, !c.ModifiedCleared);
        EXPECT_EQ(slot.FileRecords, c.FileRecords);
        int used = 0;
        for (const KeyRecord& record : slot.Records) {
            used += record.Type == 1;
        }
        EXPECT_EQ(used, c.UsedRows);
        EXPECT_EQ(slot.Records[499].Type, c.UsedRows == 500 ? 1 : 0);
    }
    EXPECT_TRUE(reporter.Errors.empty());
}

TEST_F(DatabaseFileTest, TrailingPartialRecordLandsInTheNextRow)
{
    std::vector<std::uint8_t> image = NumberedImage(6100);
    for (int i = 0; i < 50; ++i) {
        image.push_back(static_cast<std::uint8_t>(0xC0 + i));
    }
    const std::string path = Write(image);
    ASSERT_TRUE(LoadDatabase(path, slot, 500, false, reporter));
    const KeyRecord& row = slot.Records[100];
    EXPECT_EQ(row.Type, 0xC0);
    EXPECT_EQ(row.CommentLength, 0xC1);
    EXPECT_EQ(row.Code[22], 0xC0 + 49);
    EXPECT_EQ(row.Code[23], 0);
    EXPECT_EQ(slot.Records[99].Code[0], 99);
}

TEST_F(DatabaseFileTest, HostileBytesLoadUnchanged)
{
    const std::string path = Write(std::vector<std::uint8_t>(30500, 0xFF));
    ASSERT_TRUE(LoadDatabase(path, slot, 500, true, reporter));
    for (const KeyRecord& record : slot.Records) {
        ASSERT_EQ(record.Type, 0xFF);
        ASSERT_EQ(CommentBytes(record).size(), 25u);
    }

    std::vector<std::uint8_t> image(30500, 0);
    image[1] = 26;
    image[61 + 1] = 255;
    ASSERT_TRUE(LoadDatabase(Write(image), slot, 500, true, reporter));
    EXPECT_EQ(slot.Records[0].CommentLength, 26);
    EXPECT_EQ(CommentBytes(slot.Records[0]).size(), 25u);
    EXPECT_EQ(CommentBytes(slot.Records[1]).size(), 25u);
}

TEST_F(DatabaseFileTest, OpenFailureIsReportedOnlyWhenAsked)
{
    const std::string missing = dir.File("missing.db");
    EXPECT_FALSE(LoadDatabase(missing, slot, 500, false, reporter));
    EXPECT_TRUE(reporter.Errors.empty());
    EXPECT_FALSE(LoadDatabase(missing, slot, 500, true, reporter));
    ASSERT_EQ(reporter.Errors.size(), 1u);
    EXPECT_EQ(reporter.Errors[0], std::make_pair(int{FileOpenError}, missing));

    // A folder cannot be opened for writing, whoever runs the test.
    EXPECT_FALSE(LoadDatabase(dir.Path(), slot, 500, true, reporter));
    EXPECT_EQ(reporter.Errors.size(), 2u);
}

TEST_F(DatabaseFileTest, ReadOnlyFileIsNotLoaded)
{
    if (test::IsRoot()) {
        GTEST_SKIP() << "root may write any file";
    }
    const std::string path = Write(NumberedImage(30500));
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_FALSE(LoadDatabase(path, slot, 500, true, reporter));
    ASSERT_EQ(reporter.Errors.size(), 1u);
    EXPECT_EQ(reporter.Errors[0].first, FileOpenError);
}

TEST_F(DatabaseFileTest, SaveWritesTheCapacityOrWhatTheFileHeldIfMore)
{
    struct Case {
        std::size_t LoadedBytes; // 0: a new file
        int Capacity;
        std::size_t SavedBytes;
    };
    const Case cases[] = {
        {0, 100, 6100},      {0, 500, 30500},     {6100, 100, 6100},  {6100, 500, 30500},
        {30500, 100, 30500}, {30500, 500, 30500}, {6150, 100, 30500}, {40000, 100, 30500},
    };
    const std::string out = dir.File("out.db");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.LoadedBytes << " bytes, capacity " << c.Capacity);
        slot = FileSlot{};
        if (c.LoadedBytes > 0) {
            ASSERT_TRUE(LoadDatabase(Write(NumberedImage(c.LoadedBytes)), slot, c.Capacity, false, reporter));
        }
        slot.Modified = true;
        ASSERT_TRUE(SaveDatabase(out, slot, c.Capacity, reporter));
        EXPECT_FALSE(slot.Modified);
        EXPECT_EQ(static_cast<std::size_t>(slot.FileRecords) * KeyRecordSize, c.SavedBytes);
        const std::vector<std::uint8_t> saved = test::ReadBytes(out);
        ASSERT_EQ(saved.size(), c.SavedBytes);
        if (c.LoadedBytes >= c.SavedBytes) {
            EXPECT_EQ(saved, NumberedImage(c.SavedBytes));
        }
    }

    // A hidden row that holds something is saved: a comment on an empty row counts.
    slot = FileSlot{};
    SetCommentBytes(slot.Records[321], "later");
    ASSERT_TRUE(SaveDatabase(out, slot, 100, reporter));
    ASSERT_EQ(test::ReadBytes(out).size(), 30500u);
    EXPECT_EQ(test::ReadBytes(out)[321 * KeyRecordSize + 2], 'l');

    // What a save wrote is what the file holds from then on.
    slot = FileSlot{};
    ASSERT_TRUE(SaveDatabase(out, slot, 500, reporter));
    ASSERT_TRUE(SaveDatabase(out, slot, 100, reporter));
    EXPECT_EQ(test::ReadBytes(out), std::vector<std::uint8_t>(30500, 0));
    EXPECT_TRUE(reporter.Errors.empty());
    EXPECT_EQ(FilesIn(dir.Path()), 2u); // no temporary file left behind
}

TEST_F(DatabaseFileTest, SaveAcceptsTheLongestFileName)
{
    const std::string path = dir.File(std::string(NAME_MAX - 3, 'k') + ".db");
    slot.Records[99].Type = 3;
    ASSERT_TRUE(SaveDatabase(path, slot, 100, reporter));
    EXPECT_TRUE(reporter.Errors.empty());
    const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
    ASSERT_EQ(bytes.size(), 6100u);
    EXPECT_EQ(bytes[99 * KeyRecordSize], 3);
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST_F(DatabaseFileTest, SaveKeepsPermissionsAndFollowsSymlinks)
{
    const std::string path = Write(NumberedImage(61));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string link = dir.File("link.db");
    fs::create_symlink(path, link);

    slot.Records[0].Type = 140;
    ASSERT_TRUE(SaveDatabase(link, slot, 100, reporter));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::ReadBytes(path).size(), 6100u);
    EXPECT_EQ(test::ReadBytes(path)[0], 140);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(DatabaseFileTest, FailedSaveLeavesTheOldFileAndTheFlag)
{
    const std::vector<std::uint8_t> old = NumberedImage(30500);
    const std::string path = Write(old);
    slot.Records[0].Type = 140;
    slot.Modified = true;

    // A file size limit makes the write itself fail part way.
    bool saved_ok = false;
    {
        const test::FileSizeLimit limit(4096);
        saved_ok = SaveDatabase(path, slot, 500, reporter);
    }

    EXPECT_FALSE(saved_ok);
    EXPECT_TRUE(slot.Modified);
    ASSERT_EQ(reporter.Errors.size(), 1u);
    EXPECT_EQ(reporter.Errors[0], std::make_pair(int{FileWriteError}, path));
    EXPECT_EQ(test::ReadBytes(path), old);
    EXPECT_EQ(FilesIn(dir.Path()), 1u);

    const std::string nowhere = dir.File("missing/keys.db");
    EXPECT_FALSE(SaveDatabase(nowhere, slot, 500, reporter));
    ASSERT_EQ(reporter.Errors.size(), 2u);
    EXPECT_EQ(reporter.Errors[1], std::make_pair(int{FileCreateError}, nowhere));
}

// A file with another hard link is rewritten in place, which is only done with its old bytes in a
// backup first: without a folder for it the save is refused, saying which folder, and nothing changes.
TEST_F(DatabaseFileTest, InPlaceSaveWithoutABackupIsRefused)
{
    class BackupReporter : public FileErrorReporter {
    public:
        void ReportFileError(int code, const std::string& path) override
        {
            Told.push_back(std::to_string(code) + path);
        }
        void ReportBackupRefused(const std::string& path, const std::string& folder, int systemError) override
        {
            Told.push_back(BackupRefusedMessage(path, folder, systemError).English());
        }
        std::vector<std::string> Told;
    };
    const std::vector<std::uint8_t> old = NumberedImage(30500);
    const std::string path = Write(old);
    const std::string linked = dir.File("linked.db");
    ASSERT_EQ(::link(path.c_str(), linked.c_str()), 0);
    slot.Records[0].Type = 140;
    slot.Modified = true;
    const std::string blocked = dir.File("linked.db/backup"); // a file where a folder should be

    BackupReporter told;
    EXPECT_FALSE(SaveDatabase(path, slot, 500, told, ""));
    EXPECT_FALSE(SaveDatabase(path, slot, 500, told, blocked));
    EXPECT_TRUE(slot.Modified);
    EXPECT_EQ(test::ReadBytes(linked), old);
    EXPECT_EQ(
        told.Told,
        (std::vector<std::string>{
            "Not saved, since the file cannot be rewritten in place without a backup: \"" + path +
                "\"\nNo backup folder is known: neither XDG_STATE_HOME, HOME nor the user's account names a "
                "home folder.",
            "Not saved, since the file cannot be rewritten in place without a backup: \"" + path +
                "\"\nThe backup folder cannot be made or written: \"" + blocked + "\"\n" + std::strerror(ENOTDIR)}));

    // A reporter that knows nothing of backups hears of the error by its code.
    EXPECT_FALSE(SaveDatabase(path, slot, 500, reporter, ""));
    EXPECT_EQ(reporter.Errors, (std::vector<std::pair<int, std::string>>{{FileBackupError, path}}));

    ASSERT_TRUE(SaveDatabase(path, slot, 500, reporter, dir.File("state/backup")));
    EXPECT_EQ(test::ReadBytes(linked), test::ReadBytes(path));
    EXPECT_NE(test::ReadBytes(linked), old);
}

TEST(FileErrorMessageTest, TextsOfEachCode)
{
    const struct {
        int Code;
        int Reason;
        const char* Says;
    } cases[] = {
        {FileReadError, 0, "File read error:\"/a.db\""},
        {FileWriteError, 0, "File write error:\"/a.db\""},
        {FileCreateError, 0, "Create file error: \"/a.db\""},
        {FileOpenError, 0, "Open file error: \"/a.db\""},
        // The system's reason goes on a second line; the first stays as it was.
        {FileCreateError, EACCES, "Create file error: \"/a.db\"\nPermission denied"},
        {FileOpenError, NotRegularFile, "Open file error: \"/a.db\"\nnot a regular file"},
        // A code without a text of its own still names the file.
        {12345, 0, "\"/a.db\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(FileErrorMessage(c.Code, "/a.db", c.Reason).English(), c.Says);
    }
}

} // namespace
} // namespace tessaly
