#include "database/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "database/PrivateFolder.h"
#include "database/RegularFile.h"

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
    void Reset(int fd)
    {
        if (Fd >= 0) {
            ::close(Fd);
        }
        Fd = fd;
    }
    int Release() { return std::exchange(Fd, -1); }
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

std::uint64_t Fnv64(std::span<const std::uint8_t> bytes)
{
    std::uint64_t hash = 14695981039346656037u;
    for (const std::uint8_t b : bytes) {
        hash = (hash ^ b) * 1099511628211u;
    }
    return hash;
}

std::uint64_t Fnv64(std::string_view text)
{
    return Fnv64({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// 16 hex digits: the names of temporary files and backups carry hashes and random numbers as these.
std::string HexText(std::uint64_t value)
{
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(value));
    return hex;
}

std::string RandomText()
{
    std::random_device random;
    return HexText(std::uint64_t{random()} << 32 | random());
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
        for (int attempt = 0; attempt < 100; ++attempt) {
            Named = Folder + "/" + TemporaryPrefix(Target) + RandomText() + std::string(TemporarySuffix);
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
    // An unnamed file gets a temporary name only for the moment of the rename.
    bool LinkUnnamed()
    {
        const std::string name = Folder + "/" + TemporaryPrefix(Target) + RandomText() + std::string(TemporarySuffix);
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

bool SyncedWrite(const std::string& path, std::span<const std::uint8_t> bytes, FileDescriptor& file)
{
    file.Reset(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
    // Private whatever a file found at the name allowed: a backup holds every key of the file.
    return file.Get() >= 0 && ::fchmod(file.Get(), S_IRUSR | S_IWUSR) == 0 && WriteAll(file.Get(), bytes) &&
           ::fsync(file.Get()) == 0;
}

std::optional<std::vector<std::uint8_t>> ReadPath(const std::string& path)
{
    FileDescriptor file(OpenRegularFile(path, O_RDONLY, false));
    std::vector<std::uint8_t> bytes;
    if (file.Get() < 0 || !ReadWhole(file.Get(), bytes)) {
        return std::nullopt;
    }
    return bytes;
}

constexpr std::string_view BackupSuffix = ".bak";
constexpr std::string_view TargetSuffix = ".target";

std::optional<BackupNote> ReadNote(const std::string& path)
{
    const std::optional<std::vector<std::uint8_t>> bytes = ReadPath(path);
    return bytes ? ParseBackupNote(*bytes) : std::nullopt;
}

// The old bytes of one target while it is rewritten in place. The backup is whole and on disk
// before the note beside it is written, and the note before the target is touched, so a backup
// with a note may be needed and one without is not.
class InPlaceBackup {
public:
    InPlaceBackup(const std::string& folder, const std::string& target)
        : Folder(folder), Stem(folder + "/" + NameOf(target).substr(0, 64) + "~" + HexText(Fnv64(target)))
    {
    }
    InPlaceBackup(const InPlaceBackup&) = delete;
    InPlaceBackup& operator=(const InPlaceBackup&) = delete;

    bool Keep(const std::string& target, std::span<const std::uint8_t> old, std::span<const std::uint8_t> bytes)
    {
        if (!MakePrivateFolder(Folder)) {
            return false;
        }
        SetAsideLeftOver(target);
        FileDescriptor note(-1);
        const std::string text = BackupNoteText({bytes.size(), Fnv64(bytes), target});
        if (!SyncedWrite(BackupPath(), old, Backup) || ::flock(Backup.Get(), LOCK_EX) != 0 ||
            !SyncedWrite(NotePath(), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, note)) {
            const int reason = errno;
            Remove();
            errno = reason;
            return false;
        }
        SyncFolder(Folder);
        return true;
    }

    void Remove()
    {
        ::unlink(BackupPath().c_str());
        ::unlink(NotePath().c_str());
        Backup.Reset(-1);
        SyncFolder(Folder);
    }

private:
    std::string BackupPath() const { return Stem + std::string(BackupSuffix); }
    std::string NotePath() const { return BackupPath() + std::string(TargetSuffix); }

    // A backup of this target left by a save that died (this save holds the target's lock, so no
    // other save of it runs). It is no longer needed when the target holds all its old or all the
    // new bytes; otherwise it moves aside, where the next save does not take its place.
    void SetAsideLeftOver(const std::string& target)
    {
        const std::optional<BackupNote> note = ReadNote(NotePath());
        const std::optional<std::vector<std::uint8_t>> old = ReadPath(BackupPath());
        const std::optional<std::vector<std::uint8_t>> now = ReadPath(target);
        if (note && old && now && *now != *old && (now->size() != note->NewSize || Fnv64(*now) != note->NewHash)) {
            const std::string aside = Stem + "-" + RandomText();
            const std::string asideBackup = aside + std::string(BackupSuffix);
            if (::rename(BackupPath().c_str(), asideBackup.c_str()) == 0) {
                ::rename(NotePath().c_str(), (asideBackup + std::string(TargetSuffix)).c_str());
            }
        }
        Remove();
    }

    std::string Folder;
    std::string Stem;
    FileDescriptor Backup{-1};
};

// The file keeps its inode, so its links, owner and mode stay what they are. If the new bytes
// cannot all be written, the old ones go back; until the new ones are on disk, a backup keeps the
// old ones against a crash.
int WriteInPlace(const std::string& target, std::span<const std::uint8_t> bytes, const AtomicWriteHooks& hooks,
                 int& reason)
{
    FileDescriptor file(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0) {
        reason = errno;
        return FileCreateError;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = EINVAL;
        return FileCreateError;
    }
    std::vector<std::uint8_t> old;
    errno = 0;
    if (!ReadWhole(file.Get(), old)) {
        reason = errno != 0 ? errno : EFBIG; // no error of a call: the file is beyond what we hold
        return FileReadError;
    }
    // Never without a backup: a crash in the middle would leave the file half written.
    if (hooks.BackupFolder.empty()) {
        reason = ENOENT;
        return FileBackupError;
    }
    // The note names the file by its full path, which means the same from any folder.
    char* full = ::realpath(target.c_str(), nullptr);
    const std::string named = full != nullptr ? full : target;
    std::free(full);
    std::optional<InPlaceBackup> backup;
    backup.emplace(hooks.BackupFolder, named);
    if (!backup->Keep(named, old, bytes)) {
        reason = errno;
        backup.reset();
        return FileBackupError;
    }
    if (hooks.DuringInPlaceWrite) {
        WriteAt(file.Get(), bytes.first(bytes.size() / 2));
        hooks.DuringInPlaceWrite();
    }
    errno = 0;
    if (WriteWhole(file.Get(), bytes)) {
        if (hooks.Mode) {
            ::fchmod(file.Get(), *hooks.Mode); // the bytes are in; a mode left as it was fails nothing
        }
        if (!file.Close()) {
            reason = errno;
            return FileWriteError;
        }
        if (backup) {
            backup->Remove();
        }
        return 0;
    }
    reason = errno != 0 ? errno : EIO;
    if (WriteWhole(file.Get(), old) && backup) {
        backup->Remove();
    }
    return FileWriteError;
}

enum class Outcome { Done, InPlace, Named };

// The atomic way. Asks for the in-place way when the old owner cannot be given to the new file,
// and for a named temporary file when the unnamed one cannot be given a name.
Outcome WriteThroughTemporary(const std::string& target, const struct stat* existing,
                              std::span<const std::uint8_t> bytes, const AtomicWriteHooks& hooks, bool unnamed,
                              int& code, int& reason)
{
    const std::string folder = FolderOf(target);
    Temporary temp(folder, target);
    if (!temp.Create(unnamed, existing != nullptr ? S_IRUSR | S_IWUSR : 0666)) {
        reason = errno;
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
            reason = errno;
            code = FileCreateError;
            return Outcome::Done;
        }
        if ((made.st_uid != existing->st_uid || made.st_gid != existing->st_gid) &&
            ::fchown(temp.Get(), existing->st_uid, existing->st_gid) != 0) {
            return Outcome::InPlace;
        }
    }
    if (existing != nullptr || hooks.Mode) {
        if (::fchmod(temp.Get(), hooks.Mode ? *hooks.Mode : existing->st_mode & 0777) != 0) {
            reason = errno;
            code = FileCreateError;
            return Outcome::Done;
        }
    }
    if (!WriteAll(temp.Get(), bytes) || ::fsync(temp.Get()) != 0) {
        reason = errno != 0 ? errno : EIO;
        code = FileWriteError;
        return Outcome::Done;
    }
    if (hooks.BeforeReplace) {
        hooks.BeforeReplace();
    }
    if (!temp.Replace()) {
        reason = errno;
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

// Opens the existing file at `target` and takes its lock, waiting up to `wait` for another save to
// let go of it. A lock on a file that the other save has since replaced is given up and taken on the
// file that now has the name. -1 with errno 0: there is no file to lock (a new file, or one the
// user may write but not read); the rename that creates it is atomic anyway.
int LockTarget(const std::string& target, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Only regular files are opened: opening a device or a pipe may have effects of its own, and
        // the save refuses those anyway.
        struct stat before {};
        if (::stat(target.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) {
            errno = 0;
            return -1;
        }
        FileDescriptor file(::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (file.Get() < 0) {
            if (errno == ENOENT || errno == EACCES) {
                errno = 0;
            }
            return -1;
        }
        while (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                return -1;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                errno = EWOULDBLOCK;
                return -1;
            }
            ::usleep(2000);
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(file.Get(), &held) == 0 && ::stat(target.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            return file.Release();
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            errno = EWOULDBLOCK;
            return -1;
        }
    }
}

int WriteLocked(const std::string& path, std::span<const std::uint8_t> bytes, const AtomicWriteHooks& hooks,
                int& reason)
{
    const std::optional<std::string> resolved = hooks.FollowLinks ? ResolveTarget(path) : path;
    if (!resolved) {
        reason = ELOOP;
        return FileCreateError;
    }
    const std::string& target = *resolved;
    const std::string folder = FolderOf(target);

    // A link that is not followed is replaced like a file that is not there yet.
    struct stat existing {};
    const bool link = !hooks.FollowLinks && ::lstat(target.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode);
    FileDescriptor lock(link ? -1 : LockTarget(target, hooks.LockWait));
    if (!link && lock.Get() < 0 && errno != 0) {
        reason = errno;
        return FileCreateError;
    }

    const bool exists = !link && ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        reason = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
        return FileCreateError;
    }
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        reason = errno;
        return FileCreateError;
    }

    int code = FileCreateError;
    Outcome outcome = Outcome::InPlace;
    // Replacing a file with other names would part it from them.
    if (!exists || (existing.st_nlink <= 1 && ::access(folder.c_str(), W_OK | X_OK) == 0)) {
        outcome = WriteThroughTemporary(target, exists ? &existing : nullptr, bytes, hooks, hooks.UnnamedTemporary,
                                        code, reason);
        if (outcome == Outcome::Named) {
            outcome = WriteThroughTemporary(target, exists ? &existing : nullptr, bytes, hooks, false, code, reason);
        }
    }
    if (outcome == Outcome::InPlace) {
        reason = 0;
        code = WriteInPlace(target, bytes, hooks, reason);
    }
    if (code == 0) {
        RemoveLeftTemporaries(folder, target);
    }
    return code;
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

FileHeadRead ReadFileHeadInto(const std::string& path, std::span<std::uint8_t> into)
{
    FileHeadRead result;
    FileDescriptor file(OpenRegularFile(path, O_RDWR));
    if (file.Get() < 0) {
        result.SystemError = errno;
        return result;
    }
    result.Opened = true;
    while (result.Size < into.size()) {
        const ssize_t n = ::read(file.Get(), into.data() + result.Size, into.size() - result.Size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        result.Size += static_cast<std::size_t>(n);
    }
    return result;
}

int WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, const AtomicWriteHooks& hooks)
{
    int reason = 0;
    const int code = WriteLocked(path, bytes, hooks, reason);
    if (code != 0) {
        errno = reason != 0 ? reason : EIO;
    }
    return code;
}

std::string BackupNoteText(const BackupNote& note)
{
    char head[64];
    std::snprintf(head, sizeof head, "%llu %016llx\n", static_cast<unsigned long long>(note.NewSize),
                  static_cast<unsigned long long>(note.NewHash));
    return head + note.Target;
}

std::optional<BackupNote> ParseBackupNote(std::span<const std::uint8_t> bytes)
{
    // Two numbers of our own writing: digits, one space, 16 hex digits, a newline.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t space = text.find(' ');
    if (space == 0 || space == std::string_view::npos || space > 20 || text.size() < space + 19 ||
        text[space + 17] != '\n' || text.size() == space + 18) {
        return std::nullopt;
    }
    BackupNote note;
    for (const char c : text.substr(0, space)) {
        if (c < '0' || c > '9' || note.NewSize > (UINT64_MAX - 9) / 10) {
            return std::nullopt;
        }
        note.NewSize = note.NewSize * 10 + static_cast<std::uint64_t>(c - '0');
    }
    for (const char c : text.substr(space + 1, 16)) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        note.NewHash = note.NewHash << 4 | static_cast<std::uint64_t>(digit);
    }
    note.Target = std::string(text.substr(space + 18));
    return note;
}

std::string BackupFolderFromEnvironment(const char* xdgStateHome, const char* home)
{
    return XdgAppFolder(xdgStateHome, home, "/.local/state", "backup");
}

std::vector<LeftBackup> RepairLeftBackups(const std::string& folder)
{
    std::vector<LeftBackup> left = FindLeftBackups(folder);
    for (LeftBackup& backup : left) {
        FileDescriptor lock(LockTarget(backup.TargetPath, AtomicWriteHooks{}.LockWait));
        const std::optional<BackupNote> note = ReadNote(backup.BackupPath + std::string(TargetSuffix));
        FileDescriptor held(
            ::open(backup.BackupPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (lock.Get() < 0 || !note || held.Get() < 0 || ::flock(held.Get(), LOCK_EX | LOCK_NB) != 0) {
            continue; // gone, or a save of it started meanwhile
        }
        std::vector<std::uint8_t> old;
        FileDescriptor target(::open(backup.TargetPath.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        std::vector<std::uint8_t> now;
        struct stat info {};
        if (!ReadWhole(held.Get(), old) || target.Get() < 0 || ::fstat(target.Get(), &info) != 0 ||
            !S_ISREG(info.st_mode) || !ReadWhole(target.Get(), now)) {
            continue;
        }
        if (now != old && (now.size() != note->NewSize || Fnv64(now) != note->NewHash)) {
            backup.Restored = WriteWhole(target.Get(), old);
        }
    }
    return left;
}

std::vector<LeftBackup> FindLeftBackups(const std::string& folder)
{
    std::vector<LeftBackup> found;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return found;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= BackupSuffix.size() || !name.ends_with(BackupSuffix)) {
            continue;
        }
        const std::string backup = folder + "/" + std::string(name);
        const std::optional<BackupNote> note = ReadNote(backup + std::string(TargetSuffix));
        FileDescriptor file(::open(backup.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        // A save that is under way holds a lock on its backup.
        if (note && file.Get() >= 0 && ::flock(file.Get(), LOCK_SH | LOCK_NB) == 0) {
            found.push_back({backup, note->Target});
        }
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(),
              [](const LeftBackup& a, const LeftBackup& b) { return a.BackupPath < b.BackupPath; });
    return found;
}

} // namespace tessaly
