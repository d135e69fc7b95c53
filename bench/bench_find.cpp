#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchMain.h"
#include "database/DatabaseFile.h"
#include "keys/Cp1251.h"

extern char** environ;

namespace tessaly::bench {

// `tessaly-cli find` over 100 to 10,000 full databases, against a program that lists the same
// folders and reads the same files with as many threads, doing nothing with the bytes. Both are a
// process start, a walk and the reads; what is left is the search's own work. "FromDisk" drops the
// files' pages from the page cache before every run (the folders stay cached).
const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"FindComment/100/real_time", "ReadFloor/100/real_time"},
        {"FindComment/1000/real_time", "ReadFloor/1000/real_time"},
        {"FindComment/10000/real_time", "ReadFloor/10000/real_time"},
        {"FindCode/10000/real_time", "ReadFloor/10000/real_time"},
        {"FindCommentFromDisk/10000/real_time", "ReadFloorFromDisk/10000/real_time"},
        {"FindCodeFromDisk/10000/real_time", "ReadFloorFromDisk/10000/real_time"},
    };
    return ratios;
}

namespace {

constexpr int Folders = 100;
constexpr int FilesPerFolder = 100;

std::string ToolPath()
{
    const char* other = std::getenv("TESSALY_BENCH_CLI");
    return other != nullptr && *other != '\0' ? other : TESSALY_CLI_EXE;
}

// Runs a program to its end with its output dropped; its exit status, or -1.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FolderName(int folder)
{
    char name[8];
    std::snprintf(name, sizeof name, "d%02d", folder % 100);
    return name;
}

std::string FileName(int file)
{
    char name[16];
    std::snprintf(name, sizeof name, "f%03d.db", file % 1000);
    return name;
}

// 10,000 databases of 500 mixed keys with comments, in 100 folders, made once in the build tree
// and kept for later runs. One row of d00/f050.db holds what the searches look for.
class Databases {
public:
    Databases() : Root(std::filesystem::path(TESSALY_BENCH_SCRATCH) / "find-databases")
    {
        if (std::filesystem::exists(Root / "complete")) {
            return;
        }
        std::filesystem::remove_all(Root);
        std::uint32_t seed = 12345;
        const auto next = [&seed] {
            seed = seed * 1664525U + 1013904223U;
            return seed >> 8;
        };
        static const char* const Names[] = {"Иванов", "Петренко", "Коваль", "Шевчук", "Smith", "Lobby", "Гараж"};
        for (int folder = 0; folder < Folders; ++folder) {
            std::filesystem::create_directories(Root / FolderName(folder));
            for (int file = 0; file < FilesPerFolder; ++file) {
                SlotRecords records{};
                for (std::size_t row = 0; row < records.size(); ++row) {
                    KeyRecord& record = records[row];
                    const std::uint32_t value = next();
                    record.Type = value % 4 == 0 ? 1 : 128;
                    for (std::size_t i = 0; i < 8; ++i) {
                        record.Code[i] = static_cast<std::uint8_t>(next());
                    }
                    std::string comment = "Кв. ";
                    comment += std::to_string(value % 300);
                    comment += ' ';
                    comment += Names[value % 7];
                    SetCommentBytes(record, EncodeUtf8ToCp1251(comment).value_or("?"));
                }
                if (folder == 0 && file == 50) {
                    KeyRecord& record = records[250];
                    record.Type = 128;
                    const std::uint8_t code[] = {0x00, 0x55, 0x44, 0x33, 0x22, 0x11, 0x02, 0x00};
                    std::copy(std::begin(code), std::end(code), record.Code.begin());
                    SetCommentBytes(record, EncodeUtf8ToCp1251("Сидоренко").value_or("?"));
                }
                const std::vector<std::uint8_t> bytes = DatabaseImageBytes(records, records.size());
                std::ofstream out(Root / FolderName(folder) / FileName(file), std::ios::binary);
                out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            }
        }
        std::ofstream(Root / "complete") << "made by bench_find\n";
    }

    // The folders that hold the first `files` databases.
    std::vector<std::string> FoldersFor(int files) const
    {
        std::vector<std::string> folders;
        for (int folder = 0; folder < files / FilesPerFolder; ++folder) {
            folders.push_back((Root / FolderName(folder)).string());
        }
        return folders;
    }

    // Drops the pages of the first `files` databases from the page cache.
    void DropPages(int files) const
    {
        for (const std::string& folder : FoldersFor(files)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
                if (fd >= 0) {
                    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
                    ::close(fd);
                }
            }
        }
    }

private:
    std::filesystem::path Root;
};

const Databases& TheDatabases()
{
    static const Databases databases;
    return databases;
}

void RunTimed(benchmark::State& state, const std::string& program, std::vector<std::string> arguments, bool fromDisk,
              int wanted)
{
    const Databases& databases = TheDatabases();
    const int files = static_cast<int>(state.range(0));
    for (const std::string& folder : databases.FoldersFor(files)) {
        arguments.push_back(folder);
    }
    for (auto _ : state) {
        if (fromDisk) {
            state.PauseTiming();
            databases.DropPages(files);
            state.ResumeTiming();
        }
        if (RunProgram(program, arguments) != wanted) {
            state.SkipWithError("the program failed");
            break;
        }
    }
}

std::string Threads()
{
    return std::to_string(std::max(1U, std::thread::hardware_concurrency()));
}

void FindComment(benchmark::State& state)
{
    RunTimed(state, ToolPath(), {"find", "--comment", "сидоренко"}, false, 0);
}
void FindCode(benchmark::State& state)
{
    RunTimed(state, ToolPath(), {"find", "--code", "1122334455"}, false, 0);
}
void ReadFloor(benchmark::State& state)
{
    RunTimed(state, TESSALY_FIND_FLOOR_EXE, {Threads()}, false, 0);
}
void FindCommentFromDisk(benchmark::State& state)
{
    RunTimed(state, ToolPath(), {"find", "--comment", "сидоренко"}, true, 0);
}
void FindCodeFromDisk(benchmark::State& state)
{
    RunTimed(state, ToolPath(), {"find", "--code", "1122334455"}, true, 0);
}
void ReadFloorFromDisk(benchmark::State& state)
{
    RunTimed(state, TESSALY_FIND_FLOOR_EXE, {Threads()}, true, 0);
}

BENCHMARK(FindComment)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFloor)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FindCode)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FindCommentFromDisk)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FindCodeFromDisk)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFloorFromDisk)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tessaly::bench
