#include "ui/history/EditSteps.h"

#include <QAction>
#include <QDateTime>
#include <QLocale>
#include <QTimer>

#include <ctime>
#include <vector>

#include "database/Workspace.h"
#include "device/DeviceLink.h"
#include "ui/grid/KeyGrid.h"
#include "ui/look/Texts.h"
#include "ui/seams/NativePaths.h"
#include "ui/seams/Prompts.h"

namespace tessaly {

namespace {

constexpr BiText RestoreQuestion{"Восстановить несохранённые изменения файла «%1» от %2?",
                                 "Restore the unsaved changes of \u201c%1\u201d from %2?"};
constexpr BiText UnreadableRecovery{
    "Файл восстановления «%1» нельзя восстановить. %2\nОставить этот файл? «Нет» удалит его.",
    "The recovery file \u201c%1\u201d cannot be restored. %2\nKeep the file? No deletes it."};

constexpr BiText KeyStored{"Ключ считан в строку %1. Ctrl+Z вернёт прежнюю строку.",
                           "Key read into row %1. Ctrl+Z restores the previous row."};
constexpr BiText RowLead{"Строка %1: ", "Row %1: "};

QString RowText(int row)
{
    return QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0'));
}

QString TimeText(std::int64_t time, Language language)
{
    const QLocale locale(language == Language::Russian ? QLocale::Russian : QLocale::English);
    return locale.toString(QDateTime::fromSecsSinceEpoch(time), QLocale::ShortFormat);
}

} // namespace

QString KeyStoredText(int row, Language language)
{
    return Tr(KeyStored, language).arg(RowText(row));
}

QString BlankWrittenText(int row, int result, Language language)
{
    return Tr(RowLead, language).arg(RowText(row)) +
           QString::fromStdString(WriteResultText(static_cast<std::uint8_t>(result), language));
}

QString RecoveryQuestion(const RecoveryContents& contents, Language language)
{
    const QString file =
        contents.FilePath.empty() ? QString::fromStdString(contents.DisplayName) : FromNative(contents.FilePath);
    return Tr(RestoreQuestion, language).arg(file, TimeText(contents.Time, language));
}

QString UnreadableRecoveryText(const std::string& path, RecoveryError error, Language language)
{
    return Tr(UnreadableRecovery, language)
        .arg(FromNative(path), QString::fromStdString(RecoveryErrorText(error, language)));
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
    undo.setText(undoKind ? QString::fromStdString(UndoText(*undoKind, language))
                          : Tr(BiText{"Отменить", "Undo"}, language));
    redo.setText(redoKind ? QString::fromStdString(RedoText(*redoKind, language))
                          : Tr(BiText{"Повторить", "Redo"}, language));
}

bool EditSteps::StartRecovery(const std::string& folder)
{
    if (folder.empty()) {
        return false;
    }
    Session = RecoverySession::Start(folder);
    if (!Session) {
        return false;
    }
    RecoveryTimer = new QTimer(this);
    RecoveryTimer->setObjectName(QStringLiteral("RecoveryTimer"));
    RecoveryTimer->setInterval(RecoveryCheckMs);
    connect(RecoveryTimer, &QTimer::timeout, this, &EditSteps::SyncRecovery);
    RecoveryTimer->start();
    return true;
}

void EditSteps::SyncRecovery()
{
    if (!Session) {
        return;
    }
    std::map<std::uint64_t, std::uint64_t> kept;
    for (int slot = 0; slot < Ws.OpenCount(); ++slot) {
        const std::uint64_t id = Steps.SlotId(slot);
        const auto written = Written.find(id);
        if (!Ws.Slot(slot).Modified) {
            continue; // its file, if any, goes below
        }
        const std::uint64_t changes = Steps.ChangeCount(slot);
        if (written != Written.end() && written->second == changes) {
            kept.insert(*written);
            continue;
        }
        // A failed write (a full disk) leaves the previous file, and is tried again next time.
        if (Session->Write(id, RecoveryOf(Ws.Slot(slot), static_cast<std::int64_t>(std::time(nullptr)))) == 0) {
            kept[id] = changes;
        } else if (written != Written.end()) {
            kept.insert(*written);
        }
    }
    // Saved, undone back to clean or closed: the tab's file goes; one that cannot be removed is tried again.
    for (const auto& [id, changes] : Written) {
        if (kept.count(id) == 0 && !Session->Remove(id)) {
            kept.emplace(id, changes);
        }
    }
    Written = std::move(kept);
}

void EditSteps::EndRecovery()
{
    if (Session) {
        Session->RemoveAll();
        Written.clear();
    }
}

void EditSteps::OfferLeftRecovery(Prompts& messages, FileErrorReporter& reporter, const std::function<void()>& restored)
{
    if (!Session) {
        return;
    }
    const QString caption = QString::fromLatin1(AppCaption);
    for (const LeftRecovery& left : Session->ClaimLeft()) {
        const Language language = Lang();
        if (left.Read.Error != RecoveryError::None) {
            // Never deleted without the user's word; Yes (the default) keeps it for a later start.
            if (messages.ShowMessage(UnreadableRecoveryText(left.Path, left.Read.Error, language), caption,
                                     PromptIcon::Warning, PromptButtons::YesNo) == PromptAnswer::No) {
                Session->Discard(left.Path);
            }
            continue;
        }
        const PromptAnswer answer = messages.ShowMessage(RecoveryQuestion(left.Read.Contents, language), caption,
                                                         PromptIcon::Question, PromptButtons::YesNo);
        if (answer == PromptAnswer::No) {
            Session->Discard(left.Path);
            continue;
        }
        if (answer != PromptAnswer::Yes) {
            continue; // closed without an answer: asked again at the next start
        }
        const RestoreResult result = RestoreRecovery(Ws, Steps, left.Read.Contents, reporter);
        if (!result.Slot) {
            messages.ShowMessage(Tr(Texts::FileLimit, language), caption, PromptIcon::Error, PromptButtons::Ok);
            continue;
        }
        restored();
        // The rows are safe in the tab's own recovery file before the old one goes.
        SyncRecovery();
        if (!Ws.Slot(*result.Slot).Modified || Written.count(Steps.SlotId(*result.Slot)) != 0) {
            Session->Discard(left.Path);
        }
    }
}

} // namespace tessaly
