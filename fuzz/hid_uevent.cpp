// The uevent text of a hidraw node, read while looking for the device. It matches only when one of
// its lines names the device's vendor and product in HID_ID, and lines without that key in front
// change nothing.

#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "device/HidrawBackend.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool matches = HidIdMatches(text);
    FUZZ_CHECK(!matches || text.find("HID_ID=") != std::string_view::npos);
    // Lines that do not start with the key are skipped.
    FUZZ_CHECK(HidIdMatches("DRIVER=hid-generic\n" + std::string(text)) == matches);
    return 0;
}
