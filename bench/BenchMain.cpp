#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "BenchMain.h"

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                Times[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const tessaly::bench::Ratio& ratio : tessaly::bench::Ratios()) {
            const auto measured = Times.find(ratio.Measured);
            const auto baseline = Times.find(ratio.Baseline);
            if (measured != Times.end() && baseline != Times.end() && baseline->second > 0) {
                std::printf("ratio %s / %s = %.2f\n", ratio.Measured.c_str(), ratio.Baseline.c_str(),
                            measured->second / baseline->second);
            }
        }
    }

private:
    std::map<std::string, double> Times;
};

} // namespace

int tessaly::bench::RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
