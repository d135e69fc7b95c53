#include "device/KeyOperations.h"

#include <algorithm>

#include "device/Protocol.h"

namespace tessaly {

namespace {

// Where a read key's type and code sit in the device's message.
constexpr std::size_t MessageType = 1;
constexpr std::size_t MessageCode = 2;
constexpr std::size_t MessageResult = 1;
static_assert(MessageCode + CodeAreaSize <= ReplyDataSize);
static_assert(1 + CodeAreaSize <= PayloadSize);

} // namespace

bool RequestKey(DeviceLink& link)
{
    return link.Execute(CommandReadKey).Accepted;
}

bool RequestBlankWrite(DeviceLink& link, const KeyRecord& record)
{
    Payload payload{};
    payload[0] = record.Type;
    std::copy(record.Code.begin(), record.Code.end(), payload.begin() + 1);
    return link.Execute(CommandWriteBlank, payload).Accepted;
}

KeyMessage ParseKeyMessage(const ReplyBytes& reply)
{
    KeyMessage message;
    switch (reply[0]) {
    case StatusCancelled:
        message.What = KeyMessage::Cancelled;
        break;
    case StatusKeyRead:
        message.What = KeyMessage::KeyRead;
        message.Type = reply[MessageType];
        std::copy_n(reply.begin() + MessageCode, CodeAreaSize, message.Code.begin());
        break;
    case StatusWriteFinished:
        message.What = KeyMessage::WriteFinished;
        message.WriteResult = reply[MessageResult];
        break;
    default:
        break;
    }
    return message;
}

std::optional<KeyRecord> RecordWithReadKey(const KeyRecord& row, const KeyMessage& message)
{
    if (message.What != KeyMessage::KeyRead || !IsUsedType(message.Type)) {
        return std::nullopt;
    }
    KeyRecord record = row;
    record.Type = message.Type;
    record.Code = message.Code;
    return record;
}

} // namespace tessaly
