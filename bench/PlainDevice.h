#pragma once

// A device's download done with plain system calls on the terminal, the floor both the link's and the
// editor's download figures are measured against.

#include <poll.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "keys/KeyRecord.h"

namespace tessaly::bench {

inline constexpr std::size_t PlainRecordCount = 500;

// The floors' side of the link: plain system calls on the terminal. One command written as the link frames it (report
// ID, command, 62 payload bytes, checksum) and its reply read; true when the reply's checksum holds and its status says
// accepted.
inline bool PlainCommand(int fd, std::uint8_t code, const std::uint8_t* payload, std::uint8_t* reply)
{
    std::uint8_t command[65] = {0, code};
    if (payload != nullptr) {
        std::memcpy(command + 2, payload, 62);
    }
    unsigned sum = 0x55;
    for (std::size_t i = 1; i < 64; ++i) {
        sum += command[i];
    }
    command[64] = static_cast<std::uint8_t>(sum);
    for (std::size_t done = 0; done < sizeof command;) {
        const ssize_t written = ::write(fd, command + done, sizeof command - done);
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    for (std::size_t got = 0; got < 64;) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 3000) <= 0) {
            return false;
        }
        const ssize_t count = ::read(fd, reply + got, 64 - got);
        if (count <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(count);
    }
    sum = 0x55;
    for (std::size_t i = 0; i < 63; ++i) {
        sum += reply[i];
    }
    return reply[63] == static_cast<std::uint8_t>(sum) && reply[0] == 1;
}

// The key types a device record may hold; any other type byte reads as an empty row.
inline bool PlainUsedType(std::uint8_t type)
{
    return (type >= 1 && type <= 4) || (type >= 128 && type <= 140);
}

// A record read in file form (type, comment length, 25 comment bytes, code area), as a download
// keeps it: an unknown type as an empty row, the comment up to its first zero byte, the device's
// Indala codes one bit off put right.
inline void PlainFileRecord(const std::uint8_t* record, std::uint8_t* row)
{
    std::memset(row, 0, KeyRecordSize);
    if (!PlainUsedType(record[0])) {
        return;
    }
    row[0] = record[0];
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(record + 1, 0, 25));
    row[1] = static_cast<std::uint8_t>(end != nullptr ? end - (record + 1) : 25);
    std::memcpy(row + 2, record + 1, row[1]);
    std::memcpy(row + 27, record + 26, 34);
    if (row[0] == 131 && row[27 + 7] != 0x80) {
        std::uint64_t value = 0;
        for (std::size_t b = 0; b < 8; ++b) {
            value |= std::uint64_t{row[27 + b]} << (8 * b);
        }
        value = value >> 1 | value << 63;
        for (std::size_t b = 0; b < 8; ++b) {
            row[27 + b] = static_cast<std::uint8_t>(value >> (8 * b));
        }
    }
}

// Stop, then every record read, checked against its index and put in file form.
inline bool PlainDownload(int fd, std::vector<std::uint8_t>& image)
{
    std::uint8_t reply[64];
    std::uint8_t payload[62] = {};
    bool ok = fd >= 0 && PlainCommand(fd, 0x03, nullptr, reply);
    for (std::size_t i = 0; ok && i < PlainRecordCount; ++i) {
        payload[0] = static_cast<std::uint8_t>(i & 0xFF);
        payload[1] = static_cast<std::uint8_t>(i >> 8);
        ok = PlainCommand(fd, 0x20, payload, reply) && reply[1] == payload[0] && reply[2] == payload[1];
        PlainFileRecord(reply + 3, image.data() + i * KeyRecordSize);
    }
    return ok;
}

} // namespace tessaly::bench
