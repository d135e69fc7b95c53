#include "ui/window/DeviceCommands.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "database/Workspace.h"
#include "device/DeviceBackup.h"
#include "ui/dialogs/ProcessForm.h"

namespace tessaly {

DeviceCommands::DeviceCommands(Workspace& files, DeviceLink& link, QObject* parent)
    : QObject(parent), Files(files), Link(link)
{
}

void DeviceCommands::ReadKeys()
{
    Dialog->StartKeyRead();
    emit StatusChanged();
}

void DeviceCommands::WriteBlanks()
{
    Dialog->StartBlankWrite();
    emit StatusChanged();
}

void DeviceCommands::LockKey()
{
    Dialog->MainMenuKeysFinalClick();
}

bool DeviceCommands::DownloadIntoCurrent(Download download)
{
    const FileSlot* slot = Files.Current();
    if (slot == nullptr) {
        return false;
    }
    auto image = std::make_unique<FileSlot>(*slot);
    image->Modified = false;
    download(Link, *image, Files.Capacity(), *Dialog);
    if (image->Modified) {
        Files.SetRecords(image->Records);
    }
    return true;
}

void DeviceCommands::DownloadDatabase()
{
    if (DownloadIntoCurrent(tessaly::DownloadDatabase)) {
        emit StatusChanged();
    }
}

std::string DeviceCommands::BackupFolder()
{
    // As the command-line tool finds it: a session without HOME still has the user's own folder.
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    return DeviceBackupFolder(std::getenv("XDG_DATA_HOME"), home);
}

void DeviceCommands::UploadDatabase()
{
    if (const FileSlot* slot = Files.Current()) {
        // The copy's download is the dialog's first phase; its outcome reaches the status line
        // through the dialog.
        DeviceBackupOptions backup;
        backup.Folder = BackupFolder();
        UploadDatabaseWithBackup(Link, *slot, Files.Capacity(), backup, *Dialog);
        emit StatusChanged();
    }
}

void DeviceCommands::DownloadLog()
{
    DownloadIntoCurrent(tessaly::DownloadLog);
}

void DeviceCommands::ClearLog()
{
    DeviceBackupOptions backup;
    backup.Folder = BackupFolder();
    ClearLogWithBackup(Link, Files.Capacity(), backup, *Dialog);
}

std::optional<SlotRecords> DeviceCommands::DownloadForCompare()
{
    // A scratch slot: no tab sees the download.
    auto scratch = std::make_unique<FileSlot>();
    if (tessaly::DownloadDatabase(Link, *scratch, Files.Capacity(), *Dialog) != TransferResult::Completed) {
        return std::nullopt;
    }
    return scratch->Records;
}

void DeviceCommands::ImportOldDatabase()
{
    DownloadIntoCurrent(tessaly::ImportOldDatabase);
}

} // namespace tessaly
