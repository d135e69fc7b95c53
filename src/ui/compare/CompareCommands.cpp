#include "ui/compare/CompareCommands.h"

#include <QAction>
#include <QMenu>

#include <memory>
#include <optional>

#include "database/DatabaseFile.h"
#include "ui/compare/CompareDialog.h"
#include "ui/device/DeviceCommands.h"
#include "ui/files/OpenFiles.h"
#include "ui/look/Texts.h"
#include "ui/seams/NativePaths.h"

namespace tessaly {

namespace {

constexpr SourceText FileItem = TESSALY_TEXT("CompareCommands", "File…");
constexpr SourceText DeviceSide = TESSALY_TEXT("CompareCommands", "the device");

} // namespace

CompareCommands::CompareCommands(CompareCommandsContext context, QAction& compareWith, QWidget& window)
    : QObject(&window), Ctx(std::move(context)), Window(window), Menu(new QMenu(&window)),
      OpenDialog(Ctx.Dialogs, false)
{
    Menu->setObjectName(QStringLiteral("CompareWithMenu"));
    compareWith.setMenu(Menu);
    // Filled when shown: the tabs open at that moment.
    connect(Menu, &QMenu::aboutToShow, this, &CompareCommands::FillCompareMenu);
    FillCompareMenu();
}

void CompareCommands::FillCompareMenu()
{
    Menu->clear();
    const Language language = Ctx.InterfaceLanguage();
    const int current = Ctx.Ws.CurrentSlot();
    for (int slot = 0; slot < Ctx.Ws.OpenCount(); ++slot) {
        if (slot == current) {
            continue;
        }
        QAction* item = Menu->addAction(FromUtf8(Ctx.Ws.Slot(slot).DisplayName));
        item->setObjectName(QStringLiteral("CompareWithTab%1").arg(slot));
        connect(item, &QAction::triggered, this, [this, slot] { CompareWithTab(slot); });
    }
    if (!Menu->isEmpty()) {
        Menu->addSeparator();
    }
    QAction* file = Menu->addAction(Tr(FileItem, language));
    file->setObjectName(QStringLiteral("CompareWithFile"));
    connect(file, &QAction::triggered, this, &CompareCommands::CompareWithFile);
}

CompareDialog& CompareCommands::Dialog()
{
    if (Comparison == nullptr) {
        Comparison = new CompareDialog({Ctx.Ws, Ctx.Grid, Ctx.InterfaceLanguage}, &Window);
    }
    return *Comparison;
}

void CompareCommands::ShowComparison(const SlotRecords& other, const QString& otherName)
{
    const FileSlot* current = Ctx.Ws.Current();
    if (current == nullptr) {
        return;
    }
    Dialog().ShowDifferences(current->Records, other, Ctx.Ws.Capacity(), FromUtf8(current->DisplayName), otherName);
}

void CompareCommands::CompareWithFile()
{
    if (Ctx.Ws.Current() == nullptr) {
        return;
    }
    // The format's name is the same in every language.
    OpenDialog.Options.Filter =
        QStringLiteral("DataBase (*.db)|*.db|") + Tr(Texts::AllFiles, Ctx.InterfaceLanguage()) + QStringLiteral("|*");
    OpenDialog.Options.DefaultExtension = QStringLiteral(".db");
    OpenDialog.Options.FileName.clear();
    OpenDialog.Options.InitialDir = Ctx.Tabs.StartFolder(LastCompareFolder);
    if (!OpenDialog.Execute()) {
        return;
    }
    LastCompareFolder = FolderOf(OpenDialog.Options.FileName);
    const std::string path = ToNative(OpenDialog.Options.FileName);
    auto other = std::make_unique<FileSlot>();
    // A file that cannot be read says so through the file messages and shows no comparison.
    if (!LoadDatabase(path, *other, Ctx.Ws.Capacity(), true, Ctx.Files)) {
        return;
    }
    ShowComparison(other->Records, FromUtf8(DisplayNameFromPath(path)));
}

void CompareCommands::CompareWithTab(int slot)
{
    if (slot < 0 || slot >= Ctx.Ws.OpenCount()) {
        return;
    }
    // The other tab's records are copied: the comparison keeps no pointer into the workspace.
    auto other = std::make_unique<SlotRecords>(Ctx.Ws.Slot(slot).Records);
    ShowComparison(*other, FromUtf8(Ctx.Ws.Slot(slot).DisplayName));
}

void CompareCommands::CompareWithDevice()
{
    if (Ctx.Ws.Current() == nullptr) {
        return;
    }
    const std::optional<SlotRecords> device = Ctx.Devices.DownloadForCompare();
    if (device) {
        ShowComparison(*device, Tr(DeviceSide, Ctx.InterfaceLanguage()));
    }
}

} // namespace tessaly
