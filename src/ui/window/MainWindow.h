#pragma once

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/FileError.h"
#include "database/Settings.h"
#include "database/Workspace.h"
#include "device/DeviceLink.h"
#include "device/Transfers.h"
#include "keys/Language.h"
#include "ui/device/DeviceCommands.h"
#include "ui/files/OpenFiles.h"
#include "ui/history/EditSteps.h"
#include "ui/look/Commands.h"
#include "ui/look/QtTranslations.h"
#include "ui/seams/Dialogs.h"
#include "ui/seams/FileDialogs.h"
#include "ui/seams/Prompts.h"
#include "ui/window/CommandBar.h"
#include "ui/window/StatusPanels.h"
#include "ui/window/WindowDialogs.h"

class QAction;
class QLabel;
class QMenu;
class QTabBar;
class QTimer;
class QToolBar;
class QUrl;

namespace tessaly {

class DatabaseReadAhead;
class KeyGrid;
class CompareCommands;
class DeviceCopies;
class FindAllCommand;
class MessageListDialog;
class DeviceWatch;
class FileDrops;
class FileWatch;
class FilterBar;
class RecentFiles;
class RecordCommands;
class RecoveryFiles;
class RowClipboard;
class SkinEngine;
class OptionsDialog;
class PrintCommands;
class KeyOperationDialog;
class TransferDialog;
class SearchDialog;
class AboutDialog;
class KeyEditorDialog;
class UpdateCommand;
class WindowSession;
struct UpdateEnvironment;

// What the main window is given by the program that owns it.
struct MainWindowContext {
    Settings& Config;
    std::string SettingsPath;
    Prompts& Messages;
    FileDialogBackend& Dialogs;
    // The language the desktop speaks, which the automatic choice takes.
    Language Desktop;
    // The device link the program owns.
    DeviceLink& Link;
    // Listen for devices coming and going (the program does; tests call WMDeviceChange themselves).
    bool WatchDevices = false;
    // The skin engine the program owns; without one the window makes its own.
    SkinEngine* Skins = nullptr;
    // The program has already read the settings file into Config (to make the window in its skin
    // and font): StartUp takes them as they are instead of reading them again.
    bool SettingsRead = false;
    // The files the settings name as left open, read ahead while the window is made.
    DatabaseReadAhead* ReadAhead = nullptr;
    // Opens a web address; without one the desktop does.
    std::function<void(const QUrl&)> OpenUrl{};
    // Files named on the command line, opened after the remembered ones as the Open command opens them.
    std::vector<std::string> StartFiles{};
    // The update server and the desktop's open; null: the real ones.
    const UpdateEnvironment* Update = nullptr;
    // Start StartupUpdateTimer at the end of start-up, so the update check runs when the settings ask for it
    // (the program does; tests of other things leave it off).
    bool StartupUpdateCheck = false;
    // The device node named with --device: while the device is offline the window looks for it
    // coming back there. Empty: udev alone tells.
    std::string DevicePath{};
    // Where saves that rewrite a file in place keep its old bytes meanwhile; empty: in memory only.
    std::string BackupFolder{};
    // Where the unsaved rows of modified tabs are kept while the editor runs; empty: nowhere.
    std::string RecoveryFolder{};
    // A missing or unreadable settings file is replaced by the defaults at start; off: only read.
    bool WriteMissingSettings = true;
    // The menus show their titles at once and get their entries with FillMenus or as one opens (the
    // program fills them after the first paint); off: filled as they are made.
    bool MenusLater = false;
    // The recent files and the window's place are kept beside the settings file; off: nowhere.
    bool KeepEditorState = true;
    // The desktop's list of recently used files that opened and saved files are added to; empty: none.
    std::string DesktopRecentFile{};
};

// The main window: tabs of open files over the key grid, menus, tool bar and status bar.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(MainWindowContext context, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence; the window is shown by the caller afterwards. Without `connectDevice`
    // the device is left to StartDevice(), which the program calls once the window is on screen, so
    // that a message from the connection appears over the window.
    void StartUp(bool connectDevice = true);
    // The last start-up step: listen for devices, probe, connect and identify.
    void StartDevice();
    // The key operation and transfer dialogs and the commands of the dialogs, after the main window's own start-up.
    // The other dialogs are made on first use and kept.
    void CreateDialogs();

    // The whole view of the current file: title, work mode, grid font, then RefreshStatus(). The
    // grid's rows repaint themselves from the workspace's announcements.
    void RefreshView();
    // What follows the records of the current file: the tab's dot, the command states, the counts.
    void RefreshStatus();
    void UpdateCommandStates();
    void UpdateUsageCounts();
    void RefreshDeviceView();
    void ShowModeStatus();
    void ApplyMainCaptions();

    // Device arrival or removal: probe, connect, identify and bring the window up to date.
    void WMDeviceChange();
    DeviceLink& Link() { return Ctx.Link; }

    // Undo and redo of the current file.
    EditSteps& Steps() { return *StepsUi; }
    // The recovery files of the unsaved ones.
    RecoveryFiles& Recovery() { return *RecoveryUi; }
    // The questions about recovery files left by editors that are no longer running, after start-up.
    void OfferLeftRecovery();
    // Status panel 0, the one place that writes it: a text worded again when the interface language
    // changes, kept for the Messages list.
    void ShowStatus(const StatusLine& text);
    void ClearStatus();
    StatusPanels& StatusBarPanels() { return *Panels; }
    // The Messages list of the status texts of this run.
    void ShowMessageList();

