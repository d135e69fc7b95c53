#include "database/Recovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <random>

#include "database/AtomicFile.h"
#include "database/FileError.h"
#include "database/PrivateFolder.h"
#include "database/RegularFile.h"
#include "database/Workspace.h"

namespace tessaly {

namespace {

constexpr std::array<std::uint8_t, 8> Magic{'T', 'S', 'L', 'Y', 'R', 'E', 'C', 'V'};
constexpr std::size_t HeaderSize = 32; // magic, version, time, count, path length, name length
constexpr std::size_t ChecksumSize = 4;
constexpr std::size_t LargestFile =
    HeaderSize + 2 * RecoveryTextLimit + static_cast<std::size_t>(MaxRecords) * KeyRecordSize + ChecksumSize;
constexpr std::string_view LockSuffix = ".lock";
constexpr std::string_view FileSuffix = ".rec";
constexpr std::string_view OpenListSuffix = ".open";
constexpr std::string_view OpenListMagic = "TSLYOPEN 1\n";
// Room for every slot with the longest path, and then some; a longer list is not one of ours.
constexpr std::size_t LargestOpenList = 2 * SlotCount * (RecoveryTextLimit + 32);

constexpr std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> CrcTable = MakeCrcTable();

std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const std::uint8_t byte : bytes) {
        crc = CrcTable[(crc ^ byte) & 0xFFU] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
    }
    return value;
}

std::uint64_t GetU64(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint64_t>(GetU32(bytes, at)) | static_cast<std::uint64_t>(GetU32(bytes, at + 4)) << 32;
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool IsIdChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-';
}

bool IsId(std::string_view id)
{
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), IsIdChar);
}

