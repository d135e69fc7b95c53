#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "database/FileStamp.h"
#include "database/Recovery.h"
#include "database/Workspace.h"
#include "keys/Language.h"
#include "ui/files/OpenFiles.h"
#include "ui/history/EditSteps.h"

class QFileSystemWatcher;
class QTimer;

namespace tessaly {

class EditHistory;
class FileErrorReporter;
class Prompts;

struct FileWatchContext {
    Workspace& Ws;
    EditHistory& History;
    Prompts& Messages;
    FileErrorReporter& Files;
    std::function<Language()> InterfaceLanguage;
    // This editor's recovery session, where its list of open files is kept; null: none.
    std::function<RecoverySession*()> Recovery;
    std::function<void(const StatusLine&)> ShowStatus;
    // Rows or markers of a tab changed: the window brings its view up to date.
    std::function<void()> RefreshView;
    // Shows a tab's rows beside the rows its file holds on disk.
    std::function<void(int slot, const SlotRecords& disk, const QString& diskName)> Compare;
    // A dialog, a message box or a transfer has the window: checks wait until it is free.
    std::function<bool()> Busy;
};

// Keeps the tabs honest about their files while other programs change them: every tab's file is
// watched, and looked at again when the window gets the focus and before every save (a watch is
// lost when a file is replaced, and network folders send no notice). A tab without unsaved edits
// takes the new rows as one undoable step; one with edits asks; a file that went keeps the rows in
// its tab, which then counts as modified. Also keeps the list of open files other editors look at.
class FileWatch : public QObject {
public:
    FileWatch(FileWatchContext context, QObject* parent);

    // From now on the files are watched and listed; until then Follow does nothing, so that the
    // start's first paint waits neither on the watches nor on writing the list.
    void Start();
    bool Watching() const { return Started; }
    // Files opened, closed or saved under another name: watches and the list follow. Cheap when
    // nothing changed, so it runs after every command.
    void Follow();
    // Looks at every tab's file now.
    void CheckFiles();
    // Before a save of `slot` over its own file: asks when another program changed the file since
    // the tab read or wrote it.
    OpenFiles::SaveOver CheckBeforeSave(int slot);
    // Before a file the user names opens in a new tab: asks when another running editor has it open.
    bool MayOpen(const std::string& path);

    // A burst of notices (a program writing in pieces) is looked at once, this long after the last.
    static constexpr int SettleMs = 200;

private:
    void CheckSlot(int slot);
    void Reload(int slot);
    QString FileName(int slot) const;
    Language Lang() const { return Ctx.InterfaceLanguage(); }

    FileWatchContext Ctx;
    QFileSystemWatcher* Watcher;
    QTimer* Settle;
    bool Started = false;
    bool Checking = false;
    bool CheckAgain = false;
    bool Deferred = false;
    // By tab id: the state of its file the user was last told of, so that one change asks once.
    std::map<std::uint64_t, FileStamp> Told;
    // When each open file was opened here, and the list as last written.
    std::map<std::string, std::int64_t> OpenSince;
    std::vector<OpenFileEntry> Listed;
    bool ListWritten = false;
};

// "“FILE” was changed by another program. Reload it (your changes can be undone), keep yours, or compare?"
QString ChangedOnDiskQuestion(const QString& file, Language language);
// "“FILE” is open in another Tessaly window since 12:01. Open it here too?"
QString OpenElsewhereQuestion(const QString& file, std::int64_t since, Language language);

} // namespace tessaly
