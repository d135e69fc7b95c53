#pragma once

#include <string>
#include <vector>

namespace tessaly::bench {

// Each benchmark program names the figures it reports: the time of the program's code over the time
// of a floor doing the same work without it, both measured in the same run. The benchmarks run as
// interleaved repetitions, and a figure shows the spread of its ratio over them.
//
// Where no plain program does the same work (the conversions of the text and workbook exchange, whose
// floor would have to format and check every key type as ours does), the figure is a breakdown
// instead: a part's time as a share of the whole it belongs to, both ours or the part a plain floor.
struct Ratio {
    enum Kind { OverFloor, ShareOfWhole };
    std::string Project;
    std::string Floor; // the whole, for a share
    Kind Shown = OverFloor;
};

const std::vector<Ratio>& Ratios();

// Runs the registered benchmarks and prints the figures; main() of each program calls it.
int RunBenchmarks(int argc, char** argv);

} // namespace tessaly::bench
