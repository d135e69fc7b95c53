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
#include "keys/Language.h"
#include "ui/FileDialogs.h"
#include "ui/Prompts.h"

class QAction;
class QLabel;
class QMenu;
class QTabBar;
class QTimer;
class QSocketNotifier;
class QToolBar;

namespace tessaly {

enum class ForeignKind;
enum class ExchangeFormat;
class KeyGrid;
class UdevMonitor;
class TOptionForm;
class TProcForm;
class TForm4;
class TAboutForm;
class TEditForm;

// When a command may run; a command needs all the conditions it names.
enum CommandCondition : unsigned {
    Always = 0,
    NeedFile = 1u << 0,   // a file is open
    NeedClip = 1u << 1,   // the record clipboard holds records
    NeedOnline = 1u << 2, // the device is online
    NeedUsed = 1u << 3,   // the selection's top record is used
    NeedMode2 = 1u << 4,  // work mode 2
    NeedFound = 1u << 5,  // the last search found something
};

enum class Command : int {
    NewFile,
    OpenFile,
    CloseFile,
    SaveFile,
    SaveFileAs,
    ImportText,
    ImportExcel,
    ImportZorraLark,
    ImportV103,
    ImportVizitDM,
    ExportText,
    ExportExcel,
    Exit,
    EditCut,
    EditCopy,
    EditPaste,
    EditAddOneLine,
    EditClear,
    EditDelete,
    EditSelectAll,
    EditFind,
    EditFindNext,
    KeysRead,
    KeysWrite,
    KeysFinal,
    DataBaseRead,
    DataBaseWrite,
    LogDownload,
    ClearLog,
    Options,
    UpdateSearch,
    ImportOldDB,
    HelpContent,
    HelpWeb,
    HelpAbout,
    Count
};
inline constexpr int CommandCount = static_cast<int>(Command::Count);

// The system's language: Russian when the desktop speaks Russian.
bool SystemLanguageIsRussian();
// The setting (0 automatic, 1 English, 2 Russian) over the system's language.
Language ChooseInterfaceLanguage(std::int32_t languageSetting, bool systemIsRussian);

// What the main window is given by the program that owns it.
struct MainFormContext {
    Settings& Config;
    std::string SettingsPath;
    Prompts& Messages;
    FileDialogBackend& Dialogs;
    bool SystemIsRussian = false;
    // The device link the program owns; without one the window has a link that never finds a device.
    DeviceLink* Link = nullptr;
    // Listen for devices coming and going (the program does; tests call WMDeviceChange themselves).
    bool WatchDevices = false;
    // Files named on the command line, opened after the remembered ones as the Open command opens them.
    std::vector<std::string> StartFiles{};
};

// The main window: tabs of open files over the key grid, menus, tool bar and status bar.
class TForm1 : public QMainWindow {
public:
    explicit TForm1(MainFormContext context, QWidget* parent = nullptr);
    ~TForm1() override;

    // The start-up sequence; the window is shown by the caller afterwards.
    void FormCreate();
    // The dialogs, created after the main window's own start-up, in their fixed order.
    void CreateDialogs();

    void RefreshView();
    void UpdateCommandStates();
    void UpdateUsageCounts();
    void RefreshDeviceView();
    void ShowModeStatus();
    void ApplyMainCaptions();

    // Device arrival or removal: probe, connect, identify and bring the window up to date.
    void WMDeviceChange();
    DeviceLink& Link() { return *ActiveLink; }

    // Opens the file into a new tab, or switches to the tab that has it (asking whether to load it
    // again when `askAndReport`). Reports nothing itself when it fails.
    bool OpenOrSwitch(const std::string& path, bool askAndReport);
    struct CloseResult {
        bool Closed = false;
        std::string Path;
    };
    // Closes the current file, saving it first as the user or `saveWithoutAsking` decides.
    CloseResult CloseCurrentFile(bool saveWithoutAsking);

    // The file commands.
    void MainMenuNewFileClick();
    void MainMenuOpenFileClick();
    void MainMenuSaveFileClick();
    void MainMenuSaveFileAsClick();
    void MainMenuColseFileClick();

    // The record commands on the grid selection.
    void RunRecordCommand(Command command);

