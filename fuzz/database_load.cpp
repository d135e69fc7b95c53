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

// memcmp rather than a loop over bytes: the fuzzer's comparison hook on each byte would take most
// of the run.
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t count)
{
    return count == 0 || std::memcmp(a, b, count) == 0;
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
    std::size_t filled = whole * KeyRecordSize;
    FUZZ_CHECK(SameBytes(file.data(), saved.data(), filled));
    // A trailing part record sits at the start of the next row; nothing else is set.
    if (whole < rows) {
        const std::size_t rest = std::min(file.size() - filled, KeyRecordSize);
        FUZZ_CHECK(SameBytes(file.data() + filled, saved.data() + filled, rest));
        filled += rest;
    }
    static const std::array<std::uint8_t, MaxRecords * KeyRecordSize> zeros{};
    FUZZ_CHECK(SameBytes(saved.data() + filled, zeros.data(), saved.size() - filled));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    CheckLoad(file, *CapacityForMode(0));
    CheckLoad(file, MaxRecords);
    return 0;
}
