#pragma once

#include <string>

#include "keys/Language.h"

namespace tessaly {

enum FileErrorCode : int {
    FileReadError = -1,
    FileWriteError = -2,
    FileCreateError = -3,
    FileOpenError = -4,
    // The workbook code (a module of its own, loaded on first use) is not installed or cannot be loaded.
    WorkbookModuleMissing = -5,
};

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
};

// The message for a file error code: lead text, then the path between double quotes, then on a
// second line the system's text for `systemError` when there is one.
std::string FileErrorMessage(int code, const std::string& path, Language language, int systemError = 0);

} // namespace tessaly
