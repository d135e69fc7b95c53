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
#include <cstring>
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
void SearchFile(Entry& entry, const FolderSearchRequest& request, SlotRecords& records)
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
    // Read straight into the records, whose bytes are the file's (see FileSlot.h).
    static_assert(sizeof(SlotRecords) == FullFileSize);
    auto* const buffer = reinterpret_cast<std::uint8_t*>(records.data());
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
            const ssize_t n = ::read(fd, buffer + got, size - got);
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
        if (request.Matches && request.Matches(records[row])) {
            entry.Hits.emplace_back(static_cast<int>(row), records[row]);
        }
    }
}

// The files in flight, in path order, and the threads that search them. The walking thread queues
// files, hands them to the pool in batches (a lock and a wake-up per file would make that thread
// the bottleneck) and delivers the finished ones at the front; at most Window are in flight.
class SearchPool {
public:
    SearchPool(const FolderSearchRequest& request, const FolderSearchCallbacks& callbacks, FolderSearchResult& result)
        : Request(request), Callbacks(callbacks), Result(result)
    {
        unsigned threads = request.Threads != 0 ? request.Threads : std::thread::hardware_concurrency();
        threads = std::clamp(threads, 1U, 256U);
        // Wide enough that a thread held up on one file (a loaded machine, a slow disk) does not
        // leave the others without work; an entry is a path and its hits, so it costs little.
        Window = std::max<std::size_t>(4096, threads * 256);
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

    // Queues a file to search, or a skip already known; false once the search is cancelled.
    bool Add(std::string path, bool named, std::optional<FolderSearchSkipped> skip = std::nullopt)
    {
        Entry& entry = Batch.emplace_back();
        entry.Path = std::move(path);
        entry.Named = named;
        if (skip) {
            entry.Skip = std::move(skip);
            entry.Done = true;
        }
        return Batch.size() < BatchSize ? !Cancelled(Request.Cancel) : Flush();
    }

    // Hands the queued files to the pool, and delivers what is finished; false when cancelled.
    bool Flush()
    {
        std::unique_lock lock(Mutex);
        while (Entries.size() + Batch.size() > Window) {
            if (!DeliverReady(lock)) {
                return false;
            }
            if (Entries.size() + Batch.size() > Window) {
                WaitForFront(lock);
            }
        }
        std::size_t added = 0;
        for (Entry& queued : Batch) {
            Entry& entry = Entries.emplace_back(std::move(queued));
            if (!entry.Done) {
                Pending.push_back(&entry);
                ++added;
            }
        }
        Batch.clear();
        if (added != 0 && IdleWorkers != 0) {
            if (added == 1) {
                WorkReady.notify_one();
            } else {
                WorkReady.notify_all();
            }
        }
        return DeliverReady(lock);
    }

    // Waits for the files still in flight and delivers them; false when cancelled.
    bool Finish()
    {
        if (!Flush()) {
            return false;
        }
        std::unique_lock lock(Mutex);
        while (!Entries.empty()) {
            if (!DeliverReady(lock)) {
                return false;
            }
            if (!Entries.empty()) {
                WaitForFront(lock);
            }
        }
        return !Cancelled(Request.Cancel);
    }

private:
    static constexpr std::size_t BatchSize = 32;
    static constexpr std::size_t TakenAtOnce = 4;

    void Work()
    {
        SlotRecords records{};
        std::array<Entry*, TakenAtOnce> taken{};
        std::unique_lock lock(Mutex);
        for (;;) {
            ++IdleWorkers;
            WorkReady.wait(lock, [this] { return Stopping || !Pending.empty(); });
            --IdleWorkers;
            if (Stopping) {
                return;
            }
            std::size_t count = 0;
            while (count < taken.size() && !Pending.empty()) {
                taken[count++] = Pending.front();
                Pending.pop_front();
            }
            lock.unlock();
            for (std::size_t i = 0; i < count; ++i) {
                if (!Cancelled(Request.Cancel)) {
                    SearchFile(*taken[i], Request, records);
                }
            }
            lock.lock();
            bool front = false;
            for (std::size_t i = 0; i < count; ++i) {
                taken[i]->Done = true;
                front = front || taken[i] == &Entries.front();
            }
            if (front && DelivererWaiting) {
                EntryDone.notify_one();
            }
        }
    }

    // Waits until the front entry is done, or a while, so that a cancel is seen.
    void WaitForFront(std::unique_lock<std::mutex>& lock)
    {
        DelivererWaiting = true;
        EntryDone.wait_for(lock, CancelPoll, [this] { return Entries.empty() || Entries.front().Done; });
        DelivererWaiting = false;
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
    std::size_t Window = 256;
    std::vector<Entry> Batch; // the walking thread's own
    std::mutex Mutex;
    std::condition_variable WorkReady;
    std::condition_variable EntryDone;
    std::deque<Entry> Entries;
    std::deque<Entry*> Pending;
    unsigned IdleWorkers = 0;
    bool DelivererWaiting = false;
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
        // A folder's files go to the pool when it is walked, not when a batch is full, so that the
        // hits of a large, sparse tree come while the walk goes on.
        return going && Pool.Flush();
    }

    SearchPool& Pool;
    const std::atomic<bool>* Cancel;
    std::vector<FolderId> Ancestors;
};

// Whether any byte of `word` equals `value`, eight bytes at a time.
bool WordHasByte(std::uint64_t word, std::uint8_t value)
{
    constexpr std::uint64_t Ones = 0x0101010101010101U;
    constexpr std::uint64_t Highs = 0x8080808080808080U;
    const std::uint64_t x = word ^ (Ones * value);
    return ((x - Ones) & ~x & Highs) != 0;
}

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

RecordTextMatcher::RecordTextMatcher(const RecordQuery& query) : Query(query), CodeOnly(query)
{
    CodeOnly.Comments = false;
    for (std::size_t type = 0; type < WholeCodeArea.size(); ++type) {
        WholeCodeArea[type] = IsMultiBankType(static_cast<std::uint8_t>(type));
    }
    for (std::size_t byte = 0; byte < Fold.size(); ++byte) {
        const auto value = static_cast<std::uint8_t>(byte);
        Fold[byte] = query.CaseSensitive ? value : Cp1251ToLower(value);
    }
    Needle = query.CaseSensitive ? query.Exact : query.Lower;
    for (std::size_t byte = 0; byte < Fold.size() && !Needle.empty(); ++byte) {
        if (Fold[byte] == static_cast<std::uint8_t>(Needle[0])) {
            FirstForms.push_back(static_cast<std::uint8_t>(byte));
        }
    }
    CodeDigits = CompactCodeText(query.Lower);
    // In a code's compact text every byte but one leading digit shows as two aligned hexadecimal
    // digits, and only the data-rate name that may follow has other characters, at most "f128" of
    // them hexadecimal. Five hexadecimal digits therefore hold two whole bytes of the code area at
    // one of the two alignments. The decimal text of H10301 is matched without this test.
    const bool hex = CodeDigits.size() >= 5 &&
                     std::all_of(CodeDigits.begin(), CodeDigits.end(), [](char ch) { return HexDigitValue(ch) >= 0; });
    if (hex) {
        const auto byteAt = [this](std::size_t at) {
            return static_cast<std::uint8_t>(HexDigitValue(CodeDigits[at]) * 16 + HexDigitValue(CodeDigits[at + 1]));
        };
        BytePairs.push_back({byteAt(0), byteAt(2)});
        BytePairs.push_back({byteAt(1), byteAt(3)});
    }
}

bool RecordTextMatcher::CommentMatches(const KeyRecord& record) const
{
    const std::size_t length = std::min<std::size_t>(record.CommentLength, CommentCapacity);
    const std::size_t needle = Needle.size();
    if (needle > length) {
        return false;
    }
    if (needle == 0) {
        return true;
    }
    const auto first = static_cast<std::uint8_t>(Needle[0]);
    if (FirstForms.size() <= 2) {
        // Most comments hold neither form of the first letter: four words tell so at once.
        std::array<std::uint64_t, 4> words{};
        std::memcpy(words.data(), record.CommentChars.data(), CommentCapacity);
        bool seen = false;
        for (std::size_t w = 0; w * 8 < length - needle + 1; ++w) {
            for (const std::uint8_t form : FirstForms) {
                seen = seen || WordHasByte(words[w], form);
            }
        }
        if (!seen) {
            return false;
        }
    }
    for (std::size_t at = 0; at + needle <= length; ++at) {
        if (Fold[record.CommentChars[at]] != first) {
            continue;
        }
        std::size_t i = 1;
        while (i < needle && Fold[record.CommentChars[at + i]] == static_cast<std::uint8_t>(Needle[i])) {
            ++i;
        }
        if (i == needle) {
            return true;
        }
    }
    return false;
}

bool RecordTextMatcher::CodeMayMatch(const KeyRecord& record) const
{
    if (BytePairs.empty() || record.Type == TypeCode(KeyType::HidH10301)) {
        return true;
    }
    // Only the banks of the multi-bank types show bytes past the first eight.
    const std::size_t shown = WholeCodeArea[record.Type] ? record.Code.size() : 8;
    for (const std::array<std::uint8_t, 2>& pair : BytePairs) {
        bool first = false;
        bool second = false;
        for (std::size_t at = 0; at < shown; at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, record.Code.data() + at, std::min<std::size_t>(8, shown - at));
            first = first || WordHasByte(word, pair[0]);
            second = second || WordHasByte(word, pair[1]);
        }
        if (first && second) {
            return true;
        }
    }
    return false;
}

bool RecordTextMatcher::operator()(const KeyRecord& record) const
{
    if (Query.Comments && CommentMatches(record)) {
        return true;
    }
    return Query.Codes && IsUsedType(record.Type) && CodeMayMatch(record) && RecordMatchesText(record, CodeOnly);
}

bool RecordHoldsKey(const KeyRecord& record, std::uint8_t type, std::span<const std::uint8_t> code)
{
    return record.Type == type && IsUsedType(type) && KeyCodeText(record.Type, record.Code) == KeyCodeText(type, code);
}

} // namespace tessaly

namespace tessaly {

bool RecordKeyBeginsWith(const KeyRecord& record, std::uint8_t type, std::string_view digits)
{
    if (record.Type != type || !IsUsedType(type)) {
        return false;
    }
    const std::string wanted = CompactCodeText(digits);
    return !wanted.empty() && CompactCodeText(KeyCodeText(record.Type, record.Code)).starts_with(wanted);
}

} // namespace tessaly
