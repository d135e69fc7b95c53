#pragma once

#include <QStandardPaths>
#include <QString>

#include <string>
#include <string_view>

namespace tessaly {

// Where the program keeps files of its own (the settings file, downloads). A copy that runs from a
// folder its user may write (the build tree, a portable copy) keeps them beside its executable; an
// installed program keeps them in the user's folders, since it must never write into a system folder,
// not even when run as root.

// A folder that belongs to the system: /usr and everything below it, /bin, /sbin, /lib*, /opt, /snap.
bool IsSystemFolder(std::string_view dir);
// Whether an installed layout stands beside the executable in `exeDir`, as `cmake --install` under any
// prefix leaves it: ../share/applications/org.tessaly.Tessaly.desktop or ../share/tessaly.
bool HasInstalledLayoutBeside(const std::string& exeDir);
// Whether the executable in `exeDir` is a portable copy: its folder may be written, is no system folder
// and has no installed layout beside it.
bool IsPortableInstall(std::string_view exeDir, bool exeDirWritable, bool installedLayoutBeside);

// The same decision for an executable in `exeDir` on this machine, with the folder's real permissions.
bool IsPortableInstall(const QString& exeDir);
// The program's folder for one kind of file: `exeDir` for a portable copy, otherwise "tessaly" in the user's
// folder of that kind (GenericConfigLocation: $XDG_CONFIG_HOME/tessaly; GenericDataLocation:
// $XDG_DATA_HOME/tessaly). The folder may not exist yet; whoever writes there first creates it.
QString ProgramFolder(const QString& exeDir, QStandardPaths::StandardLocation userLocation);
// The user's folder of one kind: for GenericConfigLocation and GenericDataLocation the XDG folder as
// UserBaseFolder() works it out (a relative variable ignored, the password database's home without HOME);
// other kinds, and those two without any home, as QStandardPaths has them.
QString UserLocation(QStandardPaths::StandardLocation location);
// The settings file: beside the executable, or $XDG_CONFIG_HOME/tessaly/Tessaly.cfg (~/.config without the
// variable) for an installed program.
QString SettingsFilePath(const QString& exeDir);
// Makes the folder that is to hold `filePath` when it is missing, as an installed program's first save needs.
// A failure is left for the save itself to report.
void MakeFolderFor(const std::string& filePath);

} // namespace tessaly
