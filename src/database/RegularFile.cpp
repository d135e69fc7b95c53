#include "database/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "database/FileError.h"

namespace tessaly {

namespace {

bool NamesOtherThanFile(const std::string& path, bool followLinks)
{
    struct stat info {};
    const int found = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    return found == 0 && !S_ISREG(info.st_mode);
}

} // namespace

int OpenRegularFile(const std::string& path, int access, bool followLinks)
{
    // Looked at first, so that a device is never opened at all (opening some has effects of its own).
    if (NamesOtherThanFile(path, followLinks)) {
        errno = NotRegularFile;
        return -1;
    }
    const int flags = access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        // A FIFO or a folder put there since the look above, or a link refused by O_NOFOLLOW.
        const int reason = errno;
        errno = NamesOtherThanFile(path, followLinks) ? NotRegularFile : reason;
        return -1;
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        const int reason = known ? NotRegularFile : errno;
        ::close(fd);
        errno = reason;
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        const int reason = errno;
        ::close(fd);
        errno = reason;
        return -1;
    }
    return fd;
}

namespace {

// Up to `limit` bytes from the start of a regular file, into a string or a byte vector.
template <typename Bytes>
std::optional<Bytes> ReadStart(const std::string& path, std::size_t limit, bool followLinks)
{
    const int fd = OpenRegularFile(path, O_RDONLY, followLinks);
    if (fd < 0) {
        return std::nullopt;
    }
    Bytes data(limit, 0);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, data.data() + got, limit - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int reason = errno;
            ::close(fd);
            errno = reason;
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(got);
    return data;
}

} // namespace

std::optional<std::string> ReadRegularFileStart(const std::string& path, std::size_t limit)
{
    return ReadStart<std::string>(path, limit, true);
}

std::optional<std::vector<std::uint8_t>> ReadRegularFileBytes(const std::string& path, std::size_t limit,
                                                              bool followLinks)
{
    return ReadStart<std::vector<std::uint8_t>>(path, limit, followLinks);
}

} // namespace tessaly
