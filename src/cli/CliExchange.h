#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tessaly {

// tessaly-cli import KIND [--mode 0|1|2] IN OUT.db: a foreign database, a text or a workbook into a
// database file. `args` starts with "import".
int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// tessaly-cli export text|xlsx [--mode 0|1|2] IN.db OUT. `args` starts with "export".
int RunExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tessaly
