// A record of a database file met in a folder search, against the search's text: the prepared
// matcher that the search runs over every record gives the answer of the plain test, whatever the
// record's bytes (any type byte, any comment length, any code area) and whatever the text.
//
// Input: one byte of flags (comments, codes, case), one byte n, n bytes of the text in UTF-16 pairs,
// then the records, 61 bytes each.

#include <cstring>

#include "FuzzSupport.h"
#include "database/FolderSearch.h"
#include "database/RecordSearch.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::InputReader reader(data, size);
    const std::uint8_t flags = reader.Byte();
    const std::span<const std::uint8_t> textBytes = reader.Take(reader.Byte());
    std::u16string text;
    for (std::size_t i = 0; i + 1 < textBytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(textBytes[i] | textBytes[i + 1] << 8));
    }
    const std::optional<RecordQuery> query =
        MakeRecordQuery(text, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0);
    if (!query) {
        return 0;
    }
    const RecordTextMatcher matcher(*query);
    while (reader.Left() > 0) {
        const std::span<const std::uint8_t> bytes = reader.Take(sizeof(KeyRecord));
        KeyRecord record{};
        std::memcpy(&record, bytes.data(), bytes.size());
        FUZZ_CHECK(matcher(record) == RecordMatchesText(record, *query));
    }
    return 0;
}
