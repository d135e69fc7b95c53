#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "database/FileError.h"
#include "exchange/NewFilesFolder.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Outcome = NewFilesFolder::Outcome;

std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Both ways a file is made, unnamed and under a hidden temporary name: each file whole, nothing in
// place of what is there (a file or a link to nowhere), no temporary file left.
TEST(NewFilesFolderTest, AddsWholeFilesAndNeverReplaces)
{
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        test::TempDir dir;
        test::WriteBytes(dir.File("kept.ibtn"), {'o', 'l', 'd'});
        ASSERT_EQ(::symlink("nowhere", dir.File("link.ibtn").c_str()), 0);
        NewFilesFolder folder(unnamed);
        ASSERT_EQ(folder.Open(dir.Path()), 0);
        const Bytes bytes{'n', 'e', 'w', '\n'};
        NewFilesFolder::Failure failure;
        const mode_t oldMask = ::umask(022);
        EXPECT_EQ(folder.Add("a.ibtn", bytes, failure), Outcome::Written);
        EXPECT_EQ(folder.Add("kept.ibtn", bytes, failure), Outcome::Taken);
        EXPECT_EQ(folder.Add("link.ibtn", bytes, failure), Outcome::Taken);
        EXPECT_EQ(folder.Add("a.ibtn", Bytes{'x'}, failure), Outcome::Taken);
        ::umask(oldMask);
        EXPECT_EQ(folder.Finish(), 0);

        EXPECT_EQ(test::ReadBytes(dir.File("a.ibtn")), bytes);
        EXPECT_EQ(test::ReadBytes(dir.File("kept.ibtn")), (Bytes{'o', 'l', 'd'}));
        EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
        struct stat info {};
        ASSERT_EQ(::stat(dir.File("a.ibtn").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0644u);
        EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"a.ibtn", "kept.ibtn", "link.ibtn"}));
    }
}

TEST(NewFilesFolderTest, MakesMissingFoldersAndRefusesWhatIsNoFolder)
{
    test::TempDir dir;
    test::WriteBytes(dir.File("file"), {1});
    const mode_t oldMask = ::umask(022);
    EXPECT_EQ(MakeFolders(dir.File("a/b//c/")), 0);
    EXPECT_EQ(MakeFolders(dir.File("a/b")), 0);
    EXPECT_EQ(MakeFolders(dir.File("file")), ENOTDIR);
    EXPECT_EQ(MakeFolders(dir.File("file/sub")), ENOTDIR);
    ::umask(oldMask);
    for (const std::string made : {"a", "a/b", "a/b/c"}) {
        SCOPED_TRACE(made);
        struct stat info {};
        ASSERT_EQ(::stat(dir.File(made).c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0755u);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("file/sub")));
}

} // namespace
} // namespace tessaly