    // The update check, with the window disabled until it ends; StartupUpdateTimer runs it once
    // after start-up.
    void CheckForUpdate();
    void RunStartupUpdateCheck();

    // The options dialog's OK: the interface language, the settings file, the texts, the view.
    void OptionsConfirmed(bool languageChanged);
    // The Help menu's web page command.
    void OpenWebPage();

    QAction* Action(Command command) const { return Bar->Action(command); }
    Workspace& Ws() { return *Workspace_; }
    KeyGrid& Grid() { return *GridView; }
    // The filter field above the grid.
    FilterBar& RowFilter() { return *Filter; }
    OpenFiles& Files() { return *FileTabs; }
    FileDrops& Drops() { return *DroppedFiles; }
    QTabBar& Tabs() { return FileTabs->Tabs(); }
    QMenu& GridPopup() { return Bar->GridPopup(); }
    void FillMenus() { Bar->FillMenus(); }
    QMenu& TabPopup() { return FileTabs->TabPopup(); }
    QLabel& StatusPanel(int index) { return Panels->Panel(index); }
    // Ctrl+Tab and Ctrl+PgDn, Ctrl+Shift+Tab and Ctrl+PgUp: the next and the previous tab.
    QAction* NextTabAction() const { return Bar->NextTabAction(); }
    QAction* PreviousTabAction() const { return Bar->PreviousTabAction(); }
    // The key operation and the transfer dialogs; they exist once CreateDialogs() ran.
    KeyOperationDialog& KeyOperations() { return *KeyOps; }
    TransferDialog& Transfers() { return *TransferWindow; }
    OptionsDialog& Options() { return Dialogs->Options(); }
    AboutDialog& About() { return Dialogs->About(); }
    SearchDialog& Search() { return Dialogs->Search(); }
    KeyEditorDialog& KeyEditor() { return Dialogs->KeyEditor(); }
    // Compare with a file, a tab or the device; find in all files.
    CompareCommands& Comparisons() { return *Lookups; }
    FindAllCommand& FindAll() { return *Finder; }
    // Print and the PDF export.
    PrintCommands& Printing() { return *PrintUi; }
    // The tabs' files as other programs change them.
    FileWatch& DiskFiles() { return *DiskWatch; }
    // File > Recent Files.
    RecentFiles& Recent() { return *RecentList; }
    // Whether StartUp put the window where the last run left it; else the caller places it.
    bool PlaceRestored() const;
    SkinEngine& Skins() { return *ActiveSkins; }
    Language InterfaceLanguage() const { return Lang; }
    void SetInterfaceLanguage(Language language) { Lang = language; }
    bool CloseAccepted() const { return LastCloseAccepted; }

    bool SearchFound = false;
    bool DeviceChangeFlag = false;
    // Set while the update check runs: the window stays disabled meanwhile.
    bool UpdateBusy = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ConnectCommands();
    void ConnectDeviceWatch();
    void ConnectLookupCommands();
    void ConnectFileWatch();
    void DeviceChanged();
    bool ConditionsHold(unsigned conditions) const;
    void ReportError(const QString& text);
    // Gives the keyboard back to the grid when the window's focus is nowhere in the grid.
    void FocusGrid();
    // While rows are filtered, the commands that would change rows the filter hides wait.
    void HoldBackWhileFiltered();

    class Reporter;
    // A plain text for status panel 0, which stays as it is in another language.
    void ShowNote(const QString& text);
    // The commands that end with an outcome of their own, or with none, take the last one away.
    void ConnectStatusClearing();

    MainWindowContext Ctx;
    std::unique_ptr<Workspace> Workspace_;
    std::unique_ptr<Reporter> FileReporter;
    // Goes before the workspace and the grid it steps through.
    std::unique_ptr<EditSteps> StepsUi;
    // Writes from the history of StepsUi.
    std::unique_ptr<RecoveryFiles> RecoveryUi;
    // The size, files and tab kept from one run to the next.
    std::unique_ptr<WindowSession> Session;
    // Panel 0 shows the link's retry text, which goes when its command has ended.
    bool RetryShown = false;
    std::unique_ptr<UpdateCommand> Updater;
    Language Lang = Language::English;

    std::unique_ptr<CommandBar> Bar;
    OpenFiles* FileTabs = nullptr;
    DeviceWatch* Watch = nullptr;
    FileWatch* DiskWatch = nullptr;
    DeviceCommands* Devices = nullptr;
    CompareCommands* Lookups = nullptr;
    FindAllCommand* Finder = nullptr;
    RecentFiles* RecentList = nullptr;
    DeviceCopies* Copies = nullptr;
    PrintCommands* PrintUi = nullptr;
    StatusPanels* Panels = nullptr;
    MessageListDialog* MessageList = nullptr;
    KeyGrid* GridView = nullptr;
    FilterBar* Filter = nullptr;
    RowClipboard* DesktopRows = nullptr;
    std::unique_ptr<RecordCommands> Records;
    FileDrops* DroppedFiles = nullptr;
    QTimer* StartupUpdateTimer = nullptr;
    QtTranslations QtTexts;
    bool SettingsFound = true;
    WindowDialogs* Dialogs = nullptr;
    KeyOperationDialog* KeyOps = nullptr;
    TransferDialog* TransferWindow = nullptr;
    bool LastCloseAccepted = false;
    std::string AppliedFontKey;
    SkinEngine* ActiveSkins = nullptr;
    // Last, so that it goes first and puts the start-up look back while the window is whole.
    std::unique_ptr<SkinEngine> OwnSkins;
};

} // namespace tessaly
