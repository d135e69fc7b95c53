#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/CliCommon.h"

namespace tessaly {

class DeviceBackend;

// Runs one command line of tessaly-cli (without the program name) and returns the exit status;
// check-update replaces the process with the update program (UpdateProgram.h).
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const CliDeviceOptions& options = {});

// The info command over a given backend: connects as the editor does and prints the work mode and
// the firmware version; 0 when the device is online.
int RunInfo(DeviceBackend& backend, std::ostream& out, std::ostream& err);

// The transfer commands (download, upload, log, clear-log, import-old; `args` starts with the
// command) over a given backend: connects as info does, runs the transfer, then reads or writes the
// .db file. A download saves its file only when every record arrived. upload and clear-log first copy
// the device into the backup folder and stop when they cannot (not with --no-backup). SIGINT during the transfer
// ends it after the record in flight, or at once when the device is not answering (no further
// attempt, no Stop); the status is then ExitInterrupted and no file is written.
int RunTransfer(const std::vector<std::string>& args, DeviceBackend& backend, std::ostream& out, std::ostream& err,
                const CliDeviceOptions& options = {});

} // namespace tessaly
