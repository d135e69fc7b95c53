#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "database/EditHistory.h"
#include "database/FileError.h"
#include "database/Recovery.h"
#include "support/NonRegularFiles.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

RecoveryContents Sample(std::size_t count = 500)
{
    RecoveryContents contents;
    contents.FilePath = "/home/user/ключи/house.db";
    contents.DisplayName = "house";
    contents.Time = 1798194600; // 2026-12-25
    contents.Records.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        KeyRecord& record = contents.Records[i];
        record.Type = static_cast<std::uint8_t>(i % 141);
        record.CommentLength = static_cast<std::uint8_t>(i % 30); // past 25 too: kept as it is
        record.CommentChars.fill(static_cast<std::uint8_t>(0xC0 + i % 64));
        record.Code.fill(static_cast<std::uint8_t>(i * 7));
    }
    return contents;
}

std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(RecoveryTest, WrittenFileReadsBackExactly)
{
    test::TempDir dir;
    const std::string folder = dir.File("state/tessaly/recovery");
    const auto session = RecoverySession::Start(folder);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(dir.File("state")).permissions(), fs::perms::owner_all);

    const RecoveryContents contents = Sample();
    ASSERT_EQ(session->Write(7, contents), 0);
    const std::vector<std::uint8_t> bytes = test::ReadBytes(session->PathOf(7));
    EXPECT_EQ(bytes.size(), 32 + contents.FilePath.size() + contents.DisplayName.size() + 500 * 61 + 4);

    const RecoveryReadResult read = ReadRecovery(bytes);
    ASSERT_EQ(read.Error, RecoveryError::None);
    EXPECT_EQ(read.Version, RecoveryFormatVersion);
    EXPECT_EQ(read.Contents, contents);
    EXPECT_EQ(RecoveryBytes(read.Contents), bytes);

    // An untitled tab of 100 rows: no path.
    RecoveryContents untitled = Sample(100);
    untitled.FilePath.clear();
    untitled.DisplayName = "Data Base 3";
    ASSERT_EQ(session->Write(7, untitled), 0);
    EXPECT_EQ(ReadRecovery(test::ReadBytes(session->PathOf(7))).Contents, untitled);

    // Contents no file can hold are not written, and the previous file stays.
    RecoveryContents tooMany = Sample(501);
    EXPECT_EQ(session->Write(7, tooMany), FileWriteError);
    EXPECT_EQ(session->Write(7, RecoveryContents{}), FileWriteError);
    EXPECT_EQ(ReadRecovery(test::ReadBytes(session->PathOf(7))).Contents, untitled);
}

TEST(RecoveryTest, BadFilesAreRefusedWithAReason)
{
    const std::vector<std::uint8_t> good = RecoveryBytes(Sample(3));
    const auto with = [&good](auto change) {
        std::vector<std::uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    const auto putU32 = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    };
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        RecoveryError error;
    } cases[] = {
        {"empty", {}, RecoveryError::Truncated},
        {"a database file", std::vector<std::uint8_t>(6100, 0), RecoveryError::NotRecoveryFile},
        {"text", {'h', 'e', 'l', 'l', 'o'}, RecoveryError::NotRecoveryFile},
        {"magic only", {'T', 'S', 'L', 'Y', 'R', 'E', 'C', 'V'}, RecoveryError::Truncated},
        {"version 2", with([&](auto& b) { putU32(b, 8, 2); }), RecoveryError::OtherVersion},
        {"version 2, cut short", with([&](auto& b) {
             putU32(b, 8, 2);
             b.resize(12);
         }),
         RecoveryError::OtherVersion},
        {"header cut", with([](auto& b) { b.resize(31); }), RecoveryError::Truncated},
        {"last byte missing", with([](auto& b) { b.pop_back(); }), RecoveryError::Truncated},
        {"last record half there", with([](auto& b) { b.resize(b.size() - 34); }), RecoveryError::Truncated},
        {"a byte too many", with([](auto& b) { b.push_back(0); }), RecoveryError::Damaged},
        {"record byte changed", with([](auto& b) { b[b.size() - 10] ^= 1; }), RecoveryError::Damaged},
        {"checksum changed", with([](auto& b) { b.back() ^= 0x80; }), RecoveryError::Damaged},
        {"no records", with([&](auto& b) { putU32(b, 20, 0); }), RecoveryError::Damaged},
        {"501 records", with([&](auto& b) { putU32(b, 20, 501); }), RecoveryError::Damaged},
        {"path of 4 GB", with([&](auto& b) { putU32(b, 24, 0xFFFFFFFF); }), RecoveryError::Damaged},
        {"name too long", with([&](auto& b) { putU32(b, 28, 4097); }), RecoveryError::Damaged},
        {"more records than bytes", with([&](auto& b) { putU32(b, 20, 4); }), RecoveryError::Truncated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadRecovery(c.bytes).Error, c.error);
    }
    EXPECT_EQ(ReadRecovery(cases[4].bytes).Version, 2u);

    for (const RecoveryError error :
         {RecoveryError::Unreadable, RecoveryError::NotRegular, RecoveryError::NotRecoveryFile,
          RecoveryError::OtherVersion, RecoveryError::Truncated, RecoveryError::Damaged}) {
        EXPECT_STRNE(RecoveryErrorText(error).Source, "");
    }
    EXPECT_STREQ(RecoveryErrorText(RecoveryError::None).Source, "");
}

