#include "cli/UpdateProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "cli/CliCommon.h"

namespace tessaly {

namespace {

constexpr const char* ProgramName = "tessaly-cli-update";

bool IsExecutableFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string FindUpdateProgram(const std::string& toolPath)
{
    const std::filesystem::path folder = std::filesystem::path(toolPath).parent_path();
    for (const std::filesystem::path& candidate :
         {folder / TESSALY_UPDATE_PROGRAM_DIR / ProgramName, folder / ProgramName}) {
        if (IsExecutableFile(candidate)) {
            return candidate.lexically_normal().string();
        }
    }
    return {};
}

int RunUpdateProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The kernel's link names the tool's own file even when it was started through a symbolic link
    // or by a bare name from PATH.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string program = error ? std::string() : FindUpdateProgram(self.string());
    if (program.empty()) {
        err << "tessaly-cli: check-update needs " << ProgramName << ", which is not installed with this tool\n";
        return ExitFailure;
    }

    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // Whatever the streams hold must reach the descriptors before the process image is replaced.
    out.flush();
    err.flush();
    ::execv(program.c_str(), argv.data());
    err << "tessaly-cli: cannot start " << program << ": " << std::strerror(errno) << '\n';
    return ExitFailure;
}

} // namespace tessaly
