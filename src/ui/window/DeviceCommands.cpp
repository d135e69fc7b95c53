#include "ui/window/DeviceCommands.h"

#include <QFileInfo>

#include <cstdlib>
#include <memory>

#include "database/PrivateFolder.h"
#include "database/Workspace.h"
#include "device/DeviceBackup.h"
#include "ui/desktop/NativePaths.h"
#include "ui/dialogs/ProcessForm.h"
#include "ui/look/Texts.h"

namespace tessaly {

namespace {

constexpr BiText DownloadedLead{"Загружено записей: %1 в «%2».", "Downloaded %1 records into %2."};
constexpr BiText LogDownloadedLead{"Загружено записей журнала: %1 в «%2».", "Downloaded %1 log records into %2."};
constexpr BiText UndoTail{" Ctrl+Z вернёт прежние строки.", " Ctrl+Z restores the previous rows."};
constexpr BiText DownloadCancelled{"Загрузка прервана, строки файла не изменились.",
                                   "The download was cancelled; the file's rows are as they were."};
constexpr BiText Uploaded{"Записано в устройство записей: %1 из «%2».", "Uploaded %1 records of %2 to the device."};
constexpr BiText LogCleared{"Журнал устройства очищен.", "The device's log is cleared."};

// The file a tab shows: its file's name, or the tab's caption without one.
QString FileName(const FileSlot& slot)
{
    return slot.FilePath.empty() ? QString::fromStdString(slot.DisplayName)
                                 : QFileInfo(FromNative(slot.FilePath)).fileName();
}

StatusLine FailureLine()
{
    return [](Language language) { return QString::fromStdString(TransferErrorText(language)); };
}

} // namespace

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

bool DeviceCommands::DownloadIntoCurrent(Download download, StepKind kind)
{
    const FileSlot* slot = Files.Current();
    if (slot == nullptr) {
        return false;
    }
    const int target = Files.CurrentSlot();
    auto image = std::make_unique<FileSlot>(*slot);
    const TransferResult result = download(Link, *image, Files.Capacity(), *Dialog);
    if (result == TransferResult::Cancelled) {
        emit Done([](Language language) { return Tr(DownloadCancelled, language); });
        return true;
    }
    if (result == TransferResult::Failed) {
        emit Done(FailureLine());
        return true;
    }
    // Only a whole download replaces the rows, as one step: Undo gives the previous rows back.
    const std::uint64_t changesBefore = History != nullptr ? History->ChangeCount(target) : 0;
    {
        std::optional<EditHistory::StepGuard> step;
        if (History != nullptr) {
            step.emplace(History->BeginStep(kind, {0, Files.Capacity()}));
        }
        Files.SetRecords(image->Records);
    }
    const bool undoable = History != nullptr && History->ChangeCount(target) != changesBefore;
    const int records = Files.Capacity();
    const QString name = FileName(*Files.Current());
    const BiText* lead = kind == StepKind::LogDownload ? &LogDownloadedLead : &DownloadedLead;
    emit Done([records, name, undoable, lead](Language language) {
        return Tr(*lead, language).arg(records).arg(name) + (undoable ? Tr(UndoTail, language) : QString());
    });
    return true;
}

void DeviceCommands::DownloadDatabase()
{
    if (DownloadIntoCurrent(tessaly::DownloadDatabase, StepKind::DatabaseDownload)) {
        emit StatusChanged();
    }
}

std::string DeviceCommands::BackupFolder()
{
    return DeviceBackupFolder(std::getenv("XDG_DATA_HOME"), UserHomeFolder().c_str());
}

void DeviceCommands::UploadDatabase()
{
    if (const FileSlot* slot = Files.Current()) {
        const int records = Files.Capacity();
        const QString name = FileName(*slot);
        // The copy's download is the dialog's first phase; a failure or a cancel is worded by the
        // copy's result, which the dialog showed.
        DeviceBackupOptions backup;
        backup.Folder = BackupFolder();
        const GuardedWriteResult result = UploadDatabaseWithBackup(Link, *slot, records, backup, *Dialog);
        if (result.Result == TransferResult::Completed) {
            const std::string copy = result.Backup.Path;
            emit Done([records, name, copy](Language language) {
                return Tr(Uploaded, language).arg(records).arg(name) + QLatin1Char(' ') +
                       QString::fromStdString(BackupMadeText(BackupKind::Database, copy, language));
            });
        }
        emit StatusChanged();
    }
}

void DeviceCommands::DownloadLog()
{
    DownloadIntoCurrent(tessaly::DownloadLog, StepKind::LogDownload);
    emit StatusChanged();
}

void DeviceCommands::ClearLog()
{
    DeviceBackupOptions backup;
    backup.Folder = BackupFolder();
    const GuardedWriteResult result = ClearLogWithBackup(Link, Files.Capacity(), backup, *Dialog);
    if (result.Result == TransferResult::Completed) {
        const std::string copy = result.Backup.Path;
        emit Done([copy](Language language) {
            return Tr(LogCleared, language) + QLatin1Char(' ') +
                   QString::fromStdString(BackupMadeText(BackupKind::Log, copy, language));
        });
    }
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
    DownloadIntoCurrent(tessaly::ImportOldDatabase, StepKind::OldFormatDownload);
    emit StatusChanged();
}

} // namespace tessaly
