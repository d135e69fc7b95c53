#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/CliCommon.h"

namespace tessaly {

class DeviceBackend;

// find [--mode N] [--comment TEXT] [--code TEXT] [--key TYPE:CODE] [--read-key] PATH... (`args`
// starts with the command): searches every database file under the paths and prints
// FILE:ROW, type, code and comment per hit, tab-separated, in path order. Every condition given must
// hold for a row. With --read-key it first waits for a key at the device over `backend`. Exit
// status 0 when something was found, 1 when not, 2 on bad usage or a path that cannot be searched,
// ExitInterrupted after Ctrl+C.
int RunFindCommand(const std::vector<std::string>& args, DeviceBackend& backend, std::ostream& out, std::ostream& err,
                   const CliDeviceOptions& options = {});

} // namespace tessaly
