#include "ui/device/DeviceCommands.h"

#include <QFileInfo>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "database/PrivateFolder.h"
#include "database/Workspace.h"
#include "device/DeviceBackup.h"
#include "ui/device/KeyOperationDialog.h"
#include "ui/device/TransferDialog.h"
#include "ui/look/Texts.h"
#include "ui/seams/NativePaths.h"
#include "ui/seams/Prompts.h"

namespace tessaly {

namespace {

// A whole download's done line, with the Undo hint when the download is one step of the history.
constexpr SourceText Downloaded = TESSALY_TEXT("DeviceCommands", "Downloaded %1 records into %2.");
constexpr SourceText DownloadedUndoable =
    TESSALY_TEXT("DeviceCommands", "Downloaded %1 records into %2. Ctrl+Z restores the previous rows.");
constexpr SourceText LogDownloaded = TESSALY_TEXT("DeviceCommands", "Downloaded %1 log records into %2.");
constexpr SourceText LogDownloadedUndoable =
    TESSALY_TEXT("DeviceCommands", "Downloaded %1 log records into %2. Ctrl+Z restores the previous rows.");
constexpr SourceText DownloadCancelled =
    TESSALY_TEXT("DeviceCommands", "The download was cancelled; the file's rows are as they were.");
constexpr SourceText Uploaded = TESSALY_TEXT("DeviceCommands", "Uploaded %1 records of %2 to the device.");
// The upload of rows whose comments the device cannot keep: the question after the rows' list, and the
// done line that counts them.
// After the rows that lose their comments.
constexpr SourceText UploadAnyway = TESSALY_TEXT("DeviceCommands", "%1 Upload anyway?");
constexpr SourceText UploadedDropping = TESSALY_PLURAL(
    "DeviceCommands", "Uploaded %1 records of %2 to the device; %n comments without a key were not kept.");
// The upload ended before its last record: the device holds part of the file and part of its old database.
constexpr SourceText PartlyWrittenBox =
    TESSALY_TEXT("DeviceCommands", "The upload did not finish: the device now holds a partly written database.\n\n"
                                   "The device's previous database is kept in\n%1\n\n"
                                   "To put it back, open that copy (File > Open) and upload it to the device (F12).");
constexpr SourceText LogCleared = TESSALY_TEXT("DeviceCommands", "The device's log is cleared.");

// The file a tab shows: its file's name, or the tab's caption without one.
QString FileName(const FileSlot& slot)
{
    return slot.FilePath.empty() ? QString::fromStdString(slot.DisplayName)
                                 : QFileInfo(FromNative(slot.FilePath)).fileName();
}

// The transfer dialog with the last status text of a transfer held back: the command words its
// outcome itself when it has one, and a text only a moment on screen stays out of the Messages list.
class HeldLastStatus : public TransferObserver {
public:
    explicit HeldLastStatus(TransferObserver& dialog) : Dialog(dialog) {}
    void Begin(const std::string& caption, int minimum, int maximum) override
    {
        Dialog.Begin(caption, minimum, maximum);
    }
    void Progress(int value) override { Dialog.Progress(value); }
    bool Cancelled() override { return Dialog.Cancelled(); }
    void Status(const std::string& text) override
    {
        Release();
        Held = text;
    }
    void End() override { Dialog.End(); }
    // Shows the held text after all: the command has no outcome line of its own.
    void Release()
    {
        if (Held) {
            Dialog.Status(*Held);
            Held.reset();
        }
    }

private:
    TransferObserver& Dialog;
    std::optional<std::string> Held;
};

StatusLine FailureLine()
{
    return [](Language language) { return Tr(TransferErrorText(), language); };
}

} // namespace

DeviceCommands::DeviceCommands(Workspace& files, DeviceLink& link, Prompts& messages,
                               std::function<Language()> language, QObject* parent)
    : QObject(parent), Files(files), Link(link), Messages(messages), CurrentLanguage(std::move(language))
{
}

void DeviceCommands::ReadKeys()
{
    KeyDialog->StartKeyRead();
    emit StatusChanged();
}

void DeviceCommands::WriteBlanks()
{
    KeyDialog->StartBlankWrite();
    emit StatusChanged();
}

void DeviceCommands::LockKey()
{
    KeyDialog->LockKey();
}

bool DeviceCommands::DownloadIntoCurrent(Download download, StepKind kind)
{
    const FileSlot* slot = Files.Current();
    if (slot == nullptr) {
        return false;
    }
    const int target = Files.CurrentSlot();
    auto image = std::make_unique<FileSlot>(*slot);
    const TransferResult result = download(Link, *image, Files.Capacity(), *Transfers);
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
    const bool log = kind == StepKind::LogDownload;
    const SourceText done =
        log ? (undoable ? LogDownloadedUndoable : LogDownloaded) : (undoable ? DownloadedUndoable : Downloaded);
    emit Done([records, name, done](Language language) {
        // One pass over the text: a file name that looks like a placeholder stays as it is.
        return Tr(done, language).arg(QString::number(records), name);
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
    const FileSlot* slot = Files.Current();
    if (slot == nullptr) {
        return;
    }
    const int records = Files.Capacity();
    const QString name = FileName(*slot);
    const std::vector<int> lost = CommentsWithoutKey(*slot, records);
    const int dropped = static_cast<int>(lost.size());
    if (dropped > 0) {
        const Language language = CurrentLanguage();
        const QString question = Tr(UploadAnyway, language).arg(Tr(CommentsWithoutKeyText(lost), language));
        if (Messages.ShowMessage(question, QString::fromLatin1(AppCaption), PromptIcon::Question,
                                 PromptButtons::YesNo) != PromptAnswer::Yes) {
            return;
        }
    }
    // The copy's download is the dialog's first phase; a failure or a cancel is worded by the
    // copy's result, which the dialog showed.
    DeviceBackupOptions backup;
    backup.Folder = BackupFolder();
    HeldLastStatus observer(*Transfers);
    const GuardedWriteResult result = UploadDatabaseWithBackup(Link, *slot, records, backup, observer);
    const std::string copy = result.Backup.Path;
    if (result.Result == TransferResult::Completed) {
        emit Done([records, name, copy, dropped](Language language) {
            const QString lead = (dropped == 0 ? Tr(Uploaded, language) : Tr(UploadedDropping, language, dropped))
                                     .arg(QString::number(records), name);
            return lead + QLatin1Char(' ') + Tr(BackupMadeText(BackupKind::Database, copy), language);
        });
    } else if (result.WriteStarted) {
        // Some records were written: the status line may be missed, the box is not.
        emit Done([copy](Language language) { return Tr(PartlyWrittenText(copy), language); });
        const Language language = CurrentLanguage();
        Messages.ShowMessage(Tr(PartlyWrittenBox, language).arg(QString::fromStdString(copy)),
                             QString::fromLatin1(AppCaption), PromptIcon::Warning, PromptButtons::Ok);
    } else {
        observer.Release();
    }
    emit StatusChanged();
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
    const GuardedWriteResult result = ClearLogWithBackup(Link, Files.Capacity(), backup, *Transfers);
    if (result.Result == TransferResult::Completed) {
        const std::string copy = result.Backup.Path;
        emit Done([copy](Language language) {
            return Tr(LogCleared, language) + QLatin1Char(' ') + Tr(BackupMadeText(BackupKind::Log, copy), language);
        });
    }
}

std::optional<SlotRecords> DeviceCommands::DownloadForCompare()
{
    // A scratch slot: no tab sees the download.
    auto scratch = std::make_unique<FileSlot>();
    if (tessaly::DownloadDatabase(Link, *scratch, Files.Capacity(), *Transfers) != TransferResult::Completed) {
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
