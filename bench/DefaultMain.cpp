#include "BenchMain.h"

int main(int argc, char** argv)
{
    return tessaly::bench::RunBenchmarks(argc, argv);
}
