#pragma once

#include <cstdint>

namespace tessaly {

// What the device answers when a blank write ends (the byte of its write message). Codes it may
// send besides these all mean a write error.
enum class KeyWriteResult : std::uint8_t {
    Written = 0,
    Interrupted = 1,
    Cancelled = 3,
    AlreadyWritten = 4,
    Impossible = 5,
    WrongBlank = 7,
};

} // namespace tessaly
