#include "ui/seams/AppFolders.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <array>
#include <filesystem>
#include <string>

#include "database/PrivateFolder.h"
#include "database/Settings.h"

namespace tessaly {

bool IsSystemFolder(std::string_view dir)
{
    // Compare whole components of the normalised path, so that /usr/../home is no system folder
    // and /usrdata is not /usr.
    const std::filesystem::path normal = std::filesystem::path(dir).lexically_normal();
    auto part = normal.begin();
    if (part == normal.end() || *part != "/") {
        return false; // a relative path is nobody's install
    }
    if (++part == normal.end()) {
        return false;
    }
    const std::string top = part->string();
    static constexpr std::array<std::string_view, 6> SystemTops = {"usr", "bin", "sbin", "opt", "snap", "app"};
    for (const std::string_view system : SystemTops) {
        if (top == system) {
            return true;
        }
    }
    return top.starts_with("lib"); // lib, lib32, lib64, libx32
}

bool HasInstalledLayoutBeside(const std::string& exeDir)
{
    const std::filesystem::path share = std::filesystem::path(exeDir) / ".." / "share";
    std::error_code error;
    return std::filesystem::exists(share / "applications" / "org.tessaly.Tessaly.desktop", error) ||
           std::filesystem::exists(share / "tessaly", error);
}

bool IsPortableInstall(std::string_view exeDir, bool exeDirWritable, bool installedLayoutBeside)
{
    return exeDirWritable && !installedLayoutBeside && !IsSystemFolder(exeDir);
}

bool IsPortableInstall(const QString& exeDir)
{
    const QByteArray native = QFile::encodeName(exeDir);
    const std::string dir = native.toStdString();
    return IsPortableInstall(dir, access(native.constData(), W_OK) == 0, HasInstalledLayoutBeside(dir));
}

QString ProgramFolder(const QString& exeDir, QStandardPaths::StandardLocation userLocation)
{
    if (IsPortableInstall(exeDir)) {
        return QDir::cleanPath(exeDir);
    }
    // The same folder as AppConfigLocation or AppDataLocation for the application name "tessaly", without
    // depending on the name the caller gave the application.
    return QDir::cleanPath(UserLocation(userLocation) + QStringLiteral("/tessaly"));
}

QString UserLocation(QStandardPaths::StandardLocation location)
{
    // Qt takes a missing HOME for the root folder; the password database knows better. Without any
    // home at all, Qt's answer stands.
    if (location == QStandardPaths::GenericConfigLocation || location == QStandardPaths::GenericDataLocation) {
        const std::string folder = UserBaseFolder(
            location == QStandardPaths::GenericConfigLocation ? UserFolderKind::Config : UserFolderKind::Data);
        if (!folder.empty()) {
            return QFile::decodeName(QByteArray::fromStdString(folder));
        }
    }
    return QStandardPaths::writableLocation(location);
}

QString SettingsFilePath(const QString& exeDir)
{
    return ProgramFolder(exeDir, QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           QString::fromLatin1(SettingsFileName);
}

void MakeFolderFor(const std::string& filePath)
{
    const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
    }
}

} // namespace tessaly
