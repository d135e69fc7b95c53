#include "DeviceSimulator.h"

#include <algorithm>

#include "device/Protocol.h"

namespace tessaly {

namespace {

// Report byte of reply byte i and of payload byte i.
constexpr std::size_t ReplyByte(std::size_t index)
{
    return index + 1;
}
constexpr std::size_t PayloadByte(std::size_t index)
{
    return index + 2;
}

Report StatusReport(std::uint8_t status)
{
    Report report{};
    report[ReplyByte(0)] = status;
    return report;
}

Report Sealed(Report report)
{
    report[ChecksumIndex] = ReportChecksum(report);
    return report;
}

// Text bytes from reply byte `start`, zero-ended while there is room.
void PutText(Report& report, std::size_t start, const std::string& text)
{
    const std::size_t first = ReplyByte(start);
    const std::size_t room = ChecksumIndex - first;
    const std::size_t length = std::min(text.size(), room);
    std::copy_n(text.begin(), length, report.begin() + static_cast<std::ptrdiff_t>(first));
    if (length < room) {
        report[first + length] = 0;
    }
}

// The index of a record command, -1 for any other command.
int RecordIndex(const Report& command)
{
    switch (command[1]) {
    case CommandReadRecord:
    case CommandWriteRecord:
    case CommandReadLogRecord:
    case CommandReadOldRecord:
        return command[PayloadByte(0)] | command[PayloadByte(1)] << 8;
    default:
        return -1;
    }
}

// True, counting it in `used`, when the fault takes this command.
bool TakeRecordFault(const RecordFault& fault, int record, int& used)
{
    if (record < 0 || record != fault.Record || used >= fault.Times) {
        return false;
    }
    ++used;
    return true;
}

} // namespace

DeviceSimulator::DeviceSimulator() : Database(DeviceRecordCount), OldDatabase(DeviceRecordCount), Log(DeviceRecordCount)
{
}

void DeviceSimulator::Plug()
{
    Unplugged = false;
    ++PlugGeneration;
}

void DeviceSimulator::FlushDatabase()
{
    if (DatabaseDirty && PersistDatabase) {
        PersistDatabase();
    }
    DatabaseDirty = false;
}

SimulatorOutput DeviceSimulator::HandleReport(const Report& command)
{
    ++CommandCount;
    if (Commands.size() >= CommandHistoryLimit) {
        Commands.erase(Commands.begin(), Commands.end() - static_cast<std::ptrdiff_t>(CommandHistoryLimit - 1));
    }
    Commands.push_back(command[1]);
    LastReport = command;
    if (Unplugged) {
        return {};
    }
    if (Faults.UnplugAt > 0 && CommandCount == Faults.UnplugAt) {
        Unplug();
        return {};
    }
    if (command[1] == CommandStop) {
        RejectAtUsed = 0;
        BadChecksumAtUsed = 0;
        FlushDatabase();
    }
    if (Faults.SilentFrom > 0 && CommandCount >= Faults.SilentFrom) {
        return {};
    }
    const int record = RecordIndex(command);
    SimulatorOutput output;
    if (Faults.RejectNext > 0) {
        --Faults.RejectNext;
        output.Reply = StatusReport(StatusNothing);
    } else if (command[0] != 0 || !ReportChecksumOk(command)) {
        // A report ID other than 0 goes out as an extra leading byte, so the frame arrives shifted.
        output.Reply = StatusReport(StatusNothing);
    } else if (TakeRecordFault(Faults.RejectAt, record, RejectAtUsed)) {
        output.Reply = StatusReport(StatusNothing);
    } else {
        output = Answer(command);
    }
    if (output.Reply) {
        *output.Reply = Sealed(*output.Reply);
        if (Faults.BadChecksumNext > 0) {
            --Faults.BadChecksumNext;
            ++(*output.Reply)[ChecksumIndex];
        } else if (TakeRecordFault(Faults.BadChecksumAt, record, BadChecksumAtUsed)) {
            ++(*output.Reply)[ChecksumIndex];
        }
    }
    if (output.Message) {
        *output.Message = Sealed(*output.Message);
    }
    return output;
}

SimulatorOutput DeviceSimulator::Answer(const Report& command)
{
    SimulatorOutput output;
    Report reply = StatusReport(StatusAccepted);
    const std::size_t index =
        static_cast<std::size_t>(command[PayloadByte(0)]) | static_cast<std::size_t>(command[PayloadByte(1)]) << 8;
    const auto readRecord = [&](const std::vector<DeviceRecord>& records) {
        if (index >= records.size()) {
            reply = StatusReport(StatusNothing);
            return;
        }
        const std::size_t echo = static_cast<int>(index) == Faults.WrongEchoAt ? index + 1 : index;
        reply[ReplyByte(1)] = static_cast<std::uint8_t>(echo & 0xFF);
        reply[ReplyByte(2)] = static_cast<std::uint8_t>(echo >> 8);
        std::copy(records[index].begin(), records[index].end(), reply.begin() + ReplyByte(3));
    };

    switch (command[1]) {
    case CommandProbe:
        break;
    case CommandIdentify:
        reply[ReplyByte(1)] = ModelLetter;
        PutText(reply, 2, FirmwareText);
        if (!SecondText.empty()) {
            PutText(reply, 7, SecondText);
        }
        break;
    case CommandStop:
        output.CancelMessages = true;
        break;
    case CommandReadKey: {
        Report message = StatusReport(StatusCancelled);
        if (!Keys.empty()) {
            message = StatusReport(StatusKeyRead);
            message[ReplyByte(1)] = Keys.front().Type;
            std::copy(Keys.front().Code.begin(), Keys.front().Code.end(), message.begin() + ReplyByte(2));
            Keys.pop_front();
        }
        output.Message = message;
        break;
    }
    case CommandWriteBlank: {
        SimulatedKey blank;
        blank.Type = command[PayloadByte(0)];
        std::copy_n(command.begin() + PayloadByte(1), CodeAreaSize, blank.Code.begin());
        WrittenBlanks.push_back(blank);
        if (WriteResult == WriteResultCancel) {
            output.Message = StatusReport(StatusCancelled);
        } else {
            output.Message = StatusReport(StatusWriteFinished);
            (*output.Message)[ReplyByte(1)] = static_cast<std::uint8_t>(WriteResult);
        }
        break;
    }
    case CommandReadRecord:
        readRecord(Database);
        break;
    case CommandWriteRecord:
        if (index >= Database.size()) {
            reply = StatusReport(StatusNothing);
            break;
        }
        std::copy_n(command.begin() + PayloadByte(2), DeviceRecordSize, Database[index].begin());
        DatabaseDirty = true;
        break;
    case CommandReadLogRecord:
        readRecord(Log);
        break;
    case CommandClearLog:
        std::fill(Log.begin(), Log.end(), DeviceRecord{});
        break;
    case CommandReadOldRecord:
        readRecord(OldDatabase);
        break;
    default:
        reply = StatusReport(StatusNothing);
        break;
    }
    output.Reply = reply;
    return output;
}

} // namespace tessaly
