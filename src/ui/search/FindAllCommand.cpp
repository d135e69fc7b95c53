#include "ui/search/FindAllCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <utility>

#include "database/Workspace.h"
#include "ui/device/KeyOperationDialog.h"
#include "ui/files/OpenFiles.h"
#include "ui/grid/KeyGrid.h"
#include "ui/seams/FileDialogs.h"
#include "ui/seams/NativePaths.h"
#include "ui/search/FindAllDialog.h"

namespace tessaly {

FindAllCommand::FindAllCommand(FindAllCommandContext context, QWidget& window)
    : QObject(&window), Ctx(std::move(context)), Window(window)
{
}

FindAllDialog& FindAllCommand::Dialog()
{
    if (Results == nullptr) {
        Results = new FindAllDialog({Ctx.Ws, Ctx.Grid, Ctx.InterfaceLanguage}, &Window, Ctx.Dialogs);
        connect(Results, &FindAllDialog::HitChosen, this, &FindAllCommand::ShowRecord);
        connect(Results, &FindAllDialog::FileHitChosen, this, &FindAllCommand::ShowFileRecord);
    }
    return *Results;
}

void FindAllCommand::FindInAllFiles()
{
    Dialog().ShowFindAll();
}

void FindAllCommand::FindDuplicateKeys()
{
    Dialog().ShowDuplicates();
}

void FindAllCommand::ShowRecord(int slot, int record)
{
    if (slot < 0 || slot >= Ctx.Ws.OpenCount()) {
        return;
    }
    if (slot != Ctx.Ws.CurrentSlot()) {
        Ctx.Ws.SelectSlot(slot);
        Ctx.Tabs.SelectCurrentTab();
        Ctx.RefreshView();
    }
    SelectRecord(record);
}

void FindAllCommand::SelectRecord(int record)
{
    Ctx.Grid.SelectRecords(record, record);
    Ctx.Grid.scrollTo(Ctx.Grid.model()->index(record, 0));
    Ctx.Grid.setFocus(Qt::OtherFocusReason);
}

QString FindAllCommand::StartFolder() const
{
    const QString own = Ctx.Tabs.StartFolder({});
    return QDir::toNativeSeparators(own.isEmpty() ? QDir::homePath() : own);
}

void FindAllCommand::FindInFolder()
{
    Dialog().ShowFindInFolder(StartFolder());
}

void FindAllCommand::FindKeyInFolder()
{
    KeyOperationDialog* reader = Ctx.KeyReader ? Ctx.KeyReader() : nullptr;
    if (reader == nullptr || Ctx.Dialogs == nullptr) {
        return;
    }
    FileDialog chooser(*Ctx.Dialogs, false);
    chooser.Options.Pick = FileDialogPick::Folder;
    chooser.Options.InitialDir = KeyFolder.isEmpty() ? StartFolder() : KeyFolder;
    if (!chooser.Execute()) {
        return;
    }
    KeyFolder = QDir::toNativeSeparators(chooser.Options.FileName);
    if (!KeyReaderConnected) {
        KeyReaderConnected = true;
        connect(reader, &KeyOperationDialog::KeyForLookup, this,
                [this](std::uint8_t type, const std::array<std::uint8_t, CodeAreaSize>& code) {
                    Dialog().ShowKeyInFolder(KeyFolder, type, code);
                });
    }
    reader->StartKeyLookup();
}

std::optional<int> FindAllCommand::SlotOfFile(const std::string& path) const
{
    if (const std::optional<int> slot = Ctx.Ws.FindSlotByPath(path)) {
        return slot;
    }
    const QString wanted = QFileInfo(FromNative(path)).canonicalFilePath();
    if (wanted.isEmpty()) {
        return std::nullopt;
    }
    for (int i = 0; i < Ctx.Ws.OpenCount(); ++i) {
        const std::string& own = Ctx.Ws.Slot(i).FilePath;
        if (!own.empty() && QFileInfo(FromNative(own)).canonicalFilePath() == wanted) {
            return i;
        }
    }
    return std::nullopt;
}

void FindAllCommand::ShowFileRecord(const std::string& path, int record)
{
    if (const std::optional<int> slot = SlotOfFile(path)) {
        ShowRecord(*slot, record);
        return;
    }
    // Opened as File > Open opens it, with its questions and messages.
    Ctx.Tabs.OpenPath(path);
    const std::optional<int> opened = SlotOfFile(path);
    if (!opened || *opened != Ctx.Ws.CurrentSlot()) {
        return;
    }
    Ctx.RefreshView();
    if (record >= 0 && record < Ctx.Ws.Capacity()) {
        SelectRecord(record);
    }
}

} // namespace tessaly
