#pragma once

#include <string>

#include "keys/Language.h"

namespace tessaly {

enum FileErrorCode : int {
    FileReadError = -1,
    FileWriteError = -2,
    FileCreateError = -3,
    FileOpenError = -4,
};

// Told about every failed file operation that the user must hear of. The editor shows a message
// box; the command-line tool prints a line on standard error.
class FileErrorReporter {
public:
    virtual ~FileErrorReporter() = default;
    virtual void ReportFileError(int code, const std::string& path) = 0;
};

// The message for a file error code: lead text, then the path between double quotes.
std::string FileErrorMessage(int code, const std::string& path, Language language);

} // namespace tessaly
