#include "ui/window/RecordCommands.h"

#include <algorithm>
#include <span>
#include <vector>

#include "database/Workspace.h"
#include "exchange/RecordTable.h"
#include "ui/grid/KeyGrid.h"
#include "ui/window/RowClipboard.h"

namespace tessaly {

void RecordCommands::Run(Command command)
{
    Workspace& files = Ctx.Files;
    if (files.Current() == nullptr) {
        return;
    }
    if (command == Command::EditSelectAll) {
        Ctx.Grid.SelectAllRecords();
        return;
    }
    const auto selection = Ctx.Grid.SelectedRecords();
    const int top = selection ? selection->first : 0;
    const int bottom = selection ? selection->second : 0;
    const StepKind kind = command == Command::EditCut          ? StepKind::Cut
                          : command == Command::EditPaste      ? StepKind::Paste
                          : command == Command::EditClear      ? StepKind::Clear
                          : command == Command::EditDelete     ? StepKind::DeleteRows
                          : command == Command::EditAddOneLine ? StepKind::AddRow
                                                               : StepKind::Edit;
    auto step = Ctx.Grid.BeginStep(kind);
    // Rows pasted from text keep a Dallas key whose CRC does not match as it was typed, and say so.
    std::vector<int> crcRows;
    switch (command) {
    case Command::EditCut:
        files.CutRows(top, bottom);
        Ctx.DesktopRows.PutRows(top, Ctx.CurrentLanguage());
        break;
    case Command::EditCopy:
        files.CopyRows(top, bottom);
        Ctx.DesktopRows.PutRows(top, Ctx.CurrentLanguage());
        break;
    case Command::EditPaste: {
        // Rows copied elsewhere since the editor's own Copy come from the desktop's clipboard.
        StatusLine refusal;
        if (!Ctx.DesktopRows.TakeNewerText(refusal)) {
            Ctx.ShowNote(refusal);
            return;
        }
        files.PasteRows(top);
        if (Ctx.DesktopRows.RowsFromText()) {
            const int count = std::max(0, std::min(files.ClipCount(), files.Capacity() - top));
            crcRows = DallasCrcMismatches(std::span(files.Current()->Records)
                                              .subspan(static_cast<std::size_t>(top), static_cast<std::size_t>(count)),
                                          top);
        }
        break;
    }
    case Command::EditAddOneLine:
        files.InsertEmptyRow(top);
        break;
    case Command::EditClear:
        files.ClearRows(top, bottom);
        break;
    case Command::EditDelete:
        files.DeleteRows(top, bottom);
        break;
    default:
        return;
    }
    step.reset();
    Ctx.Changed();
    if (!crcRows.empty()) {
        Ctx.ShowNote(
            [crcRows](Language language) { return QString::fromStdString(DallasCrcWarning(crcRows, language)); });
    }
}

} // namespace tessaly
