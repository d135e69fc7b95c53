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

// What the commands of tessaly-cli share: exit statuses, option parsing, file loading and output.

namespace tessaly {

struct FileSlot;

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitInterrupted = 130; // as a shell reports a program ended by Ctrl+C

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

// How the device commands run: main() asks for the progress bar when standard error is a terminal;
// tests replace the pauses.
struct CliDeviceOptions {
    bool ProgressBar = false;
    std::function<void(unsigned ms)> Sleep; // unset: real pauses
    // Where upload and clear-log keep their copies of the device; empty: the user's data folder.
    std::string BackupFolder;
};

} // namespace tessaly
