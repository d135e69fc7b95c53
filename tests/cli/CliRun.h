#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace tessaly::test {

// The tool run in-process, with what it wrote to each stream.
struct CliRun {
    int Status;
    std::string Out;
    std::string Err;
};

inline CliRun RunTool(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace tessaly::test
