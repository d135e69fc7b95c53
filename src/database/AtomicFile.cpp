#include "database/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <string_view>

namespace tessaly {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : Fd(fd) {}
    ~FileDescriptor()
    {
        if (Fd >= 0) {
            ::close(Fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return Fd; }
    bool Close()
    {
        const int fd = Fd;
        Fd = -1;
        return ::close(fd) == 0;
    }

private:
    int Fd;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Saving through a symbolic link replaces the file it points at, not the link.
std::string ResolveTarget(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string target(resolved);
    std::free(resolved);
    return target;
}

int CreateTemporary(const std::string& target, std::string& tempPath)
{
    const std::string folder = FolderOf(target);
    // Only a prefix of the name, so that the temporary name fits NAME_MAX whenever the target's does.
    const std::string name =
        target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1).substr(0, 64);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "/." + name + "." + std::to_string(random()) + ".tmp";
        // Created with 0666 so that the umask decides, as for any new file.
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileReadResult ReadFileHead(const std::string& path, std::size_t limit)
{
    FileReadResult result;
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (file.Get() < 0) {
        return result;
    }
    result.Opened = true;
    result.Data.resize(limit);
    std::size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::read(file.Get(), result.Data.data() + done, limit - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    result.Data.resize(done);
    return result;
}

int WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const std::string target = ResolveTarget(path);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && (!S_ISREG(existing.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
        return FileCreateError;
    }

    std::string tempPath;
    FileDescriptor temp(CreateTemporary(target, tempPath));
    if (temp.Get() < 0) {
        return FileCreateError;
    }
    const auto discard = [&tempPath](int code) {
        ::unlink(tempPath.c_str());
        return code;
    };
    if (exists && ::fchmod(temp.Get(), existing.st_mode & 07777) != 0) {
        return discard(FileCreateError);
    }
    if (!WriteAll(temp.Get(), bytes) || ::fsync(temp.Get()) != 0 || !temp.Close()) {
        return discard(FileWriteError);
    }
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        return discard(FileCreateError);
    }
    SyncFolder(FolderOf(target));
    return 0;
}

} // namespace tessaly
