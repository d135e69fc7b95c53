#include "DevsimOptions.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>

#include "database/AtomicFile.h"
#include "database/DatabaseFile.h"
#include "keys/KeyCodes.h"

namespace tessaly {

namespace {

constexpr std::string_view HelpText =
    "Usage: tessaly-devsim --pty [OPTIONS]\n"
    "\n"
    "Plays a Tarvo key duplicator on a pseudo-terminal. The path of its slave side is the first line\n"
    "of standard output; open it with tessaly-cli --device PATH. Serves until SIGTERM or SIGINT.\n"
    "\n"
    "Device:\n"
    "  --model LETTER         model letter of the identify reply: B or C (Lark), f (Wren), U (Heron,\n"
    "                         the default); any other letter makes the device unknown\n"
    "  --firmware TEXT        firmware version text (default 1.49); four characters fit before the\n"
    "                         second text\n"
    "  --second TEXT          second version text (default R2)\n"
    "  --db FILE.db           initial database: key records, converted as an upload converts them\n"
    "                         (also what the old-format read answers)\n"
    "  --log FILE             initial log: 60-byte log records in the device's layout\n"
    "  --out FILE             the 500 device records (60 bytes each), rewritten atomically at the end\n"
    "                         of a transfer that wrote records (its Stop command) and at exit\n"
    "  --key TYPE:HEX         a key to hand out on Read key, repeatable: decimal type code and up to 34\n"
    "                         code bytes in hex, e.g. 1:0123456789ABCD5E; once none is left, message 5\n"
    "  --write-result N       result code of every blank write (message 4, default 0), or \"cancel\"\n"
    "                         for message 5\n"
    "  --link PATH            also reach the slave side through a symbolic link at PATH, made at\n"
    "                         start (replacing a link left there) and removed at exit, so that a\n"
    "                         restarted simulator is found at the same path\n"
    "  --message-delay MS     time between the answer to Read key or Write blank and the device's\n"
    "                         message (default 200)\n"
    "\n"
    "Faults (commands are counted from 1, the probe included):\n"
    "  --reject N             answer the next N commands with status 0\n"
    "  --reject N@R           answer the first N requests of record R with status 0, in every\n"
    "                         transfer (each Stop command starts the count again); a write so\n"
    "                         answered is not stored\n"
    "  --bad-checksum N       spoil the checksum of the next N replies\n"
    "  --bad-checksum N@R     spoil the checksum of the replies to the first N requests of record R,\n"
    "                         in every transfer\n"
    "  --wrong-echo K         echo index K+1 whenever record K is read\n"
    "  --silent-from K        no reply at all from command K on\n"
    "  --unplug-at K          the device disappears when command K arrives\n"
    "\n"
    "  --help                 show this help\n"
    "  --version              show the version\n";

bool ParseInt(std::string_view text, int low, int high, int& value)
{
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

// "N" for the next N commands, or "N@R" for the first N requests of record R in each transfer.
bool ParseFaultCount(std::string_view text, int many, int& next, RecordFault& atRecord)
{
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos) {
        return ParseInt(text, 0, many, next);
    }
    RecordFault fault;
    if (!ParseInt(text.substr(0, at), 0, many, fault.Times) ||
        !ParseInt(text.substr(at + 1), 0, static_cast<int>(DeviceRecordCount) - 1, fault.Record)) {
        return false;
    }
    atRecord = fault;
    return true;
}

class MessageReporter : public FileErrorReporter {
public:
    void ReportFileError(int code, const std::string& path) override
    {
        Message = FileErrorMessage(code, path).English();
    }
    std::string Message;
};

} // namespace

std::string_view DevsimHelpText()
{
    return HelpText;
}

bool ParseSimulatedKey(std::string_view text, SimulatedKey& key)
{
    const std::size_t colon = text.find(':');
    int type = 0;
    if (colon == std::string_view::npos || !ParseInt(text.substr(0, colon), 0, 255, type)) {
        return false;
    }
    const std::string_view hex = text.substr(colon + 1);
    if (hex.size() % 2 != 0 || hex.size() / 2 > CodeAreaSize) {
        return false;
    }
    SimulatedKey parsed;
    parsed.Type = static_cast<std::uint8_t>(type);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigitValue(hex[i]);
        const int low = HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        parsed.Code[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    key = parsed;
    return true;
}

bool ParseDevsimArgs(const std::vector<std::string>& args, DevsimOptions& options, DeviceSimulator& simulator,
                     std::string& error)
{
    constexpr int Many = 1000000;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            options.Help = true;
            continue;
        }
        if (arg == "--version") {
            options.Version = true;
            continue;
        }
        if (arg == "--pty") {
            options.Pty = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = arg.starts_with("--") ? arg + " needs a value" : "unknown argument \"" + arg + "\"";
            return false;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (arg == "--model") {
            ok = value.size() == 1;
            if (ok) {
                simulator.ModelLetter = static_cast<std::uint8_t>(value[0]);
            }
        } else if (arg == "--firmware") {
            simulator.FirmwareText = value;
        } else if (arg == "--second") {
            simulator.SecondText = value;
        } else if (arg == "--db") {
            options.DatabaseFile = value;
        } else if (arg == "--log") {
            options.LogFile = value;
        } else if (arg == "--out") {
            options.OutFile = value;
        } else if (arg == "--link") {
            options.LinkPath = value;
        } else if (arg == "--key") {
            SimulatedKey key;
            ok = ParseSimulatedKey(value, key);
            if (ok) {
                simulator.Keys.push_back(key);
            }
        } else if (arg == "--write-result") {
            if (value == "cancel") {
                simulator.WriteResult = WriteResultCancel;
            } else {
                ok = ParseInt(value, 0, 255, simulator.WriteResult);
            }
        } else if (arg == "--message-delay") {
            ok = ParseInt(value, 0, 60000, options.MessageDelayMs);
        } else if (arg == "--reject") {
            ok = ParseFaultCount(value, Many, simulator.Faults.RejectNext, simulator.Faults.RejectAt);
        } else if (arg == "--bad-checksum") {
            ok = ParseFaultCount(value, Many, simulator.Faults.BadChecksumNext, simulator.Faults.BadChecksumAt);
        } else if (arg == "--wrong-echo") {
            ok = ParseInt(value, 0, static_cast<int>(DeviceRecordCount) - 1, simulator.Faults.WrongEchoAt);
        } else if (arg == "--silent-from") {
            ok = ParseInt(value, 1, Many, simulator.Faults.SilentFrom);
        } else if (arg == "--unplug-at") {
            ok = ParseInt(value, 1, Many, simulator.Faults.UnplugAt);
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
        if (!ok) {
            error = "bad value \"" + value + "\" for " + arg;
            return false;
        }
    }
    return true;
}

bool SetUpSimulatorFiles(const DevsimOptions& options, DeviceSimulator& simulator, std::string& error)
{
    if (!options.DatabaseFile.empty()) {
        FileSlot slot;
        MessageReporter reporter;
        if (!LoadDatabase(options.DatabaseFile, slot, static_cast<int>(DeviceRecordCount), true, reporter)) {
            error = reporter.Message.empty() ? "cannot load the database \"" + options.DatabaseFile + "\""
                                             : reporter.Message;
            return false;
        }
        for (std::size_t i = 0; i < DeviceRecordCount; ++i) {
            simulator.Database[i] = DeviceRecordFromKeyRecord(slot.Records[i]);
        }
        simulator.OldDatabase = simulator.Database;
    }
    if (!options.LogFile.empty()) {
        std::ifstream in(options.LogFile, std::ios::binary);
        if (!in) {
            error = "cannot read the log \"" + options.LogFile + "\"";
            return false;
        }
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::size_t i = 0; i < bytes.size() && i < DeviceRecordCount * DeviceRecordSize; ++i) {
            simulator.Log[i / DeviceRecordSize][i % DeviceRecordSize] = static_cast<std::uint8_t>(bytes[i]);
        }
    }
    if (!options.OutFile.empty()) {
        simulator.PersistDatabase = [&simulator, path = options.OutFile] {
            std::vector<std::uint8_t> image;
            image.reserve(DeviceRecordCount * DeviceRecordSize);
            for (const DeviceRecord& record : simulator.Database) {
                image.insert(image.end(), record.begin(), record.end());
            }
            if (WriteFileAtomically(path, image) != 0) {
                std::cerr << "tessaly-devsim: cannot write \"" << path << "\"\n";
            }
        };
    }
    return true;
}

} // namespace tessaly
