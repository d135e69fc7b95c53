#include "database/FileStamp.h"

#include <sys/stat.h>

namespace tessaly {

FileStamp StampOf(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    const auto nanoseconds = [](const timespec& time) {
        return static_cast<long long>(time.tv_sec) * 1'000'000'000LL + time.tv_nsec;
    };
    return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
            static_cast<long long>(info.st_size), nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

} // namespace tessaly
