#pragma once

#include <cstdint>

#include "keys/KeyRecord.h"

namespace tessaly::test {

// A record of the given type whose code bytes all hold `fill`.
inline KeyRecord Key(std::uint8_t type, std::uint8_t fill, const char* comment)
{
    KeyRecord record{};
    record.Type = type;
    record.Code.fill(fill);
    SetCommentBytes(record, comment);
    return record;
}

} // namespace tessaly::test
