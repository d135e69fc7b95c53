#include "cli/CliKeys.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <string_view>
#include <thread>

#include "database/DatabaseFile.h"
#include "device/Device.h"
#include "device/DeviceLink.h"
#include "device/KeyOperations.h"
#include "device/Transfers.h"
#include "keys/KeyCodes.h"

namespace tessaly {

namespace {

constexpr std::string_view ReadKeyUsage = "Usage: tessaly-cli [--device PATH] read-key [--into FILE.db --row N]\n";
constexpr std::string_view WriteBlankUsage = "Usage: tessaly-cli [--device PATH] write-blank FILE.db ROW\n";

// As the editor's dialog polls: a short read, then the rest of 100 ms, in steps short enough that
// Ctrl+C ends the wait at once.
constexpr unsigned PollIntervalMs = 100;
constexpr unsigned PollStepMs = 10;

// A row number as the grid shows it (000 to 499, leading zeros optional).
std::optional<int> ParseRow(const std::string& text)
{
    if (text.empty() || text.size() > 3) {
        return std::nullopt;
    }
    int row = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        row = row * 10 + (c - '0');
    }
    return row < MaxRecords ? std::optional<int>(row) : std::nullopt;
}

enum class WaitEnd { Message, Interrupted, DeviceGone };

// Polls for the device's own message that fits `wanted` (a cancel fits both waits).
WaitEnd WaitForMessage(DeviceLink& link, const std::function<bool()>& interrupted, KeyMessage::Kind wanted,
                       const CliDeviceOptions& options, KeyMessage& message)
{
    for (;;) {
        if (interrupted()) {
            return WaitEnd::Interrupted;
        }
        if (link.Hooks().PumpMessages) {
            link.Hooks().PumpMessages();
        }
        if (!link.Transport().DeviceOpen()) {
            return WaitEnd::DeviceGone;
        }
        if (const std::optional<ReplyBytes> reply = link.PollReply()) {
            message = ParseKeyMessage(*reply);
            if (message.What == wanted || message.What == KeyMessage::Cancelled) {
                return WaitEnd::Message;
            }
        }
        for (unsigned waited = PollStepMs; waited < PollIntervalMs && !interrupted(); waited += PollStepMs) {
            if (options.Sleep) {
                options.Sleep(PollStepMs);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(PollStepMs));
            }
        }
    }
}

// How a wait that brought no message ends: the device told to stop, as the editor's dialog does when
// it closes, unless the command was given up in its retries.
int EndWithoutMessage(WaitEnd end, DeviceLink& link, std::ostream& err)
{
    if (end == WaitEnd::Interrupted) {
        SendStopCommand(link);
        err << "Interrupted.\n";
        return ExitInterrupted;
    }
    err << "The device is gone.\n";
    return ExitFailure;
}

// The start command failed: its retry texts are out already, the transfer error follows, unless
// Ctrl+C ended the retries. The Stop command then goes out as when the editor's dialog closes.
int EndFailedRequest(DeviceLink& link, const std::function<bool()>& interrupted, std::ostream& err)
{
    if (interrupted()) {
        err << "Interrupted.\n";
        return ExitInterrupted;
    }
    // Through the status line, which does not repeat the error the last failed attempt showed.
    if (link.Hooks().ShowStatus) {
        link.Hooks().ShowStatus(TransferErrorText().English());
    }
    SendStopCommand(link);
    return ExitFailure;
}

// One key operation at the device: its start command (`started` says whether the device took it),
// the wait for its message and the Stop that ends the device's wait. Nothing when no message came;
// `status` then holds the exit status.
std::optional<KeyMessage> AwaitKeyMessage(DeviceLink& link, const std::function<bool()>& interrupted,
                                          const CliDeviceOptions& options, std::ostream& err, bool started,
                                          std::string_view waiting, KeyMessage::Kind wanted, int& status)
{
    if (!started) {
        status = EndFailedRequest(link, interrupted, err);
        return std::nullopt;
    }
    err << waiting << '\n';
    KeyMessage message;
    const WaitEnd end = WaitForMessage(link, interrupted, wanted, options, message);
    if (end != WaitEnd::Message) {
        status = EndWithoutMessage(end, link, err);
        return std::nullopt;
    }
    SendStopCommand(link);
    return message;
}

