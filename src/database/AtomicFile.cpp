#include "database/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaly {

namespace {

// An in-place rewrite keeps the old bytes in memory; nothing this program writes comes near this.
constexpr std::size_t MaxInPlaceBytes = std::size_t{64} << 20;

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

// Every byte through `write(data, count, offset)`, again after an interrupted call.
template <typename Write>
bool WriteEvery(std::span<const std::uint8_t> bytes, Write write)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(bytes.data() + done, bytes.size() - done, done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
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

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the file a save writes. A dangling link gives the path where the file
// is to be created; a loop (or a chain too long to be anything else) gives nothing.
std::optional<std::string> ResolveTarget(const std::string& path)
{
    constexpr int MaxLinkHops = 40;
    std::string current = path;
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            // Whatever else is wrong with the path, creating the file there reports it.
            return current;
        }
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t length = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
            return std::nullopt;
        }
        std::string next(buffer.data(), static_cast<std::size_t>(length));
        current = next.front() == '/' ? next : FolderOf(current) + "/" + next;
    }
    return std::nullopt;
}

// Temporary files of one target share a prefix that names it: the start of its name and a hash of
// the whole name, so that long names sharing their start still differ.
std::string TemporaryPrefix(const std::string& target)
{
    const std::string name = NameOf(target);
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    // Only a prefix of the name, so that the temporary name fits NAME_MAX whenever the target's does.
    std::string prefix = ".";
    prefix.append(name, 0, 64).append("~").append(hex).append("~");
    return prefix;
}
constexpr std::string_view TemporarySuffix = ".tmp";

bool IsTemporaryOf(std::string_view entry, const std::string& prefix)
{
    return entry.size() > prefix.size() + TemporarySuffix.size() && entry.substr(0, prefix.size()) == prefix &&
           entry.substr(entry.size() - TemporarySuffix.size()) == TemporarySuffix;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Empties a scratch folder, opened as `fd`, of the files in it and removes it from `parent`.
void RemoveScratch(int parent, const char* name, int fd)
{
    const int copy = ::dup(fd);
    DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (dir == nullptr) {
        if (copy >= 0) {
            ::close(copy);
        }
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName != "." && entryName != "..") {
            // Only files: the folder's writer makes nothing else, and a folder found here is not ours.
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// A save holds a lock on its temporary file (or scratch folder) while it runs, so an unlocked one
// was left by a save that died; those are removed.
void RemoveLeftTemporaries(const std::string& folder, const std::string& target)
{
    const std::string prefix = TemporaryPrefix(target);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryOf(entry->d_name, prefix)) {
            continue;
        }
        FileDescriptor file(
            ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat info {};
        if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
            continue;
        }
        if (S_ISREG(info.st_mode)) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        } else if (S_ISDIR(info.st_mode)) {
            RemoveScratch(::dirfd(dir), entry->d_name, file.Get());
        }
    }
    ::closedir(dir);
}

