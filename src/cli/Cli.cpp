#include "cli/Cli.h"

#include <ostream>
#include <string_view>

#include "database/DatabaseFile.h"
#include "database/Workspace.h"
#include "device/Device.h"
#include "device/DeviceLink.h"
#include "device/HidrawBackend.h"
#include "keys/Cp1251.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"

namespace tessaly {

namespace {

constexpr std::string_view HelpText =
    "Usage: tessaly-cli [--device PATH] COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  show [--mode 0|1|2] FILE   print a key database as the editor's grid shows it\n"
    "                             (mode 0: 100 records; 1 and 2: 500 records; default 2)\n"
    "  info                       connect to the device, print its work mode and firmware version\n"
    "                             (exit status 0 when it is online, 1 when not)\n"
    "  --help                     show this help\n"
    "\n"
    "Options:\n"
    "  --device PATH              open this device node (such as the path tessaly-devsim prints)\n"
    "                             instead of looking for the device\n";

constexpr std::string_view ShowUsage = "Usage: tessaly-cli show [--mode 0|1|2] FILE\n";
constexpr std::string_view InfoUsage = "Usage: tessaly-cli [--device PATH] info\n";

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

// No window here: nothing to pump, real pauses, the retry texts of the status bar on standard error;
// the firmware refusal is kept to be printed as the reason.
DeviceLinkHooks CliDeviceHooks(std::ostream& err, std::string& refusal)
{
    DeviceLinkHooks hooks;
    hooks.ShowStatus = [&err](const std::string& text) { err << text << '\n'; };
    hooks.ShowError = [&refusal](const std::string& text, const std::string&) { refusal = text; };
    hooks.InterfaceLanguage = [] { return Language::English; };
    return hooks;
}

std::string_view ConnectFailureText(const Device& device, ConnectResult result)
{
    if (!device.DeviceOpen()) {
        return device.OpenFailed() ? "The device cannot be opened (another program holds it, or no permission)."
                                   : "No device found.";
    }
    switch (result) {
    case ConnectResult::UnknownModel:
        return "Unknown device model.";
    case ConnectResult::NoAnswer:
    case ConnectResult::NotOpen:
        return "The device does not answer.";
    case ConnectResult::OldFirmware:
    case ConnectResult::Online:
        break;
    }
    return {};
}

int RunInfoCommand(const std::vector<std::string>& args, const std::string& devicePath, std::ostream& out,
                   std::ostream& err)
{
    if (args.size() > 1) {
        if (args[1] == "--help" && args.size() == 2) {
            out << InfoUsage;
            return ExitSuccess;
        }
        err << InfoUsage;
        return ExitUsage;
    }
    HidrawBackend backend;
    if (!devicePath.empty()) {
        backend.SetFixedPath(devicePath);
    }
    return RunInfo(backend, out, err);
}

} // namespace

int RunInfo(DeviceBackend& backend, std::ostream& out, std::ostream& err)
{
    Device device(backend);
    std::string refusal;
    DeviceLink link(device, CliDeviceHooks(err, refusal));
    device.ProbeDevice();
    link.ConnectDevice();

    constexpr int DefaultMode = 2;
    const int mode = link.IdentifiedMode >= 0 ? link.IdentifiedMode : DefaultMode;
    out << ModeStatusText(Language::English, mode, link.DeviceOnline) << '\n'
        << "Firmware version: " << link.FirmwareVersionText << '\n';
    out.flush();
    if (link.DeviceOnline) {
        return out ? ExitSuccess : ExitFailure;
    }
    if (link.LastConnect == ConnectResult::OldFirmware) {
        err << refusal << '\n';
    } else {
        err << ConnectFailureText(device, link.LastConnect) << '\n';
    }
    return ExitFailure;
}

int RunCli(const std::vector<std::string>& allArgs, std::ostream& out, std::ostream& err)
{
    std::string devicePath;
    std::size_t first = 0;
    while (first < allArgs.size() && allArgs[first] == "--device") {
        if (first + 1 >= allArgs.size() || allArgs[first + 1].empty()) {
            err << HelpText;
            return ExitUsage;
        }
        devicePath = allArgs[first + 1];
        first += 2;
    }
    const std::vector<std::string> args(allArgs.begin() + static_cast<std::ptrdiff_t>(first), allArgs.end());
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
    if (command == "info") {
        return RunInfoCommand(args, devicePath, out, err);
    }
    err << "tessaly-cli: unknown command \"" << command << "\"\n" << HelpText;
    return ExitUsage;
}

} // namespace tessaly
