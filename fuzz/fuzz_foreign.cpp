// One target per foreign reader, picked at build time: the readers take any bytes.
#include <cstddef>
#include <cstdint>

#include "database/ForeignImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static tessaly::SlotRecords records;
    const std::span<const std::uint8_t> bytes(data, size);
#if defined(TESSALY_FUZZ_LARK)
    tessaly::ReadLarkTextDatabase(bytes, records);
#elif defined(TESSALY_FUZZ_V103)
    tessaly::ReadV103Database(bytes, 100, records);
    tessaly::ReadV103Database(bytes, 500, records);
#else
    tessaly::ReadVizitDatabase(bytes, 100, records);
    tessaly::ReadVizitDatabase(bytes, 500, records);
#endif
    return 0;
}