class Temporary {
public:
    Temporary(std::string folder, const std::string& target) : Folder(std::move(folder)), Target(target) {}
    ~Temporary() { Discard(); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // New files get 0666 for the umask to decide; a replacement starts private and takes the old
    // file's mode later. An unnamed file stays invisible until it is complete.
    bool Create(bool unnamed, mode_t mode)
    {
        if (unnamed) {
            Fd = ::open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
            if (Fd >= 0) {
                Unnamed = true;
                ::flock(Fd, LOCK_EX | LOCK_NB);
                return true;
            }
            // Without support in the kernel or the file system, a named file does the job.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                return false;
            }
        }
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            Named =
                Folder + "/" + TemporaryPrefix(Target) + NumberText(random(), random()) + std::string(TemporarySuffix);
            Fd = ::open(Named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (Fd >= 0) {
                ::flock(Fd, LOCK_EX | LOCK_NB);
                return true;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        Named.clear();
        return false;
    }

    int Get() const { return Fd; }
    bool IsUnnamed() const { return Unnamed; }

    // Gives the complete file the target's name. False leaves the target as it was.
    bool Replace()
    {
        if (Unnamed && !LinkUnnamed()) {
            return false;
        }
        if (::rename(Named.c_str(), Target.c_str()) != 0) {
            return false;
        }
        Named.clear();
        // The bytes were flushed before the rename; closing can no longer lose them.
        ::close(std::exchange(Fd, -1));
        return true;
    }

    void Discard()
    {
        if (!Named.empty()) {
            ::unlink(Named.c_str());
            Named.clear();
        }
        if (Fd >= 0) {
            ::close(std::exchange(Fd, -1));
        }
    }

private:
    static std::string NumberText(unsigned high, unsigned low)
    {
        char text[17];
        std::snprintf(text, sizeof text, "%08x%08x", high, low);
        return text;
    }

    // An unnamed file gets a temporary name only for the moment of the rename.
    bool LinkUnnamed()
    {
        std::random_device random;
        const std::string name =
            Folder + "/" + TemporaryPrefix(Target) + NumberText(random(), random()) + std::string(TemporarySuffix);
        const std::string self = "/proc/self/fd/" + std::to_string(Fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
            ::linkat(Fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) != 0) {
            return false;
        }
        Named = name;
        Unnamed = false;
        return true;
    }

    std::string Folder;
    std::string Target;
    std::string Named;
    int Fd = -1;
    bool Unnamed = false;
};

bool ReadWhole(int fd, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 || bytes.size() + static_cast<std::size_t>(n) > MaxInPlaceBytes) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

bool WriteAt(int fd, std::span<const std::uint8_t> bytes)
{
    return WriteEvery(bytes, [fd](const std::uint8_t* data, std::size_t count, std::size_t offset) {
        return ::pwrite(fd, data, count, static_cast<off_t>(offset));
    });
}

bool WriteWhole(int fd, std::span<const std::uint8_t> bytes)
{
    return WriteAt(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// The file keeps its inode, so its links, owner and mode stay what they are. If the new bytes
// cannot all be written, the old ones go back.
int WriteInPlace(const std::string& target, std::span<const std::uint8_t> bytes)
{
    FileDescriptor file(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return FileCreateError;
    }
    std::vector<std::uint8_t> old;
    if (!ReadWhole(file.Get(), old)) {
        return FileReadError;
    }
    if (WriteWhole(file.Get(), bytes)) {
        return file.Close() ? 0 : FileWriteError;
    }
    WriteWhole(file.Get(), old);
    return FileWriteError;
}

enum class Outcome { Done, InPlace, Named };

// The atomic way. Asks for the in-place way when the old owner cannot be given to the new file,
// and for a named temporary file when the unnamed one cannot be given a name.
Outcome WriteThroughTemporary(const std::string& target, const struct stat* existing,
                              std::span<const std::uint8_t> bytes, const AtomicWriteHooks& hooks, bool unnamed,
                              int& code)
{
    const std::string folder = FolderOf(target);
    Temporary temp(folder, target);
    if (!temp.Create(unnamed, existing != nullptr ? S_IRUSR | S_IWUSR : 0666)) {
        // Some folders refuse new files in ways access() does not tell.
        if (existing != nullptr && (errno == EACCES || errno == EPERM)) {
            return Outcome::InPlace;
        }
        code = FileCreateError;
        return Outcome::Done;
    }
    if (existing != nullptr) {
        struct stat made {};
        if (::fstat(temp.Get(), &made) != 0) {
            code = FileCreateError;
            return Outcome::Done;
        }
        if ((made.st_uid != existing->st_uid || made.st_gid != existing->st_gid) &&
            ::fchown(temp.Get(), existing->st_uid, existing->st_gid) != 0) {
            return Outcome::InPlace;
        }
        if (::fchmod(temp.Get(), existing->st_mode & 0777) != 0) {
            code = FileCreateError;
            return Outcome::Done;
        }
    }
    if (!WriteAll(temp.Get(), bytes) || ::fsync(temp.Get()) != 0) {
        code = FileWriteError;
        return Outcome::Done;
    }
    if (hooks.BeforeReplace) {
        hooks.BeforeReplace();
    }
    if (!temp.Replace()) {
        if (temp.IsUnnamed()) {
            return Outcome::Named;
        }
        code = FileCreateError;
        return Outcome::Done;
    }
    SyncFolder(folder);
    code = 0;
    return Outcome::Done;
}

std::string RandomText()
{
    std::random_device random;
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", static_cast<unsigned>(random()), static_cast<unsigned>(random()));
    return text;
}

} // namespace

ScratchFolder::ScratchFolder(const std::string& target)
{
    const std::optional<std::string> resolved = ResolveTarget(target);
    if (!resolved) {
        return;
    }
    const std::string parent = FolderOf(*resolved);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            parent + "/" + TemporaryPrefix(*resolved) + RandomText() + std::string(TemporarySuffix);
        if (::mkdir(name.c_str(), S_IRWXU) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            return;
        }
        Fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (Fd < 0) {
            ::rmdir(name.c_str());
            return;
        }
        ::flock(Fd, LOCK_EX | LOCK_NB);
        Folder = name;
        return;
    }
}

ScratchFolder::~ScratchFolder()
{
    if (Fd < 0) {
        return;
    }
    const std::size_t slash = Folder.rfind('/');
    const std::string parent = Folder.substr(0, slash == 0 ? 1 : slash);
    const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd >= 0) {
        RemoveScratch(parentFd, Folder.c_str() + slash + 1, Fd);
        ::close(parentFd);
    }
    ::close(Fd);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    return WriteEvery(
        bytes, [fd](const std::uint8_t* data, std::size_t count, std::size_t) { return ::write(fd, data, count); });
}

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

int WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, const AtomicWriteHooks& hooks)
{
    const std::optional<std::string> resolved = ResolveTarget(path);
    if (!resolved) {
        return FileCreateError;
    }
    const std::string& target = *resolved;
    const std::string folder = FolderOf(target);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && (!S_ISREG(existing.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
        return FileCreateError;
    }

    int code = FileCreateError;
    Outcome outcome = Outcome::InPlace;
    // Replacing a file with other names would part it from them.
    if (!exists || (existing.st_nlink <= 1 && ::access(folder.c_str(), W_OK | X_OK) == 0)) {
        outcome =
            WriteThroughTemporary(target, exists ? &existing : nullptr, bytes, hooks, hooks.UnnamedTemporary, code);
        if (outcome == Outcome::Named) {
            outcome = WriteThroughTemporary(target, exists ? &existing : nullptr, bytes, hooks, false, code);
        }
    }
    if (outcome == Outcome::InPlace) {
        code = WriteInPlace(target, bytes);
    }
    if (code == 0) {
        RemoveLeftTemporaries(folder, target);
    }
    return code;
}

} // namespace tessaly
