#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>

#include "database/AtomicFile.h"
#include "database/PrivateFolder.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;

const std::vector<std::uint8_t> OldBytes(6100, 0x11);
const std::vector<std::uint8_t> NewBytes(30500, 0x22);

std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

struct stat StatOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Runs a save in a child process, as the user `uid` when the test runs as root and may become
// anyone. The result is the save's code, or 100 + the signal that ended the child.
int SaveInChild(const std::function<int()>& save, bool asNobody)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (asNobody && test::IsRoot() &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(Nobody, Nobody, Nobody) != 0 ||
             ::setresuid(Nobody, Nobody, Nobody) != 0)) {
            ::_exit(99);
        }
        ::_exit(-save());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return 98;
    }
    return WIFSIGNALED(status) ? 100 + WTERMSIG(status) : -WEXITSTATUS(status);
}

TEST(AtomicFileTest, ReplacementKeepsOwnerGroupAndModeLessSpecialBits)
{
    if (!test::IsRoot()) {
        GTEST_SKIP() << "only root may give files away";
    }
    struct Case {
        mode_t Mode;
        mode_t Expected;
    };
    const Case cases[] = {{06754, 0754}, {01600, 0600}, {0640, 0640}, {0444 | 0200, 0644}};
    test::TempDir dir;
    const std::string path = dir.File("keys.db");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.Mode);
        test::WriteBytes(path, OldBytes);
        ASSERT_EQ(::chown(path.c_str(), Nobody, Nobody + 1), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.Mode), 0);
        const ino_t before = StatOf(path).st_ino;

        ASSERT_EQ(WriteFileAtomically(path, NewBytes), 0);
        const struct stat after = StatOf(path);
        EXPECT_NE(after.st_ino, before); // replaced, not rewritten
        EXPECT_EQ(after.st_uid, Nobody);
        EXPECT_EQ(after.st_gid, Nobody + 1);
        EXPECT_EQ(after.st_mode & 07777, c.Expected);
        EXPECT_EQ(test::ReadBytes(path), NewBytes);
        EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"keys.db"});
    }

    // A new file is the saver's, with the mode the umask leaves.
    const mode_t mask = ::umask(027);
    const int code = WriteFileAtomically(dir.File("new.db"), NewBytes);
    ::umask(mask);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(StatOf(dir.File("new.db")).st_mode & 07777, 0640u);
    EXPECT_EQ(StatOf(dir.File("new.db")).st_uid, 0u);
}

TEST(AtomicFileTest, RewritesInPlaceWhereAReplacementWouldChangeTheFile)
{
    struct Case {
        const char* Name;
        bool NeedsRoot; // to arrange a file its saver does not own
        bool AsNobody;  // the save runs as an unprivileged user
        mode_t FolderMode;
        bool OwnedBySaver;
        bool SecondLink;
    };
    const Case cases[] = {
        {"another hard link", false, false, 0755, true, true},
        {"folder not writable", false, true, 0555, true, false},
        {"owner cannot be kept", true, true, 0777, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.NeedsRoot && !test::IsRoot()) {
            continue;
        }
        test::TempDir dir;
        const std::string folder = dir.File("keys");
        const std::string path = folder + "/keys.db";
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
        test::WriteBytes(path, OldBytes);
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        if (c.SecondLink) {
            fs::create_hard_link(path, folder + "/other.db");
        }
        if (test::IsRoot() && c.AsNobody) {
            const uid_t owner = c.OwnedBySaver ? Nobody : 0;
            ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
            ASSERT_EQ(::chown(folder.c_str(), owner, owner), 0);
        }
        ASSERT_EQ(::chmod(folder.c_str(), c.FolderMode), 0);
        const struct stat before = StatOf(path);
        const std::set<std::string> names = Names(folder);

        // Never without a backup: with no folder for it the file keeps its bytes.
        EXPECT_EQ(SaveInChild([&path] { return WriteFileAtomically(path, NewBytes); }, c.AsNobody), FileBackupError);
        EXPECT_EQ(test::ReadBytes(path), OldBytes);

        AtomicWriteHooks hooks;
        hooks.BackupFolder = dir.File("backup");
        fs::create_directory(hooks.BackupFolder);
        ASSERT_EQ(::chmod(hooks.BackupFolder.c_str(), 0777), 0); // for the unprivileged saver
        EXPECT_EQ(SaveInChild([&] { return WriteFileAtomically(path, NewBytes, hooks); }, c.AsNobody), 0);
        const struct stat after = StatOf(path);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(test::ReadBytes(path), NewBytes);
        if (c.SecondLink) {
            EXPECT_EQ(test::ReadBytes(folder + "/other.db"), NewBytes);
        }
        EXPECT_EQ(Names(folder), names);
        ::chmod(folder.c_str(), 0755);
    }
}

