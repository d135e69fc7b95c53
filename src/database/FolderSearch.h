#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/FileSlot.h"
#include "database/RecordSearch.h"
#include "keys/KeyRecord.h"

namespace tessaly {

// The sizes of a database file the search reads: 100 records (work mode 0) or 500 (modes 1 and 2).
// Any other file named *.db is skipped without being opened.
bool IsDatabaseFileSize(std::uint64_t size);

// Why a file the search came across was not searched.
enum class FolderSkip {
    SpecialFile,      // a FIFO, a socket, a device, a folder named *.db, a link that leads nowhere
    WrongSize,        // a regular file of neither database size
    Unreadable,       // could not be opened or read (SystemError says why)
    UnreadableFolder, // a folder that could not be listed (SystemError says why)
};

struct FolderSearchHit {
    std::string Path;
    int Row = 0; // 0 to 499
    KeyRecord Record;
};

struct FolderSearchSkipped {
    std::string Path;
    FolderSkip Reason = FolderSkip::SpecialFile;
    int SystemError = 0; // errno, when the system gave one
    bool Named = false;  // one of the paths the search was given, not a file found under one
};

struct FolderSearchRequest {
    // Files and folders to search. A folder is searched for files named *.db (any letter case) in
    // it and in its subfolders; links to folders inside it are not followed (a folder given here
    // may itself be a link). A file given here is searched whatever its name.
    std::vector<std::string> Paths;
    // Rows searched in each file: 100 in work mode 0, else 500.
    int Rows = MaxRecords;
    // Whether a record is a hit. Called on the pool's threads, several at once: it must only read.
    std::function<bool(const KeyRecord&)> Matches;
    // Threads reading the files; 0 takes one per core.
    unsigned Threads = 0;
    // Set from anywhere (a signal handler too) to end the search soon: no callback follows.
    const std::atomic<bool>* Cancel = nullptr;
};

// Called on the thread that runs SearchFolders, one at a time, in path order: a folder's entries
// in byte order of their names, a subfolder's files where its name falls. Each arrives as soon as
// the files before it are done. Any of them may be empty.
struct FolderSearchCallbacks {
    std::function<void(const FolderSearchHit&)> Hit;
    std::function<void(const FolderSearchSkipped&)> Skipped;
    // After the hits of each file that was searched (for a progress count).
    std::function<void(const std::string& path)> Searched;
};

struct FolderSearchResult {
    std::size_t FilesSearched = 0;
    std::size_t Hits = 0;
    std::size_t Skipped = 0; // files and folders, as reported to Skipped
    bool Cancelled = false;
};

// Walks the paths and searches every database file found with a pool of threads. Only regular
// files of a database's size are ever opened, and never in a way that waits (see RegularFile.h);
// memory stays the same however many files there are (a bounded window of files in flight).
FolderSearchResult SearchFolders(const FolderSearchRequest& request, const FolderSearchCallbacks& callbacks);

// Record tests to build FolderSearchRequest::Matches from.
// A comment or code text as the search dialogs match it (RecordMatches); a code text also matches
// when its hexadecimal digits, blanks and hyphens left out, are in the code's digits so taken.
bool RecordMatchesText(const KeyRecord& record, const RecordQuery& query);

// RecordMatchesText made ready once for a search of many records: the same answers, in a fraction of
// the time (comments compared in place, a code's text made only for a record whose bytes may hold it).
class RecordTextMatcher {
public:
    explicit RecordTextMatcher(const RecordQuery& query);
    bool operator()(const KeyRecord& record) const;

private:
    bool CommentMatches(const KeyRecord& record) const;
    bool CodeMayMatch(const KeyRecord& record) const;

    RecordQuery Query;
    RecordQuery CodeOnly;
    std::array<std::uint8_t, 256> Fold{};  // each byte as the comparison takes it
    std::array<bool, 256> WholeCodeArea{}; // by type: the code text shows bytes past the first eight
    std::string Needle;                    // the comment text so folded
    std::vector<std::uint8_t> FirstForms;  // the bytes that fold to its first one
    std::string CodeDigits;                // the code text without blanks, hyphens and commas
    // Two pairs of code bytes, one of which a code text holding CodeDigits must show; empty when the
    // digits are too few or not all hexadecimal for that to hold.
    std::vector<std::array<std::uint8_t, 2>> BytePairs;
};
// The same key: the same type and the same code as the grid shows it.
bool RecordHoldsKey(const KeyRecord& record, std::uint8_t type, std::span<const std::uint8_t> code);
// A key of that type whose code as the grid shows it, blanks, hyphens and commas left out, begins with
// `digits` (so given without what follows: a data rate, a CRC). Letter case does not matter.
bool RecordKeyBeginsWith(const KeyRecord& record, std::uint8_t type, std::string_view digits);

} // namespace tessaly
