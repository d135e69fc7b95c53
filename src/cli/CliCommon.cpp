#include "cli/CliCommon.h"

#include <cstdlib>
#include <ostream>

#include "database/AtomicFile.h"
#include "database/DatabaseFile.h"
#include "database/PrivateFolder.h"
#include "keys/KeyCodes.h"
#include "keys/Language.h"

namespace tessaly {

std::string RowNumberText(int row)
{
    return PadLeftZeros(std::to_string(row), 3);
}

std::string EscapedField(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\x";
                out += "0123456789abcdef"[byte >> 4];
                out += "0123456789abcdef"[byte & 0x0F];
            } else {
                out += ch;
            }
        }
    }
    return out;
}

std::optional<WorkMode> ReadModeOption(const std::vector<std::string>& args, std::size_t& i)
{
    if (i + 1 >= args.size() || (args[i + 1] != "0" && args[i + 1] != "1" && args[i + 1] != "2")) {
        return std::nullopt;
    }
    ++i;
    return static_cast<WorkMode>(args[i][0] - '0');
}

std::optional<ModeAndPaths> ParseModeAndPaths(const std::vector<std::string>& args, std::size_t first)
{
    ModeAndPaths parsed;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--mode") {
            const std::optional<WorkMode> mode = ReadModeOption(args, i);
            if (!mode) {
                return std::nullopt;
            }
            parsed.Mode = *mode;
        } else if (arg.empty() || (arg[0] == '-' && arg != "-")) {
            return std::nullopt;
        } else {
            parsed.Paths.push_back(arg);
        }
    }
    return parsed;
}

bool LoadCommandDatabase(const std::string& path, FileSlot& slot, int capacity, std::ostream& err)
{
    StderrReporter reporter(err);
    if (!LoadDatabase(path, slot, capacity, true, reporter)) {
        err << "Can not load a file \"" << path << "\".\n";
        return false;
    }
    return true;
}

std::string InPlaceBackupFolder()
{
    return BackupFolderFromEnvironment(std::getenv("XDG_STATE_HOME"), UserHomeFolder().c_str());
}

void StderrReporter::ReportFileError(int code, const std::string& path)
{
    ReportFileFailure(code, path, 0);
}

void StderrReporter::ReportFileFailure(int code, const std::string& path, int systemError)
{
    Err << FileErrorMessage(code, path, systemError).English() << '\n';
}

void StderrReporter::ReportBackupRefused(const std::string& path, const std::string& folder, int systemError)
{
    Err << BackupRefusedMessage(path, folder, systemError).English() << '\n';
}

} // namespace tessaly
