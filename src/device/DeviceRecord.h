#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "keys/KeyRecord.h"

namespace tessaly {

inline constexpr std::size_t DeviceRecordSize = 60;
inline constexpr std::size_t DeviceRecordCount = 500;

// Layout of a record in the device's database: type code, comment characters (zero-filled after a
// shorter text, no terminator after 25), then the key's code area.
namespace DeviceRecordLayout {
inline constexpr std::size_t Type = 0;
inline constexpr std::size_t Comment = 1;
inline constexpr std::size_t Code = 26;
static_assert(Comment + CommentCapacity == Code);
static_assert(Code + CodeAreaSize == DeviceRecordSize);
} // namespace DeviceRecordLayout

// Layout of a record of the device's log: type code, time of day and date as BCD bytes, code area.
namespace LogRecordLayout {
inline constexpr std::size_t Type = 0;
inline constexpr std::size_t Time = 1;
inline constexpr std::size_t Date = 4;
inline constexpr std::size_t Code = 7;
static_assert(Code + CodeAreaSize <= DeviceRecordSize);
} // namespace LogRecordLayout

using DeviceRecord = std::array<std::uint8_t, DeviceRecordSize>;

// The record an upload sends for a row: all zero for type 0, otherwise the type byte unchanged, the
// comment cut to 25 characters and the code area.
DeviceRecord DeviceRecordFromKeyRecord(const KeyRecord& record);

// A received database record as a row: a used type keeps its comment (up to the first zero byte, at
// most 25 characters) and code area; any other type gives the empty record.
KeyRecord KeyRecordFromDeviceRecord(const DeviceRecord& record);
// A received log record as a row: the time stamp becomes the comment ("DD/MM/20YY   hh:mm:ss").
KeyRecord KeyRecordFromLogRecord(const DeviceRecord& record);

inline constexpr std::uint8_t IndalaType = 131;
// The device hands out Indala codes one bit off: unless code byte 7 is 0x80, bytes 0..7 are rotated
// right by one bit as one little-endian 64-bit number. For the database and log downloads only.
void AdjustIndalaCode(KeyRecord& record);

} // namespace tessaly
