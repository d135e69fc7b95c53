#pragma once

#include <string>

namespace tessaly {

// Makes `folder` and its missing parents, each new one readable only by the user (0700); a folder
// that is there already keeps its permissions. True when the folder exists and may be written;
// otherwise errno says why.
bool MakePrivateFolder(const std::string& folder);

// The folder of the XDG base directory variable `xdgValue` (used only when it is an absolute path,
// as the XDG rules say), else `home` + `fallback`, with "/tessaly/" + `leaf` after it. Empty
// when neither gives a folder.
std::string XdgAppFolder(const char* xdgValue, const char* home, const char* fallback, const char* leaf);

// The user's home folder: $HOME when it is an absolute path, else the password database's entry, so
// that a session started without HOME still finds the user's own folder. Empty without either.
std::string UserHomeFolder();

// The user's base folder of one kind by the XDG rules: $XDG_CONFIG_HOME, $XDG_DATA_HOME or
// $XDG_STATE_HOME when it is an absolute path, else ~/.config, ~/.local/share or ~/.local/state in
// UserHomeFolder(). Empty without either.
enum class UserFolderKind { Config, Data, State };
std::string UserBaseFolder(UserFolderKind kind);

} // namespace tessaly
