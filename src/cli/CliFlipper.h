#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tessaly {

// tessaly-cli import flipper [--mode 0|1|2] FILE...|DIR OUT.db and export flipper [--mode 0|1|2]
// IN.db DIR; `args` starts with "import" or "export". Left-out files or rows go to standard error;
// the status is 0 when anything was written.
int RunFlipperImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunFlipperExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tessaly
