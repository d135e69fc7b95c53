#pragma once

#include <QDateTime>
#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "keys/Language.h"

class QMenu;

namespace tessaly {

class OpenFiles;
class Workspace;

struct RecentFilesContext {
    Workspace& Ws;
    OpenFiles& Tabs;
    std::function<Language()> InterfaceLanguage;
    std::function<void(const QString&)> ReportError;
    // The list kept from one run to the next; empty: this run's only.
    std::string ListFile;
    // The desktop's list of recently used files; empty: the desktop is not told.
    std::string DesktopFile;
    // The time a use is noted at; null: now.
    std::function<QDateTime()> Now;
};

// File > Recent Files: the files opened or saved last, newest first. A file no longer there is
// shown greyed; choosing one opens it as Open does, or shows its tab when it is open.
class RecentFiles : public QObject {
public:
    RecentFiles(RecentFilesContext context, QMenu& menu, QObject* parent);

    // A file was opened or saved: it goes to the top here and in the desktop's list.
    void Note(const std::string& path);
    // Clear List: this program's list is emptied; the desktop's keeps what it has.
    void Clear();
    void Open(const std::string& path);
    const std::vector<std::string>& Paths() const { return List; }
    // The menu's entries, again as the files or the language change.
    void FillMenu();

private:
    void Keep();

    RecentFilesContext Ctx;
    QMenu& Menu;
    std::vector<std::string> List;
};

} // namespace tessaly
