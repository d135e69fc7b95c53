#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaly {

// Where the update server keeps its list and its files.
inline constexpr std::string_view UpdateListPath = "/update/swUpdate.ver";
inline constexpr std::string_view UpdateFilesPath = "/update/tarvo/";
inline constexpr std::string_view UpdateListHeader = "[DB FIRMWARE UPDATE LIST]";
// "1.4" read as its first and third characters.
inline constexpr int OwnVersion = 14;
// The download goes into a buffer of this size; a longer file is refused.
inline constexpr std::size_t DownloadBufferSize = 0xA0000A;
// The longest file name the file systems we save to accept.
inline constexpr std::size_t MaxFileNameBytes = 255;

// The fetched list with its reading position, counted from 1. The text ends with the NUL that
// the download appends, which is never taken into a line.
struct ListReader {
    std::string Text;
    std::size_t Position = 1;
};

void ResetListReader(ListReader& reader);

// The next line without its CR and LF characters; false once the text is used up.
bool ReadListLine(ListReader& reader, std::string& line);

// True for a name that stays inside the folder it is joined to: no separators, NUL or control
// characters, not "." or "..", not empty, at most MaxFileNameBytes bytes.
bool IsBareFileName(std::string_view name);

enum class ListVerdict {
    NoUpdate,  // no header, no valid entry, or nothing newer than this program
    ListError, // a newer entry without a usable file name
    Newer,
};

struct UpdateEntry {
    ListVerdict Verdict = ListVerdict::NoUpdate;
    int Version = 0;
    std::string FileName;
};

// Reads the list from its current position: the first line is skipped, then the header is looked
// for, then the first entry with a valid version after it decides.
UpdateEntry FindUpdateEntry(ListReader& reader, int ownVersion = OwnVersion);

} // namespace tessaly