    // The device commands; each runs in the operation dialog.
    void MainMenuKeysReadClick();
    void MainMenuKeysWriteClick();
    void MainMenuKeysFinalClick();
    void MainMenuDataBaseReadClick();
    void MainMenuDataBaseWriteClick();
    void MainMenuLogDownloadClick();
    void MainMenuClearLogClick();
    void MainMenuImportOldDBClick();

    // The Import and Export submenus. A reader fills the records from the chosen file and reports
    // its own failures; an imported tab has no file of its own, so Save asks where to put it.
    using ImportReader = std::function<bool(const std::string& path, SlotRecords& records)>;
    bool ImportIntoNewSlot(const QString& filter, const QString& defaultExtension, const ImportReader& reader);
    void MainMenuInmoptTextClick();
    void MainMenuInmoptExelClick();
    void MainMenuImportZorraLarkClick();
    void MainMenuImportV103Click();
    void MainMenuImportVizitDMClick();
    void MainMenuExportTextClickClick();
    void MainMenuExportExelClickClick();

    QAction* Action(Command command) const { return Actions[static_cast<std::size_t>(command)]; }
    Workspace& Ws() { return *Workspace_; }
    KeyGrid& Grid() { return *EditBox; }
    QTabBar& Tabs() { return *TabControl; }
    QMenu& GridPopup() { return *EditBoxPopUp; }
    QMenu& TabPopup() { return *PagePopupMenu; }
    QLabel& StatusPanel(int index) { return *Panels[static_cast<std::size_t>(index)]; }
    // The operation dialog; exists once CreateDialogs() ran.
    TProcForm& ProcessDialog() { return *ProcForm; }
    Language InterfaceLanguage() const { return Lang; }
    void SetInterfaceLanguage(Language language) { Lang = language; }
    bool FormCloseAccepted() const { return LastCloseAccepted; }

    bool SearchFound = false;
    bool DeviceChangeFlag = false;
    bool UpdateBusy = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateCommands();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void ConnectLinkHooks();
    void ConnectImportExport();
    void ImportForeign(ForeignKind kind, const QString& filter, const QString& defaultExtension);
    void ImportExchange(ExchangeFormat format, const QString& filter, const QString& defaultExtension);
    void ExportCurrent(ExchangeFormat format);
    FileErrorReporter& FileErrors();
    void RegisterDeviceChange();
    void ApplyWindowSettings();
    void OpenStartFiles();
    void ApplyGridFont();
    void AddTab(const QString& caption);
    void SelectCurrentTab();
    void TabControlChange(int index);
    void TabControlMouseDown(int index);
    bool FormClose();
    bool SaveCurrentAs(FileSlot& slot);
    bool ConditionsHold(unsigned conditions) const;
    void ReportError(const QString& text);
    QString QuotedPath(const std::string& path) const;

    class Reporter;

    MainFormContext Ctx;
    std::unique_ptr<Workspace> Workspace_;
    std::unique_ptr<Reporter> FileReporter;
    // Used only when the owner gave no link.
    std::unique_ptr<DeviceBackend> OwnBackend;
    std::unique_ptr<Device> OwnDevice;
    std::unique_ptr<DeviceLink> OwnLink;
    DeviceLink* ActiveLink = nullptr;
    std::unique_ptr<UdevMonitor> Monitor;
    QSocketNotifier* MonitorNotifier = nullptr;
    bool InDeviceChange = false;
    bool DeviceChangePending = false;
    Language Lang = Language::English;
    FileDialog OpenFileDialog;
    FileDialog SaveFileDialog;

    std::array<QAction*, CommandCount> Actions{};
    std::array<QMenu*, 9> Menus{};
    QToolBar* ToolBar = nullptr;
    QTabBar* TabControl = nullptr;
    KeyGrid* EditBox = nullptr;
    QMenu* EditBoxPopUp = nullptr;
    QMenu* PagePopupMenu = nullptr;
    std::array<QLabel*, 5> Panels{};
    QTimer* Timer1 = nullptr;
    TOptionForm* OptionForm = nullptr;
    TProcForm* ProcForm = nullptr;
    TForm4* Form4 = nullptr;
    TAboutForm* AboutForm = nullptr;
    TEditForm* EditForm = nullptr;
    bool SyncingTabs = false;
    bool LastCloseAccepted = false;
    std::string AppliedFontKey;
};

} // namespace tessaly
