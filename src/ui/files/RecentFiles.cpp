#include "ui/files/RecentFiles.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "database/EditorState.h"
#include "database/Workspace.h"
#include "keys/Text.h"
#include "ui/files/DesktopRecent.h"
#include "ui/files/OpenFiles.h"
#include "ui/look/Catalogues.h"
#include "ui/look/Texts.h"
#include "ui/seams/AppFolders.h"
#include "ui/seams/NativePaths.h"

namespace tessaly {

namespace {

constexpr SourceText ClearListText = TESSALY_TEXT("RecentFiles", "Clear List");
constexpr SourceText NoFilesText = TESSALY_TEXT("RecentFiles", "No recent files");
constexpr SourceText MissingText = TESSALY_TEXT("RecentFiles", "%1 (not found)");

// "&1 path" to "1&0 path": the digit before the path picks the entry from the keyboard.
QString EntryCaption(std::size_t index, const QString& path)
{
    const QString number = index + 1 < 10 ? QStringLiteral("&%1").arg(index + 1) : QStringLiteral("1&0");
    QString shown = path;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return number + QLatin1Char(' ') + shown;
}

} // namespace

RecentFiles::RecentFiles(RecentFilesContext context, QMenu& menu, QObject* parent)
    : QObject(parent), Ctx(std::move(context)), Menu(menu)
{
    if (!Ctx.ListFile.empty()) {
        List = ReadRecentList(Ctx.ListFile);
    }
    // Whether a file is still there is looked at each time the menu opens.
    connect(&Menu, &QMenu::aboutToShow, this, &RecentFiles::FillMenu);
    FillMenu();
}

void RecentFiles::Note(const std::string& path)
{
    if (path.empty()) {
        return;
    }
    NoteRecentFile(List, path);
    Keep();
    if (!Ctx.DesktopFile.empty()) {
        NoteInDesktopRecent(Ctx.DesktopFile, path, Ctx.Now ? Ctx.Now() : QDateTime::currentDateTimeUtc());
    }
    FillMenu();
}

void RecentFiles::Clear()
{
    List.clear();
    Keep();
    FillMenu();
}

void RecentFiles::Keep()
{
    if (!Ctx.ListFile.empty()) {
        MakeFolderFor(Ctx.ListFile);
        WriteRecentList(Ctx.ListFile, List); // the list is a convenience: a failed write goes unsaid
    }
}

void RecentFiles::Open(const std::string& path)
{
    if (Ctx.Ws.FindSlotByPath(path)) {
        Ctx.Tabs.OpenOrSwitch(path, false);
        return;
    }
    if (Ctx.Ws.OpenCount() >= SlotCount) {
        Ctx.ReportError(Tr(Texts::FileLimit, Ctx.InterfaceLanguage()));
        return;
    }
    if (!Ctx.Tabs.OpenOrSwitch(path, true)) {
        Ctx.ReportError(Ctx.Tabs.CannotLoadText(path));
    }
}

void RecentFiles::FillMenu()
{
    const Language language = Ctx.InterfaceLanguage();
    // The entry that was chosen may be the one running this: the old ones go once it has returned.
    for (QAction* old : Menu.actions()) {
        Menu.removeAction(old);
        old->deleteLater();
    }
    for (std::size_t i = 0; i < List.size(); ++i) {
        const std::string path = List[i];
        const QString shown = FromNative(path);
        const bool there = QFileInfo::exists(shown);
        QAction* item = Menu.addAction(EntryCaption(i, there ? shown : Tr(MissingText, language).arg(shown)));
        item->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        item->setEnabled(there);
        connect(item, &QAction::triggered, this, [this, path] { Open(path); });
    }
    if (List.empty()) {
        QAction* none = Menu.addAction(Tr(NoFilesText, language));
        none->setObjectName(QStringLiteral("RecentFilesNone"));
        none->setEnabled(false);
    }
    Menu.addSeparator();
    QAction* clear = Menu.addAction(Tr(ClearListText, language));
    clear->setObjectName(QStringLiteral("RecentFilesClear"));
    clear->setEnabled(!List.empty());
    connect(clear, &QAction::triggered, this, &RecentFiles::Clear);
}

} // namespace tessaly
