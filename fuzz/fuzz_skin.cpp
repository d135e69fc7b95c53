// Skin files come from folders anyone may drop files into: the reader takes any bytes.
#include <cstddef>
#include <cstdint>

#include "ui/options/Skins.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const std::optional<tessaly::SkinColours> colours = tessaly::ReadSkinFile({data, size})) {
        const QPalette palette = tessaly::MakeSkinPalette(*colours);
        static_cast<void>(palette.color(QPalette::Window));
    }
    return 0;
}