// The editor a file name belongs to: "ID.lock" and "ID-TAB.rec"; empty for any other name.
std::string IdOfName(std::string_view name)
{
    for (const std::string_view suffix : {LockSuffix, OpenListSuffix}) {
        if (EndsWith(name, suffix)) {
            const std::string_view id = name.substr(0, name.size() - suffix.size());
            return IsId(id) ? std::string(id) : std::string();
        }
    }
    if (!EndsWith(name, FileSuffix)) {
        return {};
    }
    const std::string_view stem = name.substr(0, name.size() - FileSuffix.size());
    const std::size_t dash = stem.rfind('-');
    if (dash == std::string_view::npos || dash + 1 == stem.size()) {
        return {};
    }
    const std::string_view tab = stem.substr(dash + 1);
    const std::string_view id = stem.substr(0, dash);
    if (!std::all_of(tab.begin(), tab.end(), [](char c) { return c >= '0' && c <= '9'; }) || !IsId(id)) {
        return {};
    }
    return std::string(id);
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The recovery files of editor `id` in the folder.
std::vector<std::string> FilesOf(const std::string& folder, const std::string& id)
{
    std::vector<std::string> files;
    for (const std::string& name : NamesIn(folder)) {
        if (EndsWith(name, FileSuffix) && IdOfName(name) == id) {
            files.push_back(folder + "/" + name);
        }
    }
    return files;
}

// The lock file of editor `id`, locked, or -1 when its editor runs (or the file cannot be opened).
// A lock file that was replaced or removed while it was being locked counts as taken.
int LockOf(const std::string& folder, const std::string& id, bool create)
{
    const std::string path = folder + "/" + id + std::string(LockSuffix);
    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0);
    const int fd = ::open(path.c_str(), flags, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return -1;
    }
    struct stat opened {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &opened) != 0 || ::lstat(path.c_str(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

RecoveryReadResult ReadRecoveryFile(const std::string& path)
{
    // One byte past the largest file tells a longer one.
    const std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFileBytes(path, LargestFile + 1, false);
    if (!bytes) {
        RecoveryReadResult unreadable;
        unreadable.Error = errno == NotRegularFile ? RecoveryError::NotRegular : RecoveryError::Unreadable;
        return unreadable;
    }
    return ReadRecovery(*bytes);
}

// The bytes of a small regular file named exactly by `path`, never waiting on a pipe or a device;
// nothing for anything else or a file longer than `limit`.
std::optional<std::vector<std::uint8_t>> ReadSmallFile(const std::string& path, std::size_t limit)
{
    std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFileBytes(path, limit + 1, false);
    if (bytes && bytes->size() > limit) {
        return std::nullopt;
    }
    return bytes;
}

// Whether editor `id` runs: it holds the lock on its lock file. Looked at without making the file,
// and without holding the lock longer than the look.
bool EditorRuns(const std::string& folder, const std::string& id)
{
    const std::string path = folder + "/" + id + std::string(LockSuffix);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

bool SameFile(const std::string& a, const std::string& b)
{
    if (a == b) {
        return true;
    }
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

std::string NewId()
{
    std::random_device random;
    const std::uint64_t value = static_cast<std::uint64_t>(random()) << 32 | random();
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return std::to_string(::getpid()) + "-" + text;
}

} // namespace

std::vector<std::uint8_t> RecoveryBytes(const RecoveryContents& contents)
{
    if (contents.Records.empty() || contents.Records.size() > static_cast<std::size_t>(MaxRecords) ||
        contents.FilePath.size() > RecoveryTextLimit || contents.DisplayName.size() > RecoveryTextLimit) {
        return {};
    }
    std::vector<std::uint8_t> out(Magic.begin(), Magic.end());
    out.reserve(HeaderSize + contents.FilePath.size() + contents.DisplayName.size() +
                contents.Records.size() * KeyRecordSize + ChecksumSize);
    PutU32(out, RecoveryFormatVersion);
    const auto time = static_cast<std::uint64_t>(contents.Time);
    PutU32(out, static_cast<std::uint32_t>(time));
    PutU32(out, static_cast<std::uint32_t>(time >> 32));
    PutU32(out, static_cast<std::uint32_t>(contents.Records.size()));
    PutU32(out, static_cast<std::uint32_t>(contents.FilePath.size()));
    PutU32(out, static_cast<std::uint32_t>(contents.DisplayName.size()));
    out.insert(out.end(), contents.FilePath.begin(), contents.FilePath.end());
    out.insert(out.end(), contents.DisplayName.begin(), contents.DisplayName.end());
    for (const KeyRecord& record : contents.Records) {
        std::array<std::uint8_t, KeyRecordSize> bytes{};
        KeyRecordToBytes(record, bytes);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    PutU32(out, Crc32(out));
    return out;
}

RecoveryReadResult ReadRecovery(std::span<const std::uint8_t> bytes)
{
    RecoveryReadResult result;
    const auto refuse = [&result](RecoveryError error) {
        result.Error = error;
        return result;
    };
    const std::size_t magicSeen = std::min(bytes.size(), Magic.size());
    if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(magicSeen), Magic.begin())) {
        return refuse(RecoveryError::NotRecoveryFile);
    }
    if (bytes.size() < Magic.size() + 4) {
        return refuse(RecoveryError::Truncated);
    }
    result.Version = GetU32(bytes, 8);
    if (result.Version != RecoveryFormatVersion) {
        return refuse(RecoveryError::OtherVersion);
    }
    if (bytes.size() < HeaderSize) {
        return refuse(RecoveryError::Truncated);
    }
    const std::size_t count = GetU32(bytes, 20);
    const std::size_t pathLength = GetU32(bytes, 24);
    const std::size_t nameLength = GetU32(bytes, 28);
    if (count == 0 || count > static_cast<std::size_t>(MaxRecords) || pathLength > RecoveryTextLimit ||
        nameLength > RecoveryTextLimit) {
        return refuse(RecoveryError::Damaged);
    }
    const std::size_t recordsAt = HeaderSize + pathLength + nameLength;
    const std::size_t checksumAt = recordsAt + count * KeyRecordSize;
    if (bytes.size() < checksumAt + ChecksumSize) {
        return refuse(RecoveryError::Truncated);
    }
    if (bytes.size() > checksumAt + ChecksumSize || GetU32(bytes, checksumAt) != Crc32(bytes.first(checksumAt))) {
        return refuse(RecoveryError::Damaged);
    }

    RecoveryContents& contents = result.Contents;
    contents.Time = static_cast<std::int64_t>(GetU64(bytes, 12));
    const auto text = [&bytes](std::size_t at, std::size_t length) {
        return std::string(reinterpret_cast<const char*>(bytes.data() + at), length);
    };
    contents.FilePath = text(HeaderSize, pathLength);
    contents.DisplayName = text(HeaderSize + pathLength, nameLength);
    contents.Records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        contents.Records.push_back(
            KeyRecordFromBytes(bytes.subspan(recordsAt + i * KeyRecordSize).first<KeyRecordSize>()));
    }
    return result;
}

SourceText RecoveryErrorText(RecoveryError error)
{
    switch (error) {
    case RecoveryError::None:
        break;
    case RecoveryError::Unreadable:
        return TESSALY_TEXT("Recovery", "The file cannot be read.");
    case RecoveryError::NotRegular:
        return TESSALY_TEXT("Recovery",
                            "It is not a regular file (a link, a folder or a device), so it is not opened.");
    case RecoveryError::NotRecoveryFile:
        return TESSALY_TEXT("Recovery", "It is not a recovery file.");
    case RecoveryError::OtherVersion:
        return TESSALY_TEXT("Recovery", "The file was written by another version of the program.");
    case RecoveryError::Truncated:
        return TESSALY_TEXT("Recovery", "The file is cut short.");
    case RecoveryError::Damaged:
        return TESSALY_TEXT("Recovery", "The file is damaged.");
    }
    return {};
}

std::vector<std::uint8_t> OpenListBytes(const std::vector<OpenFileEntry>& entries)
{
    std::string text(OpenListMagic);
    for (const OpenFileEntry& entry : entries) {
        if (entry.Path.empty() || entry.Path.size() > RecoveryTextLimit ||
            entry.Path.find_first_of("\n\r") != std::string::npos) {
            continue;
        }
        text += std::to_string(entry.Since) + ' ' + entry.Path + '\n';
    }
    return {text.begin(), text.end()};
}

std::optional<std::vector<OpenFileEntry>> ReadOpenList(std::span<const std::uint8_t> bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.substr(0, OpenListMagic.size()) != OpenListMagic) {
        return std::nullopt;
    }
    std::vector<OpenFileEntry> entries;
    std::size_t at = OpenListMagic.size();
    while (at < text.size() && entries.size() < static_cast<std::size_t>(SlotCount)) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            break; // a line cut short is no entry
        }
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos || space == 0 || space > 20 || space + 1 == line.size() ||
            line.size() - space - 1 > RecoveryTextLimit || line.find('\r') != std::string_view::npos) {
            continue;
        }
        const std::string_view number = line.substr(line[0] == '-' ? 1 : 0, space - (line[0] == '-' ? 1 : 0));
        if (number.empty() || number.size() > 18 ||
            !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        const long long magnitude = std::stoll(std::string(number));
        entries.push_back({std::string(line.substr(space + 1)), line[0] == '-' ? -magnitude : magnitude});
    }
    return entries;
}

