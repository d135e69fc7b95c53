#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "DeviceSimulator.h"
#include "Programs.h"
#include "SimulatorBackend.h"
#include "cli/CliFind.h"
#include "database/DatabaseFile.h"
#include "support/FilledKey.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using test::RunTool;
using test::TempDir;

constexpr uid_t Nobody = 65534;

KeyRecord EmMarin(const char* comment)
{
    KeyRecord record{};
    record.Type = 128;
    const std::uint8_t code[] = {0x00, 0x55, 0x44, 0x33, 0x22, 0x11, 0x02, 0x00}; // 1122334455, RF16
    std::copy(std::begin(code), std::end(code), record.Code.begin());
    SetCommentBytes(record, comment);
    return record;
}

void WriteDatabase(const std::string& path, const SlotRecords& records, std::size_t rows = MaxRecords)
{
    test::WriteBytes(path, DatabaseImageBytes(records, rows));
}

// A small tree: a.db (500 rows), sub/b.db (100 rows), a text file holding database bytes, and a
// file named *.db that is no database.
class FindTree {
public:
    FindTree()
    {
        SlotRecords a{};
        a[7] = EmMarin("\xcf\xee\xe4\xfa\xe5\xe7\xe4 3");        // "Подъезд 3"
        SetCommentBytes(a[120], "\xef\xee\xe4\xfa\xe5\xe7\xe4"); // "подъезд", no key, past row 099
        WriteDatabase(Dir.File("a.db"), a);
        ::mkdir(Dir.File("sub").c_str(), 0700);
        SlotRecords b{};
        b[0] = test::Key(1, 0x21, "Gate");
        WriteDatabase(Dir.File("sub/b.db"), b, 100);
        WriteDatabase(Dir.File("notes.txt"), a);
        test::WriteBytes(Dir.File("bad.db"), {1, 2, 3});
    }
    std::string Path() const { return Dir.Path(); }
    std::string File(const std::string& name) const { return Dir.File(name); }

private:
    TempDir Dir;
};

