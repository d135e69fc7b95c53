#include "cli/CliExchange.h"

#include <optional>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "cli/CliCommon.h"
#include "database/DatabaseFile.h"
#include "database/ForeignImport.h"
#include "exchange/Exchange.h"

namespace tessaly {

namespace {

constexpr std::string_view ImportUsage =
    "Usage: tessaly-cli import lark|v103|vizit|text|xlsx [--mode 0|1|2] IN OUT.db\n";
constexpr std::string_view ExportUsage = "Usage: tessaly-cli export text|xlsx [--mode 0|1|2] IN.db OUT\n";

struct ExchangeArgs {
    std::string Kind;
    WorkMode Mode = DefaultWorkMode;
    std::string In;
    std::string Out;
};

// KIND [--mode M] IN OUT, the option anywhere after the command; nothing on bad usage.
std::optional<ExchangeArgs> ParseExchangeArgs(const std::vector<std::string>& args)
{
    const std::optional<ModeAndPaths> given = ParseModeAndPaths(args, 1);
    if (!given || given->Paths.size() != 3) {
        return std::nullopt;
    }
    ExchangeArgs parsed;
    parsed.Mode = given->Mode;
    const std::vector<std::string>& positional = given->Paths;
    parsed.Kind = positional[0];
    parsed.In = positional[1];
    parsed.Out = positional[2];
    return parsed;
}

bool WantsHelp(const std::vector<std::string>& args)
{
    return args.size() == 2 && (args[1] == "--help" || args[1] == "-h");
}

} // namespace

int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args)) {
        out << ImportUsage;
        return ExitSuccess;
    }
    const std::optional<ExchangeArgs> parsed = ParseExchangeArgs(args);
    std::optional<ForeignKind> foreign;
    std::optional<ExchangeFormat> exchange;
    if (parsed) {
        if (parsed->Kind == "lark") {
            foreign = ForeignKind::LarkText;
        } else if (parsed->Kind == "v103") {
            foreign = ForeignKind::V103;
        } else if (parsed->Kind == "vizit") {
            foreign = ForeignKind::Vizit;
        } else if (parsed->Kind == "text") {
            exchange = ExchangeFormat::Text;
        } else if (parsed->Kind == "xlsx") {
            exchange = ExchangeFormat::Workbook;
        }
    }
    if (!foreign && !exchange) {
        err << ImportUsage;
        return ExitUsage;
    }

    const int capacity = *CapacityForMode(parsed->Mode);
    StderrReporter reporter(err);
    FileSlot slot;
    if (foreign) {
        const ForeignReadResult result = ImportForeignFile(*foreign, parsed->In, capacity, slot.Records, reporter);
        if (!result.Success) {
            return ExitFailure;
        }
        if (result.LeftOut > 0) {
            err << "Keys that did not fit into the database of " << capacity
                << " records and were left out: " << result.LeftOut << ".\n";
        }
    } else {
        const ImportOutcome outcome = ImportRecords(*exchange, parsed->In, capacity, slot.Records, reporter);
        if (!outcome.Success) {
            if (outcome.Problem.Error != ExchangeError::None) {
                err << ImportRefusedMessage(parsed->In, outcome.Problem).English() << '\n';
            }
            return ExitFailure;
        }
        const std::vector<int> mismatches =
            DallasCrcMismatches(std::span(slot.Records).first(static_cast<std::size_t>(capacity)));
        if (!mismatches.empty()) {
            err << DallasCrcWarning(mismatches).English() << '\n';
        }
    }
    return SaveDatabase(parsed->Out, slot, capacity, reporter, InPlaceBackupFolder()) ? ExitSuccess : ExitFailure;
}

int RunExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args)) {
        out << ExportUsage;
        return ExitSuccess;
    }
    const std::optional<ExchangeArgs> parsed = ParseExchangeArgs(args);
    if (!parsed || (parsed->Kind != "text" && parsed->Kind != "xlsx")) {
        err << ExportUsage;
        return ExitUsage;
    }
    const int capacity = *CapacityForMode(parsed->Mode);
    FileSlot slot;
    if (!LoadCommandDatabase(parsed->In, slot, capacity, err)) {
        return ExitFailure;
    }
    StderrReporter reporter(err);
    const ExchangeFormat format = parsed->Kind == "text" ? ExchangeFormat::Text : ExchangeFormat::Workbook;
    return ExportRecords(format, parsed->Out, slot.Records, capacity, Language::English, reporter,
                         InPlaceBackupFolder())
               ? ExitSuccess
               : ExitFailure;
}

} // namespace tessaly