TEST(RecoveryTest, FullDiskKeepsThePreviousFile)
{
    test::TempDir dir;
    const auto session = RecoverySession::Start(dir.Path());
    ASSERT_NE(session, nullptr);
    const RecoveryContents previous = Sample(10);
    ASSERT_EQ(session->Write(1, previous), 0);
    const std::vector<std::uint8_t> before = test::ReadBytes(session->PathOf(1));

    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const int result = session->Write(1, Sample(500));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(result, FileWriteError);
    EXPECT_EQ(test::ReadBytes(session->PathOf(1)), before);
    EXPECT_EQ(Names(dir.Path()).size(), 2u); // the lock and the file, no scratch file left
}

// An editor in a child process writes a recovery file and waits until it is killed.
class ChildEditor {
public:
    explicit ChildEditor(const std::string& folder, const std::vector<OpenFileEntry>& open = {})
    {
        int ready[2];
        int quit[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(quit), 0);
        Pid = ::fork();
        if (Pid == 0) {
            ::close(ready[0]);
            ::close(quit[1]);
            const auto session = RecoverySession::Start(folder);
            char ok = session != nullptr && session->Write(1, Sample(500)) == 0 &&
                              (open.empty() || session->WriteOpenList(open) == 0)
                          ? 'y'
                          : 'n';
            (void)!::write(ready[1], &ok, 1);
            (void)!::read(quit[0], &ok, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(quit[0]);
        char ok = 'n';
        EXPECT_EQ(::read(ready[0], &ok, 1), 1);
        EXPECT_EQ(ok, 'y');
        ::close(ready[0]);
        QuitFd = quit[1];
    }
    ~ChildEditor() { Crash(); }

    void Crash()
    {
        if (Pid > 0) {
            ::kill(Pid, SIGKILL);
            ::close(QuitFd);
            int status = 0;
            ::waitpid(Pid, &status, 0);
            Pid = -1;
        }
    }

private:
    pid_t Pid = -1;
    int QuitFd = -1;
};

TEST(RecoveryTest, FilesOfARunningEditorAreNeverClaimed)
{
    test::TempDir dir;
    ChildEditor running(dir.Path());
    const auto session = RecoverySession::Start(dir.Path());
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->ClaimLeft().empty());
    EXPECT_EQ(Names(dir.Path()).size(), 3u); // two locks and the child's file

    running.Crash();
    const std::vector<LeftRecovery> left = session->ClaimLeft();
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(left[0].Read.Error, RecoveryError::None);
    EXPECT_EQ(left[0].Read.Contents, Sample(500));

    // A second editor starting meanwhile does not get them while the first holds its claim.
    {
        const auto other = RecoverySession::Start(dir.Path());
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(other->ClaimLeft().empty());
        EXPECT_FALSE(other->Discard(left[0].Path));
    }
    EXPECT_TRUE(session->ClaimLeft().empty()); // claimed once only
    EXPECT_TRUE(fs::exists(left[0].Path));
    EXPECT_TRUE(session->Discard(left[0].Path));
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{session->Id() + ".lock"}));
}

