#include "cli/Cli.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string_view>
#include <thread>

#include "cli/CliBackup.h"
#include "cli/CliDiff.h"
#include "cli/CliExchange.h"
#include "cli/CliFind.h"
#include "cli/CliFlipper.h"
#include "cli/CliKeys.h"
#include "database/DatabaseFile.h"
#include "database/Workspace.h"
#include "device/Device.h"
#include "device/DeviceLink.h"
#include "device/HidrawBackend.h"
#include "device/Transfers.h"
#include "keys/Cp1251.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"
#if defined(TESSALY_CLI_UPDATE) || defined(TESSALY_CLI_PDF)
#include "cli/UpdateProgram.h"
#endif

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
    "  download OUT.db            download the device's key database into a database file\n"
    "  upload [--no-backup] IN.db overwrite the device's key database with a database file\n"
    "  log OUT.db                 download the device's log into a database file (Heron only)\n"
    "  clear-log [--no-backup]    clear the device's log (Heron only)\n"
    "                             (upload and clear-log first copy what the device holds into\n"
    "                             $XDG_DATA_HOME/tessaly/device-backups and print the copy's path;\n"
    "                             --no-backup skips the copy)\n"
    "  import-old OUT.db          download a database kept in the format of firmware up to 1.29\n"
    "                             (the device's work mode decides the record count: 100 or 500;\n"
    "                             a failed or interrupted download writes no file)\n"
    "  import lark|v103|vizit|text|xlsx [--mode 0|1|2] IN OUT.db\n"
    "                             convert an older editor's database, a VIZIT_DM file, a text\n"
    "                             (tab-, semicolon- or comma-separated) or an .xlsx workbook\n"
    "  export text|xlsx [--mode 0|1|2] IN.db OUT\n"
    "                             write a database as tab-separated text or as an .xlsx workbook\n"
    "  diff [--mode 0|1|2] A.db B.db\n"
    "                             print the rows whose records differ, A's after \"-\", B's after \"+\"\n"
    "                             (exit status 0 the same, 1 different, 2 trouble)\n"
    "  import flipper [--mode 0|1|2] FILE...|DIR OUT.db\n"
    "                             read Flipper Zero key files (.ibtn, .rfid), one row per file\n"
    "  export flipper [--mode 0|1|2] IN.db DIR\n"
    "                             write one Flipper Zero key file per row that has a Flipper form\n"
#ifdef TESSALY_CLI_PDF
    "  export pdf [--mode 0|1|2] IN.db OUT.pdf\n"
    "                             write the rows that hold a key or a comment as a table to print,\n"
    "                             as the editor's File > Export > PDF does (A4, or Letter where the\n"
    "                             locale measures in US units)\n"
#endif
    "  find [--mode 0|1|2] [--comment TEXT] [--code TEXT] [--key TYPE:CODE] [--read-key] PATH...\n"
    "                             print FILE:ROW, type, code and comment of every row that holds\n"
    "                             what is asked (all of it) in the *.db files under the paths, in\n"
    "                             path order; comments without regard to case, codes as the grid\n"
    "                             shows them, blanks and hyphens optional; --key TYPE:CODE the\n"
    "                             key of that type whose code is or begins so (128:1122334455);\n"
    "                             --read-key first waits for a key at the device; skipped files\n"
    "                             are counted on standard error (exit status 0 found, 1 not\n"
    "                             found, 2 trouble)\n"
    "  read-key [--into FILE.db --row N]\n"
    "                             wait for a key at the device and print it; with --into store it\n"
    "                             into row N (000 to 499) of a database file\n"
    "  write-blank FILE.db ROW    write the key of that row onto a blank at the device\n"
#ifdef TESSALY_CLI_UPDATE
    "  check-update [--server URL] [--public-key KEY] [--save DIR]\n"
    "                             look for a newer version of the editor; print VERSION FILENAME\n"
    "                             when there is one, and with --save download it into DIR, kept\n"
    "                             only when its signature verifies (--server: a mirror or test\n"
    "                             server; --public-key: the minisign public key, the base64 line\n"
    "                             of its .pub file, to verify with instead of the program's own)\n"
#endif
    "  --help                     show this help\n"
    "  --version                  show the version\n"
    "\n"
    "Options:\n"
    "  --device PATH              open this device node (such as the path tessaly-devsim prints)\n"
    "                             instead of looking for the device\n";

