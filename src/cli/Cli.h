#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tessaly {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

// Runs one command line of tessaly-cli (without the program name) and returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tessaly