TEST(RecoveryTest, OpenListReadsBackAndSkipsWhatIsNotAnEntry)
{
    const std::vector<OpenFileEntry> entries{{"/home/user/ключи/house.db", 1798194600}, {"relative.db", -5}};
    const std::vector<std::uint8_t> bytes = OpenListBytes(entries);
    EXPECT_EQ(ReadOpenList(bytes), entries);
    // Paths a line cannot hold are left out when written.
    EXPECT_EQ(ReadOpenList(OpenListBytes({{"a\nb.db", 1}, {"", 2}, {std::string(RecoveryTextLimit + 1, 'x'), 3}})),
              std::vector<OpenFileEntry>{});

    const auto read = [](std::string_view text) {
        return ReadOpenList(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    };
    EXPECT_EQ(read(""), std::nullopt);
    EXPECT_EQ(read("TSLYOPEN 2\n1 /a.db\n"), std::nullopt);
    struct Case {
        const char* Line;
        bool Taken;
    };
    for (const Case& line : std::initializer_list<Case>{{"12 /a.db\n", true},
                                                        {"12 /a b.db\n", true},
                                                        {"12 /a.db", false}, // cut short
                                                        {" /a.db\n", false},
                                                        {"12\n", false},
                                                        {"12 \n", false},
                                                        {"-\n", false},
                                                        {"- /a.db\n", false},
                                                        {"1x /a.db\n", false},
                                                        {"99999999999999999999 /a.db\n", false},
                                                        {"12 /a.db\r\n", false}}) {
        SCOPED_TRACE(line.Line);
        const auto taken = read(std::string("TSLYOPEN 1\n") + line.Line);
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(taken->size(), line.Taken ? 1u : 0u);
    }
    std::string many = "TSLYOPEN 1\n";
    for (int i = 0; i < SlotCount + 5; ++i) {
        many += "1 /f" + std::to_string(i) + ".db\n";
    }
    EXPECT_EQ(read(many)->size(), static_cast<std::size_t>(SlotCount));
}

TEST(RecoveryTest, OpenFilesOfARunningEditorAreElsewhereAndACrashedOnesComeBack)
{
    test::TempDir dir;
    const std::string house = dir.File("house.db");
    const std::string shed = dir.File("shed.db");
    test::WriteBytes(house, {1});
    test::WriteBytes(shed, {2});
    ChildEditor running(dir.File("recovery"), {{house, 1000}, {shed, 2000}});
    const auto session = RecoverySession::Start(dir.File("recovery"));
    ASSERT_NE(session, nullptr);
    ASSERT_EQ(session->WriteOpenList({{dir.File("own.db"), 5}}), 0);
    EXPECT_EQ(session->OpenElsewhere(house), 1000);
    // The same file under another name is the same file; this editor's own list is not elsewhere.
    EXPECT_EQ(session->OpenElsewhere(dir.File("recovery/../shed.db")), 2000);
    EXPECT_EQ(session->OpenElsewhere(dir.File("own.db")), std::nullopt);
    EXPECT_EQ(session->OpenElsewhere(dir.File("other.db")), std::nullopt);
    EXPECT_TRUE(session->TakeLeftOpenFiles().empty());

    running.Crash();
    EXPECT_EQ(session->OpenElsewhere(house), std::nullopt);
    ASSERT_EQ(session->ClaimLeft().size(), 1u);
    EXPECT_EQ(session->TakeLeftOpenFiles(), (std::vector<std::string>{house, shed}));
    EXPECT_TRUE(session->TakeLeftOpenFiles().empty()); // handed out once

    // A crash with nothing unsaved leaves a list alone; it is claimed all the same.
    {
        const auto crashed = RecoverySession::Start(dir.File("recovery"));
        ASSERT_EQ(crashed->WriteOpenList({{shed, 7}}), 0);
    }
    EXPECT_TRUE(session->ClaimLeft().empty());
    EXPECT_EQ(session->TakeLeftOpenFiles(), std::vector<std::string>{shed});
    session->RemoveAll(); // a normal exit takes its own list away
    for (const std::string& name : Names(dir.File("recovery"))) {
        EXPECT_EQ(name.find(".open"), std::string::npos) << name;
    }
}

TEST(RecoveryTest, WhatIsLeftAndWhatIsNot)
{
    test::TempDir dir;
    std::string unreadable;
    {
        const auto crashed = RecoverySession::Start(dir.Path());
        ASSERT_NE(crashed, nullptr);
        RecoveryContents late = Sample(2);
        late.Time += 100;
        ASSERT_EQ(crashed->Write(1, late), 0);
        ASSERT_EQ(crashed->Write(2, Sample(3)), 0);
        ASSERT_EQ(crashed->Write(3, Sample(4)), 0);
        EXPECT_TRUE(crashed->Remove(3));
        EXPECT_TRUE(crashed->Remove(3));
        unreadable = crashed->PathOf(4);
        test::WriteBytes(unreadable, {'T', 'S', 'L', 'Y'});
        // Ends with files left: its lock file stays, so they are offered.
    }
    {
        // A clean exit removes everything of its own.
        const auto clean = RecoverySession::Start(dir.Path());
        ASSERT_EQ(clean->Write(1, Sample(2)), 0);
        clean->RemoveAll();
    }
    // A file whose lock file was lost, and names that are not ours.
    RecoveryContents orphan = Sample(5);
    orphan.Time += 50;
    test::WriteBytes(dir.File("123-abc-9.rec"), RecoveryBytes(orphan));
    test::WriteBytes(dir.File("notes.txt"), {'x'});
    test::WriteBytes(dir.File("Bad_Id-1.rec"), RecoveryBytes(Sample(5)));

    const auto session = RecoverySession::Start(dir.Path());
    ASSERT_NE(session, nullptr);
    const std::vector<LeftRecovery> left = session->ClaimLeft();
    ASSERT_EQ(left.size(), 4u);
    // Oldest first, unreadable last.
    EXPECT_EQ(left[0].Read.Contents.Records.size(), 3u);
    EXPECT_EQ(left[1].Read.Contents.Records.size(), 5u);
    EXPECT_EQ(left[2].Read.Contents.Records.size(), 2u);
    EXPECT_EQ(left[3].Path, unreadable);
    EXPECT_EQ(left[3].Read.Error, RecoveryError::Truncated);

    // The unreadable file is kept until it is discarded; so is the claim on its editor's files.
    EXPECT_TRUE(session->Discard(left[0].Path));
    EXPECT_TRUE(session->Discard(left[2].Path));
    EXPECT_TRUE(fs::exists(unreadable));
    EXPECT_TRUE(session->Discard(left[1].Path));
    EXPECT_FALSE(session->Discard(left[1].Path));
    EXPECT_TRUE(session->Discard(unreadable));
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{session->Id() + ".lock", "Bad_Id-1.rec", "notes.txt"}));
}

