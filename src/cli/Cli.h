#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tessaly {

class DeviceBackend;

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

// Runs one command line of tessaly-cli (without the program name) and returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The info command over a given backend: connects as the editor does and prints the work mode and
// the firmware version; 0 when the device is online.
int RunInfo(DeviceBackend& backend, std::ostream& out, std::ostream& err);

} // namespace tessaly
