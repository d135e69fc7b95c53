#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "database/EditHistory.h"
#include "database/Workspace.h"
#include "keys/Language.h"
#include "keys/Text.h"
#include "ui/history/EditSteps.h"
#include "ui/seams/FileDialogs.h"

class QMenu;
class QTabBar;
class QWidget;

namespace tessaly {

enum class ForeignKind;
enum class ExchangeFormat;
enum class FileKind;
class FileErrorReporter;
class Prompts;
class Settings;

namespace Texts {
// The entry of the open dialogs' filters that shows every file.
inline constexpr SourceText AllFiles = TESSALY_TEXT("OpenFiles", "All files (*)");
} // namespace Texts

struct OpenFilesContext {
    Workspace& Ws;
    Settings& Config;
    Prompts& Messages;
    FileDialogBackend& Dialogs;
    FileErrorReporter& Files;
    std::function<Language()> InterfaceLanguage;
    // An error box, or one held back while the window is not yet on screen.
    std::function<void(const QString&)> ReportError;
};

// The open files and their tabs: New, Open, Save, Save As, Close, the imports into a new tab and
// the exports of the current one. Whatever changes the current file or its name is announced by
// CurrentChanged(); the window brings its view up to date from there.
class OpenFiles : public QObject {
    Q_OBJECT

public:
    // The tab bar and its popup are made as children of `tabParent` and `menuParent`.
    OpenFiles(OpenFilesContext context, QWidget& tabParent, QWidget& menuParent);

    QTabBar& Tabs();
    QMenu& TabPopup() { return *PagePopupMenu; }

    // Opens the file into a new tab, or switches to the tab that has it (asking whether to load it
    // again when `askAndReport`). Reports nothing itself when it fails.
    bool OpenOrSwitch(const std::string& path, bool askAndReport);
    struct CloseResult {
        bool Closed = false;
        std::string Path;
    };
    // Closes the current file, saving it first as the user or `saveWithoutAsking` decides.
    CloseResult CloseCurrentFile(bool saveWithoutAsking);
    // The Close command: the current file, with the question whether to save it.
    void CloseFile() { CloseCurrentFile(false); }
    // The first half of a close: the question and the save. False when the file must stay open (the
    // user cancelled, or its save failed or was cancelled); true when it may go, saved or not.
    bool SettleCurrentFile(bool saveWithoutAsking);
    // The second half: the current file goes without a question, whatever it holds.
    CloseResult RemoveCurrentFile();
    // "Can not load", or for a file one of the imports reads, which one.
    QString CannotLoadText(const std::string& path) const;
    // Where a file or folder dialog starts: the folder of the current tab's file (or of the file it
    // was imported from), else `lastUsed`, the folder last used for that kind of file.
    QString StartFolder(const std::string& lastUsed) const;

    void NewFile();
    void OpenFile();
    void SaveFile();
    void SaveFileAs();

    // A reader fills the records from the chosen file and reports its own failures; an imported tab
    // has no file of its own, so Save asks where to put it.
    using ImportReader = std::function<bool(const std::string& path, SlotRecords& records)>;
    bool ImportIntoNewSlot(const QString& filter, const QString& defaultExtension, const ImportReader& reader);
    void ImportForeign(ForeignKind kind, const QString& filter, const QString& defaultExtension);
    void ImportExchange(ExchangeFormat format, const QString& filter, const QString& defaultExtension);
    void ExportCurrent(ExchangeFormat format);
    void ImportText();
    void ImportWorkbook();
    void ImportLark();
    void ImportV103();
    void ImportVizit();
    void ExportText();
    void ExportWorkbook();

    // Flipper Zero key files: files or a folder into a new tab, one row per key (files left out are
    // named in one box); the current tab into a folder, one file per key.
    void ImportFlipper();
    void ExportFlipper();
    // The same import for paths given (a drop): key files and folders of them; false when no key was read.
    bool ImportFlipperPaths(const std::vector<std::string>& paths);
    // A file named without a dialog (a drop): opened as Open does, with its messages.
    void OpenPath(const std::string& path);
    // A file of `kind` read by its import into a new tab as the menu's import does, without the dialog;
    // a database is opened.
    void ImportPath(FileKind kind, const std::string& path);

    // The tabs follow the workspace: a tab for the current file, one for each open file that has
    // none yet (at the end), none at all, the current one shown.
    void AddCurrentTab();
    void AddMissingTabs();
    void RemoveAllTabs();
    void SelectCurrentTab();
    // A modified file's tab carries a dot; its caption stays the file's name.
    void ShowTabMarkers();
    // The next or the previous tab, round the ends.
    void SwitchTab(int step);
    void SetLanguage(Language language);
    // The history that learns of saves and reloads (the file on disk matches the rows then).
    void SetHistory(EditHistory& history) { History = &history; }
    // Asked before a file the user names is opened into a new tab: false keeps it out.
    void SetOpenCheck(std::function<bool(const std::string& path)> check) { OpenCheck = std::move(check); }
    // What a save of a slot over its own file does; asked before every such save.
    enum class SaveOver { Overwrite, SaveAs, Cancel };
    void SetSaveCheck(std::function<SaveOver(int slot)> check) { SaveCheck = std::move(check); }
    // Told of every file opened into or shown in a tab, and of every file saved, with its path.
    void SetFileUsed(std::function<void(const std::string& path)> used) { FileUsed = std::move(used); }

signals:
    void CurrentChanged();
    // How an export ended, for the status bar.
    void Done(const StatusLine& text);
    // A tab was picked by the user: the keys go to the grid.
    void TabPicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ImportFileIntoNewSlot(const std::string& path, const ImportReader& reader);
    // The slot just added becomes a tab of its own and is shown.
    void ShowAddedSlot();
    // An open slot is made current and its tab shown.
    void ShowSlot(int slot);
    ImportReader ForeignReader(ForeignKind kind, int& leftOut);
    // `crcMismatches` receives the rows of Dallas keys whose CRC does not match, which are kept as read.
    ImportReader ExchangeReader(ExchangeFormat format, std::vector<int>& crcMismatches);
    void ShowKeysLeftOut(int leftOut);
    void ShowCrcMismatches(const std::vector<int>& rows);
    bool SaveCurrentAs();
    // Saves the current slot over its own file, or under another name when the user says so.
    bool SaveCurrentToItsFile();
    void TabControlChange(int index);
    void TabControlMouseDown(int index);
    bool HasRoomForAnother();
    QString QuotedPath(const std::string& path) const;
    Language Lang() const { return Ctx.InterfaceLanguage(); }

    OpenFilesContext Ctx;
    Workspace& Ws;
    FileDialog OpenFileDialog;
    FileDialog SaveFileDialog;
    class FileTabBar;
    FileTabBar* TabControl = nullptr;
    QMenu* PagePopupMenu = nullptr;
    bool SyncingTabs = false;
    EditHistory* History = nullptr;
    std::function<bool(const std::string&)> OpenCheck;
    std::function<SaveOver(int)> SaveCheck;
    std::function<void(const std::string&)> FileUsed;
    void TellUsed(const std::string& path);
    void MarkCurrentClean();
};

} // namespace tessaly
