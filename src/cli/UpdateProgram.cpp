#include "cli/UpdateProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "cli/CliCommon.h"

namespace tessaly {

namespace {

constexpr const char* UpdateProgramName = "tessaly-cli-update";

bool IsExecutableFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string FindHelperProgram(const std::string& toolPath, const char* programName)
{
    const std::filesystem::path folder = std::filesystem::path(toolPath).parent_path();
    for (const std::filesystem::path& candidate :
         {folder / TESSALY_UPDATE_PROGRAM_DIR / programName, folder / programName}) {
        if (IsExecutableFile(candidate)) {
            return candidate.lexically_normal().string();
        }
    }
    return {};
}

std::string FindUpdateProgram(const std::string& toolPath)
{
    return FindHelperProgram(toolPath, UpdateProgramName);
}

int RunUpdateProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    return RunHelperProgram(UpdateProgramName, "check-update", args, out, err);
}

int RunHelperProgram(const char* programName, const std::string& command, const std::vector<std::string>& args,
                     std::ostream& out, std::ostream& err)
{
    // The kernel's link names the tool's own file even when it was started through a symbolic link
    // or by a bare name from PATH.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string program = error ? std::string() : FindHelperProgram(self.string(), programName);
    if (program.empty()) {
        err << "tessaly-cli: " << command << " needs " << programName << ", which is not installed with this tool\n";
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
