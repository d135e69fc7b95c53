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
    out << RowNumberText(row) << '\t' << side << '\t' << shown.Type << '\t' << shown.Code << '\t' << shown.Comment
        << '\n';
}

} // namespace

int RunDiff(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() == 2 && args[1] == "--help") {
        out << DiffUsage;
        return ExitSuccess;
    }
    const std::optional<ModeAndPaths> parsed = ParseModeAndPaths(args, 1);
    if (!parsed || parsed->Paths.size() != 2) {
        err << DiffUsage;
        return ExitTrouble;
    }
    const std::vector<std::string>& files = parsed->Paths;

    const int capacity = *CapacityForMode(parsed->Mode);
    FileSlot sides[2];
    for (std::size_t i = 0; i < 2; ++i) {
        if (!LoadCommandDatabase(files[i], sides[i], capacity, err)) {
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
