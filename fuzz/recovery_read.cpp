// A recovery file left by a crashed editor, read at the next start. What is taken for one writes back
// to the same bytes, so nothing in it is lost or made up.

#include <vector>

#include "FuzzSupport.h"
#include "database/Recovery.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const RecoveryReadResult read = ReadRecovery(bytes);
    if (read.Error != RecoveryError::None) {
        FUZZ_CHECK(RecoveryErrorText(read.Error).Source[0] != '\0');
        return 0;
    }
    const std::vector<std::uint8_t> written = RecoveryBytes(read.Contents);
    FUZZ_CHECK(std::equal(written.begin(), written.end(), bytes.begin(), bytes.end()));
    FUZZ_CHECK(!read.Contents.Records.empty() && read.Contents.Records.size() <= 500);
    return 0;
}
