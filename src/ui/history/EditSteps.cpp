#include "ui/history/EditSteps.h"

#include <QAction>

#include <utility>

#include "database/Workspace.h"
#include "device/DeviceLink.h"
#include "ui/grid/KeyGrid.h"
#include "ui/look/Texts.h"

namespace tessaly {

namespace {

constexpr SourceText KeyStored = TESSALY_TEXT("EditSteps", "Key read into row %1. Ctrl+Z restores the previous row.");
// %2 is what the device answered.
constexpr SourceText BlankWritten = TESSALY_TEXT("EditSteps", "Row %1: %2");
constexpr SourceText UndoNothing = TESSALY_TEXT("EditSteps", "Undo");
constexpr SourceText RedoNothing = TESSALY_TEXT("EditSteps", "Redo");

QString RowText(int row)
{
    return QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0'));
}

} // namespace

QString KeyStoredText(int row, Language language)
{
    return Tr(KeyStored, language).arg(RowText(row));
}

QString BlankWrittenText(int row, int result, Language language)
{
    return Tr(BlankWritten, language)
        .arg(RowText(row), Tr(WriteResultText(static_cast<std::uint8_t>(result)), language));
}

EditSteps::EditSteps(Workspace& workspace, KeyGrid& grid, std::function<Language()> language, QObject* parent)
    : QObject(parent), Ws(workspace), Grid(grid), Lang(std::move(language)), Steps(workspace)
{
    Grid.SetHistory(&Steps);
}

EditSteps::~EditSteps()
{
    Grid.SetHistory(nullptr);
}

void EditSteps::Undo()
{
    Replay(true);
}

void EditSteps::Redo()
{
    Replay(false);
}

void EditSteps::Replay(bool undo)
{
    const int slot = Ws.CurrentSlot();
    if (Ws.Current() == nullptr) {
        return;
    }
    const std::optional<EditHistory::Replayed> done = undo ? Steps.Undo(slot) : Steps.Redo(slot);
    if (!done) {
        return;
    }
    if (done->Selection.Count > 0) {
        Grid.SelectRecords(done->Selection.First, done->Selection.First + done->Selection.Count - 1);
    }
    emit Changed();
}

void EditSteps::ShowStates(QAction& undo, QAction& redo) const
{
    const int slot = Ws.Current() != nullptr ? Ws.CurrentSlot() : -1;
    const Language language = Lang();
    const std::optional<StepKind> undoKind = Steps.UndoKind(slot);
    const std::optional<StepKind> redoKind = Steps.RedoKind(slot);
    undo.setText(undoKind ? Tr(UndoText(*undoKind), language) : Tr(UndoNothing, language));
    redo.setText(redoKind ? Tr(RedoText(*redoKind), language) : Tr(RedoNothing, language));
}

} // namespace tessaly
