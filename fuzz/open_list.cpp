// The list of open files another editor keeps in the recovery folder, read to tell what it has open
// and, after a crash, to reopen its tabs. What is taken writes back to the same entries.

#include <vector>

#include "FuzzSupport.h"
#include "database/Recovery.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<std::vector<OpenFileEntry>> entries = ReadOpenList(std::span<const std::uint8_t>(data, size));
    if (!entries) {
        return 0;
    }
    FUZZ_CHECK(entries->size() <= static_cast<std::size_t>(SlotCount));
    for (const OpenFileEntry& entry : *entries) {
        FUZZ_CHECK(!entry.Path.empty() && entry.Path.size() <= RecoveryTextLimit);
        FUZZ_CHECK(entry.Path.find('\n') == std::string::npos);
    }
    FUZZ_CHECK(ReadOpenList(OpenListBytes(*entries)) == entries);
    return 0;
}
