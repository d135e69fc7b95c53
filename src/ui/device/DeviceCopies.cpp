#include "ui/device/DeviceCopies.h"

#include <QWidget>

#include <string>
#include <utility>

#include "database/Workspace.h"
#include "ui/device/DeviceCommands.h"
#include "ui/files/OpenFiles.h"
#include "ui/look/Texts.h"
#include "ui/seams/NativePaths.h"

namespace tessaly {

DeviceCopies::DeviceCopies(DeviceCopiesContext context, QWidget& window)
    : QObject(&window), Ctx(std::move(context)), OpenDialog(Ctx.Dialogs, false)
{
}

void DeviceCopies::OpenDeviceBackup()
{
    if (Ctx.Ws.OpenCount() >= SlotCount) {
        Ctx.ReportError(Tr(Texts::FileLimit, Ctx.InterfaceLanguage()));
        return;
    }
    // The format's name is the same in every language.
    OpenDialog.Options.Filter =
        QStringLiteral("DataBase (*.db)|*.db|") + Tr(Texts::AllFiles, Ctx.InterfaceLanguage()) + QStringLiteral("|*");
    OpenDialog.Options.DefaultExtension = QStringLiteral(".db");
    OpenDialog.Options.InitialDir = FromNative(DeviceCommands::BackupFolder());
    OpenDialog.Options.FileName.clear();
    if (!OpenDialog.Execute()) {
        return;
    }
    const std::string path = ToNative(OpenDialog.Options.FileName);
    if (!Ctx.Tabs.OpenOrSwitch(path, true)) {
        Ctx.ReportError(Ctx.Tabs.CannotLoadText(path));
    }
}

} // namespace tessaly
