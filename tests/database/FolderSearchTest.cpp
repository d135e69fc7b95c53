#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "database/DatabaseFile.h"
#include "database/FolderSearch.h"
#include "keys/Cp1251.h"
#include "keys/KeyCodes.h"
#include "keys/KeyTypes.h"
#include "support/FilledKey.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using test::Key;
using test::TempDir;

// A database of `rows` records with `comment` in the given rows and empty rows elsewhere.
void WriteDatabase(const std::string& path, std::size_t rows, const std::vector<int>& marked, const char* comment)
{
    SlotRecords records{};
    for (const int row : marked) {
        records[static_cast<std::size_t>(row)] = Key(128, static_cast<std::uint8_t>(row), comment);
    }
    test::WriteBytes(path, DatabaseImageBytes(records, rows));
}

std::function<bool(const KeyRecord&)> CommentHas(const char* text)
{
    const std::optional<RecordQuery> query =
        MakeRecordQuery(std::u16string(text, text + std::char_traits<char>::length(text)), true, false, false);
    return [query = *query](const KeyRecord& record) { return RecordMatchesText(record, query); };
}

struct Collected {
    std::vector<std::string> Events; // "hit PATH:ROW" or "skip PATH", in the order they came
    FolderSearchResult Result;
};

Collected Search(const std::vector<std::string>& paths, std::function<bool(const KeyRecord&)> matches,
                 unsigned threads = 3, int rows = MaxRecords)
{
    Collected collected;
    FolderSearchRequest request;
    request.Paths = paths;
    request.Matches = std::move(matches);
    request.Threads = threads;
    request.Rows = rows;
    FolderSearchCallbacks callbacks;
    callbacks.Hit = [&](const FolderSearchHit& hit) {
        collected.Events.push_back(std::string("hit ") + hit.Path + ":" + std::to_string(hit.Row));
    };
    callbacks.Skipped = [&](const FolderSearchSkipped& skipped) {
        collected.Events.push_back(std::string("skip ") + skipped.Path);
    };
    collected.Result = SearchFolders(request, callbacks);
    return collected;
}

TEST(FolderSearchTest, HitsComeInPathOrderWhateverFinishesFirst)
{
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.File("b").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(dir.File("b/inner").c_str(), 0700), 0);
    std::vector<std::string> expected;
    // Many files for few threads, so later files finish before earlier ones are handed on.
    for (int i = 0; i < 150; ++i) {
        const std::string name = std::string("b/f") + std::to_string(1000 + i) + ".db";
        WriteDatabase(dir.File(name), i % 2 == 0 ? 500 : 100, {3, 7 + i % 50}, "Lobby door");
        expected.push_back(std::string("hit ") + dir.File(name) + ":3");
        expected.push_back(std::string("hit ") + dir.File(name) + ":" + std::to_string(7 + i % 50));
    }
    WriteDatabase(dir.File("a.DB"), 500, {499}, "lobby");
    WriteDatabase(dir.File("b/inner/z.db"), 500, {0}, "LOBBY");
    WriteDatabase(dir.File("c.db"), 500, {1}, "Garage");
    WriteDatabase(dir.File("notes.txt"), 500, {1}, "Lobby");
    expected.insert(expected.begin(), std::string("hit ") + dir.File("a.DB") + ":499");
    expected.push_back(std::string("hit ") + dir.File("b/inner/z.db") + ":0");

    const Collected found = Search({dir.Path()}, CommentHas("lobby"));
    EXPECT_EQ(found.Events, expected);
    EXPECT_EQ(found.Result.FilesSearched, 153U);
    EXPECT_EQ(found.Result.Hits, expected.size());
    EXPECT_EQ(found.Result.Skipped, 0U);
    EXPECT_FALSE(found.Result.Cancelled);

    // Work mode 0 searches the first 100 rows only; a file given by name is searched whatever its name.
    const Collected small = Search({dir.File("a.DB"), dir.File("notes.txt")}, CommentHas("lobby"), 2, 100);
    EXPECT_EQ(small.Events, std::vector<std::string>{std::string("hit ") + dir.File("notes.txt") + ":1"});
}

