#include "database/FolderSearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "database/DatabaseFile.h"
#include "keys/Cp1251.h"
#include "keys/KeyCodes.h"

namespace tessaly {

namespace {

constexpr std::size_t SmallFileSize = static_cast<std::size_t>(MinLoadRecords) * KeyRecordSize;
constexpr std::size_t FullFileSize = static_cast<std::size_t>(MaxRecords) * KeyRecordSize;
// How often a wait looks at the cancel flag, which a signal handler sets without a notify.
constexpr auto CancelPoll = std::chrono::milliseconds(10);

bool Cancelled(const std::atomic<bool>* cancel)
{
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

bool HasDatabaseName(std::string_view name)
{
    constexpr std::string_view suffix = ".db";
    if (name.size() <= suffix.size()) {
        return false;
    }
    const std::string_view end = name.substr(name.size() - suffix.size());
    return end[0] == '.' && (end[1] == 'd' || end[1] == 'D') && (end[2] == 'b' || end[2] == 'B');
}

// One file in path order: a file to search, or a skip the walk found itself.
struct Entry {
    std::string Path;
    bool Named = false;
    bool Done = false;
    std::optional<FolderSearchSkipped> Skip;
    std::vector<std::pair<int, KeyRecord>> Hits;
};

// What a file holds for the request, read from the bytes of a regular file of a database's size.
void SearchFile(Entry& entry, const FolderSearchRequest& request, std::array<std::uint8_t, FullFileSize>& buffer)
{
    const auto skip = [&entry](FolderSkip reason, int error) {
        entry.Skip = FolderSearchSkipped{entry.Path, reason, error, entry.Named};
    };
    // Looked at before the open, so nothing but a regular file of the right size is ever opened.
    struct stat info {};
    if (::stat(entry.Path.c_str(), &info) != 0) {
        const int error = errno;
        skip(error == ENOENT || error == ELOOP ? FolderSkip::SpecialFile : FolderSkip::Unreadable, error);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        skip(FolderSkip::SpecialFile, 0);
        return;
    }
    if (!IsDatabaseFileSize(static_cast<std::uint64_t>(info.st_size))) {
        skip(FolderSkip::WrongSize, 0);
        return;
    }
    // Non-blocking, so a FIFO swapped in since the look does not hold the open; the fstat refuses it.
    const int fd = ::open(entry.Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        skip(FolderSkip::Unreadable, errno);
        return;
    }
    std::size_t got = 0;
    int readError = 0;
    if (::fstat(fd, &info) != 0) {
        readError = errno;
    } else if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        skip(FolderSkip::SpecialFile, 0);
        return;
    } else {
        const auto size = static_cast<std::size_t>(std::min<off_t>(info.st_size, FullFileSize));
        while (got < size) {
            const ssize_t n = ::read(fd, buffer.data() + got, size - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                readError = errno;
                break;
            }
            if (n == 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (readError != 0) {
        skip(FolderSkip::Unreadable, readError);
        return;
    }
    if (!IsDatabaseFileSize(got)) {
        // Changed under us: cut short or grown since the look.
        skip(FolderSkip::WrongSize, 0);
        return;
    }
    const std::size_t rows = std::min(got / KeyRecordSize, static_cast<std::size_t>(std::max(request.Rows, 0)));
    for (std::size_t row = 0; row < rows; ++row) {
        const KeyRecord record = KeyRecordFromBytes(
            std::span<const std::uint8_t, KeyRecordSize>(buffer.data() + row * KeyRecordSize, KeyRecordSize));
        if (request.Matches && request.Matches(record)) {
            entry.Hits.emplace_back(static_cast<int>(row), record);
        }
    }
}

// The files in flight, in path order, and the threads that search them. The walking thread adds
// files and hands the finished ones at the front to the callbacks; at most Window are in flight.
class SearchPool {
public:
    SearchPool(const FolderSearchRequest& request, const FolderSearchCallbacks& callbacks, FolderSearchResult& result)
        : Request(request), Callbacks(callbacks), Result(result)
    {
        unsigned threads = request.Threads != 0 ? request.Threads : std::thread::hardware_concurrency();
        threads = std::clamp(threads, 1U, 256U);
        Window = std::max<std::size_t>(64, threads * 16);
        Workers.reserve(threads);
        for (unsigned i = 0; i < threads; ++i) {
            Workers.emplace_back([this] { Work(); });
        }
    }
    ~SearchPool()
    {
        {
            const std::lock_guard lock(Mutex);
            Stopping = true;
        }
        WorkReady.notify_all();
        for (std::thread& worker : Workers) {
            worker.join();
        }
    }
    SearchPool(const SearchPool&) = delete;
    SearchPool& operator=(const SearchPool&) = delete;

    // Adds a file to search, or a skip already known; false once the search is cancelled.
    bool Add(std::string path, bool named, std::optional<FolderSearchSkipped> skip = std::nullopt)
    {
        std::unique_lock lock(Mutex);
        while (Entries.size() >= Window) {
            if (!DeliverReady(lock)) {
                return false;
            }
            if (Entries.size() >= Window) {
                EntryDone.wait_for(lock, CancelPoll);
            }
        }
        Entry& entry = Entries.emplace_back();
        entry.Path = std::move(path);
        entry.Named = named;
        if (skip) {
            entry.Skip = std::move(skip);
            entry.Done = true;
        } else {
            Pending.push_back(&entry);
            lock.unlock();
            WorkReady.notify_one();
            lock.lock();
        }
        return DeliverReady(lock);
    }

    // Waits for the files still in flight and delivers them; false when cancelled.
    bool Finish()
    {
        std::unique_lock lock(Mutex);
        while (!Entries.empty()) {
            if (!DeliverReady(lock)) {
                return false;
            }
            if (!Entries.empty()) {
                EntryDone.wait_for(lock, CancelPoll);
            }
        }
        return !Cancelled(Request.Cancel);
    }

private:
    void Work()
    {
        std::array<std::uint8_t, FullFileSize> buffer{};
        std::unique_lock lock(Mutex);
        for (;;) {
            WorkReady.wait(lock, [this] { return Stopping || !Pending.empty(); });
            if (Stopping) {
                return;
            }
            Entry* entry = Pending.front();
            Pending.pop_front();
            lock.unlock();
            if (!Cancelled(Request.Cancel)) {
                SearchFile(*entry, Request, buffer);
            }
            lock.lock();
            entry->Done = true;
            EntryDone.notify_one();
        }
    }

    // Hands the finished files at the front to the callbacks, with the lock released meanwhile.
    // A deque keeps the addresses of the entries behind the front, which workers may be filling.
    bool DeliverReady(std::unique_lock<std::mutex>& lock)
    {
        while (!Entries.empty() && Entries.front().Done) {
            if (Cancelled(Request.Cancel)) {
                return false;
            }
            Entry entry = std::move(Entries.front());
            Entries.pop_front();
            lock.unlock();
            Deliver(entry);
            lock.lock();
        }
        return !Cancelled(Request.Cancel);
    }

    void Deliver(const Entry& entry)
    {
        if (entry.Skip) {
            ++Result.Skipped;
            if (Callbacks.Skipped) {
                Callbacks.Skipped(*entry.Skip);
            }
            return;
        }
        ++Result.FilesSearched;
        for (const auto& [row, record] : entry.Hits) {
            if (Cancelled(Request.Cancel)) {
                return;
            }
            ++Result.Hits;
            if (Callbacks.Hit) {
                Callbacks.Hit(FolderSearchHit{entry.Path, row, record});
            }
        }
        if (Callbacks.Searched) {
            Callbacks.Searched(entry.Path);
        }
    }

    const FolderSearchRequest& Request;
    const FolderSearchCallbacks& Callbacks;
    FolderSearchResult& Result;
    std::size_t Window = 64;
    std::mutex Mutex;
    std::condition_variable WorkReady;
    std::condition_variable EntryDone;
    std::deque<Entry> Entries;
    std::deque<Entry*> Pending;
    bool Stopping = false;
    std::vector<std::thread> Workers;
};

struct FolderId {
    dev_t Device;
    ino_t Inode;
    bool operator==(const FolderId&) const = default;
};

std::string JoinPath(const std::string& folder, std::string_view name)
{
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path = folder;
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

// Walks folders depth first in name order and adds their database files to the pool. Links to
// folders are never followed; a folder that is its own ancestor (a bind mount) is not entered again.
class FolderWalk {
public:
    FolderWalk(SearchPool& pool, const std::atomic<bool>* cancel) : Pool(pool), Cancel(cancel) {}

    // A path the search was given. False once the search is cancelled.
    bool WalkNamed(const std::string& path)
    {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            const int error = errno;
            return Pool.Add(path, true, FolderSearchSkipped{path, FolderSkip::Unreadable, error, true});
        }
        if (!S_ISDIR(info.st_mode)) {
            return Pool.Add(path, true);
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            return Pool.Add(path, true, FolderSearchSkipped{path, FolderSkip::UnreadableFolder, error, true});
        }
        return WalkFolder(fd, path, true);
    }

private:
    struct Name {
        std::string Text;
        unsigned char Type;
    };

    // Takes the descriptor of an open folder and closes it.
    bool WalkFolder(int fd, const std::string& path, bool named)
    {
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) {
            const int error = errno;
            ::close(fd);
            return Pool.Add(path, named, FolderSearchSkipped{path, FolderSkip::UnreadableFolder, error, named});
        }
        const FolderId id{info.st_dev, info.st_ino};
        if (std::find(Ancestors.begin(), Ancestors.end(), id) != Ancestors.end()) {
            ::close(fd);
            return !Cancelled(Cancel);
        }
        DIR* folder = ::fdopendir(fd);
        if (folder == nullptr) {
            const int error = errno;
            ::close(fd);
            return Pool.Add(path, named, FolderSearchSkipped{path, FolderSkip::UnreadableFolder, error, named});
        }
        // The names are read whole first, so the order is the names' and the folder is closed
        // before its subfolders are opened.
        std::vector<Name> names;
        int listError = 0;
        for (;;) {
            errno = 0;
            const dirent* item = ::readdir(folder);
            if (item == nullptr) {
                listError = errno;
                break;
            }
            const std::string_view text = item->d_name;
            if (text == "." || text == "..") {
                continue;
            }
            unsigned char type = item->d_type;
            if (type == DT_UNKNOWN) {
                struct stat entry {};
                if (::fstatat(::dirfd(folder), item->d_name, &entry, AT_SYMLINK_NOFOLLOW) == 0) {
                    type = S_ISDIR(entry.st_mode) ? DT_DIR : DT_REG;
                }
            }
            if (type == DT_DIR || HasDatabaseName(text)) {
                names.push_back({std::string(text), type});
            }
            if (Cancelled(Cancel)) {
                ::closedir(folder);
                return false;
            }
        }
        const int folderFd = ::dup(::dirfd(folder));
        ::closedir(folder);
        if (listError != 0) {
            if (folderFd >= 0) {
                ::close(folderFd);
            }
            return Pool.Add(path, named, FolderSearchSkipped{path, FolderSkip::UnreadableFolder, listError, named});
        }
        std::sort(names.begin(), names.end(), [](const Name& a, const Name& b) { return a.Text < b.Text; });

        Ancestors.push_back(id);
        bool going = true;
        for (const Name& name : names) {
            if (!going || Cancelled(Cancel)) {
                going = false;
                break;
            }
            std::string child = JoinPath(path, name.Text);
            if (name.Type != DT_DIR) {
                going = Pool.Add(std::move(child), false);
                continue;
            }
            // O_NOFOLLOW: a folder that became a link since the listing is not entered either.
            const int childFd = folderFd < 0 ? -1
                                             : ::openat(folderFd, name.Text.c_str(),
                                                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (childFd < 0) {
                const int error = folderFd < 0 ? EBADF : errno;
                if (error == ELOOP || error == ENOTDIR) {
                    continue;
                }
                going = Pool.Add(child, false, FolderSearchSkipped{child, FolderSkip::UnreadableFolder, error, false});
                continue;
            }
            going = WalkFolder(childFd, child, false);
        }
        Ancestors.pop_back();
        if (folderFd >= 0) {
            ::close(folderFd);
        }
        return going && !Cancelled(Cancel);
    }

    SearchPool& Pool;
    const std::atomic<bool>* Cancel;
    std::vector<FolderId> Ancestors;
};

// Digits of a code text to compare: no blanks, hyphens or commas, lower case.
std::string CompactCodeText(std::string_view text)
{
    std::string compact;
    compact.reserve(text.size());
    for (const char ch : text) {
        if (ch != ' ' && ch != '-' && ch != ',' && ch != ':') {
            compact += static_cast<char>(Cp1251ToLower(static_cast<std::uint8_t>(ch)));
        }
    }
    return compact;
}

} // namespace

bool IsDatabaseFileSize(std::uint64_t size)
{
    return size == SmallFileSize || size == FullFileSize;
}

FolderSearchResult SearchFolders(const FolderSearchRequest& request, const FolderSearchCallbacks& callbacks)
{
    FolderSearchResult result;
    {
        SearchPool pool(request, callbacks, result);
        FolderWalk walk(pool, request.Cancel);
        bool going = true;
        for (const std::string& path : request.Paths) {
            if (!going) {
                break;
            }
            going = walk.WalkNamed(path);
        }
        if (going) {
            going = pool.Finish();
        }
    }
    result.Cancelled = Cancelled(request.Cancel);
    return result;
}

bool RecordMatchesText(const KeyRecord& record, const RecordQuery& query)
{
    if (RecordMatches(record, query)) {
        return true;
    }
    if (!query.Codes || !IsUsedType(record.Type)) {
        return false;
    }
    const std::string digits = CompactCodeText(query.Lower);
    return !digits.empty() && CompactCodeText(KeyCodeText(record.Type, record.Code)).find(digits) != std::string::npos;
}

bool RecordHoldsKey(const KeyRecord& record, std::uint8_t type, std::span<const std::uint8_t> code)
{
    return record.Type == type && IsUsedType(type) && KeyCodeText(record.Type, record.Code) == KeyCodeText(type, code);
}

} // namespace tessaly
