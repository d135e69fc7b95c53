// The name of a file in the folder of device copies, read to decide whether it is a copy the
// 100-copy bound may delete. A name taken for a copy is exactly the name its parts make again, so
// nothing else in the folder is ever taken for one.

#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "device/DeviceBackup.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const std::optional<BackupName> parsed = ParseDeviceBackupName(name);
    if (!parsed) {
        return 0;
    }
    std::string made = parsed->Stamp + "_" + parsed->Model;
    if (parsed->Kind == BackupKind::Log) {
        made += "-log";
    }
    if (parsed->Sequence > 1) {
        made += '_'; // not "_" + std::string, of which GCC 12's optimiser warns (-Wrestrict)
        made += std::to_string(parsed->Sequence);
    }
    made += ".db";
    FUZZ_CHECK(made == name);
    FUZZ_CHECK(parsed->Sequence >= 1 && parsed->Sequence <= 999);
    FUZZ_CHECK(name.find('/') == std::string_view::npos && name.front() != '.');
    return 0;
}
