// The name of a file in the folder of device copies, read to decide whether it is a copy the
// 100-copy bound may delete. A name taken for a copy is exactly the name its parts make again, with a
// model's name and a time that exists, so nothing else in the folder is ever taken for one.

#include <ctime>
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
    FUZZ_CHECK(parsed->Model == "Lark" || parsed->Model == "Wren" || parsed->Model == "Heron");
    // The time exists: mktime takes it as it is, without carrying an hour into the day and so on.
    std::tm time{};
    time.tm_year = std::stoi(parsed->Stamp.substr(0, 4)) - 1900;
    time.tm_mon = std::stoi(parsed->Stamp.substr(5, 2)) - 1;
    time.tm_mday = std::stoi(parsed->Stamp.substr(8, 2));
    time.tm_hour = std::stoi(parsed->Stamp.substr(11, 2));
    time.tm_min = std::stoi(parsed->Stamp.substr(14, 2));
    time.tm_sec = std::stoi(parsed->Stamp.substr(17, 2));
    const std::tm given = time;
    ::timegm(&time);
    FUZZ_CHECK(time.tm_year == given.tm_year && time.tm_mon == given.tm_mon && time.tm_mday == given.tm_mday &&
               time.tm_hour == given.tm_hour && time.tm_min == given.tm_min && time.tm_sec == given.tm_sec);
    return 0;
}
