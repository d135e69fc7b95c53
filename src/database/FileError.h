#pragma once

#include <string>

#include "keys/Text.h"

namespace tessaly {

enum FileErrorCode : int {
    FileReadError = -1,
    FileWriteError = -2,
    FileCreateError = -3,
    FileOpenError = -4,
    // The workbook code (a module of its own, loaded on first use) is not installed or cannot be loaded.
    WorkbookModuleMissing = -5,
    // A file that must be rewritten in place was left as it was, since no backup of its old bytes
    // could be kept first.
    FileBackupError = -6,
};

// The reason given with a file error (in place of an errno value) when the path names a folder, a
// FIFO, a device or a socket rather than a regular file.
inline constexpr int NotRegularFile = 0x10000;

// Told about every failed file operation that the user must hear of. The editor shows a message
// box; the command-line tool prints a line on standard error.
class FileErrorReporter {
public:
    virtual ~FileErrorReporter() = default;
    virtual void ReportFileError(int code, const std::string& path) = 0;
    // The same with the reason the system gave for it (an errno value, 0 for none). Reporters that
    // show the user a message override this one; the others hear of the error without the reason.
    virtual void ReportFileFailure(int code, const std::string& path, int systemError)
    {
        static_cast<void>(systemError);
        ReportFileError(code, path);
    }
    // A save of `path` refused with FileBackupError: its backup folder `folder` (empty when no folder
    // is known) could not be made or written, for `systemError`.
    virtual void ReportBackupRefused(const std::string& path, const std::string& folder, int systemError)
    {
        static_cast<void>(folder);
        ReportFileFailure(FileBackupError, path, systemError);
    }
};

// The message for a file error code: lead text, then the path between double quotes, then on a
// second line the system's text for `systemError` when there is one.
Message FileErrorMessage(int code, const std::string& path, int systemError = 0);
// The message of a save refused with FileBackupError, naming the backup folder it needed.
Message BackupRefusedMessage(const std::string& path, const std::string& folder, int systemError = 0);

} // namespace tessaly
