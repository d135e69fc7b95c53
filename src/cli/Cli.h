#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "database/FileError.h"

namespace tessaly {

class DeviceBackend;

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitInterrupted = 130; // as a shell reports a program ended by Ctrl+C

// How the device commands run: main() asks for the progress bar when standard error is a terminal;
// tests replace the pauses.
// The commands' reporter of file errors: each one a line on `err`, in English.
class StderrReporter : public FileErrorReporter {
public:
    explicit StderrReporter(std::ostream& err) : Err(err) {}
    void ReportFileError(int code, const std::string& path) override;
    void ReportFileFailure(int code, const std::string& path, int systemError) override;

private:
    std::ostream& Err;
};

struct CliDeviceOptions {
    bool ProgressBar = false;
    std::function<void(unsigned ms)> Sleep; // unset: real pauses
    // Where upload and clear-log keep their copies of the device; empty: the user's data folder.
    std::string BackupFolder;
};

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