TEST(CliFindTest, PrintsTheRowsThatHoldWhatIsAskedWithItsExitStatus)
{
    const FindTree tree;
    const std::string a7 = tree.File("a.db") +
                           ":007\tEM Marin 410x\t 1122334455 - RF16\t\xd0\x9f\xd0\xbe\xd0\xb4\xd1\x8a"
                           "\xd0\xb5\xd0\xb7\xd0\xb4 3\n";
    const std::string a120 = tree.File("a.db") + ":120\t\t\t\xd0\xbf\xd0\xbe\xd0\xb4\xd1\x8a\xd0\xb5\xd0\xb7\xd0\xb4\n";
    struct Case {
        std::vector<std::string> Args; // before the paths
        std::vector<std::string> Paths;
        int Status;
        std::string Out;
    };
    const std::string root = tree.Path();
    const Case cases[] = {
        // Comments in Windows-1251 without regard to case, in rows hidden by work mode 0 too.
        {{"--comment", "ПОДЪЕЗД"}, {root}, 0, a7 + a120},
        {{"--mode", "0", "--comment", "подъезд"}, {root}, 0, a7},
        // Codes as the grid shows them, or their digits alone.
        {{"--code", "1122334455 - rf16"}, {root}, 0, a7},
        {{"--code", "11 22 33-44 55"}, {root}, 0, a7},
        {{"--code", "1122", "--comment", "подъезд"}, {root}, 0, a7},
        {{"--key", "EM Marin 410x:1122334455 - RF16"}, {root}, 0, a7},
        {{"--key", "128:1122334455 - RF64"}, {root}, 1, ""},
        // A key's first digits: without its data rate, or a Dallas key without its CRC.
        {{"--key", "128:11 22 33 44 55"}, {root}, 0, a7},
        {{"--key", "128:2233445566"}, {root}, 1, ""},
        {{"--key", "1:21 212121212121"},
         {root},
         0,
         tree.File("sub/b.db") + ":000\tDS1990A (Dallas)\t 21 - 212121212121 - 21 \tGate\n"},
        {{"--key", "4:21 212121212121"}, {root}, 1, ""},
        {{"--comment", "gate"},
         {root, tree.File("a.db")},
         0,
         tree.File("sub/b.db") + ":000\tDS1990A (Dallas)\t 21 - 212121212121 - 21 \tGate\n"},
        {{"--comment", "nowhere"}, {root}, 1, ""},
        {{"--comment", "漢"}, {root}, 1, ""},
        // A file given by name is searched whatever its name; one that cannot be searched is trouble.
        {{"--comment", "подъезд 3"},
         {tree.File("notes.txt")},
         0,
         tree.File("notes.txt") + a7.substr(tree.File("a.db").size())},
        {{"--comment", "gate"},
         {root, tree.File("missing.db")},
         2,
         tree.File("sub/b.db") + ":000\tDS1990A (Dallas)\t 21 - 212121212121 - 21 \tGate\n"},
        {{"--comment", "gate"}, {tree.File("bad.db")}, 2, ""},
        // Bad usage.
        {{}, {root}, 2, ""},
        {{"--comment", ""}, {root}, 2, ""},
        {{"--comment", "a"}, {}, 2, ""},
        {{"--key", "EM Marin 410x"}, {root}, 2, ""},
        {{"--key", "Nokey:11"}, {root}, 2, ""},
        {{"--key", "128:11xyz"}, {root}, 2, ""},
        {{"--mode", "3", "--comment", "a"}, {root}, 2, ""},
        {{"--key", "1:01 - 000000000000 - 00", "--read-key"}, {root}, 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"find"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        args.insert(args.end(), c.Paths.begin(), c.Paths.end());
        std::string line;
        for (const std::string& arg : args) {
            line += " " + arg;
        }
        SCOPED_TRACE(line);
        const test::CliRun run = RunTool(args);
        EXPECT_EQ(run.Status, c.Status) << run.Err;
        EXPECT_EQ(run.Out, c.Out);
        if (c.Status != 2 && c.Paths.size() == 1 && c.Paths[0] == root) {
            EXPECT_NE(run.Err.find("Skipped 1 file named *.db that is not a database: 1 of another size."),
                      std::string::npos)
                << run.Err;
        }
    }
}

TEST(CliFindTest, ReadKeyLooksForTheKeyReadAtTheDevice)
{
    const FindTree tree;
    DeviceSimulator sim;
    SimulatorBackend backend(sim);
    CliDeviceOptions options;
    options.Sleep = [](unsigned) {};
    const auto find = [&](const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunFindCommand(args, backend, out, err, options);
        return test::CliRun{status, out.str(), err.str()};
    };
    // The key of a.db's row 7, then one no file holds (another data rate).
    sim.Keys = {SimulatedKey{128, {0, 0x55, 0x44, 0x33, 0x22, 0x11, 0x02}},
                SimulatedKey{128, {0, 0x55, 0x44, 0x33, 0x22, 0x11, 0x06}}};
    test::CliRun run = find({"find", "--read-key", tree.Path()});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out.substr(0, run.Out.find('\t')), tree.File("a.db") + ":007");
    EXPECT_NE(run.Err.find("Looking for EM Marin 410x\t 1122334455 - RF16"), std::string::npos) << run.Err;
    run = find({"find", "--read-key", "--comment", "подъезд", tree.Path()});
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_EQ(run.Out, "");
    // No device: read-key's failure, and no search.
    sim.Unplug();
    run = find({"find", "--read-key", tree.Path()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err.find("Skipped"), std::string::npos) << run.Err;
}

// What a search opened in `folder`, as inotify saw it.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& folder) : Fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        Watch = ::inotify_add_watch(Fd, folder.c_str(), IN_OPEN);
    }
    ~OpenWatch() { ::close(Fd); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool Watching() const { return Watch >= 0; }
    std::set<std::string> Opened()
    {
        std::set<std::string> names;
        alignas(inotify_event) char buffer[1 << 16];
        for (ssize_t n; (n = ::read(Fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len != 0) {
                    names.insert(event->name);
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int Fd;
    int Watch = -1;
};

// The real program run to its end as nobody when the test runs as root (whom no permission stops),
// from a copy in `folder`: the build tree may lie in a folder only its owner enters. Only calls that
// are safe after a fork run in the child before it becomes the program.
test::CliRun FindAsNobody(const std::string& folder, std::vector<std::string> args)
{
    std::string program = folder + "/tessaly-cli";
    std::error_code failed;
    std::filesystem::copy_file(TESSALY_CLI_EXE, program, std::filesystem::copy_options::overwrite_existing, failed);
    if (failed || ::chmod(program.c_str(), 0755) != 0) {
        return {-1, {}, {}};
    }
    std::vector<char*> argv = {program.data()};
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int pipes[2][2];
    if (::pipe(pipes[0]) != 0 || ::pipe(pipes[1]) != 0) {
        return {-1, {}, {}};
    }
    const bool root = test::IsRoot();
    const pid_t child = ::fork();
    if (child == 0) {
        if ((root && (::setgroups(0, nullptr) != 0 || ::setresgid(Nobody, Nobody, Nobody) != 0 ||
                      ::setresuid(Nobody, Nobody, Nobody) != 0)) ||
            ::dup2(pipes[0][1], STDOUT_FILENO) < 0 || ::dup2(pipes[1][1], STDERR_FILENO) < 0) {
            ::_exit(99);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(98);
    }
    ::close(pipes[0][1]);
    ::close(pipes[1][1]);
    test::CliRun run{-1, {}, {}};
    // The output is a few lines, less than a pipe holds: one pipe can be read after the other.
    for (int i = 0; i < 2; ++i) {
        std::string& text = i == 0 ? run.Out : run.Err;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipes[i][0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(pipes[i][0]);
    }
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.Status = WEXITSTATUS(status);
    }
    return run;
}

TEST(CliFindTest, ABadTreeIsSearchedAtOnceOpeningOnlyDatabaseFiles)
{
    TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0); // for nobody
    const std::string root = dir.File("tree");
    ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
    const auto in = [&root](const std::string& name) { return root + "/" + name; };

    SlotRecords records{};
    records[3] = EmMarin("found");
    WriteDatabase(in("good.db"), records);
    ASSERT_EQ(::chmod(in("good.db").c_str(), 0644), 0);
    WriteDatabase(in("locked.db"), records);
    ASSERT_EQ(::chmod(in("locked.db").c_str(), 0), 0);
    ASSERT_EQ(::mkdir(in("locked").c_str(), 0), 0);
    ASSERT_EQ(::mkfifo(in("fifo.db").c_str(), 0644), 0);
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, in("socket.db").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::symlink("loop.db", in("loop.db").c_str()), 0);
    ASSERT_EQ(::symlink(".", in("self").c_str()), 0);
    ASSERT_EQ(::symlink("..", in("up.db").c_str()), 0);
    ASSERT_EQ(::symlink("fifo.db", in("elsewhere.db").c_str()), 0);
    // 10 GB that take no room on the disk.
    const int sparse = ::open(in("huge.db").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(sparse, 0);
    ASSERT_EQ(::ftruncate(sparse, 10LL << 30), 0);
    ::close(sparse);
    constexpr int EmptyFiles = 100000;
    ASSERT_EQ(::mkdir(in("empty").c_str(), 0755), 0);
    for (int i = 0; i < EmptyFiles; ++i) {
        const int fd = ::open((in("empty/") + std::to_string(i) + ".db").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }

    OpenWatch watch(root);
    ASSERT_TRUE(watch.Watching());
    test::CliRun run;
    const auto took = test::TimeGuarded(
        in("fifo.db"),
        [&] {
            run = FindAsNobody(dir.Path(), {"find", "--comment", "FOUND", root});
        },
        std::chrono::seconds(20));
    ::close(socketFd);
    EXPECT_LT(took, std::chrono::seconds(20));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, in("good.db") + ":003\tEM Marin 410x\t 1122334455 - RF16\tfound\n");
    // The empty files and the huge one are of another size; the FIFO, the socket and the links that
    // lead to a FIFO, nowhere and to a folder are no regular files; the locked ones cannot be read.
    EXPECT_NE(run.Err.find("Skipped 100007 files named *.db that are not a database: 100001 of another size, "
                           "5 not a regular file, 1 unreadable."),
              std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("Skipped 1 folder that could not be read."), std::string::npos) << run.Err;
    // Opened in the tree's own folder: the good file, the locked one (refused) and the folders walked.
    const std::set<std::string> opened = watch.Opened();
    for (const std::string& name : opened) {
        EXPECT_TRUE(name == "good.db" || name == "locked.db" || name == "empty") << name;
    }
}

TEST(CliFindTest, CtrlCEndsTheProgramWithinATenthOfASecond)
{
    TempDir dir;
    for (int i = 0; i < 200; ++i) {
        SlotRecords records{};
        if (i == 0) {
            records[0] = EmMarin("found");
        }
        WriteDatabase(dir.File(std::to_string(1000 + i) + ".db"), records);
    }
    // The same folder many times over keeps the program searching for as long as the test needs.
    std::vector<std::string> args = {"find", "--comment", "found"};
    args.insert(args.end(), 2000, dir.Path());
    // A loaded machine may hold any one try up; the program must manage it in one of three.
    std::vector<long> tries;
    for (int attempt = 0; attempt < 3; ++attempt) {
        test::ChildProcess child = test::StartProgram(TESSALY_CLI_EXE, args, true);
        ASSERT_GT(child.Pid, 0);
        std::string out;
        ASSERT_TRUE(test::ReadUntil(child.Stdout, out, "found\n", 10000)) << out;
        const auto start = std::chrono::steady_clock::now();
        ::kill(child.Pid, SIGINT);
        const int status = test::FinishProgram(child, out, 5000);
        tries.push_back(static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
        EXPECT_EQ(status, ExitInterrupted);
        if (tries.back() < 100) {
            break;
        }
    }
    EXPECT_LT(*std::min_element(tries.begin(), tries.end()), 100)
        << "milliseconds from SIGINT to the end: " << testing::PrintToString(tries);
}

} // namespace
} // namespace tessaly
