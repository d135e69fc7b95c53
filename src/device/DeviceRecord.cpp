#include "device/DeviceRecord.h"

#include <algorithm>
#include <string>

#include "keys/KeyCodes.h"

namespace tessaly {

DeviceRecord DeviceRecordFromKeyRecord(const KeyRecord& record)
{
    DeviceRecord out{};
    if (record.Type == 0) {
        return out;
    }
    out[DeviceRecordLayout::Type] = record.Type;
    const std::string comment = CommentBytes(record);
    std::copy_n(comment.begin(), std::min(comment.size(), CommentCapacity), out.begin() + DeviceRecordLayout::Comment);
    std::copy(record.Code.begin(), record.Code.end(), out.begin() + DeviceRecordLayout::Code);
    return out;
}

KeyRecord KeyRecordFromDeviceRecord(const DeviceRecord& record)
{
    KeyRecord out;
    if (!IsUsedType(record[DeviceRecordLayout::Type])) {
        return out;
    }
    out.Type = record[DeviceRecordLayout::Type];
    SetCommentBytes(out, DeviceCommentText(record, DeviceRecordLayout::Comment));
    std::copy_n(record.begin() + DeviceRecordLayout::Code, CodeAreaSize, out.Code.begin());
    return out;
}

KeyRecord KeyRecordFromLogRecord(const DeviceRecord& record)
{
    KeyRecord out;
    if (!IsUsedType(record[LogRecordLayout::Type])) {
        return out;
    }
    out.Type = record[LogRecordLayout::Type];
    SetCommentBytes(out, LogStampText(record, LogRecordLayout::Time));
    std::copy_n(record.begin() + LogRecordLayout::Code, CodeAreaSize, out.Code.begin());
    return out;
}

void AdjustIndalaCode(KeyRecord& record)
{
    constexpr std::size_t Bytes = 8;
    if (record.Type != IndalaType || record.Code[Bytes - 1] == 0x80) {
        return;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < Bytes; ++i) {
        value |= std::uint64_t{record.Code[i]} << (8 * i);
    }
    value = value >> 1 | value << 63;
    for (std::size_t i = 0; i < Bytes; ++i) {
        record.Code[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace tessaly