RecoveryContents RecoveryOf(const FileSlot& slot, std::int64_t time)
{
    RecoveryContents contents;
    contents.FilePath = slot.FilePath;
    contents.DisplayName = slot.DisplayName;
    contents.Time = time;
    contents.Records.assign(slot.Records.begin(), slot.Records.end());
    return contents;
}

RestoreResult RestoreRecovery(Workspace& workspace, EditHistory& history, const RecoveryContents& contents,
                              FileErrorReporter& reporter)
{
    RestoreResult result;
    if (contents.Records.empty() || contents.Records.size() > static_cast<std::size_t>(MaxRecords)) {
        return result;
    }
    std::optional<int> slot;
    if (!contents.FilePath.empty()) {
        slot = workspace.FindSlotByPath(contents.FilePath);
        if (!slot && workspace.OpenIntoNewSlot(contents.FilePath, false, reporter)) {
            slot = workspace.CurrentSlot();
        }
    }
    if (!slot) {
        if (workspace.CreateUntitledSlot() == nullptr) {
            return result;
        }
        slot = workspace.CurrentSlot();
        result.Untitled = true;
    }
    workspace.SelectSlot(*slot);
    auto step = history.BeginStep(StepKind::Restore, {0, static_cast<int>(contents.Records.size())});
    workspace.SetRows(*slot, 0, contents.Records);
    result.Slot = slot;
    return result;
}