// A tmpfs of 64 KiB, mounted for the test's life when the test may mount.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& path) : Path(path)
    {
        fs::create_directory(path);
        Mounted = ::mount("tessaly-test", path.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (Mounted) {
            ::umount2(Path.c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted = false;

    // Takes every free block.
    void Fill() const
    {
        std::FILE* filler = std::fopen((Path + "/filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        std::setvbuf(filler, nullptr, _IONBF, 0);
        const std::vector<char> block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        std::fclose(filler);
    }

private:
    std::string Path;
};

TEST(AtomicFileTest, FullDiskLeavesTheOldBytes)
{
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "replacement");
        test::TempDir dir;
        const SmallDisk disk(dir.File("disk"));
        if (!disk.Mounted) {
            GTEST_SKIP() << "cannot mount a tmpfs here";
        }
        const std::string path = dir.File("disk/keys.db");
        test::WriteBytes(path, OldBytes);
        if (inPlace) {
            fs::create_hard_link(path, dir.File("disk/other.db"));
        }
        disk.Fill();
        const std::set<std::string> names = Names(dir.File("disk"));

        // The backup of the in-place way lives on another disk and goes once the old bytes are back.
        AtomicWriteHooks hooks;
        hooks.BackupFolder = dir.File("backup");
        EXPECT_EQ(WriteFileAtomically(path, NewBytes, hooks), FileWriteError);
        EXPECT_EQ(errno, ENOSPC);
        EXPECT_EQ(test::ReadBytes(path), OldBytes);
        EXPECT_EQ(Names(dir.File("disk")), names);
        EXPECT_TRUE(!fs::exists(hooks.BackupFolder) || fs::is_empty(hooks.BackupFolder));
    }
}

TEST(AtomicFileTest, LinksLeadToTheFileTheyNameLoopsAreRefused)
{
    struct Case {
        const char* Name;
        std::vector<std::pair<const char*, const char*>> Links; // link name, target
        const char* Created;                                    // nullptr: the save is refused
    };
    const Case cases[] = {
        {"dangling", {{"link.db", "keys.db"}}, "keys.db"},
        {"dangling into a folder", {{"link.db", "sub/keys.db"}}, "sub/keys.db"},
        {"chain", {{"link.db", "middle.db"}, {"middle.db", "sub/../keys.db"}}, "keys.db"},
        {"into a missing folder", {{"link.db", "missing/keys.db"}}, nullptr},
        {"loop", {{"link.db", "middle.db"}, {"middle.db", "link.db"}}, nullptr},
        {"itself", {{"link.db", "link.db"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempDir dir;
        fs::create_directory(dir.File("sub"));
        for (const auto& [link, target] : c.Links) {
            fs::create_symlink(target, dir.File(link));
        }
        const std::set<std::string> names = Names(dir.Path());

        const int code = WriteFileAtomically(dir.File("link.db"), NewBytes);
        EXPECT_TRUE(fs::is_symlink(dir.File("link.db")));
        if (c.Created == nullptr) {
            EXPECT_EQ(code, FileCreateError);
            EXPECT_EQ(Names(dir.Path()), names);
            continue;
        }
        EXPECT_EQ(code, 0);
        EXPECT_EQ(test::ReadBytes(dir.File(c.Created)), NewBytes);
        EXPECT_FALSE(fs::is_symlink(dir.File(c.Created)));
    }
}

// Without following links, a link of that name is replaced by the file, whether it leads to a file,
// nowhere or round in a loop; what it led to stays as it was. The mode asked for wins over the
// umask and over the old file's.
TEST(AtomicFileTest, UnfollowedLinksAreReplacedAndTheModeAskedForIsKept)
{
    struct Case {
        const char* Name;
        const char* LinkTarget; // nullptr: a file of that name, mode 0755
    };
    const Case cases[] = {
        {"link to a file", "keys.db"}, {"dangling link", "missing.db"}, {"loop", "link.db"}, {"plain file", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempDir dir;
        test::WriteBytes(dir.File("keys.db"), OldBytes);
        if (c.LinkTarget != nullptr) {
            fs::create_symlink(c.LinkTarget, dir.File("link.db"));
        } else {
            test::WriteBytes(dir.File("link.db"), OldBytes);
            ASSERT_EQ(::chmod(dir.File("link.db").c_str(), 0755), 0);
        }
        AtomicWriteHooks options;
        options.FollowLinks = false;
        options.Mode = 0644;
        const mode_t oldMask = ::umask(0);
        const int code = WriteFileAtomically(dir.File("link.db"), NewBytes, options);
        ::umask(oldMask);

        EXPECT_EQ(code, 0);
        EXPECT_FALSE(fs::is_symlink(dir.File("link.db")));
        EXPECT_EQ(test::ReadBytes(dir.File("link.db")), NewBytes);
        EXPECT_EQ(test::ReadBytes(dir.File("keys.db")), OldBytes);
        EXPECT_FALSE(fs::exists(dir.File("missing.db")));
        struct stat info {};
        ASSERT_EQ(::stat(dir.File("link.db").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0644U);
    }
}

TEST(AtomicFileTest, KilledSaveLeavesNoTemporaryFileOrOneTheNextSaveRemoves)
{
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed temporary" : "named temporary");
        test::TempDir dir;
        const std::string path = dir.File("keys.db");
        const std::string other = dir.File("keys.db.old");
        test::WriteBytes(path, OldBytes);
        test::WriteBytes(other, OldBytes);

        AtomicWriteHooks killed;
        killed.UnnamedTemporary = unnamed;
        killed.BeforeReplace = [] { std::raise(SIGKILL); };
        EXPECT_EQ(SaveInChild([&] { return WriteFileAtomically(path, NewBytes, killed); }, false), 100 + SIGKILL);
        EXPECT_EQ(test::ReadBytes(path), OldBytes);
        std::set<std::string> left = Names(dir.Path());
        left.erase("keys.db");
        left.erase("keys.db.old");
        if (unnamed) {
            EXPECT_TRUE(left.empty());
            continue;
        }
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left.begin()->rfind(".keys.db~", 0), 0u) << *left.begin();

        // Another file's save leaves it; a save of the same file that starts while another save of it
        // is under way waits for that one's lock, and gives up cleanly when it waits too long.
        ASSERT_EQ(WriteFileAtomically(other, NewBytes), 0);
        EXPECT_EQ(Names(dir.Path()).size(), 3u);
        AtomicWriteHooks nested;
        nested.UnnamedTemporary = false;
        nested.BeforeReplace = [&path] {
            AtomicWriteHooks impatient;
            impatient.LockWait = std::chrono::milliseconds(20);
            EXPECT_EQ(WriteFileAtomically(path, OldBytes, impatient), FileCreateError);
            EXPECT_EQ(errno, EWOULDBLOCK);
        };
        ASSERT_EQ(WriteFileAtomically(path, NewBytes, nested), 0);
        EXPECT_EQ(test::ReadBytes(path), NewBytes);
        EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"keys.db", "keys.db.old"}));
    }
}

// Bytes that tell every writer and every position apart, so a mixed file cannot pass for a whole one.
std::vector<std::uint8_t> Pattern(std::uint8_t writer, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(writer * 16 + i % 13);
    }
    return bytes;
}

TEST(AtomicFileTest, ConcurrentSavesOfOneFileTakeTurns)
{
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "hard-linked: in place" : "single name: replaced");
        test::TempDir dir;
        const std::string path = dir.File("keys.db");
        test::WriteBytes(path, OldBytes);
        if (linked) {
            ASSERT_EQ(::link(path.c_str(), dir.File("other.db").c_str()), 0);
        }
        // Writers of different sizes, so that a longer one's tail would show behind a shorter one.
        std::vector<std::vector<std::uint8_t>> versions{OldBytes};
        std::vector<pid_t> children;
        for (std::uint8_t writer = 1; writer <= 4; ++writer) {
            versions.push_back(Pattern(writer, 20000 + std::size_t{writer} * 7000));
            const pid_t child = ::fork();
            if (child == 0) {
                AtomicWriteHooks hooks;
                hooks.BackupFolder = dir.File("backup");
                for (int round = 0; round < 40; ++round) {
                    if (WriteFileAtomically(path, versions.back(), hooks) != 0) {
                        ::_exit(1);
                    }
                }
                ::_exit(0);
            }
            children.push_back(child);
        }
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const std::vector<std::uint8_t> result = test::ReadBytes(path);
        EXPECT_NE(std::find(versions.begin() + 1, versions.end(), result), versions.end()) << result.size();
        if (linked) {
            EXPECT_EQ(test::ReadBytes(dir.File("other.db")), result);
            EXPECT_TRUE(FindLeftBackups(dir.File("backup")).empty());
        }
    }
}