// Links, folders, FIFOs and devices under recovery files' names are refused at once and named, never
// followed or opened; discarding one removes the name only, and a folder is not removed at all.
TEST(RecoveryTest, AHostileFolderLosesNothing)
{
    test::TempDir dir;
    const std::string folder = dir.File("recovery");
    ASSERT_TRUE(fs::create_directory(folder));
    const std::string elsewhere = dir.File("elsewhere.rec");
    const std::vector<std::uint8_t> good = RecoveryBytes(Sample(3));
    test::WriteBytes(elsewhere, good);
    const std::string fifo = folder + "/11-aa-3.rec";
    fs::create_symlink(elsewhere, folder + "/11-aa-1.rec");
    fs::create_directory(folder + "/11-aa-2.rec");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder + "/11-aa-4.rec");

    const auto session = RecoverySession::Start(folder);
    ASSERT_NE(session, nullptr);
    std::vector<LeftRecovery> left;
    EXPECT_LT(test::TimeGuarded(fifo, [&] { left = session->ClaimLeft(); }).count(), 1000);
    ASSERT_EQ(left.size(), 4u);
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(left[i].Path, folder + "/11-aa-" + std::to_string(i + 1) + ".rec");
        EXPECT_EQ(left[i].Read.Error, RecoveryError::NotRegular) << left[i].Path;
    }
    EXPECT_STREQ(RecoveryErrorText(RecoveryError::NotRegular).Source,
                 "It is not a regular file (a link, a folder or a device), so it is not opened.");

    EXPECT_TRUE(session->Discard(left[0].Path));
    EXPECT_EQ(test::ReadBytes(elsewhere), good);
    EXPECT_FALSE(session->Discard(left[1].Path));
    EXPECT_TRUE(fs::is_directory(left[1].Path));
    EXPECT_TRUE(session->Discard(left[2].Path));
    EXPECT_TRUE(session->Discard(left[3].Path));
    EXPECT_TRUE(fs::exists("/dev/zero"));
}

