// The messages the device sends while it reads a key or writes a blank: any reply bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "device/KeyOperations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tessaly::ReplyBytes reply{};
    std::copy_n(data, std::min(size, reply.size()), reply.begin());
    const tessaly::KeyMessage message = tessaly::ParseKeyMessage(reply);
    tessaly::KeyRecord row;
    if (size > reply.size()) {
        row.Type = data[reply.size()];
    }
    if (const auto record = tessaly::RecordWithReadKey(row, message)) {
        // A stored key always has a valid type and keeps the row's comment.
        if (!tessaly::IsUsedType(record->Type) || record->CommentLength != row.CommentLength) {
            __builtin_trap();
        }
    }
    return 0;
}