constexpr std::string_view ShowUsage = "Usage: tessaly-cli show [--mode 0|1|2] FILE\n";
constexpr std::string_view InfoUsage = "Usage: tessaly-cli [--device PATH] info\n";

// Set by the SIGINT handler during a transfer; a handler can reach nothing but a flag like this.
// It also writes a byte to the wake pipe, so a wait on the device sees the interrupt at once.
volatile std::sig_atomic_t InterruptRequested = 0;
volatile std::sig_atomic_t InterruptWakeFd = -1;

extern "C" void RequestInterrupt(int)
{
    InterruptRequested = 1;
    const int savedErrno = errno;
    if (InterruptWakeFd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(InterruptWakeFd, &byte, 1);
    }
    errno = savedErrno;
}

// After Ctrl+C the tool gives up on a device that is not accepting commands, as the editor does when
// it closes: the command in its retries makes no further attempt and no Stop follows it.
bool GiveUpAfterInterrupt(DeviceLink& link)
{
    if (InterruptRequested != 0 && !link.LastReplyAccepted()) {
        link.ShutdownFlag = true;
    }
    return link.ShutdownFlag;
}

void PrintRecord(std::ostream& out, int row, const KeyRecord& record)
{
    out << RowNumberText(row) << '\t';
    if (IsUsedType(record.Type)) {
        out << KeyTypeName(record.Type) << '\t' << KeyCodeText(record.Type, record.Code);
    } else {
        out << '\t';
    }
    out << '\t' << EscapedField(DecodeCp1251ToUtf8(CommentBytes(record))) << '\n';
}

int RunShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    WorkMode mode = DefaultWorkMode;
    std::string file;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--mode") {
            const std::optional<WorkMode> given = ReadModeOption(args, i);
            if (!given) {
                err << ShowUsage;
                return ExitUsage;
            }
            mode = *given;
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
    FileSlot slot;
    if (!LoadCommandDatabase(file, slot, capacity, err)) {
        return ExitFailure;
    }
    for (int row = 0; row < capacity; ++row) {
        PrintRecord(out, row, slot.Records[static_cast<std::size_t>(row)]);
    }
    out.flush();
    return out ? ExitSuccess : ExitFailure;
}

// Standard error as the tool's status panel and gauge. A text is printed when the panel would
// change, so the transfer's own error does not repeat the last retry text. The bar is drawn only on
// a terminal and is wiped before any text.
class CliConsole {
public:
    CliConsole(std::ostream& err, bool progressBar) : Err(err), BarEnabled(progressBar) {}

    void Status(const std::string& text)
    {
        ClearBar();
        if (text != LastStatus) {
            Err << text << '\n';
            LastStatus = text;
        }
    }
    void StartBar(const std::string& caption, int minimum, int maximum)
    {
        Caption = caption;
        Minimum = minimum;
        Maximum = maximum;
        LastPercent = -1;
    }
    void DrawBar(int value)
    {
        constexpr int Width = 40;
        if (!BarEnabled || Maximum <= Minimum) {
            return;
        }
        const int percent = std::clamp((value - Minimum) * 100 / (Maximum - Minimum), 0, 100);
        if (percent == LastPercent) {
            return;
        }
        LastPercent = percent;
        const auto filled = static_cast<std::size_t>(percent * Width / 100);
        Err << '\r' << Caption << " [" << std::string(filled, '#') << std::string(Width - filled, '.') << "] "
            << percent << '%' << std::flush;
        BarShown = true;
    }
    void ClearBar()
    {
        if (BarShown) {
            Err << "\r\033[K" << std::flush;
            BarShown = false;
            LastPercent = -1;
        }
    }

private:
    std::ostream& Err;
    bool BarEnabled;
    bool BarShown = false;
    std::string LastStatus;
    std::string Caption;
    int Minimum = 0;
    int Maximum = 0;
    int LastPercent = -1;
};

