#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    tessaly::CliDeviceOptions options;
    options.ProgressBar = isatty(STDERR_FILENO) == 1;
    const int status = tessaly::RunCli(args, std::cout, std::cerr, options);
    std::cout.flush();
    return status;
}
