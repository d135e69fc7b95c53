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
#include "ui/Commands.h"
#include "ui/Dialogs.h"
#include "ui/FileDialogs.h"
#include "ui/Prompts.h"
#include "ui/QtTranslations.h"

class QAction;
class QLabel;
class QMenu;
class QTabBar;
class QTimer;
class QSocketNotifier;
class QToolBar;
class QUrl;

namespace tessaly {

enum class ForeignKind;
enum class ExchangeFormat;
class KeyGrid;
class SkinEngine;
class UdevMonitor;
class TOptionForm;
class TProcForm;
class TForm4;
class TAboutForm;
class TEditForm;
class UpdateCheck;
struct UpdateEnvironment;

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
    bool SystemIsRussian;
    // The device link the program owns.
    DeviceLink& Link;
    // Listen for devices coming and going (the program does; tests call WMDeviceChange themselves).
    bool WatchDevices = false;
    // The skin engine the program owns; without one the window makes its own.
    SkinEngine* Skins = nullptr;
    // Opens a web address; without one the desktop does.
    std::function<void(const QUrl&)> OpenUrl{};
    // Files named on the command line, opened after the remembered ones as the Open command opens them.
    std::vector<std::string> StartFiles{};
    // The update server and the desktop's open; null: the real ones.
    const UpdateEnvironment* Update = nullptr;
    // Start Timer1 at the end of start-up, so the update check runs when the settings ask for it
    // (the program does; tests of other things leave it off).
    bool StartupUpdateCheck = false;
    // Where saves that rewrite a file in place keep its old bytes meanwhile; empty: in memory only.
    std::string BackupFolder{};
};

// The main window: tabs of open files over the key grid, menus, tool bar and status bar.
class TForm1 : public QMainWindow {
public:
    explicit TForm1(MainFormContext context, QWidget* parent = nullptr);
    ~TForm1() override;

    // The start-up sequence; the window is shown by the caller afterwards. Without `connectDevice`
    // the device is left to StartDevice(), which the program calls once the window is on screen, so
    // that a message from the connection appears over the window.
    void FormCreate(bool connectDevice = true);
    // The last start-up step: listen for devices, probe, connect and identify.
    void StartDevice();
    // The operation dialog and the commands of the dialogs, after the main window's own start-up.
    // The other dialogs are made on first use and kept.
    void CreateDialogs();

    void RefreshView();
    void UpdateCommandStates();
    void UpdateUsageCounts();
    void RefreshDeviceView();
    void ShowModeStatus();
    void ApplyMainCaptions();

    // Device arrival or removal: probe, connect, identify and bring the window up to date.
    void WMDeviceChange();
    DeviceLink& Link() { return Ctx.Link; }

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
    // The update check, with the window disabled until it ends; Timer1 runs it once after start-up.
    void MainMenuUpdateSearchClick();
    void Timer1Timer();

    // The options dialog's OK: the interface language, the settings file, the texts, the view.
    void OptionsConfirmed(bool languageChanged);
    // The Help menu's web page command.
    void MainMenuHelpWebClick();

    QAction* Action(Command command) const { return Actions[static_cast<std::size_t>(command)]; }
    Workspace& Ws() { return *Workspace_; }
    KeyGrid& Grid() { return *EditBox; }
    QTabBar& Tabs() { return *TabControl; }
    QMenu& GridPopup() { return *EditBoxPopUp; }
    QMenu& TabPopup() { return *PagePopupMenu; }
    QLabel& StatusPanel(int index) { return *Panels[static_cast<std::size_t>(index)]; }
    // Ctrl+Tab and Ctrl+PgDn, Ctrl+Shift+Tab and Ctrl+PgUp: the next and the previous tab.
    QAction* NextTabAction() const { return NextTab; }
    QAction* PreviousTabAction() const { return PreviousTab; }
    // The operation dialog; exists once CreateDialogs() ran.
    TProcForm& ProcessDialog() { return *ProcForm; }
    TOptionForm& OptionsDialog();
    TAboutForm& AboutDialog();
    TForm4& SearchDialog();
    TEditForm& KeyEditor();
    SkinEngine& Skins() { return *ActiveSkins; }
    Language InterfaceLanguage() const { return Lang; }
    void SetInterfaceLanguage(Language language) { Lang = language; }
    bool FormCloseAccepted() const { return LastCloseAccepted; }

    bool SearchFound = false;
    bool DeviceChangeFlag = false;
    // Set while the update check runs: the window stays disabled meanwhile.
    bool UpdateBusy = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormContext DialogContext();
    void CreateCommands();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateTabKeys();
    void SwitchTab(int step);
    void FitColumnsToTexts();
    void ShowTabMarkers();
    void CheckDeviceHandle();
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
    bool SaveCurrentAs();
    // Runs a download into the current file; false when no file is open.
    bool DownloadIntoCurrent(TransferResult (*download)(DeviceLink&, FileSlot&, int, TransferObserver&));
    bool ConditionsHold(unsigned conditions) const;
    void ReportError(const QString& text);
    void ShowDeferredErrors();
    // Gives the keyboard back to the grid when the window's focus is nowhere in the grid.
    void FocusGrid();
    QString QuotedPath(const std::string& path) const;
    // "Can not load", or for a file one of the imports reads, which one.
    QString CannotLoadText(const std::string& path) const;

    class Reporter;

    MainFormContext Ctx;
    std::unique_ptr<Workspace> Workspace_;
    std::unique_ptr<Reporter> FileReporter;
    std::unique_ptr<UdevMonitor> Monitor;
    std::unique_ptr<UpdateCheck> Updater;
    QSocketNotifier* MonitorNotifier = nullptr;
    bool InDeviceChange = false;
    bool DeviceChangePending = false;
    Language Lang = Language::English;
    FileDialog OpenFileDialog;
    FileDialog SaveFileDialog;

    std::array<QAction*, CommandCount> Actions{};
    std::array<QMenu*, MenuCount> Menus{};
    QToolBar* ToolBar = nullptr;
    QTabBar* TabControl = nullptr;
    KeyGrid* EditBox = nullptr;
    QMenu* EditBoxPopUp = nullptr;
    QMenu* PagePopupMenu = nullptr;
    std::array<QLabel*, 5> Panels{};
    QTimer* Timer1 = nullptr;
    // Watches the open device node for a hang-up: the removal notice where udev tells nothing.
    QTimer* HandleWatch = nullptr;
    QAction* NextTab = nullptr;
    QAction* PreviousTab = nullptr;
    QtTranslations QtTexts;
    bool SettingsFound = true;
    TOptionForm* OptionForm = nullptr;
    TProcForm* ProcForm = nullptr;
    TForm4* Form4 = nullptr;
    TAboutForm* AboutForm = nullptr;
    TEditForm* EditForm = nullptr;
    bool SyncingTabs = false;
    // While set, errors wait in DeferredErrors until the window is on screen.
    bool DeferErrors = false;
    std::vector<QString> DeferredErrors;
    bool LastCloseAccepted = false;
    std::string AppliedFontKey;
    SkinEngine* ActiveSkins = nullptr;
    // Last, so that it goes first and puts the start-up look back while the window is whole.
    std::unique_ptr<SkinEngine> OwnSkins;
};

} // namespace tessaly
