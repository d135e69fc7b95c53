#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tessaly {

// The update check needs Qt Core and Qt Network, and the PDF export Qt Gui, so each is a program of
// its own (tessaly-cli-update, tessaly-cli-pdf) and the other commands start without loading Qt.

// Where the helper program `programName` is, for a tool whose executable is `toolPath`: in the
// installed layout relative to the tool, else beside it. Empty when neither exists.
std::string FindHelperProgram(const std::string& toolPath, const char* programName);

// Replaces this process with the helper program, which gets `args` as its arguments and the same
// standard streams, so its output and exit status are the tool's. Returns only when it cannot be
// started, with the reason on `err` (`command` names what needed it).
int RunHelperProgram(const char* programName, const std::string& command, const std::vector<std::string>& args,
                     std::ostream& out, std::ostream& err);

// Where the update program is, for a tool whose executable is `toolPath`: in the installed layout
// relative to the tool, else beside it (a build tree, a copied folder). Empty when neither exists.
std::string FindUpdateProgram(const std::string& toolPath);

// check-update (`args` starts with the command): replaces this process with the update program,
// which gets `args` as its arguments and the same standard streams, so its output and exit status
// are the tool's. Returns only when it cannot be started, with the reason on `err`.
int RunUpdateProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tessaly
