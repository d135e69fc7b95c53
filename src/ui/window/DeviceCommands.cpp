#include "ui/window/DeviceCommands.h"

#include <memory>

#include "database/Workspace.h"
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

void DeviceCommands::UploadDatabase()
{
    if (const FileSlot* slot = Files.Current()) {
        tessaly::UploadDatabase(Link, *slot, Files.Capacity(), *Dialog);
        emit StatusChanged();
    }
}

void DeviceCommands::DownloadLog()
{
    DownloadIntoCurrent(tessaly::DownloadLog);
}

void DeviceCommands::ClearLog()
{
    tessaly::ClearLog(Link, *Dialog);
}

void DeviceCommands::ImportOldDatabase()
{
    DownloadIntoCurrent(tessaly::ImportOldDatabase);
}

} // namespace tessaly