TEST(AtomicFileTest, SaveWaitsForTheLockOfAnotherProcess)
{
    test::TempDir dir;
    const std::string path = dir.File("keys.db");
    test::WriteBytes(path, OldBytes);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        ::flock(fd, LOCK_EX);
        (void)!::write(ready[1], "x", 1);
        ::usleep(300 * 1000);
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    AtomicWriteHooks impatient;
    impatient.LockWait = std::chrono::milliseconds(50);
    EXPECT_EQ(WriteFileAtomically(path, NewBytes, impatient), FileCreateError);
    EXPECT_EQ(errno, EWOULDBLOCK);
    EXPECT_EQ(test::ReadBytes(path), OldBytes);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WriteFileAtomically(path, NewBytes), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(test::ReadBytes(path), NewBytes);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(AtomicFileTest, KilledInPlaceSaveLeavesTheOldBytesInABackup)
{
    test::TempDir dir;
    const std::string path = dir.File("keys.db");
    const std::string backups = dir.File("state/tessaly/backup");
    test::WriteBytes(path, NewBytes);
    ASSERT_EQ(::link(path.c_str(), dir.File("other.db").c_str()), 0);

    // A whole save leaves no backup behind.
    AtomicWriteHooks hooks;
    hooks.BackupFolder = backups;
    ASSERT_EQ(WriteFileAtomically(path, OldBytes, hooks), 0);
    EXPECT_EQ(test::ReadBytes(dir.File("other.db")), OldBytes);
    EXPECT_TRUE(fs::is_empty(backups));
    EXPECT_EQ(StatOf(backups).st_mode & 0777, 0700u);

    // Saved by a relative name, the file is noted by its full one.
    AtomicWriteHooks killed = hooks;
    killed.DuringInPlaceWrite = [] { std::raise(SIGKILL); };
    EXPECT_EQ(
        SaveInChild(
            [&] { return ::chdir(dir.Path().c_str()) == 0 ? WriteFileAtomically("keys.db", NewBytes, killed) : 1; },
            false),
        100 + SIGKILL);
    const std::vector<std::uint8_t> mixed = test::ReadBytes(path);
    EXPECT_NE(mixed, OldBytes);
    EXPECT_NE(mixed, NewBytes);
    std::vector<LeftBackup> left = FindLeftBackups(backups);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].TargetPath, fs::canonical(path).string());
    EXPECT_EQ(test::ReadBytes(left[0].BackupPath), OldBytes);
    // It holds every key of the file: private, whatever the umask allowed.
    EXPECT_EQ(StatOf(left[0].BackupPath).st_mode & 07777, 0600u);
    EXPECT_EQ(StatOf(left[0].BackupPath + ".target").st_mode & 07777, 0600u);

    // The next save of the mixed file keeps that backup, under a name of its own.
    ASSERT_EQ(WriteFileAtomically(path, NewBytes, hooks), 0);
    EXPECT_EQ(test::ReadBytes(path), NewBytes);
    left = FindLeftBackups(backups);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].TargetPath, fs::canonical(path).string());
    EXPECT_EQ(test::ReadBytes(left[0].BackupPath), OldBytes);
    fs::remove(left[0].BackupPath);
    fs::remove(left[0].BackupPath + ".target");

    // Killed once the new bytes are whole, or before the first one: the file is whole, and the
    // next save drops the backup that is no longer needed.
    for (const bool afterWrite : {true, false}) {
        SCOPED_TRACE(afterWrite ? "after the write" : "before the write");
        AtomicWriteHooks late = hooks;
        const std::vector<std::uint8_t> next = afterWrite ? OldBytes : NewBytes;
        late.DuringInPlaceWrite = [&] {
            if (afterWrite) {
                test::WriteBytes(path, next); // the same inode, all the new bytes
            } else {
                test::WriteBytes(path, NewBytes);
            }
            std::raise(SIGKILL);
        };
        EXPECT_EQ(SaveInChild([&] { return WriteFileAtomically(path, next, late); }, false), 100 + SIGKILL);
        ASSERT_EQ(FindLeftBackups(backups).size(), 1u);
        ASSERT_EQ(WriteFileAtomically(path, NewBytes, hooks), 0);
        EXPECT_TRUE(FindLeftBackups(backups).empty());
        EXPECT_TRUE(fs::is_empty(backups));
    }

    // Without a place for the backup the file is not touched, and the message says why.
    AtomicWriteHooks nowhere;
    nowhere.BackupFolder = dir.File("other.db") + "/backup";
    EXPECT_EQ(WriteFileAtomically(path, OldBytes, nowhere), FileBackupError);
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(test::ReadBytes(path), NewBytes);
}

