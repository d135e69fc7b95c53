#include "cli/CliFlipper.h"

#include <optional>
#include <ostream>
#include <string_view>

#include "cli/Cli.h"
#include "database/DatabaseFile.h"
#include "exchange/FlipperKeys.h"

namespace tessaly {

namespace {

constexpr std::string_view ImportUsage = "Usage: tessaly-cli import flipper [--mode 0|1|2] FILE...|DIR OUT.db\n";
constexpr std::string_view ExportUsage = "Usage: tessaly-cli export flipper [--mode 0|1|2] IN.db DIR\n";

struct FlipperArgs {
    int Mode = 2;
    std::vector<std::string> Paths; // the inputs, then the output
};

// flipper [--mode M] PATH... after the command, the option anywhere; nothing on bad usage.
std::optional<FlipperArgs> ParseFlipperArgs(const std::vector<std::string>& args, std::size_t minimumPaths)
{
    FlipperArgs parsed;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--mode") {
            if (i + 1 >= args.size() || (args[i + 1] != "0" && args[i + 1] != "1" && args[i + 1] != "2")) {
                return std::nullopt;
            }
            parsed.Mode = args[++i][0] - '0';
        } else if (arg.empty() || arg[0] == '-') {
            return std::nullopt;
        } else {
            parsed.Paths.push_back(arg);
        }
    }
    if (parsed.Paths.size() < minimumPaths) {
        return std::nullopt;
    }
    return parsed;
}

bool WantsHelp(const std::vector<std::string>& args)
{
    return args.size() == 3 && (args[2] == "--help" || args[2] == "-h");
}

void PrintLeftOut(std::ostream& err, const std::vector<FlipperLeftOut>& leftOut, std::string_view prefix)
{
    for (const FlipperLeftOut& entry : leftOut) {
        err << "Left out: " << prefix << entry.Name << " ("
            << FlipperReasonText(entry.Reason, entry.Detail, Language::English) << ")\n";
    }
}

} // namespace

int RunFlipperImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args)) {
        out << ImportUsage;
        return ExitSuccess;
    }
    std::optional<FlipperArgs> parsed = ParseFlipperArgs(args, 2);
    if (!parsed) {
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
    if (!SaveDatabase(output, slot, capacity, reporter)) {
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
    const std::optional<FlipperArgs> parsed = ParseFlipperArgs(args, 2);
    if (!parsed || parsed->Paths.size() != 2) {
        err << ExportUsage;
        return ExitUsage;
    }
    const int capacity = *CapacityForMode(parsed->Mode);
    StderrReporter reporter(err);
    FileSlot slot;
    if (!LoadDatabase(parsed->Paths[0], slot, capacity, true, reporter)) {
        err << "Can not load a file \"" << parsed->Paths[0] << "\".\n";
        return ExitFailure;
    }
    const FlipperExportResult result = ExportFlipperFiles(slot.Records, capacity, parsed->Paths[1], reporter);
    PrintLeftOut(err, result.LeftOut, "row ");
    err << FlipperExportMessage(result, Language::English) << '\n';
    return result.Success && result.Written > 0 ? ExitSuccess : ExitFailure;
}

} // namespace tessaly
