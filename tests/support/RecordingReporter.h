#pragma once

#include <string>
#include <utility>
#include <vector>

#include "database/FileError.h"

namespace tessaly::test {

// Keeps every reported file error so a test can check what the user would have been told.
class RecordingReporter : public FileErrorReporter {
public:
    void ReportFileError(int code, const std::string& path) override { Errors.emplace_back(code, path); }
    std::vector<std::pair<int, std::string>> Errors;
};

} // namespace tessaly::test
