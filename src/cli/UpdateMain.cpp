#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/CliUpdate.h"

// tessaly-cli-update check-update [--server URL] [--public-key KEY] [--save DIR]: what tessaly-cli runs for
// check-update.
int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] != "check-update") {
        std::cerr << "Usage: tessaly-cli check-update [--server URL] [--public-key KEY] [--save DIR]\n";
        return tessaly::ExitUsage;
    }
    const int status = tessaly::RunCheckUpdate(args, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
