#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "update/UpdateList.h"

namespace tessaly {
namespace {

// The list as the download leaves it: the body and one NUL.
ListReader Fetched(const std::string& body)
{
    ListReader reader;
    reader.Text = body;
    reader.Text += '\0';
    return reader;
}

std::vector<std::string> AllLines(ListReader reader)
{
    std::vector<std::string> lines;
    ResetListReader(reader);
    for (std::string line; ReadListLine(reader, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ReadListLine, SplitsAtLineFeedsAndDropsCarriageReturns)
{
    using Lines = std::vector<std::string>;
    const struct {
        std::string Body;
        Lines Expected;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}}, // the last line needs no line feed
        {"a\r\rb\rc\n", {"abc"}},
        {"\n\nx\n", {"", "", "x"}},
        {"\r", {""}},
        {std::string("n\0l\nz", 5), {std::string("n\0l", 3), "z"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Body);
        EXPECT_EQ(AllLines(Fetched(c.Body)), c.Expected);
    }
}

TEST(ReadListLine, NeverTakesTheLastCharacter)
{
    ListReader empty;
    std::string line = "kept";
    EXPECT_FALSE(ReadListLine(empty, line));

    // Without the NUL of the download the text's last character is lost, as it always was.
    ListReader bare;
    bare.Text = "abc";
    EXPECT_EQ(AllLines(bare), std::vector<std::string>{"ab"});
    EXPECT_EQ(AllLines(Fetched("")), std::vector<std::string>{});
}

TEST(FindUpdateEntry, ReadsTheListOfVersions)
{
    const std::string header = "[DB FIRMWARE UPDATE LIST]\r\n";
    const struct {
        const char* Name;
        std::string Body;
        ListVerdict Verdict;
        int Version;
        std::string FileName;
    } cases[] = {
        {"header on line 1 is never seen", header + "V1.5  a.deb\r\n", ListVerdict::NoUpdate, 0, ""},
        {"own version", "x\r\n" + header + "V1.4  a.deb\r\n", ListVerdict::NoUpdate, 14, ""},
        {"newer", "x\r\n" + header + "V1.5  tessaly-1.5.deb\r\n", ListVerdict::Newer, 15, "tessaly-1.5.deb"},
        {"newer, LF only, last line open", "x\n[DB FIRMWARE UPDATE LIST]\nV1.5  b.deb", ListVerdict::Newer, 15,
         "b.deb"},
        {"second major", "x\r\n" + header + "V2.0  c.deb\r\n", ListVerdict::Newer, 20, "c.deb"},
        {"characters 2 and 4 only", "x\r\n" + header + "V1.10 d.deb\r\n", ListVerdict::NoUpdate, 11, ""},
        {"next section first", "x\r\n" + header + "[OTHER]\r\nV1.5  e.deb\r\n", ListVerdict::NoUpdate, 0, ""},
        {"first valid entry counts", "x\r\n" + header + "V1.6  f.deb\r\nV1.9  g.deb\r\n", ListVerdict::Newer, 16,
         "f.deb"},
        {"older entry first stops the search", "x\r\n" + header + "V1.3  h.deb\r\nV1.9  i.deb\r\n",
         ListVerdict::NoUpdate, 13, ""},
        {"entries that are no entries", "x\r\n" + header + "\r\nV\r\nV1.\r\nVa.b  j\r\nX1.9  k\r\nV1.7  l.deb\r\n",
         ListVerdict::Newer, 17, "l.deb"},
        {"no name", "x\r\n" + header + "V1.5\r\n", ListVerdict::ListError, 15, ""},
        {"no name after the separators", "x\r\n" + header + "V1.5  \r\n", ListVerdict::ListError, 15, ""},
        {"header in another case", "x\r\n[db firmware update list]\r\nV1.5  m\r\n", ListVerdict::NoUpdate, 0, ""},
        {"no header", "x\r\nV1.5  n.deb\r\n", ListVerdict::NoUpdate, 0, ""},
        {"name climbing out", "x\r\n" + header + "V1.5  ../evil.deb\r\n", ListVerdict::ListError, 15, "../evil.deb"},
        {"name with a folder", "x\r\n" + header + "V1.5  sub/evil.deb\r\n", ListVerdict::ListError, 15, "sub/evil.deb"},
        {"name past 255 bytes", "x\r\n" + header + "V1.5  " + std::string(1 << 20, 'a'), ListVerdict::ListError, 15,
         std::string(1 << 20, 'a')},
        {"no line feed at all", std::string(1 << 20, 'V'), ListVerdict::NoUpdate, 0, ""},
        {"empty list", "", ListVerdict::NoUpdate, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ListReader reader = Fetched(c.Body);
        const UpdateEntry entry = FindUpdateEntry(reader);
        EXPECT_EQ(entry.Verdict, c.Verdict);
        EXPECT_EQ(entry.Version, c.Version);
        if (c.Verdict != ListVerdict::NoUpdate) {
            EXPECT_EQ(entry.FileName, c.FileName);
        }
    }
}

TEST(IsBareFileName, RefusesNamesThatLeaveTheFolder)
{
    const struct {
        std::string Name;
        bool Bare;
    } cases[] = {
        {"tessaly-1.5.deb", true},
        {"Tessaly Setup (1.5).exe", true},
        {"файл.zip", true},
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
        {"", false},
        {".", false},
        {"..", false},
        {"...", true},
        {"../x", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"a\tb", false},
        {"a\x1b[31m", false},
        {"a\x7f", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsBareFileName(c.Name), c.Bare);
    }
}

} // namespace
} // namespace tessaly
