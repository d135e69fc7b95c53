#include "cli/CliBackup.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "cli/Cli.h"

namespace tessaly {

std::string CliBackupFolder(const CliDeviceOptions& options)
{
    if (!options.BackupFolder.empty()) {
        return options.BackupFolder;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    return DeviceBackupFolder(std::getenv("XDG_DATA_HOME"), home);
}

GuardedWriteResult RunGuardedTransfer(TransferKind kind, DeviceLink& link, const FileSlot& slot,
                                      TransferObserver& observer, const CliDeviceOptions& options)
{
    DeviceBackupOptions backup;
    backup.Folder = CliBackupFolder(options);
    const int capacity = TransferCapacity(link);
    return kind == TransferKind::ClearLog ? ClearLogWithBackup(link, capacity, backup, observer)
                                          : UploadDatabaseWithBackup(link, slot, capacity, backup, observer);
}

} // namespace tessaly
