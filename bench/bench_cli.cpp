#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "database/DatabaseFile.h"
#include "database/Workspace.h"
#include "keys/KeyCodes.h"

extern char** environ;

namespace tessaly::bench {

// The tool as a shell starts it, against cat printing the same text: both are a process start, a
// file read and a write to standard output, so what is left is the tool's own start and work.
const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"CliShow500/repeats:15/real_time", "CatShownText500/repeats:15/real_time"},
        {"CliVersion/real_time", "CatVersionText/real_time"},
    };
    return ratios;
}

namespace {

class NullReporter : public FileErrorReporter {
public:
    void ReportFileError(int, const std::string&) override {}
};

// TESSALY_BENCH_CLI names another build of the tool, to compare two builds on one machine.
std::string ToolPath()
{
    const char* other = std::getenv("TESSALY_BENCH_CLI");
    return other != nullptr && *other != '\0' ? other : TESSALY_CLI_EXE;
}

// Runs a program to its end with standard output into `outPath` and standard error dropped; true
// when it exits 0.
bool RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                const char* outPath = "/dev/null")
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A full database of mixed keys with comments, and the texts the tool prints for it and for --version.
struct Fixture {
    Fixture()
    {
        Folder = std::filesystem::path(TESSALY_BENCH_SCRATCH) / ("tessaly-bench-cli-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        FileSlot slot;
        static constexpr std::array<std::uint8_t, 11> Types{1, 2, 3, 128, 129, 130, 131, 135, 136, 139, 140};
        for (std::size_t i = 0; i < MaxRecords; ++i) {
            KeyRecord& record = slot.Records[i];
            record.Type = Types[i % Types.size()];
            for (std::size_t b = 0; b < CodeAreaSize; ++b) {
                record.Code[b] = static_cast<std::uint8_t>(i * 13 + b);
            }
            record.Code[1] = 28;
            SetCommentBytes(record, "\xCA\xE2\xE0\xF0\xF2\xE8\xF0\xE0 " + std::to_string(i));
        }
        Database = (Folder / "keys.db").string();
        ShownText = (Folder / "shown.txt").string();
        VersionText = (Folder / "version.txt").string();
        NullReporter reporter;
        Ready = SaveDatabase(Database, slot, MaxRecords, reporter) &&
                RunProgram(ToolPath(), {"show", Database}, ShownText.c_str()) &&
                RunProgram(ToolPath(), {"--version"}, VersionText.c_str());
    }
    ~Fixture() { std::filesystem::remove_all(Folder); }

    std::filesystem::path Folder;
    std::string Database;
    std::string ShownText;
    std::string VersionText;
    bool Ready = false;
};

Fixture& Files()
{
    static Fixture fixture;
    return fixture;
}

void RunEach(benchmark::State& state, const std::string& program, const std::vector<std::string>& arguments)
{
    if (!Files().Ready) {
        state.SkipWithError("the tool did not print the fixture's texts");
        return;
    }
    for (auto _ : state) {
        if (!RunProgram(program, arguments)) {
            state.SkipWithError("the program failed");
            break;
        }
    }
}

void CliShow500(benchmark::State& state)
{
    RunEach(state, ToolPath(), {"show", Files().Database});
}
// 15 repetitions each: a process start varies with the machine's load, so the spread is part of the figure.
BENCHMARK(CliShow500)->UseRealTime()->Repetitions(15)->Unit(benchmark::kMillisecond);

void CatShownText500(benchmark::State& state)
{
    RunEach(state, "/bin/cat", {Files().ShownText});
}
BENCHMARK(CatShownText500)->UseRealTime()->Repetitions(15)->Unit(benchmark::kMillisecond);

void CliVersion(benchmark::State& state)
{
    RunEach(state, ToolPath(), {"--version"});
}
BENCHMARK(CliVersion)->UseRealTime()->Unit(benchmark::kMillisecond);

void CatVersionText(benchmark::State& state)
{
    RunEach(state, "/bin/cat", {Files().VersionText});
}
BENCHMARK(CatVersionText)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessaly::bench
