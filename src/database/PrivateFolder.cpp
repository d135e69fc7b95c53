#include "database/PrivateFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tessaly {

bool MakePrivateFolder(const std::string& folder)
{
    if (folder.empty()) {
        errno = ENOENT;
        return false;
    }
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string XdgAppFolder(const char* xdgValue, const char* home, const char* fallback, const char* leaf)
{
    const std::string tail = std::string("/tessaly/") + leaf;
    if (xdgValue != nullptr && xdgValue[0] == '/') {
        return xdgValue + tail;
    }
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + fallback + tail;
    }
    return {};
}

const char* UserHomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    return home;
}

} // namespace tessaly