std::string RecoveryFolder(const char* xdgStateHome, const char* home)
{
    return XdgAppFolder(xdgStateHome, home, "/.local/state", "recovery");
}

RecoverySession::RecoverySession(std::string folder, std::string id, int lockFd)
    : Dir(std::move(folder)), SessionId(std::move(id)), LockFd(lockFd)
{
}

std::unique_ptr<RecoverySession> RecoverySession::Start(const std::string& folder)
{
    if (!MakePrivateFolder(folder)) {
        return nullptr;
    }
    // A name taken, or a lock file another editor claimed the moment it was made: try another name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string id = NewId();
        const std::string path = folder + "/" + id + std::string(LockSuffix);
        const int made = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (made < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return nullptr;
        }
        ::close(made);
        const int fd = LockOf(folder, id, false);
        if (fd >= 0) {
            return std::unique_ptr<RecoverySession>(new RecoverySession(folder, id, fd));
        }
    }
    return nullptr;
}

RecoverySession::~RecoverySession()
{
    for (Claim& claim : Claims) {
        Release(claim);
    }
    if (FilesOf(Dir, SessionId).empty()) {
        ::unlink((Dir + "/" + SessionId + std::string(LockSuffix)).c_str());
    }
    ::close(LockFd);
}

void RecoverySession::Release(Claim& claim)
{
    // Removed while still locked, so no other editor claims an empty lock file.
    if (claim.Files.empty()) {
        ::unlink((Dir + "/" + claim.Id + std::string(LockSuffix)).c_str());
    }
    ::close(claim.Fd);
    claim.Fd = -1;
}

std::string RecoverySession::PathOf(std::uint64_t tab) const
{
    return Dir + "/" + SessionId + "-" + std::to_string(tab) + std::string(FileSuffix);
}

int RecoverySession::Write(std::uint64_t tab, const RecoveryContents& contents)
{
    const std::vector<std::uint8_t> bytes = RecoveryBytes(contents);
    if (bytes.empty()) {
        return FileWriteError;
    }
    // Private, as the folder is: the file holds every key of the tab. A link put at its name is
    // replaced, never followed.
    AtomicWriteHooks hooks;
    hooks.Mode = S_IRUSR | S_IWUSR;
    hooks.FollowLinks = false;
    return WriteFileAtomically(PathOf(tab), bytes, hooks);
}

bool RecoverySession::Remove(std::uint64_t tab)
{
    return ::unlink(PathOf(tab).c_str()) == 0 || errno == ENOENT;
}

void RecoverySession::RemoveAll()
{
    for (const std::string& path : FilesOf(Dir, SessionId)) {
        ::unlink(path.c_str());
    }
    ::unlink((Dir + "/" + SessionId + std::string(OpenListSuffix)).c_str());
}

int RecoverySession::WriteOpenList(const std::vector<OpenFileEntry>& entries)
{
    AtomicWriteHooks write;
    write.Mode = S_IRUSR | S_IWUSR;
    write.FollowLinks = false;
    return WriteFileAtomically(Dir + "/" + SessionId + std::string(OpenListSuffix), OpenListBytes(entries), write);
}

