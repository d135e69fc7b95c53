#pragma once

#include <string>
#include <vector>

namespace tessaly::bench {

// Each benchmark program names the figures it reports: the time of the program's code over the time
// of a floor doing the same work without it, both measured in the same run. The benchmarks run as
// interleaved repetitions, and a figure shows the spread of its ratio over them.
struct Ratio {
    std::string Project;
    std::string Floor;
};

const std::vector<Ratio>& Ratios();

// Runs the registered benchmarks and prints the figures; main() of each program calls it.
int RunBenchmarks(int argc, char** argv);

} // namespace tessaly::bench
