#include "cli/CliDiff.h"

#include <ostream>
#include <string_view>

#include "cli/Cli.h"
#include "database/DatabaseCompare.h"
#include "database/DatabaseFile.h"
#include "keys/KeyCodes.h"

namespace tessaly {

namespace {

constexpr std::string_view DiffUsage = "Usage: tessaly-cli diff [--mode 0|1|2] A.db B.db\n";
constexpr int ExitDiffer = 1;
constexpr int ExitTrouble = 2;

void PrintSide(std::ostream& out, int row, char side, const KeyRecord& record)
{
    const ShownRow shown = ShownRowTexts(record);
    out << PadLeftZeros(std::to_string(row), 3) << '\t' << side << '\t' << shown.Type << '\t' << shown.Code << '\t'
        << shown.Comment << '\n';
}

} // namespace

int RunDiff(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    WorkMode mode = DefaultWorkMode;
    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--mode") {
            if (i + 1 >= args.size() || (args[i + 1] != "0" && args[i + 1] != "1" && args[i + 1] != "2")) {
                err << DiffUsage;
                return ExitTrouble;
            }
            mode = static_cast<WorkMode>(args[++i][0] - '0');
        } else if (arg == "--help" && args.size() == 2) {
            out << DiffUsage;
            return ExitSuccess;
        } else if (arg.empty() || (arg[0] == '-' && arg != "-")) {
            err << DiffUsage;
            return ExitTrouble;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        err << DiffUsage;
        return ExitTrouble;
    }

    const int capacity = *CapacityForMode(mode);
    StderrReporter reporter(err);
    FileSlot sides[2];
    for (std::size_t i = 0; i < 2; ++i) {
        if (!LoadDatabase(files[i], sides[i], capacity, true, reporter)) {
            err << "Can not load a file \"" << files[i] << "\".\n";
            return ExitTrouble;
        }
    }
    const std::vector<RowDifference> differences = CompareRecords(sides[0].Records, sides[1].Records, capacity);
    for (const RowDifference& difference : differences) {
        const auto row = static_cast<std::size_t>(difference.Row);
        PrintSide(out, difference.Row, '-', sides[0].Records[row]);
        PrintSide(out, difference.Row, '+', sides[1].Records[row]);
    }
    out.flush();
    if (!out) {
        return ExitTrouble;
    }
    return differences.empty() ? ExitSuccess : ExitDiffer;
}

} // namespace tessaly
