// A Flipper Zero key file of any bytes. A key that was read must write a key file of its own that
// reads back to the same key; a refusal must have a reason to show. The bytes as a file name must
// give a comment of at most 25 characters.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "exchange/FlipperKeys.h"
#include "keys/Cp1251.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessaly;
    const FlipperReadResult read = ReadFlipperKey({data, size});
    if (read.Reason == FlipperReason::None) {
        const FlipperFileText file = WriteFlipperKey(read.Key.Type, read.Key.Code);
        FUZZ_CHECK(file.Reason == FlipperReason::None);
        const FlipperReadResult again =
            ReadFlipperKey({reinterpret_cast<const std::uint8_t*>(file.Text.data()), file.Text.size()});
        FUZZ_CHECK(again.Reason == FlipperReason::None);
        FUZZ_CHECK(again.Key.Type == read.Key.Type);
        FUZZ_CHECK(again.Key.Code == read.Key.Code);
    } else {
        const std::string text = FlipperReasonText(read.Reason, read.Detail).English();
        FUZZ_CHECK(!text.empty());
        FUZZ_CHECK(IsUtf8(text));
    }
    const std::string comment = FlipperCommentFromFileName(std::string_view(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(comment.size() <= CommentCapacity);
    return 0;
}
