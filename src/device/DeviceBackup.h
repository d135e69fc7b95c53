#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/Workspace.h"
#include "device/DeviceLink.h"
#include "device/Transfers.h"

namespace tessaly {

// Before anything is written to the device (an upload of a database, a log clear) what it holds is
// downloaded and kept as a database file, so a wrong or interrupted write can be undone by
// uploading the copy. No copy, no write.

enum class BackupKind { Database, Log };

inline constexpr std::size_t DeviceBackupsKept = 100;

struct DeviceBackupOptions {
    // Where the copies go; made (mode 0700, with missing parents) when it is not there.
    std::string Folder;
    std::size_t Keep = DeviceBackupsKept;
    // Seams for tests: the clock the names are made from, and the file write (WriteFileAtomically).
    std::function<std::time_t()> Now;
    std::function<int(const std::string& path, std::span<const std::uint8_t> bytes)> Write;
};

// $XDG_DATA_HOME/tessaly/device-backups, or ~/.local/share/tessaly/device-backups when the variable is
// unset or not an absolute path, since a relative one names no fixed place. Empty without either.
std::string DeviceBackupFolder(const char* xdgDataHome, const char* home);

// "2026-12-25_10-30-00_Heron.db", "..._Heron-log.db" for the local time `when`; the second copy made
// in the same second carries "_2" before ".db", and so on.
std::string DeviceBackupName(std::time_t when, std::optional<WorkMode> workMode, BackupKind kind, int sequence = 1);

// What a copy's name says; nothing for a name that is not exactly one this program writes: a time that
// exists (month 1-12, a day of that month, hour below 24 ...) and a model's name (Lark, Wren, Heron).
struct BackupName {
    std::string Stamp; // "2026-12-25_10-30-00"
    std::string Model;
    BackupKind Kind = BackupKind::Database;
    int Sequence = 1;
};
std::optional<BackupName> ParseDeviceBackupName(std::string_view name);

// The copies in `folder` by their names, newest first: regular files only, never a link or a folder.
std::vector<std::string> ListDeviceBackups(const std::string& folder);
// Deletes all but the `keep` newest copies; everything else in the folder is left alone and not counted.
void PruneDeviceBackups(const std::string& folder, std::size_t keep);

struct DeviceBackupResult {
    bool Made = false;
    std::string Path;                                 // the copy, when made
    std::string Error;                                // why it was not, in the link's language (empty after a cancel)
    TransferResult Transfer = TransferResult::Failed; // how its download ended
};

// Downloads the database (or the log) of `capacity` positions through `observer` and writes it into
// the folder, then prunes the folder. The observer sees the download with a caption of its own; a
// failure is told in Error, not through the observer's Status.
DeviceBackupResult BackUpDevice(DeviceLink& link, BackupKind kind, int capacity, const DeviceBackupOptions& options,
                                TransferObserver& observer);

// A write to the device guarded by its copy.
struct GuardedWriteResult {
    DeviceBackupResult Backup;
    bool WriteStarted = false;
    // Failed when the copy could not be made; Cancelled when the user closed the dialog during the copy
    // or the write.
    TransferResult Result = TransferResult::Failed;
    // What status panel 0 shows at the end (also shown through the observer): where the copy went, why
    // nothing was written, or that the device was left partly written and where its old records are.
    std::string Message;
};

// The copy first (the observer's Status shows the message), then the upload or the clear only when
// the copy is on disk. The upload leaves the slot untouched.
GuardedWriteResult UploadDatabaseWithBackup(DeviceLink& link, const FileSlot& slot, int capacity,
                                            const DeviceBackupOptions& options, TransferObserver& observer);
GuardedWriteResult ClearLogWithBackup(DeviceLink& link, int capacity, const DeviceBackupOptions& options,
                                      TransferObserver& observer);

// Texts; paths are UTF-8.
Message BackupCaption(BackupKind kind);
Message BackupMadeText(BackupKind kind, const std::string& path);
Message BackupFailedText(BackupKind kind);
Message BackupFolderErrorText(const std::string& folder);
Message BackupDiskFullText(const std::string& path);
// "The device now holds a partly written database. The device's previous database is kept in PATH."
Message PartlyWrittenText(const std::string& path);

} // namespace tessaly