// Recovery files hold every key of a tab: 0600 in a 0700 folder, whatever the umask, and a link put at
// a file's name is replaced, never written through.
TEST(RecoveryTest, FilesArePrivate)
{
    test::TempDir dir;
    const std::string folder = dir.File("state/recovery");
    const mode_t mask = ::umask(0);
    const auto session = RecoverySession::Start(folder);
    ASSERT_NE(session, nullptr);
    const std::string outside = dir.File("outside.db");
    test::WriteBytes(outside, {1, 2, 3});
    fs::create_symlink(outside, session->PathOf(2));
    const int first = session->Write(1, Sample(3));
    const int second = session->Write(2, Sample(3));
    ::umask(mask);
    ASSERT_EQ(first, 0);
    ASSERT_EQ(second, 0);
    struct stat info {};
    for (const std::string& path : {folder, dir.File("state")}) {
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u) << path;
    }
    for (const std::uint64_t tab : {1u, 2u}) {
        ASSERT_EQ(::lstat(session->PathOf(tab).c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0600u) << tab;
    }
    EXPECT_EQ(test::ReadBytes(outside), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(RecoveryTest, LeftRowsAreRestoredUndoablyToTheFile)
{
    test::TempDir dir;
    const std::string onDisk = dir.File("house.db");
    std::vector<std::uint8_t> fileBytes(MaxRecords * KeyRecordSize, 0);
    fileBytes[0] = 1; // row 0 holds a key on disk
    test::WriteBytes(onDisk, fileBytes);
    SlotRecords diskRows{};
    diskRows[0].Type = 1;

    const struct {
        const char* name;
        std::string path;
        bool openBefore;
        bool untitled;
    } cases[] = {
        {"file not open", onDisk, false, false},
        {"file open", onDisk, true, false},
        {"file gone", dir.File("gone.db"), false, true},
        {"untitled or imported", "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws;
        EditHistory history(ws);
        test::RecordingReporter reporter;
        ws.CreateUntitledSlot();
        if (c.openBefore) {
            ASSERT_TRUE(ws.OpenIntoNewSlot(c.path, true, reporter));
        }
        ws.SelectSlot(0);
        const int openBefore = ws.OpenCount();

        // What the crashed editor wrote: its rows, through a file.
        FileSlot edited;
        edited.FilePath = c.path;
        edited.DisplayName = "house";
        edited.Records = diskRows;
        edited.Records[0].Code[0] = 0x42;
        edited.Records[450].Type = 2; // hidden in a 100-row mode, kept all the same
        const RecoveryReadResult read = ReadRecovery(RecoveryBytes(RecoveryOf(edited, 1798194600)));
        ASSERT_EQ(read.Error, RecoveryError::None);

        const RestoreResult restored = RestoreRecovery(ws, history, read.Contents, reporter);
        ASSERT_TRUE(restored.Slot);
        const int slot = *restored.Slot;
        EXPECT_EQ(restored.Untitled, c.untitled);
        EXPECT_EQ(ws.CurrentSlot(), slot);
        EXPECT_EQ(ws.OpenCount(), c.openBefore ? openBefore : openBefore + 1);
        EXPECT_EQ(ws.Slot(slot).FilePath, c.untitled ? "" : c.path);
        EXPECT_EQ(ws.Slot(slot).Records, edited.Records);
        EXPECT_TRUE(ws.Slot(slot).Modified);
        EXPECT_EQ(history.UndoKind(slot), StepKind::Restore);

        ASSERT_TRUE(history.Undo(slot));
        EXPECT_EQ(ws.Slot(slot).Records, c.untitled ? SlotRecords{} : diskRows);
        EXPECT_FALSE(ws.Slot(slot).Modified);
        EXPECT_TRUE(reporter.Errors.empty());
    }
}

TEST(RecoveryTest, FolderFromTheEnvironment)
{
    EXPECT_EQ(RecoveryFolder("/state", "/home/u"), "/state/tessaly/recovery");
    EXPECT_EQ(RecoveryFolder("relative", "/home/u"), "/home/u/.local/state/tessaly/recovery");
    EXPECT_EQ(RecoveryFolder(nullptr, "/home/u"), "/home/u/.local/state/tessaly/recovery");
    EXPECT_EQ(RecoveryFolder(nullptr, nullptr), "");
    EXPECT_EQ(RecoverySession::Start(""), nullptr);
}

} // namespace
} // namespace tessaly
