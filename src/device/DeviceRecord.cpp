#include "device/DeviceRecord.h"

#include <algorithm>
#include <string>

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

} // namespace tessaly
