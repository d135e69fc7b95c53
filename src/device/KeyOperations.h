#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "device/DeviceLink.h"
#include "keys/KeyRecord.h"
#include "keys/KeyWriteResult.h"

namespace tessaly {

// The write result shown when the device reports a blank write cancelled.
inline constexpr auto WriteCancelledResult = static_cast<std::uint8_t>(KeyWriteResult::Cancelled);

// Asks the device to read the next key presented to it; true when it accepted the command.
bool RequestKey(DeviceLink& link);
// Asks the device to write a blank with the record's type and code; true when it accepted the command.
bool RequestBlankWrite(DeviceLink& link, const KeyRecord& record);

// A message the device sends on its own while a key read or a blank write is under way.
struct KeyMessage {
    enum Kind { None, Cancelled, KeyRead, WriteFinished };
    Kind What = None;
    std::uint8_t Type = 0;                         // KeyRead: the key's type code
    std::array<std::uint8_t, CodeAreaSize> Code{}; // KeyRead: its code area
    std::uint8_t WriteResult = 0;                  // WriteFinished: the device's result code
};

// Reads the reply bytes of a polled message.
KeyMessage ParseKeyMessage(const ReplyBytes& reply);
// A read key in the grid's record: type and code replaced, comment kept; nothing when the message
// carries no key type.
std::optional<KeyRecord> RecordWithReadKey(const KeyRecord& row, const KeyMessage& message);

} // namespace tessaly
