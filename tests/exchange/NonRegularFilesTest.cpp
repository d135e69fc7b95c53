// Every reader of a file the user names, handed a FIFO, a folder, a device or a socket: it ends at
// once, says "not a regular file" and leaves the thing as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "database/DatabaseFile.h"
#include "database/ForeignImport.h"
#include "database/RegularFile.h"
#include "database/Settings.h"
#include "exchange/Exchange.h"
#include "exchange/FlipperKeys.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

mode_t TypeOf(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

std::string Joined(const std::vector<std::string>& messages)
{
    std::string all;
    for (const std::string& message : messages) {
        all += message + "\n";
    }
    return all;
}

TEST(NonRegularFilesTest, EveryReaderRefusesAnythingButARegularFileAtOnce)
{
    test::NonRegularFiles nonRegular;
    // What each reader tells the user about `path`.
    const struct {
        const char* Name;
        bool TakesFolders; // a folder is an input of its own there
        bool NamesPath;    // the message names the file (Flipper's names it by its file name)
        std::function<std::string(const std::string& path)> Read;
    } readers[] = {
        {"database", false, true,
         [](const std::string& path) {
             test::MessageReporter reporter;
             FileSlot slot;
             EXPECT_FALSE(LoadDatabase(path, slot, 500, true, reporter));
             return Joined(reporter.Messages);
         }},
        {"settings", false, false,
         [&nonRegular](const std::string& path) {
             // The defaults stay in force and are not written over the thing; the start tells
             // nobody, so the reason is what the open gave.
             Settings settings;
             settings.SetWindowHeight(1234);
             errno = 0;
             const bool read = settings.ReadFile(path);
             const int reason = errno;
             EXPECT_FALSE(read);
             EXPECT_FALSE(LoadSettings(settings, path, nonRegular.File("backup")));
             EXPECT_EQ(settings.WindowHeight(), Settings().WindowHeight());
             return FileErrorMessage(FileOpenError, path, reason).English();
         }},
        {"lark", false, true,
         [](const std::string& path) {
             test::MessageReporter reporter;
             SlotRecords records;
             EXPECT_FALSE(ImportForeignFile(ForeignKind::LarkText, path, 500, records, reporter).Success);
             return Joined(reporter.Messages);
         }},
        {"v103", false, true,
         [](const std::string& path) {
             test::MessageReporter reporter;
             SlotRecords records;
             EXPECT_FALSE(ImportForeignFile(ForeignKind::V103, path, 500, records, reporter).Success);
             return Joined(reporter.Messages);
         }},
        {"vizit", false, true,
         [](const std::string& path) {
             test::MessageReporter reporter;
             SlotRecords records;
             EXPECT_FALSE(ImportForeignFile(ForeignKind::Vizit, path, 500, records, reporter).Success);
             return Joined(reporter.Messages);
         }},
        {"text", false, true,
         [](const std::string& path) {
             test::MessageReporter reporter;
             SlotRecords records;
             EXPECT_FALSE(ImportRecords(ExchangeFormat::Text, path, 500, records, reporter).Success);
             return Joined(reporter.Messages);
         }},
        {"workbook", false, true,
         [](const std::string& path) {
             test::MessageReporter reporter;
             SlotRecords records;
             EXPECT_FALSE(ImportRecords(ExchangeFormat::Workbook, path, 500, records, reporter).Success);
             return Joined(reporter.Messages);
         }},
        {"flipper", true, false,
         [](const std::string& path) {
             SlotRecords records;
             const FlipperImportResult result = ImportFlipperFiles({path}, 500, records);
             EXPECT_EQ(result.Imported, 0);
             return FlipperLeftOutMessage(result.LeftOut).English();
         }},
        {"file start", false, false,
         [](const std::string& path) {
             EXPECT_FALSE(ReadRegularFileStart(path, 256));
             return std::string(errno == NotRegularFile ? "not a regular file" : "another reason");
         }},
    };
    for (const auto& reader : readers) {
        for (const test::NonRegularFiles::Node& node : nonRegular.All()) {
            if (reader.TakesFolders && node.Path == nonRegular.All()[1].Path) {
                continue;
            }
            SCOPED_TRACE(std::string(reader.Name) + " of a " + node.Kind);
            const mode_t before = TypeOf(node.Path);
            std::string told;
            const auto took = test::TimeGuarded(nonRegular.Fifo(), [&] { told = reader.Read(node.Path); });
            EXPECT_LT(took.count(), 1000);
            EXPECT_NE(told.find("not a regular file"), std::string::npos) << told;
            if (reader.NamesPath) {
                EXPECT_NE(told.find("\"" + node.Path + "\""), std::string::npos) << told;
            }
            EXPECT_EQ(TypeOf(node.Path), before);
        }
    }

    // Russian has the reason in Russian; a link to a FIFO is no way round the refusal.
    test::TempDir dir;
    const std::string link = dir.File("link.db");
    ASSERT_EQ(::symlink(nonRegular.Fifo().c_str(), link.c_str()), 0);
    errno = 0;
    EXPECT_EQ(OpenRegularFile(link, O_RDONLY), -1);
    EXPECT_EQ(errno, NotRegularFile);
    EXPECT_EQ(FileErrorMessage(FileOpenError, link, NotRegularFile).English(),
              "Open file error: \"" + link + "\"\nnot a regular file");
    // Not following links refuses the link itself, even to a regular file.
    test::WriteBytes(dir.File("plain.db"), {1});
    ASSERT_EQ(::symlink(dir.File("plain.db").c_str(), dir.File("plain-link.db").c_str()), 0);
    EXPECT_EQ(OpenRegularFile(dir.File("plain-link.db"), O_RDONLY, false), -1);
    EXPECT_EQ(errno, NotRegularFile);
    const int fd = OpenRegularFile(dir.File("plain-link.db"), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0); // a regular file is read in the ordinary way
    ::close(fd);
    EXPECT_EQ(OpenRegularFile(dir.File("missing.db"), O_RDONLY), -1);
    EXPECT_EQ(errno, ENOENT);
}

} // namespace
} // namespace tessaly
