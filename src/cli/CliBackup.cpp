#include "cli/CliBackup.h"

#include <cstdlib>

#include "cli/CliCommon.h"
#include "database/PrivateFolder.h"

namespace tessaly {

std::string CliBackupFolder(const CliDeviceOptions& options)
{
    if (!options.BackupFolder.empty()) {
        return options.BackupFolder;
    }
    return DeviceBackupFolder(std::getenv("XDG_DATA_HOME"), UserHomeFolder().c_str());
}

namespace {

// A copy that failed on a transfer error: the retries have just printed "Data transfer error." on
// the line above, so the closing message says only what it meant for the write.
class CopyFailureObserver : public TransferObserver {
public:
    CopyFailureObserver(TransferObserver& inner, BackupKind kind, const DeviceLink& link)
        : Inner(inner), Repeated(link.Words(TransferErrorText()) + " " + link.Words(BackupFailedText(kind))),
          Rest(link.Words(BackupFailedText(kind)))
    {
    }
    void Begin(const std::string& caption, int minimum, int maximum) override
    {
        Inner.Begin(caption, minimum, maximum);
    }
    void Progress(int value) override { Inner.Progress(value); }
    bool Cancelled() override { return Inner.Cancelled(); }
    void Status(const std::string& text) override { Inner.Status(text == Repeated ? Rest : text); }
    void End() override { Inner.End(); }

private:
    TransferObserver& Inner;
    std::string Repeated;
    std::string Rest;
};

} // namespace

GuardedWriteResult RunGuardedTransfer(TransferKind kind, DeviceLink& link, const FileSlot& slot,
                                      TransferObserver& observer, const CliDeviceOptions& options)
{
    DeviceBackupOptions backup;
    backup.Folder = CliBackupFolder(options);
    const int capacity = TransferCapacity(link);
    const BackupKind copy = kind == TransferKind::ClearLog ? BackupKind::Log : BackupKind::Database;
    CopyFailureObserver told(observer, copy, link);
    return kind == TransferKind::ClearLog ? ClearLogWithBackup(link, capacity, backup, told)
                                          : UploadDatabaseWithBackup(link, slot, capacity, backup, told);
}

} // namespace tessaly
