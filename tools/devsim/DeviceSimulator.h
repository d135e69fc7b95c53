#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/DeviceBackend.h"
#include "device/DeviceRecord.h"
#include "keys/KeyRecord.h"

namespace tessaly {

struct SimulatedKey {
    std::uint8_t Type = 0;
    std::array<std::uint8_t, CodeAreaSize> Code{};

    bool operator==(const SimulatedKey&) const = default;
};

// The first Times commands that ask for record Record (read or write of a database, log or
// old-format record) in each transfer; every Stop command starts the count again.
struct RecordFault {
    int Record = -1; // -1: none
    int Times = 0;
};

// Faults on demand. Commands are counted from 1 in the order they arrive, the probe included.
struct SimulatorFaults {
    int RejectNext = 0;        // answer the next N commands with status 0
    int BadChecksumNext = 0;   // spoil the checksum of the next N replies
    RecordFault RejectAt;      // answered with status 0; a write is not stored
    RecordFault BadChecksumAt; // answered as usual, with a spoiled checksum
    int WrongEchoAt = -1;      // echo index K + 1 whenever record K is read
    int SilentFrom = 0;        // from command K on, no reply at all (0: never)
    int UnplugAt = 0;          // the device disappears when command K arrives (0: never)
};

// Blank writes end with device message 5 instead of message 4.
inline constexpr int WriteResultCancel = -1;

// What the device sends for one command.
struct SimulatorOutput {
    std::optional<Report> Reply;   // the answer, at once
    std::optional<Report> Message; // a device message (3, 4 or 5), some time after the answer
    bool CancelMessages = false;   // Stop: messages not sent yet are dropped
};

// The device's side of the protocol, without any I/O: takes command reports, gives reply reports.
class DeviceSimulator {
public:
    DeviceSimulator();

    std::uint8_t ModelLetter = 'U';
    std::string FirmwareText = "1.49";
    std::string SecondText = "R2";         // written over the firmware text from its sixth character on
    std::vector<DeviceRecord> Database;    // DeviceRecordCount records each
    std::vector<DeviceRecord> OldDatabase; // what the old-format read command answers
    std::vector<DeviceRecord> Log;
    std::deque<SimulatedKey> Keys; // handed out one per Read key; message 5 once none is left
    int WriteResult = 0;           // result code of message 4, or WriteResultCancel
    SimulatorFaults Faults;
    // Keeps Database wherever it is kept outside (a file): called by FlushDatabase, which runs at
    // every Stop command, so once at the end of a transfer rather than after every record.
    std::function<void()> PersistDatabase;

    static constexpr std::size_t CommandHistoryLimit = 8192;
    int CommandCount = 0;
    std::vector<std::uint8_t> Commands; // codes of the last CommandHistoryLimit commands, oldest first
    Report LastReport{};
    std::vector<SimulatedKey> WrittenBlanks;
    bool Unplugged = false;
    int PlugGeneration = 0; // counts the times the device came back

    SimulatorOutput HandleReport(const Report& command);
    void Unplug() { Unplugged = true; }
    void Plug();
    // PersistDatabase, when records were written since it last ran.
    void FlushDatabase();

private:
    SimulatorOutput Answer(const Report& command);

    bool DatabaseDirty = false;
    int RejectAtUsed = 0;
    int BadChecksumAtUsed = 0;
};

} // namespace tessaly
