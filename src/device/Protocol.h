#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "device/DeviceBackend.h"
#include "keys/WorkMode.h"

namespace tessaly {

inline constexpr std::size_t PayloadSize = 62;   // report bytes 2..63 of a command
inline constexpr std::size_t ReplyDataSize = 63; // report bytes 1..63 of a reply
inline constexpr std::size_t ChecksumIndex = 64;

using Payload = std::array<std::uint8_t, PayloadSize>;
using ReplyBytes = std::array<std::uint8_t, ReplyDataSize>;

enum DeviceCommand : std::uint8_t {
    CommandProbe = 0x01,
    CommandIdentify = 0x02,
    CommandStop = 0x03,
    CommandReadKey = 0x10,
    CommandWriteBlank = 0x11,
    CommandReadRecord = 0x20,
    CommandWriteRecord = 0x21,
    CommandReadLogRecord = 0x22,
    CommandClearLog = 0x23,
    CommandReadOldRecord = 0x24,
};

enum ReplyStatus : std::uint8_t {
    StatusNothing = 0,
    StatusAccepted = 1,
    StatusKeyRead = 3,
    StatusWriteFinished = 4,
    StatusCancelled = 5,
};

// 0x55 plus the bytes 1..63, kept to 8 bits; the same rule both ways.
std::uint8_t ReportChecksum(const Report& report);
bool ReportChecksumOk(const Report& report);
// A command report: report ID 0, the command code, the payload and the checksum.
Report FrameCommand(std::uint8_t command, const Payload& payload);

struct DeviceModel {
    std::uint8_t Letter;
    tessaly::WorkMode WorkMode;
    int LowestVersion; // 386 stands for 3.86
};

// The model of an identify reply's letter; nothing for a letter no model has (compared exactly).
const DeviceModel* FindDeviceModel(std::uint8_t letter);
// " Lark", " Wren" or " Heron"; empty outside 0..2.
std::string_view ModelText(WorkMode workMode);
// "Tarvo Lark" and so on.
std::string DeviceModelName(WorkMode workMode);
// 386 as "3.86".
std::string VersionNumberText(int version);
// Characters 1, 3 and 4 of a version text as a number ("3.86" gives 386); 0 when they are not three
// digits or the text is shorter than four characters.
int FirmwareVersionNumber(std::string_view text);

} // namespace tessaly
