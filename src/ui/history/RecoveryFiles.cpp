#include "ui/history/RecoveryFiles.h"

#include <QDateTime>
#include <QTimer>

#include <ctime>
#include <utility>
#include <vector>

#include "database/Workspace.h"
#include "ui/look/Catalogues.h"
#include "ui/look/Texts.h"
#include "ui/seams/NativePaths.h"
#include "ui/seams/Prompts.h"

namespace tessaly {

namespace {

// %2 is the date and time the changes were written.
constexpr SourceText RestoreQuestion =
    TESSALY_TEXT("RecoveryFiles", "Restore the unsaved changes of \u201c%1\u201d from %2?");
// %2 says why; "No" is the answer's button.
constexpr SourceText UnreadableRecovery = TESSALY_TEXT(
    "RecoveryFiles", "The recovery file \u201c%1\u201d cannot be restored. %2\nKeep the file? No deletes it.");

} // namespace

QString RecoveryQuestion(const RecoveryContents& contents, Language language)
{
    const QString file =
        contents.FilePath.empty() ? QString::fromStdString(contents.DisplayName) : FromNative(contents.FilePath);
    return Tr(RestoreQuestion, language)
        .arg(file, DateTimeText(QDateTime::fromSecsSinceEpoch(contents.Time), language));
}

QString UnreadableRecoveryText(const std::string& path, RecoveryError error, Language language)
{
    return Tr(UnreadableRecovery, language).arg(FromNative(path), Tr(RecoveryErrorText(error), language));
}

RecoveryFiles::RecoveryFiles(Workspace& workspace, EditHistory& history, std::function<Language()> language,
                             QObject* parent)
    : QObject(parent), Ws(workspace), Steps(history), Lang(std::move(language))
{
}

bool RecoveryFiles::StartRecovery(const std::string& folder)
{
    if (folder.empty()) {
        return false;
    }
    Running = RecoverySession::Start(folder);
    if (!Running) {
        return false;
    }
    RecoveryTimer = new QTimer(this);
    RecoveryTimer->setObjectName(QStringLiteral("RecoveryTimer"));
    RecoveryTimer->setInterval(RecoveryCheckMs);
    connect(RecoveryTimer, &QTimer::timeout, this, &RecoveryFiles::SyncRecovery);
    RecoveryTimer->start();
    return true;
}

void RecoveryFiles::SyncRecovery()
{
    if (!Running) {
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
        if (Running->Write(id, RecoveryOf(Ws.Slot(slot), static_cast<std::int64_t>(std::time(nullptr)))) == 0) {
            kept[id] = changes;
        } else if (written != Written.end()) {
            kept.insert(*written);
        }
    }
    // Saved, undone back to clean or closed: the tab's file goes; one that cannot be removed is tried again.
    for (const auto& [id, changes] : Written) {
        if (kept.count(id) == 0 && !Running->Remove(id)) {
            kept.emplace(id, changes);
        }
    }
    Written = std::move(kept);
}

void RecoveryFiles::EndRecovery()
{
    if (Running) {
        Running->RemoveAll();
        Written.clear();
    }
}

void RecoveryFiles::OfferLeftRecovery(Prompts& messages, FileErrorReporter& reporter,
                                      const std::function<void()>& restored)
{
    if (!Running) {
        return;
    }
    const QString caption = QString::fromLatin1(AppCaption);
    for (const LeftRecovery& left : Running->ClaimLeft()) {
        const Language language = Lang();
        if (left.Read.Error != RecoveryError::None) {
            // Never deleted without the user's word; Yes (the default) keeps it for a later start.
            if (messages.ShowMessage(UnreadableRecoveryText(left.Path, left.Read.Error, language), caption,
                                     PromptIcon::Warning, PromptButtons::YesNo) == PromptAnswer::No) {
                Running->Discard(left.Path);
            }
            continue;
        }
        const PromptAnswer answer = messages.ShowMessage(RecoveryQuestion(left.Read.Contents, language), caption,
                                                         PromptIcon::Question, PromptButtons::YesNo);
        if (answer == PromptAnswer::No) {
            Running->Discard(left.Path);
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
            Running->Discard(left.Path);
        }
    }
}

} // namespace tessaly
