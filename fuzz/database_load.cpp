// A database file as the Open command and the start-up reopening read it, in both record counts.
// Whatever the bytes, the whole records read are the file's bytes, the rest of the slot is empty
// but for a trailing part record, and a file of exactly the records the slot takes saves back
// byte for byte.

#include <algorithm>
#include <array>
#include <cstring>

#include "FuzzSupport.h"
#include "database/DatabaseFile.h"

namespace {

using namespace tessaly;

// The bytes a save writes for the first `rows` rows.
std::span<const std::uint8_t> RowBytes(const SlotRecords& records, std::size_t rows)
{
    static std::array<std::uint8_t, MaxRecords * KeyRecordSize> bytes;
    for (std::size_t i = 0; i < rows; ++i) {
        KeyRecordToBytes(records[i], std::span(bytes).subspan(i * KeyRecordSize).first<KeyRecordSize>());
    }
    return std::span(bytes).first(rows * KeyRecordSize);
}

void CheckLoad(std::span<const std::uint8_t> file, int capacity)
{
    static SlotRecords records;
    const DatabaseImageResult result = ReadDatabaseImage(file, capacity, records);

    const auto rows = static_cast<std::size_t>(capacity);
    const std::size_t whole = std::min(file.size() / KeyRecordSize, rows);
    FUZZ_CHECK(result.Complete == (whole == rows));
    FUZZ_CHECK(result.Success == (result.Complete || whole >= static_cast<std::size_t>(MinLoadRecords)));

    // What a save writes starts with the whole records read: a file of exactly the records the
    // slot takes saves back byte for byte.
    const std::span<const std::uint8_t> saved = RowBytes(records, MaxRecords);
    FUZZ_CHECK(
        std::equal(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(whole * KeyRecordSize), saved.begin()));
    // A trailing part record sits at the start of the next row; nothing else is set.
    std::size_t filled = whole * KeyRecordSize;
    if (whole < rows) {
        const std::size_t rest = std::min(file.size() - filled, KeyRecordSize);
        FUZZ_CHECK(std::memcmp(file.data() + filled, saved.data() + filled, rest) == 0);
        filled += rest;
    }
    FUZZ_CHECK(std::all_of(saved.begin() + static_cast<std::ptrdiff_t>(filled), saved.end(),
                           [](std::uint8_t b) { return b == 0; }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    CheckLoad(file, *CapacityForMode(0));
    CheckLoad(file, MaxRecords);
    return 0;
}
