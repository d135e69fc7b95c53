// The Flipper Zero key files of the Import and Export submenus.

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <memory>

#include "database/Settings.h"
#include "exchange/FlipperKeys.h"
#include "ui/files/OpenFiles.h"
#include "ui/look/Texts.h"
#include "ui/seams/NativePaths.h"
#include "ui/seams/Prompts.h"

namespace tessaly {

namespace {

// A file dialog's filter: the name shown, "|", the patterns.
constexpr SourceText FlipperFilter = TESSALY_TEXT("FlipperFiles", "Flipper Zero keys (*.ibtn *.rfid)|*.ibtn *.rfid");
constexpr SourceText WholeFolder = TESSALY_TEXT("FlipperFiles", "&Whole folder");
constexpr SourceText NoKeyFiles =
    TESSALY_TEXT("FlipperFiles", "No key was imported. What was chosen holds no .ibtn or .rfid files.");
// %1 lists the files left out and why.
constexpr SourceText NoKeyImported = TESSALY_TEXT("FlipperFiles", "No key was imported. %1");
// %1 is the folder's name.
constexpr SourceText Exported = TESSALY_PLURAL("FlipperFiles", "Exported %n key files to %1.");

// What the new tab is named after: the one file or folder chosen, or the folder that holds the files.
std::string ImportSource(const std::vector<std::string>& paths)
{
    std::filesystem::path source(paths.front());
    if (paths.size() > 1) {
        source = source.parent_path();
    }
    while (source.has_relative_path() && source.filename().empty()) {
        source = source.parent_path(); // "keys/" is the folder "keys"
    }
    return DisplayNameFromPath(source.string()).empty() ? paths.front() : source.string();
}

} // namespace

void OpenFiles::ImportFlipper()
{
    if (!HasRoomForAnother()) {
        return;
    }
    FileDialog dialog(Ctx.Dialogs, false);
    dialog.Options.Pick = FileDialogPick::FilesOrFolder;
    dialog.Options.Filter = Tr(FlipperFilter, Lang());
    dialog.Options.FolderButton = Tr(WholeFolder, Lang());
    dialog.Options.InitialDir = StartFolder(Ctx.Config.ImportDirectory());
    if (!dialog.ExecuteMany()) {
        return;
    }
    Ctx.Config.SetImportDirectory(FolderOf(dialog.FileNames.constFirst()));
    std::vector<std::string> paths;
    for (const QString& name : dialog.FileNames) {
        paths.push_back(ToNative(name));
    }
    ImportFlipperPaths(paths);
}

// Unlike the other imports, the same files read again make a tab of their own: a Flipper's folder
// grows with every key read in the field, and the earlier tab keeps what was edited there.
bool OpenFiles::ImportFlipperPaths(const std::vector<std::string>& paths)
{
    if (paths.empty() || !HasRoomForAnother()) {
        return false;
    }
    auto records = std::make_unique<SlotRecords>();
    const FlipperImportResult result = ImportFlipperFiles(paths, Ws.Capacity(), *records);
    if (result.Imported > 0) {
        Ws.OpenImportedSlot(*records, ImportSource(paths));
        ShowAddedSlot();
    }
    const QString leftOut = Tr(FlipperLeftOutMessage(result.LeftOut), Lang());
    if (result.Imported == 0) {
        const QString text = leftOut.isEmpty() ? Tr(NoKeyFiles, Lang()) : Tr(NoKeyImported, Lang()).arg(leftOut);
        Ctx.Messages.ShowMessage(text, QString::fromLatin1(AppCaption), PromptIcon::Error, PromptButtons::Ok);
    } else if (!leftOut.isEmpty()) {
        Ctx.Messages.ShowMessage(leftOut, QString::fromLatin1(AppCaption), PromptIcon::Information, PromptButtons::Ok);
    }
    return result.Imported > 0;
}

void OpenFiles::ExportFlipper()
{
    const FileSlot* slot = Ws.Current();
    if (slot == nullptr) {
        return;
    }
    FileDialog dialog(Ctx.Dialogs, false);
    dialog.Options.Pick = FileDialogPick::Folder;
    dialog.Options.InitialDir = StartFolder(Ctx.Config.ExportDirectory());
    if (!dialog.Execute()) {
        return;
    }
    const std::string folder = ToNative(dialog.Options.FileName);
    Ctx.Config.SetExportDirectory(folder);
    const FlipperExportResult result = ExportFlipperFiles(slot->Records, Ws.Capacity(), folder, Ctx.Files);
    // A failed write has had its own message; the files before it stay.
    if (result.Success) {
        Ctx.Messages.ShowMessage(Tr(FlipperExportMessage(result), Lang()), QString::fromLatin1(AppCaption),
                                 PromptIcon::Information, PromptButtons::Ok);
        const int written = result.Written;
        const QString chosen = QDir::cleanPath(dialog.Options.FileName);
        const QString name = QFileInfo(chosen).fileName().isEmpty() ? chosen : QFileInfo(chosen).fileName();
        emit Done([written, name](Language language) { return Tr(Exported, language, written).arg(name); });
    }
}

} // namespace tessaly