// No window here. Pumping stands in for the editor's device notifications: a handle whose device
// went away is closed, so the commands after it fail at once. The firmware refusal is kept to be
// printed as the reason.
DeviceLinkHooks CliDeviceHooks(CliConsole& console, Device& device, DeviceBackend& backend, std::string& refusal,
                               const CliDeviceOptions& options)
{
    DeviceLinkHooks hooks;
    hooks.PumpMessages = [&device, &backend] {
        if (device.DeviceOpen() && backend.HandleLost()) {
            device.CloseDevice();
        }
    };
    hooks.Sleep = options.Sleep;
    hooks.ShowStatus = [&console](const std::string& text) { console.Status(text); };
    hooks.ShowError = [&refusal](const std::string& text, const std::string&) { refusal = text; };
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

// The device connected as the editor connects it, with standard error as its status panel.
struct CliConnection {
    CliConnection(DeviceBackend& backend, std::ostream& err, bool progressBar, const CliDeviceOptions& options)
        : TheDevice(backend), Console(err, progressBar),
          Link(TheDevice, CliDeviceHooks(Console, TheDevice, backend, Refusal, options))
    {
        TheDevice.ProbeDevice();
        Link.ConnectDevice();
    }
    std::string FailureReason() const
    {
        return Link.LastConnect == ConnectResult::OldFirmware
                   ? Refusal
                   : std::string(ConnectFailureText(TheDevice, Link.LastConnect));
    }

    Device TheDevice;
    std::string Refusal;
    CliConsole Console;
    DeviceLink Link;
};

struct TransferCommand {
    std::string_view Name;
    TransferKind Kind;
    bool TakesFile;
    bool HeronOnly;
    std::string_view Usage;
};

constexpr TransferCommand TransferCommands[] = {
    {"download", TransferKind::DownloadDatabase, true, false, "Usage: tessaly-cli [--device PATH] download OUT.db\n"},
    {"upload", TransferKind::UploadDatabase, true, false,
     "Usage: tessaly-cli [--device PATH] upload [--no-backup] IN.db\n"},
    {"log", TransferKind::DownloadLog, true, true, "Usage: tessaly-cli [--device PATH] log OUT.db\n"},
    {"clear-log", TransferKind::ClearLog, false, true, "Usage: tessaly-cli [--device PATH] clear-log [--no-backup]\n"},
    {"import-old", TransferKind::ImportOldDatabase, true, false,
     "Usage: tessaly-cli [--device PATH] import-old OUT.db\n"},
};

const TransferCommand* FindTransferCommand(std::string_view name)
{
    for (const TransferCommand& command : TransferCommands) {
        if (command.Name == name) {
            return &command;
        }
    }
    return nullptr;
}

// SIGINT asks the running transfer to stop; a second one ends the program as usual. The handler
// found at the start is back in place afterwards. A wait on the device that is still running when
// it comes gets only the backend's short grace.
class InterruptGuard {
public:
    explicit InterruptGuard(DeviceBackend& backend) : Backend(backend)
    {
        InterruptRequested = 0;
        if (pipe2(WakePipe, O_CLOEXEC | O_NONBLOCK) == 0) {
            InterruptWakeFd = WakePipe[1];
            Backend.SetWakeDescriptor(WakePipe[0]);
        } else {
            WakePipe[0] = WakePipe[1] = -1;
        }
        struct sigaction action {};
        action.sa_handler = RequestInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        Installed = sigaction(SIGINT, &action, &Previous) == 0;
    }
    ~InterruptGuard()
    {
        if (Installed) {
            sigaction(SIGINT, &Previous, nullptr);
        }
        InterruptRequested = 0;
        InterruptWakeFd = -1;
        Backend.SetWakeDescriptor(-1);
        for (const int fd : WakePipe) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    bool Requested() const { return InterruptRequested != 0; }

private:
    DeviceBackend& Backend;
    int WakePipe[2] = {-1, -1};
    struct sigaction Previous {};
    bool Installed = false;
};

// While an InterruptGuard stands, the link's pauses and retry texts give up on a failing command
// once Ctrl+C came: a retry text means the command is failing.
void HookInterrupt(DeviceLink& link, CliConsole& console, const std::function<void(unsigned ms)>& sleep)
{
    DeviceLinkHooks& hooks = link.Hooks();
    hooks.Sleep = [&link, sleep](unsigned ms) {
        if (!GiveUpAfterInterrupt(link)) {
            if (sleep) {
                sleep(ms);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            }
            GiveUpAfterInterrupt(link);
        }
    };
    hooks.ShowStatus = [&link, &console](const std::string& text) {
        if (InterruptRequested != 0) {
            link.ShutdownFlag = true;
            return;
        }
        console.Status(text);
    };
}

class CliTransferObserver : public TransferObserver {
public:
    CliTransferObserver(CliConsole& console, const InterruptGuard& interrupt) : Console(console), Interrupt(interrupt)
    {
    }

    void Begin(const std::string& caption, int minimum, int maximum) override
    {
        Console.StartBar(caption, minimum, maximum);
        Console.DrawBar(minimum);
    }
    void Progress(int value) override { Console.DrawBar(value); }
    bool Cancelled() override { return Interrupt.Requested(); }
    // After Ctrl+C only the interruption is reported, not the failures it caused.
    void Status(const std::string& text) override
    {
        if (!Interrupt.Requested()) {
            Console.Status(text);
        }
    }
    void End() override { Console.ClearBar(); }

private:
    CliConsole& Console;
    const InterruptGuard& Interrupt;
};

TransferResult RunTransferKind(TransferKind kind, DeviceLink& link, FileSlot& slot, TransferObserver& observer)
{
    switch (kind) {
    case TransferKind::DownloadDatabase:
        return DownloadDatabase(link, slot, TransferCapacity(link), observer);
    case TransferKind::UploadDatabase:
        return UploadDatabase(link, slot, TransferCapacity(link), observer);
    case TransferKind::DownloadLog:
        return DownloadLog(link, slot, TransferCapacity(link), observer);
    case TransferKind::ClearLog:
        return ClearLog(link, observer);
    case TransferKind::ImportOldDatabase:
        return ImportOldDatabase(link, slot, TransferCapacity(link), observer);
    }
    return TransferResult::Failed;
}

} // namespace

int RunInfo(DeviceBackend& backend, std::ostream& out, std::ostream& err)
{
    CliConnection connection(backend, err, false, {});
    DeviceLink& link = connection.Link;

    const WorkMode mode = link.IdentifiedMode.value_or(DefaultWorkMode);
    out << ModeStatusText(mode, link.DeviceOnline).English() << '\n'
        << "Firmware version: " << link.FirmwareVersionText << '\n';
    out.flush();
    if (link.DeviceOnline) {
        return out ? ExitSuccess : ExitFailure;
    }
    err << connection.FailureReason() << '\n';
    return ExitFailure;
}

int RunTransfer(const std::vector<std::string>& givenArgs, DeviceBackend& backend, std::ostream& out, std::ostream& err,
                const CliDeviceOptions& options)
{
    std::vector<std::string> args = givenArgs;
    const TransferCommand* command = args.empty() ? nullptr : FindTransferCommand(args[0]);
    if (command == nullptr) {
        err << HelpText;
        return ExitUsage;
    }
    if (args.size() == 2 && args[1] == "--help") {
        out << command->Usage;
        return ExitSuccess;
    }
    // The writes to the device first keep a copy of what it holds, unless told not to.
    const bool writes = command->Kind == TransferKind::UploadDatabase || command->Kind == TransferKind::ClearLog;
    bool withBackup = writes;
    if (const auto noBackup = std::find(args.begin() + 1, args.end(), "--no-backup");
        writes && noBackup != args.end()) {
        args.erase(noBackup);
        withBackup = false;
    }
    const std::size_t wanted = command->TakesFile ? 2 : 1;
    if (args.size() != wanted || (command->TakesFile && (args[1].empty() || args[1][0] == '-'))) {
        err << command->Usage;
        return ExitUsage;
    }
    const std::string file = command->TakesFile ? args[1] : std::string();

    StderrReporter reporter(err);
    FileSlot slot;
    if (command->Kind == TransferKind::UploadDatabase && !LoadCommandDatabase(file, slot, MaxRecords, err)) {
        return ExitFailure;
    }

    CliConnection connection(backend, err, options.ProgressBar, options);
    DeviceLink& link = connection.Link;
    CliConsole& console = connection.Console;
    if (!link.DeviceOnline) {
        err << connection.FailureReason() << '\n';
        return ExitFailure;
    }
    if (command->HeronOnly && link.IdentifiedMode != WorkMode::Heron) {
        err << "The device log is kept only by the " << DeviceModelName(WorkMode::Heron) << ".\n";
        return ExitFailure;
    }

    if (command->Kind == TransferKind::UploadDatabase) {
        // A script cannot answer the editor's question: it is told, and the upload goes on.
        const std::string dropped = CommentsWithoutKeyText(CommentsWithoutKey(slot, TransferCapacity(link))).English();
        if (!dropped.empty()) {
            err << "Warning: " << dropped << '\n';
        }
    }

    TransferResult result = TransferResult::Failed;
    GuardedWriteResult guarded;
    bool interrupted = false;
    {
        InterruptGuard interrupt(backend);
        HookInterrupt(link, console, options.Sleep);
        CliTransferObserver observer(console, interrupt);
        if (withBackup) {
            guarded = RunGuardedTransfer(command->Kind, link, slot, observer, options);
            result = guarded.Result;
        } else {
            result = RunTransferKind(command->Kind, link, slot, observer);
        }
        console.ClearBar();
        SendStopCommand(link); // as the editor's dialog does when it closes; refused once given up
        interrupted = interrupt.Requested();
    }
    if (result == TransferResult::Cancelled || (result == TransferResult::Failed && interrupted)) {
        const std::string_view what =
            withBackup && !guarded.WriteStarted             ? "nothing was written to the device."
            : command->Kind == TransferKind::UploadDatabase ? "the records sent so far stay on the device."
            : command->Kind == TransferKind::ClearLog       ? "the device did not confirm clearing its log."
                                                            : "nothing was saved.";
        err << "Interrupted; " << what << '\n';
        if (guarded.WriteStarted) {
            err << guarded.Message << '\n'; // where the device's previous records are
        }
        return ExitInterrupted;
    }
    if (result == TransferResult::Failed) {
        return ExitFailure;
    }
    if (command->TakesFile && command->Kind != TransferKind::UploadDatabase &&
        !SaveDatabase(file, slot, TransferCapacity(link), reporter, InPlaceBackupFolder())) {
        return ExitFailure;
    }
    return ExitSuccess;
}

int RunConnected(DeviceBackend& backend, std::ostream& err, const CliDeviceOptions& options, const ConnectedWork& work)
{
    CliConnection connection(backend, err, false, options);
    DeviceLink& link = connection.Link;
    CliConsole& console = connection.Console;
    if (!link.DeviceOnline) {
        err << connection.FailureReason() << '\n';
        return ExitFailure;
    }
    InterruptGuard interrupt(backend);
    HookInterrupt(link, console, options.Sleep);
    return work(link, [&interrupt] { return interrupt.Requested(); });
}

int RunCli(const std::vector<std::string>& allArgs, std::ostream& out, std::ostream& err,
           const CliDeviceOptions& options)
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
    if (command == "--version") {
        out << "tessaly-cli " TESSALY_VERSION "\n";
        return ExitSuccess;
    }
    if (command == "show") {
        return RunShow(args, out, err);
    }
    if (command == "info") {
        return RunInfoCommand(args, devicePath, out, err);
    }
    if (command == "import" && args.size() > 1 && args[1] == "flipper") {
        return RunFlipperImport(args, out, err);
    }
    if (command == "export" && args.size() > 1 && args[1] == "flipper") {
        return RunFlipperExport(args, out, err);
    }
#ifdef TESSALY_CLI_PDF
    if (command == "export" && args.size() > 1 && args[1] == "pdf") {
        return RunHelperProgram("tessaly-cli-pdf", "export pdf", args, out, err);
    }
#endif
    if (command == "import") {
        return RunImport(args, out, err);
    }
    if (command == "export") {
        return RunExport(args, out, err);
    }
    if (command == "diff") {
        return RunDiff(args, out, err);
    }
#ifdef TESSALY_CLI_UPDATE
    if (command == "check-update") {
        return RunUpdateProgram(args, out, err);
    }
#endif
    if (command == "find") {
        HidrawBackend backend;
        if (!devicePath.empty()) {
            backend.SetFixedPath(devicePath);
        }
        return RunFindCommand(args, backend, out, err, options);
    }
    if (IsKeyCommand(command)) {
        HidrawBackend backend;
        if (!devicePath.empty()) {
            backend.SetFixedPath(devicePath);
        }
        return RunKeyCommand(args, backend, out, err, options);
    }
    if (FindTransferCommand(command) != nullptr) {
        HidrawBackend backend;
        if (!devicePath.empty()) {
            backend.SetFixedPath(devicePath);
        }
        return RunTransfer(args, backend, out, err, options);
    }
    err << "tessaly-cli: unknown command \"" << command << "\"\n" << HelpText;
    return ExitUsage;
}

} // namespace tessaly
