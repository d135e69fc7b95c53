#include "ui/search/FindAllCommand.h"

#include <QWidget>

#include <utility>

#include "database/Workspace.h"
#include "ui/files/OpenFiles.h"
#include "ui/grid/KeyGrid.h"
#include "ui/search/FindAllDialog.h"

namespace tessaly {

FindAllCommand::FindAllCommand(FindAllCommandContext context, QWidget& window)
    : QObject(&window), Ctx(std::move(context)), Window(window)
{
}

FindAllDialog& FindAllCommand::Dialog()
{
    if (Results == nullptr) {
        Results = new FindAllDialog({Ctx.Ws, Ctx.Grid, Ctx.InterfaceLanguage}, &Window);
        connect(Results, &FindAllDialog::HitChosen, this, &FindAllCommand::ShowRecord);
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
    Ctx.Grid.SelectRecords(record, record);
    Ctx.Grid.scrollTo(Ctx.Grid.model()->index(record, 0));
    Ctx.Grid.setFocus(Qt::OtherFocusReason);
}

} // namespace tessaly
