#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BenchMain.h"

namespace {

constexpr const char* DefaultRepetitions = "--benchmark_repetitions=9";
constexpr const char* Interleaved = "--benchmark_enable_random_interleaving=true";

// Shows the aggregates of each benchmark and keeps the time of every repetition, so that each
// figure is the ratio of the repetitions paired in the order they ran, with its spread.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.error_occurred) {
                shown.push_back(run);
            } else if (run.run_type == Run::RT_Iteration) {
                Times[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
                if (run.repetitions <= 1) {
                    shown.push_back(run);
                }
            } else if (run.aggregate_name == "median" || run.aggregate_name == "cv") {
                shown.push_back(run);
            }
        }
        if (!shown.empty()) {
            ConsoleReporter::ReportRuns(shown);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const tessaly::bench::Ratio& ratio : tessaly::bench::Ratios()) {
            const auto project = Times.find(ratio.Project);
            const auto floor = Times.find(ratio.Floor);
            if (project == Times.end() || floor == Times.end()) {
                continue;
            }
            std::vector<double> ratios;
            for (std::size_t i = 0; i < std::min(project->second.size(), floor->second.size()); ++i) {
                if (floor->second[i] > 0) {
                    ratios.push_back(project->second[i] / floor->second[i]);
                }
            }
            if (ratios.empty()) {
                continue;
            }
            std::sort(ratios.begin(), ratios.end());
            if (ratio.Shown == tessaly::bench::Ratio::ShareOfWhole) {
                std::printf("share %s of %s = %.0f %% (%zu repetitions: %.0f .. %.0f %%)\n", ratio.Project.c_str(),
                            ratio.Floor.c_str(), 100 * ratios[ratios.size() / 2], ratios.size(), 100 * ratios.front(),
                            100 * ratios.back());
                continue;
            }
            std::printf("ratio %s / %s = %.2f (%zu repetitions: %.2f .. %.2f)\n", ratio.Project.c_str(),
                        ratio.Floor.c_str(), ratios[ratios.size() / 2], ratios.size(), ratios.front(), ratios.back());
        }
    }

private:
    std::map<std::string, std::vector<double>> Times;
};

bool HasOption(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, std::strlen(name)) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int tessaly::bench::RunBenchmarks(int argc, char** argv)
{
    // Repetitions, interleaved, unless the command line says otherwise.
    std::vector<char*> arguments(argv, argv + argc);
    if (!HasOption(argc, argv, "--benchmark_repetitions")) {
        arguments.push_back(const_cast<char*>(DefaultRepetitions));
    }
    if (!HasOption(argc, argv, "--benchmark_enable_random_interleaving")) {
        arguments.push_back(const_cast<char*>(Interleaved));
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
