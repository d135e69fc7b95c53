// One 60-byte record from the device's database or log, and one row of a file going the other way.
// A received record of a used type sends back as itself (its comment ended at the first zero byte);
// a row sent and received again keeps its type, code and comment up to its first zero byte; the
// Indala adjustment touches only the first eight code bytes and can be undone.

#include <algorithm>

#include "FuzzSupport.h"
#include "device/DeviceRecord.h"
#include "keys/KeyCodes.h"

namespace {

using namespace tessaly;

void CheckDeviceRecord(const DeviceRecord& received)
{
    const KeyRecord row = KeyRecordFromDeviceRecord(received);
    if (!IsUsedType(received[DeviceRecordLayout::Type])) {
        FUZZ_CHECK(row == KeyRecord{});
        return;
    }
    DeviceRecord expected = received;
    const auto comment = expected.begin() + DeviceRecordLayout::Comment;
    const auto end = std::find(comment, comment + CommentCapacity, std::uint8_t{0});
    std::fill(end, comment + CommentCapacity, std::uint8_t{0});
    FUZZ_CHECK(DeviceRecordFromKeyRecord(row) == expected);

    KeyRecord adjusted = row;
    AdjustIndalaCode(adjusted);
    FUZZ_CHECK(std::equal(adjusted.Code.begin() + 8, adjusted.Code.end(), row.Code.begin() + 8));
    if (row.Type != IndalaType || row.Code[7] == 0x80) {
        FUZZ_CHECK(adjusted == row);
    } else {
        // Rotating the eight bytes back left by one bit gives what the device sent.
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            value |= std::uint64_t{adjusted.Code[i]} << (8 * i);
        }
        value = value << 1 | value >> 63;
        for (std::size_t i = 0; i < 8; ++i) {
            FUZZ_CHECK(static_cast<std::uint8_t>(value >> (8 * i)) == row.Code[i]);
        }
    }
}

void CheckLogRecord(const DeviceRecord& received)
{
    const KeyRecord row = KeyRecordFromLogRecord(received);
    if (!IsUsedType(received[LogRecordLayout::Type])) {
        FUZZ_CHECK(row == KeyRecord{});
        return;
    }
    FUZZ_CHECK(row.Type == received[LogRecordLayout::Type]);
    FUZZ_CHECK(CommentBytes(row) == LogStampText(received, LogRecordLayout::Time));
    FUZZ_CHECK(row.CommentLength == 21);
    FUZZ_CHECK(std::equal(row.Code.begin(), row.Code.end(), received.begin() + LogRecordLayout::Code));
}

void CheckUpload(const KeyRecord& row)
{
    const DeviceRecord sent = DeviceRecordFromKeyRecord(row);
    if (row.Type == 0) {
        FUZZ_CHECK(sent == DeviceRecord{});
        return;
    }
    FUZZ_CHECK(sent[DeviceRecordLayout::Type] == row.Type);
    const KeyRecord back = KeyRecordFromDeviceRecord(sent);
    if (!IsUsedType(row.Type)) {
        FUZZ_CHECK(back == KeyRecord{});
        return;
    }
    const std::string comment = CommentBytes(row);
    FUZZ_CHECK(back.Type == row.Type && back.Code == row.Code);
    FUZZ_CHECK(CommentBytes(back) == comment.substr(0, comment.find('\0')));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::InputReader input(data, size);
    const std::span<const std::uint8_t> bytes = input.Take(KeyRecordSize);
    std::array<std::uint8_t, KeyRecordSize> padded{};
    std::copy(bytes.begin(), bytes.end(), padded.begin());

    DeviceRecord record{};
    std::copy_n(padded.begin(), DeviceRecordSize, record.begin());
    CheckDeviceRecord(record);
    CheckLogRecord(record);
    CheckUpload(KeyRecordFromBytes(padded));
    return 0;
}
