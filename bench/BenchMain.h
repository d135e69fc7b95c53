#pragma once

#include <string>
#include <vector>

namespace tessaly::bench {

// Each benchmark program names the pairs it wants compared; after the run the ratio of their
// times per iteration is printed, so figures are read against a baseline of the same run.
struct Ratio {
    std::string Measured;
    std::string Baseline;
};

const std::vector<Ratio>& Ratios();

// Runs the registered benchmarks and prints the ratios; main() of each program calls it.
int RunBenchmarks(int argc, char** argv);

} // namespace tessaly::bench
