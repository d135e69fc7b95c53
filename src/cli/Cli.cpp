#include "cli/Cli.h"

#include <ostream>
#include <string_view>

#include "database/DatabaseFile.h"
#include "database/Workspace.h"
#include "keys/Cp1251.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"

namespace tessaly {

namespace {

constexpr std::string_view HelpText = "Usage: tessaly-cli COMMAND [OPTIONS]\n"
                                      "\n"
                                      "Commands:\n"
                                      "  show [--mode 0|1|2] FILE   print a key database as the editor's grid shows it\n"
                                      "                             (mode 0: 100 records; 1 and 2: 500 records; default 2)\n"
                                      "  --help                     show this help\n";

constexpr std::string_view ShowUsage = "Usage: tessaly-cli show [--mode 0|1|2] FILE\n";

class StderrReporter : public FileErrorReporter {
public:
    explicit StderrReporter(std::ostream& err) : Err(err) {}
    void ReportFileError(int code, const std::string& path) override
    {
        Err << FileErrorMessage(code, path, Language::English) << '\n';
    }

private:
    std::ostream& Err;
};

std::string RowNumberText(int row)
{
    return PadLeftZeros(std::to_string(row), 3);
}

void PrintRecord(std::ostream& out, int row, const KeyRecord& record)
{
    out << RowNumberText(row) << '\t';
    if (IsUsedType(record.Type)) {
        out << KeyTypeName(record.Type) << '\t' << KeyCodeText(record.Type, record.Code);
    } else {
        out << '\t';
    }
    out << '\t' << DecodeCp1251ToUtf8(CommentBytes(record)) << '\n';
}

int RunShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    int mode = 2;
    std::string file;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--mode") {
            if (i + 1 >= args.size() || (args[i + 1] != "0" && args[i + 1] != "1" && args[i + 1] != "2")) {
                err << ShowUsage;
                return ExitUsage;
            }
            mode = args[++i][0] - '0';
        } else if (arg == "--help") {
            out << ShowUsage;
            return ExitSuccess;
        } else if (file.empty() && (arg.empty() || arg[0] != '-' || arg == "-")) {
            file = arg;
        } else {
            err << ShowUsage;
            return ExitUsage;
        }
    }
    if (file.empty()) {
        err << ShowUsage;
        return ExitUsage;
    }

    const int capacity = *CapacityForMode(mode);
    StderrReporter reporter(err);
    FileSlot slot;
    if (!LoadDatabase(file, slot, capacity, true, reporter)) {
        err << "Can not load a file \"" << file << "\".\n";
        return ExitFailure;
    }
    for (int row = 0; row < capacity; ++row) {
        PrintRecord(out, row, slot.Records[static_cast<std::size_t>(row)]);
    }
    out.flush();
    return out ? ExitSuccess : ExitFailure;
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << HelpText;
        return ExitUsage;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << HelpText;
        return ExitSuccess;
    }
    if (command == "show") {
        return RunShow(args, out, err);
    }
    err << "tessaly-cli: unknown command \"" << command << "\"\n" << HelpText;
    return ExitUsage;
}

} // namespace tessaly
