#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/FileError.h"
#include "keys/WorkMode.h"

namespace tessaly {

class DeviceBackend;
struct FileSlot;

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
    void ReportBackupRefused(const std::string& path, const std::string& folder, int systemError) override;

private:
    std::ostream& Err;
};

// Pieces the commands share.
// A row number as the grid shows it, 000 to 499.
std::string RowNumberText(int row);
// A comment as one field of a tab-separated line: control bytes and the backslash escaped as C
// writes them (\t, \n, \r, \x01, \\), so that a record stays one line and reads back unambiguously.
std::string EscapedField(std::string_view text);
// The work mode given after the --mode option at args[i], which `i` then moves onto; nothing when
// the value is missing or not 0, 1 or 2.
std::optional<WorkMode> ReadModeOption(const std::vector<std::string>& args, std::size_t& i);
// The arguments of a command on files: the paths, and a --mode M anywhere among them.
struct ModeAndPaths {
    WorkMode Mode = DefaultWorkMode;
    std::vector<std::string> Paths;
};
// Reads them from args[first] on; nothing on bad usage (another option, a bad mode, an empty path).
// "-" is a path.
std::optional<ModeAndPaths> ParseModeAndPaths(const std::vector<std::string>& args, std::size_t first);
// Loads a database file a command reads; when it cannot, says so on `err` after the file error.
bool LoadCommandDatabase(const std::string& path, FileSlot& slot, int capacity, std::ostream& err);
// Where a command's in-place rewrite of a file keeps its old bytes until the new ones are on disk.
std::string InPlaceBackupFolder();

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
