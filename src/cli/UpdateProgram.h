#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tessaly {

// The update check needs Qt Core and Qt Network, so it is a program of its own (tessaly-cli-update)
// and the other commands start without loading Qt.

// Where the update program is, for a tool whose executable is `toolPath`: in the installed layout
// relative to the tool, else beside it (a build tree, a copied folder). Empty when neither exists.
std::string FindUpdateProgram(const std::string& toolPath);

// check-update (`args` starts with the command): replaces this process with the update program,
// which gets `args` as its arguments and the same standard streams, so its output and exit status
// are the tool's. Returns only when it cannot be started, with the reason on `err`.
int RunUpdateProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tessaly
