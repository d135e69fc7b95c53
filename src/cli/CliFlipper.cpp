#include "cli/CliFlipper.h"

#include <optional>
#include <ostream>
#include <string_view>

#include "cli/CliCommon.h"
#include "database/DatabaseFile.h"
#include "exchange/FlipperKeys.h"

namespace tessaly {

namespace {

constexpr std::string_view ImportUsage = "Usage: tessaly-cli import flipper [--mode 0|1|2] FILE...|DIR OUT.db\n";
constexpr std::string_view ExportUsage = "Usage: tessaly-cli export flipper [--mode 0|1|2] IN.db DIR\n";

bool WantsHelp(const std::vector<std::string>& args)
{
    return args.size() == 3 && (args[2] == "--help" || args[2] == "-h");
}

void PrintLeftOut(std::ostream& err, const std::vector<FlipperLeftOut>& leftOut, std::string_view prefix)
{
    for (const FlipperLeftOut& entry : leftOut) {
        err << "Left out: " << prefix << entry.Name << " (" << FlipperReasonText(entry.Reason, entry.Detail).English()
            << ")\n";
    }
}

} // namespace

int RunFlipperImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args)) {
        out << ImportUsage;
        return ExitSuccess;
    }
    std::optional<ModeAndPaths> parsed = ParseModeAndPaths(args, 2);
    if (!parsed || parsed->Paths.size() < 2) {
        err << ImportUsage;
        return ExitUsage;
    }
    const std::string output = parsed->Paths.back();
    parsed->Paths.pop_back();

    const int capacity = *CapacityForMode(parsed->Mode);
    FileSlot slot;
    const FlipperImportResult result = ImportFlipperFiles(parsed->Paths, capacity, slot.Records);
    PrintLeftOut(err, result.LeftOut, "");
    if (result.Imported == 0) {
        err << "No key was imported; " << output << " is not written.\n";
        return ExitFailure;
    }
    StderrReporter reporter(err);
    if (!SaveDatabase(output, slot, capacity, reporter, InPlaceBackupFolder())) {
        return ExitFailure;
    }
    err << "Keys imported: " << result.Imported << ".\n";
    return ExitSuccess;
}

int RunFlipperExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args)) {
        out << ExportUsage;
        return ExitSuccess;
    }
    const std::optional<ModeAndPaths> parsed = ParseModeAndPaths(args, 2);
    if (!parsed || parsed->Paths.size() != 2) {
        err << ExportUsage;
        return ExitUsage;
    }
    const int capacity = *CapacityForMode(parsed->Mode);
    FileSlot slot;
    if (!LoadCommandDatabase(parsed->Paths[0], slot, capacity, err)) {
        return ExitFailure;
    }
    StderrReporter reporter(err);
    const FlipperExportResult result = ExportFlipperFiles(slot.Records, capacity, parsed->Paths[1], reporter);
    PrintLeftOut(err, result.LeftOut, "row ");
    err << FlipperExportMessage(result).English() << '\n';
    return result.Success && result.Written > 0 ? ExitSuccess : ExitFailure;
}

} // namespace tessaly