TEST(FolderSearchTest, SkipsWhatIsNoDatabaseWithoutOpeningIt)
{
    TempDir dir;
    WriteDatabase(dir.File("good.db"), 500, {5}, "x");
    test::WriteBytes(dir.File("empty.db"), {});
    test::WriteBytes(dir.File("short.db"), std::vector<std::uint8_t>(6099));
    ASSERT_EQ(::mkfifo(dir.File("fifo.db").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("loop.db", dir.File("loop.db").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.File("folder.db").c_str(), 0700), 0);
    // A link to a folder is not followed, whatever it is called.
    ASSERT_EQ(::symlink(".", dir.File("self").c_str()), 0);

    const Collected found = Search({dir.Path(), dir.File("missing")}, [](const KeyRecord&) { return false; });
    const std::vector<std::string> expected = {
        std::string("skip ") + dir.File("empty.db"), std::string("skip ") + dir.File("fifo.db"),
        std::string("skip ") + dir.File("loop.db"), std::string("skip ") + dir.File("short.db"),
        std::string("skip ") + dir.File("missing")};
    EXPECT_EQ(found.Events, expected);
    EXPECT_EQ(found.Result.FilesSearched, 1U);
    EXPECT_EQ(found.Result.Skipped, 5U);
}

TEST(FolderSearchTest, CancelEndsTheSearchWithoutFurtherCallbacks)
{
    TempDir dir;
    for (int i = 0; i < 40; ++i) {
        WriteDatabase(dir.File(std::string("f").append(std::to_string(i)).append(".db")), 500, {0}, "x");
    }
    std::atomic<bool> cancel{false};
    FolderSearchRequest request;
    request.Paths = {dir.Path()};
    request.Matches = [](const KeyRecord&) { return true; };
    request.Threads = 2;
    request.Cancel = &cancel;
    int hits = 0;
    FolderSearchCallbacks callbacks;
    callbacks.Hit = [&](const FolderSearchHit&) {
        ++hits;
        cancel = true;
    };
    const FolderSearchResult result = SearchFolders(request, callbacks);
    EXPECT_TRUE(result.Cancelled);
    EXPECT_EQ(hits, 1);
}

// The matcher's shortcuts (comments compared in place, codes looked at only when their bytes may
// show the digits) must never change an answer of the plain test.
TEST(FolderSearchTest, TheMatcherAnswersAsThePlainTest)
{
    std::uint32_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 1664525U + 1013904223U;
        return seed >> 8;
    };
    std::vector<KeyRecord> records;
    for (const int type : {1, 2, 3, 4, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 0}) {
        for (int i = 0; i < 12; ++i) {
            KeyRecord record{};
            record.Type = static_cast<std::uint8_t>(type);
            for (std::uint8_t& byte : record.Code) {
                byte = static_cast<std::uint8_t>(i % 3 == 0 ? next() % 4 : next()); // runs of like bytes too
            }
            record.Code[1] = static_cast<std::uint8_t>(4 + 4 * (next() % 7)); // the banks' length
            std::string comment;
            for (int c = 0; c < static_cast<int>(next() % 26); ++c) {
                static const char letters[] = "aAzZ\xc0\xe0\xa8\xb8\xb2\xb3 -09";
                comment += letters[next() % (sizeof letters - 1)];
            }
            SetCommentBytes(record, comment);
            records.push_back(record);
        }
    }
    // Queries: pieces of the records' own code texts and comments (written both ways), and noise.
    std::vector<std::string> texts = {"-", " ", "rf", "f128", "f64", "000-0", "12345", "aaaaa", "\xc0\xe0"};
    for (std::size_t i = 0; i < records.size(); i += 4) {
        const KeyRecord& record = records[i];
        const std::string code = IsUsedType(record.Type) ? KeyCodeText(record.Type, record.Code) : "";
        for (std::size_t length : {2U, 4U, 5U, 7U, 12U}) {
            if (code.size() >= length) {
                const std::size_t at = next() % (code.size() - length + 1);
                std::string piece = code.substr(at, length);
                texts.push_back(piece);
                piece.erase(std::remove(piece.begin(), piece.end(), ' '), piece.end());
                texts.push_back(piece);
            }
        }
        const std::string comment = CommentBytes(record);
        if (comment.size() >= 2) {
            texts.push_back(comment.substr(next() % (comment.size() - 1), 2));
        }
    }
    for (const std::string& text : texts) {
        for (const bool comments : {false, true}) {
            for (const bool caseSensitive : {false, true}) {
                const std::optional<RecordQuery> query =
                    MakeRecordQuery(DecodeCp1251(text), comments, !comments || caseSensitive, caseSensitive);
                ASSERT_TRUE(query.has_value());
                const RecordTextMatcher matcher(*query);
                for (const KeyRecord& record : records) {
                    ASSERT_EQ(matcher(record), RecordMatchesText(record, *query))
                        << "\"" << text << "\" type " << int(record.Type) << " code "
                        << (IsUsedType(record.Type) ? KeyCodeText(record.Type, record.Code) : "");
                }
            }
        }
    }
}

} // namespace
} // namespace tessaly
