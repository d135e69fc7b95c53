#include "exchange/NewFilesFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include "database/AtomicFile.h"
#include "database/FileError.h"

namespace tessaly {

namespace {

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int SyncFolder(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Closes the file, true when closing lost nothing.
bool CloseFile(int fd)
{
    return ::close(fd) == 0 || errno == EINTR;
}

} // namespace

int MakeFolders(const std::string& folder)
{
    if (folder.empty()) {
        return ENOENT;
    }
    if (IsFolder(folder)) {
        return 0;
    }
    std::vector<std::string> made;
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string path = folder.substr(0, end);
        // "a//b" and a trailing slash name no folder of their own.
        if (!path.ends_with('/')) {
            if (::mkdir(path.c_str(), 0755) == 0) {
                made.push_back(path);
            } else if (const int error = errno; !IsFolder(path)) {
                return error == EEXIST ? ENOTDIR : error;
            }
        }
        if (end == std::string::npos) {
            break;
        }
    }
    // A new folder's name is in its parent's entries.
    for (const std::string& path : made) {
        if (const int error = SyncFolder(ParentOf(path)); error != 0) {
            return error;
        }
    }
    return 0;
}

NewFilesFolder::~NewFilesFolder()
{
    if (DirFd >= 0) {
        ::close(DirFd);
    }
}

int NewFilesFolder::Open(const std::string& folder)
{
    DirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return DirFd >= 0 ? 0 : errno;
}

NewFilesFolder::Outcome NewFilesFolder::Add(const std::string& name, std::span<const std::uint8_t> bytes,
                                            Failure& failure)
{
    Outcome outcome = Outcome::Failed;
    if (UnnamedWorks && AddUnnamed(name, bytes, failure, outcome)) {
        return outcome;
    }
    UnnamedWorks = false;
    return AddNamed(name, bytes, failure);
}

bool NewFilesFolder::AddUnnamed(const std::string& name, std::span<const std::uint8_t> bytes, Failure& failure,
                                Outcome& outcome)
{
    const int fd = ::openat(DirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
            return false;
        }
        failure = {FileCreateError, errno};
        outcome = Outcome::Failed;
        return true;
    }
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        failure = {FileWriteError, errno != 0 ? errno : EIO};
        ::close(fd);
        outcome = Outcome::Failed;
        return true;
    }
    // A link never replaces a name that is there.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    int linked = ::linkat(AT_FDCWD, self.c_str(), DirFd, name.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno != EEXIST) {
        linked = ::linkat(fd, "", DirFd, name.c_str(), AT_EMPTY_PATH);
    }
    const int error = errno;
    ::close(fd);
    if (linked == 0) {
        outcome = Outcome::Written;
        return true;
    }
    if (error == EEXIST) {
        outcome = Outcome::Taken;
        return true;
    }
    // No /proc and no right to link by descriptor: the named way, from the start.
    return false;
}

NewFilesFolder::Outcome NewFilesFolder::AddNamed(const std::string& name, std::span<const std::uint8_t> bytes,
                                                 Failure& failure)
{
    // Hidden, so that an import of the folder passes over one a crash left.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = ".tessaly-" + std::to_string(::getpid()) + "-" + std::to_string(Counter++) + ".new";
        fd = ::openat(DirFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        failure = {FileCreateError, errno};
        return Outcome::Failed;
    }
    const auto discard = [&](int code, int error) {
        ::unlinkat(DirFd, temporary.c_str(), 0);
        failure = {code, error};
        return Outcome::Failed;
    };
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno != 0 ? errno : EIO;
    if (!CloseFile(fd) || !written) {
        return discard(FileWriteError, writeError);
    }
    if (::renameat2(DirFd, temporary.c_str(), DirFd, name.c_str(), RENAME_NOREPLACE) == 0) {
        return Outcome::Written;
    }
    if (errno == EEXIST) {
        ::unlinkat(DirFd, temporary.c_str(), 0);
        return Outcome::Taken;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return discard(FileCreateError, errno);
    }
    // A file system without a rename that keeps what is there: a hard link does the same.
    if (::linkat(DirFd, temporary.c_str(), DirFd, name.c_str(), 0) == 0) {
        ::unlinkat(DirFd, temporary.c_str(), 0);
        return Outcome::Written;
    }
    if (errno == EEXIST) {
        ::unlinkat(DirFd, temporary.c_str(), 0);
        return Outcome::Taken;
    }
    // Neither (some FAT drivers): the name is looked at just before the rename.
    struct stat info {};
    if (::fstatat(DirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        ::unlinkat(DirFd, temporary.c_str(), 0);
        return Outcome::Taken;
    }
    if (::renameat(DirFd, temporary.c_str(), DirFd, name.c_str()) == 0) {
        return Outcome::Written;
    }
    return discard(FileCreateError, errno);
}

int NewFilesFolder::Finish()
{
    return ::fsync(DirFd) == 0 ? 0 : errno;
}

} // namespace tessaly
