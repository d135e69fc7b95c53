#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "database/AtomicFile.h"
#include "support/TempDir.h"
#include "support/TestSeed.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Pattern(std::uint8_t seed, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::minstd_rand random(seed);
    for (std::uint8_t& b : bytes) {
        b = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

// A process that does nothing but rewrite a hard-linked file in place, a large and a small version
// in turn, is killed at random moments. A kill can cut the rewrite short (the kernel stops a write
// between pages for a fatal signal, and the shrinking to the new size is a second call); the backup
// then gives the file its old bytes back. TESSALY_KILL_ROUNDS sets how often, TESSALY_TEST_SEED the
// moments.
TEST(KillDuringSaveTest, HardLinkedFileIsWholeOrItsOldBytesAreInTheBackup)
{
    const char* rounds = std::getenv("TESSALY_KILL_ROUNDS");
    const int total = rounds != nullptr ? std::atoi(rounds) : 60;
    const std::vector<std::uint8_t> large = Pattern(1, 30500);
    const std::vector<std::uint8_t> small = Pattern(2, 6100);
    test::TempDir dir;
    const std::string path = dir.File("keys.db");
    const std::string backups = dir.File("backup");
    test::WriteBytes(path, small);
    ASSERT_EQ(::link(path.c_str(), dir.File("linked.db").c_str()), 0);

    std::mt19937 random(test::TestSeed());
    std::uniform_int_distribution<int> delay(0, 4000);
    int whole = 0;
    int mixed = 0;
    int mixedAfterRepair = 0;
    for (int round = 0; round < total; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            AtomicWriteHooks hooks;
            hooks.BackupFolder = backups;
            for (int i = 0;; ++i) {
                WriteFileAtomically(path, i % 2 == 0 ? large : small, hooks);
            }
        }
        ::usleep(static_cast<useconds_t>(1000 + delay(random)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);

        const std::vector<std::uint8_t> now = test::ReadBytes(path);
        const bool wasWhole = now == large || now == small;
        ++(wasWhole ? whole : mixed);
        // What the editor's next start does: a mixed file gets its old bytes back.
        const std::vector<LeftBackup> left = RepairLeftBackups(backups);
        const std::vector<std::uint8_t> repaired = test::ReadBytes(path);
        if (repaired != large && repaired != small) {
            ++mixedAfterRepair;
            test::WriteBytes(path, small); // the next round starts from a whole file
        }
        EXPECT_EQ(test::ReadBytes(dir.File("linked.db")), repaired);
        if (!wasWhole) {
            EXPECT_EQ(left.size(), 1u);
            EXPECT_TRUE(!left.empty() && left[0].Restored);
        }
        // Backups of whole files go with the next save; drop them here to see each round alone.
        std::error_code error;
        fs::remove_all(backups, error);
    }
    std::printf("%d kills: %d files whole, %d mixed right after the kill; %d mixed after the next start's repair\n",
                total, whole, mixed, mixedAfterRepair);
    EXPECT_EQ(mixedAfterRepair, 0);
}

} // namespace
} // namespace tessaly
