#include "ui/window/RecordCommands.h"

#include <algorithm>
#include <span>
#include <vector>

#include "database/Workspace.h"
#include "exchange/RecordTable.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"
#include "ui/exchange/RowClipboard.h"
#include "ui/filter/FilterBar.h"
#include "ui/grid/KeyGrid.h"
#include "ui/grid/KeyGridModel.h"
#include "ui/look/Texts.h"
#include "ui/seams/Prompts.h"

namespace tessaly {

namespace {

// %1: the last row's number, %2: what the row holds.
constexpr SourceText LastRowKey = TESSALY_TEXT(
    "RecordCommands", "Row %1 holds a key (%2). Adding a row here pushes it off the end of the file. Add anyway?");
constexpr SourceText LastRowComment = TESSALY_TEXT(
    "RecordCommands", "Row %1 holds a comment (%2). Adding a row here pushes it off the end of the file. Add anyway?");
constexpr SourceText PastedRowLost =
    TESSALY_TEXT("RecordCommands", "A row to paste holds a key or a comment (%2) and falls past row %1, the end of the "
                                   "file. Pasting here leaves it out. Paste anyway?");
// %n: how many rows would be lost (more than one), %1: the last row's number, %2: the first of them.
constexpr SourceText PastedRowsLost =
    TESSALY_PLURAL("RecordCommands", "%n rows to paste hold a key or a comment and fall past row %1, the end of the "
                                     "file; the first of them: %2. Pasting here leaves them out. Paste anyway?");
// A comment quoted inside a sentence.
constexpr SourceText QuotedComment = TESSALY_TEXT("RecordCommands", "\u201c%1\u201d");

// A record as the grid shows it: type and code, and the comment quoted.
QString Described(const KeyRecord& record, Language language)
{
    const QString comment = record.CommentLength > 0 ? Tr(QuotedComment, language).arg(CommentText(record)) : QString();
    if (!IsUsedType(record.Type)) {
        return comment;
    }
    // The grid pads a code with blanks; inside a sentence they would show as gaps.
    const QString key = FromUtf8(KeyTypeName(record.Type)) + QLatin1Char(' ') +
                        QString::fromStdString(KeyCodeText(record.Type, record.Code)).trimmed();
    return comment.isEmpty() ? key : key + QStringLiteral(", ") + comment;
}

} // namespace

bool RecordCommands::MayPushOff(Command command, int at)
{
    const Workspace& files = Ctx.Files;
    const PushedOffRows pushed = command == Command::EditAddOneLine ? files.PushedOffByInsert(at)
                                 : command == Command::EditPaste    ? files.PushedOffByPaste(at)
                                                                    : PushedOffRows{};
    if (pushed.Count == 0) {
        return true;
    }
    const Language language = Ctx.CurrentLanguage();
    // Numbered as the grid numbers rows: 099 in the smallest mode.
    const QString lastRow = QStringLiteral("%1").arg(files.Capacity() - 1, 3, 10, QLatin1Char('0'));
    const QString what = Described(pushed.First, language);
    QString question;
    if (command == Command::EditAddOneLine) {
        question = Tr(IsUsedType(pushed.First.Type) ? LastRowKey : LastRowComment, language).arg(lastRow, what);
    } else if (pushed.Count == 1) {
        question = Tr(PastedRowLost, language).arg(lastRow, what);
    } else {
        question =
            Tr(Message(PastedRowsLost, pushed.Count).Arg(lastRow.toStdString()).Arg(what.toStdString()), language);
    }
    return Ctx.Messages.ShowMessage(question, QString::fromLatin1(AppCaption), PromptIcon::Question,
                                    PromptButtons::YesNoDefaultNo) == PromptAnswer::Yes;
}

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
    // Filtered rows with none in view: nothing is selected, and no hidden row is for a command.
    if (Ctx.Grid.Filtering() && !selection) {
        return;
    }
    const int top = selection ? selection->first : 0;
    const int bottom = selection ? selection->second : 0;
    const StepKind kind = command == Command::EditCut          ? StepKind::Cut
                          : command == Command::EditPaste      ? StepKind::Paste
                          : command == Command::EditClear      ? StepKind::Clear
                          : command == Command::EditDelete     ? StepKind::DeleteRows
                          : command == Command::EditAddOneLine ? StepKind::AddRow
                                                               : StepKind::Edit;
    if (command == Command::EditPaste) {
        // Rows copied elsewhere since the editor's own Copy come from the desktop's clipboard.
        StatusLine refusal;
        if (!Ctx.DesktopRows.TakeNewerText(refusal)) {
            Ctx.ShowNote(refusal);
            return;
        }
        // Several rows would overwrite the rows after this one, which the filter may hide.
        if (Ctx.Grid.Filtering() && files.ClipCount() > 1) {
            const int rows = files.ClipCount();
            Ctx.ShowNote([rows](Language language) { return FilterBar::SeveralRowsRefused(rows, language); });
            return;
        }
    }
    // Asked before the step begins: nothing is gathered while the question is open.
    if (!MayPushOff(command, top)) {
        return;
    }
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
    case Command::EditPaste:
        files.PasteRows(top);
        if (Ctx.DesktopRows.RowsFromText()) {
            const int count = std::max(0, std::min(files.ClipCount(), files.Capacity() - top));
            crcRows = DallasCrcMismatches(std::span(files.Current()->Records)
                                              .subspan(static_cast<std::size_t>(top), static_cast<std::size_t>(count)),
                                          top);
        }
        break;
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
        Ctx.ShowNote([crcRows](Language language) { return Tr(DallasCrcWarning(crcRows), language); });
    }
}

} // namespace tessaly