TEST(AtomicFileTest, BackupFolderFollowsTheEnvironment)
{
    EXPECT_EQ(BackupFolderFromEnvironment("/s", "/h"), "/s/tessaly/backup");
    EXPECT_EQ(BackupFolderFromEnvironment(nullptr, "/h"), "/h/.local/state/tessaly/backup");
    EXPECT_EQ(BackupFolderFromEnvironment("", "/h"), "/h/.local/state/tessaly/backup");
    EXPECT_EQ(BackupFolderFromEnvironment("relative", "/h"), "/h/.local/state/tessaly/backup");
    EXPECT_EQ(BackupFolderFromEnvironment(nullptr, nullptr), "");
}

// Without HOME (a service, `env -i`, some cron jobs) the password database names the home, so the
// state, config and data folders, and with them the backup of an in-place save, are still there.
TEST(AtomicFileTest, UserFoldersWithoutHomeComeFromThePasswordDatabase)
{
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const std::string account = user->pw_dir;
    test::TempDir dir;
    const struct {
        const char* Name;
        std::optional<std::string> Home;
        std::optional<std::string> Xdg; // for each of the three variables
        std::string Base;               // the home the fallbacks are under, or the XDG value
        bool XdgUsed;
    } cases[] = {
        {"HOME set", dir.Path(), std::nullopt, dir.Path(), false},
        {"HOME unset", std::nullopt, std::nullopt, account, false},
        {"HOME relative", std::string("home/u"), std::nullopt, account, false},
        {"HOME empty", std::string(), std::nullopt, account, false},
        {"XDG relative", dir.Path(), std::string("state"), dir.Path(), false},
        {"XDG absolute, no HOME", std::nullopt, dir.File("xdg"), dir.File("xdg"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const test::ScopedEnv home("HOME", c.Home);
        const test::ScopedEnv state("XDG_STATE_HOME", c.Xdg);
        const test::ScopedEnv config("XDG_CONFIG_HOME", c.Xdg);
        const test::ScopedEnv data("XDG_DATA_HOME", c.Xdg);
        EXPECT_EQ(UserHomeFolder(), c.Home && !c.Home->empty() && c.Home->front() == '/' ? *c.Home : account);
        EXPECT_EQ(UserBaseFolder(UserFolderKind::State), c.XdgUsed ? c.Base : c.Base + "/.local/state");
        EXPECT_EQ(UserBaseFolder(UserFolderKind::Config), c.XdgUsed ? c.Base : c.Base + "/.config");
        EXPECT_EQ(UserBaseFolder(UserFolderKind::Data), c.XdgUsed ? c.Base : c.Base + "/.local/share");
        EXPECT_EQ(BackupFolderFromEnvironment(std::getenv("XDG_STATE_HOME"), UserHomeFolder().c_str()),
                  (c.XdgUsed ? c.Base : c.Base + "/.local/state") + "/tessaly/backup");
    }
}

TEST(AtomicFileTest, ScratchFolderOfAKilledWriterIsRemovedByTheNextSave)
{
    test::TempDir dir;
    const std::string path = dir.File("keys.xlsx");
    {
        const ScratchFolder scratch(path);
        ASSERT_TRUE(scratch.Valid());
        test::WriteBytes(scratch.Path() + "/part", OldBytes);
        // A save of the target while the folder's writer still runs leaves it.
        ASSERT_EQ(WriteFileAtomically(path, NewBytes), 0);
        EXPECT_TRUE(fs::is_directory(scratch.Path()));
    }
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"keys.xlsx"}));

    EXPECT_EQ(SaveInChild(
                  [&] {
                      const ScratchFolder scratch(path);
                      test::WriteBytes(scratch.Path() + "/part", OldBytes);
                      std::raise(SIGKILL);
                      return 0;
                  },
                  false),
              100 + SIGKILL);
    std::set<std::string> left = Names(dir.Path());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left.begin()->rfind(".keys.xlsx~", 0), 0u) << *left.begin();
    ASSERT_EQ(WriteFileAtomically(path, OldBytes), 0);
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"keys.xlsx"}));

    EXPECT_FALSE(ScratchFolder(dir.File("missing/keys.xlsx")).Valid());
}

} // namespace
} // namespace tessaly
