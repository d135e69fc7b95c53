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

// Faults on demand. Commands are counted from 1 in the order they arrive, the probe included.
struct SimulatorFaults {
    int RejectNext = 0;      // answer the next N commands with status 0
    int BadChecksumNext = 0; // spoil the checksum of the next N replies
    int WrongEchoAt = -1;    // echo index K + 1 whenever record K is read
    int SilentFrom = 0;      // from command K on, no reply at all (0: never)
    int UnplugAt = 0;        // the device disappears when command K arrives (0: never)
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
    std::function<void()> DatabaseWritten; // after every accepted Write database record

    int CommandCount = 0;
    std::vector<std::uint8_t> Commands;
    Report LastReport{};
    std::vector<SimulatedKey> WrittenBlanks;
    bool Unplugged = false;
    int PlugGeneration = 0; // counts the times the device came back

    SimulatorOutput HandleReport(const Report& command);
    void Unplug() { Unplugged = true; }
    void Plug();

private:
    SimulatorOutput Answer(const Report& command);
};

} // namespace tessaly
