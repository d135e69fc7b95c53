#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "database/DatabaseFile.h"
#include "database/ReadAhead.h"
#include "database/Workspace.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

std::string SaveWithFirstType(const test::TempDir& dir, const std::string& name, std::uint8_t type)
{
    FileSlot slot;
    slot.Records[0].Type = type;
    slot.Records[0].Code[0] = 0x5A;
    test::RecordingReporter reporter;
    const std::string path = dir.File(name);
    EXPECT_TRUE(SaveDatabase(path, slot, MaxRecords, reporter));
    return path;
}

// A file read ahead is handed over once, with its rows, for the capacity it was read for; one that
// changed since, was never asked for, is missing or too short to read is not (the caller then reads
// it itself and shows its messages).
TEST(ReadAheadTest, HandsOverOnlyWhatIsStillTheFileItRead)
{
    test::TempDir dir;
    const std::string kept = SaveWithFirstType(dir, "kept.db", 1);
    const std::string changed = SaveWithFirstType(dir, "changed.db", 1);
    const std::string other = SaveWithFirstType(dir, "other.db", 1);
    const std::string shortFile = dir.File("short.db");
    test::WriteBytes(shortFile, std::vector<std::uint8_t>(10, 0));
    DatabaseReadAhead ahead({kept, changed, other, "", dir.File("missing.db"), shortFile}, MaxRecords);

    std::unique_ptr<FileSlot> first = ahead.Take(kept, MaxRecords);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Records[0].Type, 1);
    EXPECT_EQ(first->Records[0].Code[0], 0x5A);
    EXPECT_EQ(first->FileRecords, MaxRecords);
    EXPECT_EQ(ahead.Take(kept, MaxRecords), nullptr) << "taken twice";
    // The window opens the records where the thread read them, without a copy.
    Workspace files;
    const FileSlot* read = first.get();
    ASSERT_TRUE(files.OpenLoadedSlot(std::move(first), kept));
    EXPECT_EQ(&files.Slot(0), read);
    EXPECT_EQ(files.Slot(0).DisplayName, "kept");
    EXPECT_EQ(files.Slot(0).FilePath, kept);

    // Written again after it was read: the bytes read are not the file's any more.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SaveWithFirstType(dir, "changed.db", 2);
    EXPECT_EQ(ahead.Take(changed, MaxRecords), nullptr);

    EXPECT_EQ(ahead.Take(other, 100), nullptr) << "read for another work mode";
    EXPECT_EQ(ahead.Take(dir.File("never-asked.db"), MaxRecords), nullptr);
    EXPECT_EQ(ahead.Take(dir.File("missing.db"), MaxRecords), nullptr);
    EXPECT_EQ(ahead.Take(shortFile, MaxRecords), nullptr);
}

} // namespace
} // namespace tessaly
