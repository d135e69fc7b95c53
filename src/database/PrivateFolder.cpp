#include "database/PrivateFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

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

std::string UserHomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    // The reentrant form: the read-ahead and other threads may look the user up too.
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (std::size_t{1} << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || found == nullptr || entry.pw_dir == nullptr || entry.pw_dir[0] != '/') {
            return {};
        }
        return entry.pw_dir;
    }
}

std::string UserBaseFolder(UserFolderKind kind)
{
    const char* variable = "XDG_STATE_HOME";
    const char* fallback = "/.local/state";
    if (kind == UserFolderKind::Config) {
        variable = "XDG_CONFIG_HOME";
        fallback = "/.config";
    } else if (kind == UserFolderKind::Data) {
        variable = "XDG_DATA_HOME";
        fallback = "/.local/share";
    }
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') {
        return value;
    }
    const std::string home = UserHomeFolder();
    return home.empty() ? std::string() : home + fallback;
}

} // namespace tessaly