std::optional<std::int64_t> RecoverySession::OpenElsewhere(const std::string& path) const
{
    std::optional<std::int64_t> since;
    for (const std::string& name : NamesIn(Dir)) {
        if (!EndsWith(name, OpenListSuffix)) {
            continue;
        }
        const std::string id = IdOfName(name);
        const bool claimed =
            std::any_of(Claims.begin(), Claims.end(), [&id](const Claim& claim) { return claim.Id == id; });
        if (id.empty() || id == SessionId || claimed || !EditorRuns(Dir, id)) {
            continue;
        }
        const std::optional<std::vector<std::uint8_t>> bytes = ReadSmallFile(Dir + "/" + name, LargestOpenList);
        const std::optional<std::vector<OpenFileEntry>> entries =
            bytes ? ReadOpenList(*bytes) : std::optional<std::vector<OpenFileEntry>>();
        for (const OpenFileEntry& entry : entries.value_or(std::vector<OpenFileEntry>{})) {
            if (SameFile(entry.Path, path) && (!since || entry.Since < *since)) {
                since = entry.Since;
            }
        }
    }
    return since;
}

std::vector<std::string> RecoverySession::TakeLeftOpenFiles()
{
    std::vector<std::string> paths;
    for (auto claim = Claims.begin(); claim != Claims.end();) {
        if (claim->OpenList) {
            const std::string list = Dir + "/" + claim->Id + std::string(OpenListSuffix);
            const std::optional<std::vector<std::uint8_t>> bytes = ReadSmallFile(list, LargestOpenList);
            if (const auto entries = bytes ? ReadOpenList(*bytes) : std::nullopt) {
                for (const OpenFileEntry& entry : *entries) {
                    if (std::find(paths.begin(), paths.end(), entry.Path) == paths.end()) {
                        paths.push_back(entry.Path);
                    }
                }
            }
            ::unlink(list.c_str());
            claim->OpenList = false;
        }
        if (claim->Files.empty()) {
            Release(*claim);
            claim = Claims.erase(claim);
        } else {
            ++claim;
        }
    }
    return paths;
}

std::vector<LeftRecovery> RecoverySession::ClaimLeft()
{
    std::vector<std::string> ids;
    for (const std::string& name : NamesIn(Dir)) {
        std::string id = IdOfName(name);
        const bool claimed =
            std::any_of(Claims.begin(), Claims.end(), [&id](const Claim& claim) { return claim.Id == id; });
        if (!id.empty() && id != SessionId && !claimed && std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(std::move(id));
        }
    }

    std::vector<LeftRecovery> left;
    for (const std::string& id : ids) {
        // Recovery files whose lock file is gone are claimed by making it again.
        const int fd = LockOf(Dir, id, true);
        if (fd < 0) {
            continue;
        }
        struct stat list {};
        const bool hasList = ::lstat((Dir + "/" + id + std::string(OpenListSuffix)).c_str(), &list) == 0;
        Claim claim{id, fd, FilesOf(Dir, id), hasList};
        if (claim.Files.empty() && !claim.OpenList) {
            Release(claim);
            continue;
        }
        for (const std::string& path : claim.Files) {
            left.push_back({path, ReadRecoveryFile(path)});
        }
        Claims.push_back(std::move(claim));
    }
    std::stable_sort(left.begin(), left.end(), [](const LeftRecovery& a, const LeftRecovery& b) {
        const bool aRead = a.Read.Error == RecoveryError::None;
        const bool bRead = b.Read.Error == RecoveryError::None;
        if (aRead != bRead) {
            return aRead;
        }
        return aRead && a.Read.Contents.Time < b.Read.Contents.Time;
    });
    return left;
}

bool RecoverySession::Discard(const std::string& path)
{
    for (auto claim = Claims.begin(); claim != Claims.end(); ++claim) {
        const auto file = std::find(claim->Files.begin(), claim->Files.end(), path);
        if (file == claim->Files.end()) {
            continue;
        }
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            return false;
        }
        claim->Files.erase(file);
        if (claim->Files.empty() && !claim->OpenList) {
            Release(*claim);
            Claims.erase(claim);
        }
        return true;
    }
    return false;
}

} // namespace tessaly
