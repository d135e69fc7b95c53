#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <string>

#include "database/Workspace.h"

#include "device/Transfers.h"
#include "ui/history/EditSteps.h"

namespace tessaly {

class DeviceLink;
class Prompts;
class KeyOperationDialog;
class TransferDialog;
class Workspace;

// The Keys, DataBase and Log commands and the import of an old database, over the current file: the
// key commands run in the key operation dialog, the others in the transfer dialog. A download fills
// a copy of the file, which the workspace takes once the device was asked for a record.
class DeviceCommands : public QObject {
    Q_OBJECT

public:
    DeviceCommands(Workspace& files, DeviceLink& link, Prompts& messages, std::function<Language()> language,
                   QObject* parent);
    // The dialogs the commands run in; set once the window made its dialogs.
    void SetDialogs(KeyOperationDialog& keys, TransferDialog& transfers)
    {
        KeyDialog = &keys;
        Transfers = &transfers;
    }
    // Downloads into a file are steps of this history.
    void SetHistory(EditHistory& history) { History = &history; }

    void ReadKeys();
    void WriteBlanks();
    void LockKey();
    void DownloadDatabase();
    // Asks first when rows have comments the device cannot keep; warns when the device was left
    // partly written.
    void UploadDatabase();
    void DownloadLog();
    void ClearLog();
    void ImportOldDatabase();
    // The device's database for a comparison, touching no file; nothing when the download did not
    // complete (the dialog said why).
    std::optional<SlotRecords> DownloadForCompare();

    // Where the copies made before every write to the device go.
    static std::string BackupFolder();

signals:
    // The current file's records or what the device allows changed: counts and command states.
    void StatusChanged();
    // How a command ended, for status panel 0: it replaces the retry texts of the command.
    void Done(const StatusLine& text);

private:
    using Download = TransferResult (*)(DeviceLink&, FileSlot&, int, TransferObserver&);
    // False when no file is open.
    bool DownloadIntoCurrent(Download download, StepKind kind);

    Workspace& Files;
    DeviceLink& Link;
    Prompts& Messages;
    std::function<Language()> CurrentLanguage;
    KeyOperationDialog* KeyDialog = nullptr;
    TransferDialog* Transfers = nullptr;
    EditHistory* History = nullptr;
};

} // namespace tessaly