int RunReadKey(const std::vector<std::string>& args, DeviceBackend& backend, std::ostream& out, std::ostream& err,
               const CliDeviceOptions& options)
{
    std::string file;
    std::optional<int> row;
    bool rowGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--into" && i + 1 < args.size() && file.empty() && !args[i + 1].empty() &&
            args[i + 1][0] != '-') {
            file = args[++i];
        } else if (args[i] == "--row" && i + 1 < args.size() && !rowGiven) {
            rowGiven = true;
            row = ParseRow(args[++i]);
        } else {
            err << ReadKeyUsage;
            return ExitUsage;
        }
    }
    if (file.empty() != !rowGiven || (rowGiven && !row)) {
        err << ReadKeyUsage;
        return ExitUsage;
    }

    StderrReporter reporter(err);
    FileSlot slot;
    if (!file.empty() && !LoadCommandDatabase(file, slot, MaxRecords, err)) {
        return ExitFailure;
    }
    return RunConnected(backend, err, options, [&](DeviceLink& link, const std::function<bool()>& interrupted) {
        const int capacity = TransferCapacity(link);
        if (row && *row >= capacity) {
            err << "Row " << RowNumberText(*row) << " is beyond the " << capacity << " records of the "
                << DeviceModelName(link.IdentifiedMode.value_or(DefaultWorkMode)) << ".\n";
            return ExitFailure;
        }
        int status = ExitFailure;
        const std::optional<KeyMessage> read =
            AwaitKeyMessage(link, interrupted, options, err, RequestKey(link), "Waiting for a key at the device...",
                            KeyMessage::KeyRead, status);
        if (!read) {
            return status;
        }
        const KeyMessage& message = *read;
        if (message.What == KeyMessage::Cancelled) {
            err << "Key reading is cancelled at the device.\n";
            return ExitFailure;
        }
        if (!IsUsedType(message.Type)) {
            err << "The device sent a key of unknown type " << static_cast<int>(message.Type)
                << "; nothing was stored.\n";
            return ExitFailure;
        }
        out << KeyTypeName(message.Type) << '\t' << KeyCodeText(message.Type, message.Code) << '\n';
        out.flush();
        if (!row) {
            return out ? ExitSuccess : ExitFailure;
        }
        KeyRecord& record = slot.Records[static_cast<std::size_t>(*row)];
        record = *RecordWithReadKey(record, message);
        if (!SaveDatabase(file, slot, capacity, reporter, InPlaceBackupFolder())) {
            return ExitFailure;
        }
        err << "Stored into row " << RowNumberText(*row) << " of " << file << ".\n";
        return ExitSuccess;
    });
}

int RunWriteBlank(const std::vector<std::string>& args, DeviceBackend& backend, std::ostream& out, std::ostream& err,
                  const CliDeviceOptions& options)
{
    const std::optional<int> row = args.size() == 3 ? ParseRow(args[2]) : std::nullopt;
    if (!row || args[1].empty() || args[1][0] == '-') {
        err << WriteBlankUsage;
        return ExitUsage;
    }
    const std::string& file = args[1];
    FileSlot slot;
    if (!LoadCommandDatabase(file, slot, MaxRecords, err)) {
        return ExitFailure;
    }
    const KeyRecord record = slot.Records[static_cast<std::size_t>(*row)];
    if (!IsUsedType(record.Type)) {
        err << "Row " << RowNumberText(*row) << " of " << file << " holds no key.\n";
        return ExitFailure;
    }
    return RunConnected(backend, err, options, [&](DeviceLink& link, const std::function<bool()>& interrupted) {
        err << "Writing:"
            << " Key: " << KeyTypeName(record.Type) << " Code: " << KeyCodeText(record.Type, record.Code) << '\n';
        int status = ExitFailure;
        const std::optional<KeyMessage> written =
            AwaitKeyMessage(link, interrupted, options, err, RequestBlankWrite(link, record),
                            "Waiting for a blank at the device...", KeyMessage::WriteFinished, status);
        if (!written) {
            return status;
        }
        const KeyMessage& message = *written;
        const std::uint8_t result = message.What == KeyMessage::Cancelled ? WriteCancelledResult : message.WriteResult;
        const std::string text = WriteResultText(result).English();
        if (result != 0) {
            err << text << '\n';
            return ExitFailure;
        }
        out << text << '\n';
        out.flush();
        return out ? ExitSuccess : ExitFailure;
    });
}

} // namespace

int ReadKeyAtDevice(DeviceBackend& backend, std::ostream& err, const CliDeviceOptions& options, KeyMessage& key)
{
    return RunConnected(backend, err, options, [&](DeviceLink& link, const std::function<bool()>& interrupted) {
        int status = ExitFailure;
        const std::optional<KeyMessage> read =
            AwaitKeyMessage(link, interrupted, options, err, RequestKey(link), "Waiting for a key at the device...",
                            KeyMessage::KeyRead, status);
        if (!read) {
            return status;
        }
        if (read->What == KeyMessage::Cancelled) {
            err << "Key reading is cancelled at the device.\n";
            return ExitFailure;
        }
        if (!IsUsedType(read->Type)) {
            err << "The device sent a key of unknown type " << static_cast<int>(read->Type) << ".\n";
            return ExitFailure;
        }
        key = *read;
        return ExitSuccess;
    });
}

bool IsKeyCommand(const std::string& command)
{
    return command == "read-key" || command == "write-blank";
}

int RunKeyCommand(const std::vector<std::string>& args, DeviceBackend& backend, std::ostream& out, std::ostream& err,
                  const CliDeviceOptions& options)
{
    if (args.empty() || !IsKeyCommand(args[0])) {
        err << ReadKeyUsage << WriteBlankUsage;
        return ExitUsage;
    }
    const bool reading = args[0] == "read-key";
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
        out << (reading ? ReadKeyUsage : WriteBlankUsage);
        return ExitSuccess;
    }
    return reading ? RunReadKey(args, backend, out, err, options) : RunWriteBlank(args, backend, out, err, options);
}

} // namespace tessaly
