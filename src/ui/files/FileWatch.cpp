#include "ui/files/FileWatch.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>

#include "database/DatabaseFile.h"
#include "database/EditHistory.h"
#include "ui/look/Catalogues.h"
#include "ui/look/Texts.h"
#include "ui/seams/NativePaths.h"
#include "ui/seams/Prompts.h"

namespace tessaly {

namespace {

constexpr SourceText ChangedQuestion = TESSALY_TEXT(
    "FileWatch",
    "\u201c%1\u201d was changed by another program. Reload it (your changes can be undone), keep yours, or compare?");
constexpr SourceText ReloadButton = TESSALY_TEXT("FileWatch", "Reload");
constexpr SourceText KeepButton = TESSALY_TEXT("FileWatch", "Keep");
constexpr SourceText CompareButton = TESSALY_TEXT("FileWatch", "Compare");

constexpr SourceText SaveOverQuestion =
    TESSALY_TEXT("FileWatch", "\u201c%1\u201d was changed by another program since it was read. Overwrite it with the "
                              "rows of this tab, save them under another name, or cancel?");
constexpr SourceText OverwriteButton = TESSALY_TEXT("FileWatch", "Overwrite");
constexpr SourceText SaveAsButton = TESSALY_TEXT("FileWatch", "Save As\u2026");
constexpr SourceText CancelButton = TESSALY_TEXT("FileWatch", "Cancel");

constexpr SourceText ReloadedNote =
    TESSALY_TEXT("FileWatch", "\u201c%1\u201d was changed by another program and has been reloaded. Ctrl+Z brings "
                              "back the previous rows.");
constexpr SourceText UnreadableNote =
    TESSALY_TEXT("FileWatch", "\u201c%1\u201d was changed by another program and cannot be read as a database; the "
                              "tab keeps its rows.");
constexpr SourceText GoneNote =
    TESSALY_TEXT("FileWatch", "\u201c%1\u201d was deleted or moved by another program. Its rows stay in the tab: "
                              "save them to keep them.");

// %2 is a time of today ("12:01") or a date with its time.
constexpr SourceText OpenElsewhere =
    TESSALY_TEXT("FileWatch", "\u201c%1\u201d is open in another Tessaly window since %2. Open it here too?");

// The file's own name, for the status bar.
QString ShortName(const std::string& path)
{
    return QFileInfo(FromNative(path)).fileName();
}

StatusLine Note(SourceText text, const QString& name)
{
    return [text, name](Language language) { return Tr(text, language).arg(name); };
}

} // namespace

QString ChangedOnDiskQuestion(const QString& file, Language language)
{
    return Tr(ChangedQuestion, language).arg(file);
}

QString OpenElsewhereQuestion(const QString& file, std::int64_t since, Language language)
{
    const QDateTime then = QDateTime::fromSecsSinceEpoch(since);
    // The time alone for today, as "since 12:01"; with the date otherwise.
    const QString when =
        then.date() == QDate::currentDate() ? then.toString(QStringLiteral("HH:mm")) : DateTimeText(then, language);
    return Tr(OpenElsewhere, language).arg(file, when);
}

FileWatch::FileWatch(FileWatchContext context, QObject* parent)
    : QObject(parent), Ctx(std::move(context)), Watcher(new QFileSystemWatcher(this)), Settle(new QTimer(this))
{
    Settle->setObjectName(QStringLiteral("FileWatchSettle"));
    Settle->setSingleShot(true);
    Settle->setInterval(SettleMs);
    connect(Watcher, &QFileSystemWatcher::fileChanged, Settle, qOverload<>(&QTimer::start));
    connect(Settle, &QTimer::timeout, this, [this] {
        Follow();
        CheckFiles();
    });
}

void FileWatch::Start()
{
    Started = true;
    Follow();
}

void FileWatch::Follow()
{
    if (!Started) {
        return;
    }
    std::vector<OpenFileEntry> entries;
    QStringList wanted;
    for (int slot = 0; slot < Ctx.Ws.OpenCount(); ++slot) {
        const std::string& path = Ctx.Ws.Slot(slot).FilePath;
        if (path.empty() ||
            std::any_of(entries.begin(), entries.end(), [&path](const OpenFileEntry& e) { return e.Path == path; })) {
            continue;
        }
        const auto since = OpenSince.try_emplace(path, static_cast<std::int64_t>(std::time(nullptr))).first;
        entries.push_back({path, since->second});
        wanted.append(FromNative(path));
    }
    for (auto since = OpenSince.begin(); since != OpenSince.end();) {
        const std::string& path = since->first;
        const bool open =
            std::any_of(entries.begin(), entries.end(), [&path](const OpenFileEntry& e) { return e.Path == path; });
        since = open ? std::next(since) : OpenSince.erase(since);
    }

    // A watch goes when its file is replaced or removed: it is put back on whatever has the name now.
    const QStringList watched = Watcher->files();
    QStringList gone;
    for (const QString& path : watched) {
        if (!wanted.contains(path)) {
            gone.append(path);
        }
    }
    if (!gone.isEmpty()) {
        Watcher->removePaths(gone);
    }
    QStringList added;
    for (const QString& path : wanted) {
        if (!watched.contains(path) && StampOf(ToNative(path)).Exists()) {
            added.append(path);
        }
    }
    if (!added.isEmpty()) {
        Watcher->addPaths(added);
    }

    if (RecoverySession* recovery = Ctx.Recovery ? Ctx.Recovery() : nullptr) {
        // A start with no file of its own writes nothing until one opens.
        if ((!ListWritten && !entries.empty()) || (ListWritten && entries != Listed)) {
            // A list that cannot be written (a full disk) is tried again after the next command.
            ListWritten = recovery->WriteOpenList(entries) == 0;
            Listed = std::move(entries);
        }
    }
    if (Deferred && !Settle->isActive()) {
        Settle->start();
    }
}

void FileWatch::CheckFiles()
{
    if (Checking) {
        CheckAgain = true; // a notice while a question is open: looked at once it is answered
        return;
    }
    if (Ctx.Busy && Ctx.Busy()) {
        Deferred = true;
        return;
    }
    Deferred = false;
    Checking = true;
    do {
        CheckAgain = false;
        for (int slot = 0; slot < Ctx.Ws.OpenCount(); ++slot) {
            CheckSlot(slot);
        }
    } while (CheckAgain);
    Checking = false;
    // What the answers closed or opened is watched from now on.
    Follow();
}

QString FileWatch::FileName(int slot) const
{
    return FromNative(Ctx.Ws.Slot(slot).FilePath);
}

void FileWatch::CheckSlot(int slot)
{
    const FileSlot& file = Ctx.Ws.Slot(slot);
    if (file.FilePath.empty()) {
        return;
    }
    const std::uint64_t id = Ctx.History.SlotId(slot);
    const FileStamp now = StampOf(file.FilePath);
    if (now == file.Disk) {
        Told.erase(id);
        return;
    }
    if (const auto told = Told.find(id); told != Told.end() && told->second == now) {
        return;
    }
    // Noted before anything is asked, so that a check run meanwhile does not ask again.
    Told[id] = now;
    const QString name = ShortName(file.FilePath);
    if (!now.Exists()) {
        Ctx.History.ForgetClean(slot);
        Ctx.ShowStatus(Note(GoneNote, name));
        Ctx.RefreshView();
        return;
    }
    if (!file.Modified) {
        Reload(slot);
        return;
    }
    const QString caption = QString::fromLatin1(AppCaption);
    const Language language = Lang();
    const QStringList buttons{Tr(ReloadButton, language), Tr(KeepButton, language), Tr(CompareButton, language)};
    switch (Ctx.Messages.ShowChoice(ChangedOnDiskQuestion(FileName(slot), language), caption, PromptIcon::Warning,
                                    buttons, 0, 1)) {
    case 0:
        Reload(slot);
        break;
    case 2: {
        auto disk = std::make_unique<FileSlot>();
        if (LoadDatabase(file.FilePath, *disk, Ctx.Ws.Capacity(), false, Ctx.Files)) {
            Ctx.Compare(slot, disk->Records, ShortName(file.FilePath));
            // Asked again once the comparison has been seen and the window has the focus back.
            Told.erase(id);
        } else {
            Ctx.History.ForgetClean(slot);
            Ctx.ShowStatus(Note(UnreadableNote, name));
        }
        break;
    }
    default:
        // The rows kept are no longer what the file holds: undoing back to them is no way to clean.
        Ctx.History.ForgetClean(slot);
        break;
    }
    Ctx.RefreshView();
}

void FileWatch::Reload(int slot)
{
    const std::string path = Ctx.Ws.Slot(slot).FilePath;
    bool reloaded = false;
    {
        auto step = Ctx.History.BeginStep(StepKind::Reload, {0, 1});
        reloaded = Ctx.Ws.ReloadSlot(slot, path, false, Ctx.Files);
    }
    if (reloaded) {
        Ctx.History.MarkClean(slot);
        Told.erase(Ctx.History.SlotId(slot));
    }
    Ctx.ShowStatus(Note(reloaded ? ReloadedNote : UnreadableNote, ShortName(path)));
    Ctx.RefreshView();
}

OpenFiles::SaveOver FileWatch::CheckBeforeSave(int slot)
{
    const FileSlot& file = Ctx.Ws.Slot(slot);
    const FileStamp now = StampOf(file.FilePath);
    // A file that went is written back; only bytes another program wrote are protected.
    if (file.FilePath.empty() || !now.Exists() || now == file.Disk) {
        return OpenFiles::SaveOver::Overwrite;
    }
    const Language language = Lang();
    const QStringList buttons{Tr(OverwriteButton, language), Tr(SaveAsButton, language), Tr(CancelButton, language)};
    switch (Ctx.Messages.ShowChoice(Tr(SaveOverQuestion, language).arg(FileName(slot)), QString::fromLatin1(AppCaption),
                                    PromptIcon::Warning, buttons, 1, 2)) {
    case 0:
        return OpenFiles::SaveOver::Overwrite;
    case 1:
        return OpenFiles::SaveOver::SaveAs;
    default:
        return OpenFiles::SaveOver::Cancel;
    }
}

bool FileWatch::MayOpen(const std::string& path)
{
    RecoverySession* recovery = Ctx.Recovery ? Ctx.Recovery() : nullptr;
    if (recovery == nullptr) {
        return true;
    }
    const std::optional<std::int64_t> since = recovery->OpenElsewhere(path);
    if (!since) {
        return true;
    }
    return Ctx.Messages.ShowMessage(OpenElsewhereQuestion(FromNative(path), *since, Lang()),
                                    QString::fromLatin1(AppCaption), PromptIcon::Question,
                                    PromptButtons::YesNo) == PromptAnswer::Yes;
}

} // namespace tessaly
