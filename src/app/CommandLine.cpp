#include "CommandLine.h"

#include <filesystem>

namespace tessaly {

const std::string_view EditorHelpText =
    "Usage: tessaly [OPTION] [FILE.db]...\n"
    "Edits the key databases of Tarvo key duplicators. The files given open in tabs of their own,\n"
    "after the files remembered from the last run.\n"
    "\n"
    "  --device PATH  talk to the device at this node (the simulator's terminal, say) instead of\n"
    "                 looking for it, as tessaly-cli --device does\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Qt's own options, such as -platform offscreen, are taken as well.\n";

std::string AbsoluteFilePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

EditorArguments ParseEditorArguments(const std::vector<std::string>& args)
{
    EditorArguments result;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.empty()) {
            continue; // names no file
        }
        if (optionsEnded || arg[0] != '-' || arg == "-") {
            result.Files.push_back(arg);
        } else if (arg == "--device" || arg.starts_with("--device=")) {
            std::string path = arg == "--device" ? (i + 1 < args.size() ? args[++i] : std::string()) : arg.substr(9);
            if (path.empty() && result.Error.empty()) {
                result.Error = "option --device needs the path of a device node";
            }
            result.DevicePath = std::move(path);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (result.Error.empty()) {
            result.Error = "unknown option " + arg;
        }
    }
    if (help) {
        result.Do = EditorArguments::Action::Help;
    } else if (version) {
        result.Do = EditorArguments::Action::Version;
    } else if (!result.Error.empty()) {
        result.Do = EditorArguments::Action::BadUsage;
    }
    return result;
}

} // namespace tessaly
