#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "database/EditorState.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

std::span<const std::uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(RecentListTest, NewestFirstOnceAndTenAtMost)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        NoteRecentFile(paths, "/f/" + std::to_string(i) + ".db");
    }
    ASSERT_EQ(paths.size(), MaxRecentFiles);
    EXPECT_EQ(paths.front(), "/f/11.db");
    EXPECT_EQ(paths.back(), "/f/2.db");
    NoteRecentFile(paths, "/f/5.db");
    EXPECT_EQ(paths.front(), "/f/5.db");
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/f/5.db"), 1);
    EXPECT_EQ(paths.size(), MaxRecentFiles);
    NoteRecentFile(paths, "");
    EXPECT_EQ(paths.front(), "/f/5.db");
}

TEST(RecentListTest, AnyPathBytesComeBackAsTheyWere)
{
    const std::vector<std::string> paths = {"/home/u/keys.db", "/home/u/two\nlines%20.db",
                                            std::string("/x/\xC0\xFF\r.db"), "/home/u/Ключи дома.db"};
    const std::string text = RecentListText(paths);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
    EXPECT_EQ(ParseRecentList(Bytes(text)), paths);
}

TEST(RecentListTest, ReaderKeepsWhatMakesSense)
{
    struct Case {
        const char* Name;
        std::string Text;
        std::optional<std::vector<std::string>> Expected;
    };
    const std::string header = "tessaly recent files 1\n";
    const std::vector<Case> cases = {
        {"empty", "", std::nullopt},
        {"another format", "/a.db\n/b.db\n", std::nullopt},
        {"header alone", header, std::vector<std::string>{}},
        {"no newline at the end", header + "/a.db", std::vector<std::string>{"/a.db"}},
        {"relative, empty, cut escapes, NUL, twice", header + "a.db\n\n/b%2\n/c%zz\n/d%00e\n/e.db\n/e.db\n",
         std::vector<std::string>{"/e.db"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ParseRecentList(Bytes(c.Text)), c.Expected);
    }
    std::string many = header;
    for (int i = 0; i < 20; ++i) {
        many.append("/").append(std::to_string(i)).append("\n");
    }
    EXPECT_EQ(ParseRecentList(Bytes(many))->size(), MaxRecentFiles);
}

TEST(RecentListTest, FileIsPrivateAndAMissingOneIsEmpty)
{
    test::TempDir dir;
    const std::string file = RecentListPath(dir.File("Tessaly.cfg"));
    EXPECT_EQ(file, dir.File("recent-files"));
    EXPECT_TRUE(ReadRecentList(file).empty());
    ASSERT_TRUE(WriteRecentList(file, {"/a.db", "/b.db"}));
    EXPECT_EQ(ReadRecentList(file), (std::vector<std::string>{"/a.db", "/b.db"}));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    test::WriteBytes(file, std::vector<std::uint8_t>(300 * 1024, 'a'));
    EXPECT_TRUE(ReadRecentList(file).empty());
}

TEST(WindowPlaceTest, RoundTripAndRefusals)
{
    const WindowPlace place{-1200, 30, 830, 560, true, "HDMI-1"};
    EXPECT_EQ(ParseWindowPlace(Bytes(WindowPlaceText(place))), place);

    const std::string header = "tessaly window place 1\n";
    struct Case {
        const char* Name;
        std::string Text;
    };
    const std::vector<Case> refused = {
        {"another format", "x=1\ny=2\nwidth=3\nheight=4\n"},
        {"no height", header + "x=1\ny=2\nwidth=3\n"},
        {"no room", header + "x=1\ny=2\nwidth=0\nheight=4\n"},
        {"not a number", header + "x=1\ny=2a\nwidth=3\nheight=4\n"},
        {"beyond any desktop", header + "x=99999999999\ny=2\nwidth=3\nheight=4\n"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ParseWindowPlace(Bytes(c.Text)), std::nullopt);
    }
    const std::optional<WindowPlace> sparse = ParseWindowPlace(Bytes(header + "height=4\nwidth=3\nnote\ny=2\nx=1"));
    ASSERT_TRUE(sparse);
    EXPECT_EQ(*sparse, (WindowPlace{1, 2, 3, 4, false, ""}));
}

} // namespace
} // namespace tessaly
