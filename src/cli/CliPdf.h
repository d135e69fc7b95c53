#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tessaly {

// tessaly-cli export pdf [--mode 0|1|2] IN.db OUT.pdf: the database's rows as the editor prints them.
// `args` starts with "export". Runs in tessaly-cli-pdf, which has made its QGuiApplication first.
int RunExportPdf(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tessaly
