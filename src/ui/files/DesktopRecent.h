#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>
#include <string>

namespace tessaly {

// The desktop's list of recently used files ($XDG_DATA_HOME/recently-used.xbel), which file
// managers and file dialogs show. Other programs write it too: their bookmarks are kept exactly as
// they are, ours is added or brought up to date.

// The MIME type our files carry there, as packaging/ registers it.
inline constexpr const char* DatabaseMimeType = "application/x-tessaly-database";

// The list's new bytes with `path` noted as used by this program at `when`. `existing` is what the
// file holds now (nothing or empty bytes: no list yet). Nothing when the bytes are not a list this
// program may safely change (not UTF-8, not well-formed, not an xbel document, prefixes bound
// elsewhere): the file is then left alone.
std::optional<QByteArray> MergeIntoXbel(const std::optional<QByteArray>& existing, const std::string& path,
                                        const QDateTime& when);

// Reads the list at `xbelFile`, merges `path` into it and replaces it atomically (its permission
// bits kept, 0600 for a new one). False when the list was left alone: too large, damaged, or not
// writable. Says nothing either way, since the desktop's list is no business of the user's here.
bool NoteInDesktopRecent(const std::string& xbelFile, const std::string& path, const QDateTime& when);

} // namespace tessaly
