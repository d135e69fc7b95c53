#include "ui/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <initializer_list>

#include "database/EditorState.h"
#include "ui/compare/CompareCommands.h"
#include "ui/device/DeviceCommands.h"
#include "ui/device/DeviceCopies.h"
#include "ui/device/DeviceWatch.h"
#include "ui/device/KeyOperationDialog.h"
#include "ui/device/TransferDialog.h"
#include "ui/exchange/Drops.h"
#include "ui/exchange/RowClipboard.h"
#include "ui/files/FileWatch.h"
#include "ui/files/OpenFiles.h"
#include "ui/files/RecentFiles.h"
#include "ui/filter/FilterBar.h"
#include "ui/grid/GridFont.h"
#include "ui/grid/KeyGrid.h"
#include "ui/help/HelpWindow.h"
#include "ui/help/Manual.h"
#include "ui/history/RecoveryFiles.h"
#include "ui/keyeditor/KeyEditorDialog.h"
#include "ui/look/Texts.h"
#include "ui/options/OptionsDialog.h"
#include "ui/options/Skins.h"
#include "ui/seams/AppFolders.h"
#include "ui/seams/FirstPaint.h"
#include "ui/search/FindAllCommand.h"
#include "ui/search/SearchDialog.h"
#include "ui/update/UpdateCommand.h"
#include "ui/window/CommandBar.h"
#include "ui/window/MessageList.h"
#include "ui/window/RecordCommands.h"
#include "ui/window/StatusPanels.h"
#include "ui/window/WindowDialogs.h"
#include "ui/window/WindowSession.h"

namespace tessaly {

// File errors of the workspace and the file layer become the error box of the language in force.
class MainWindow::Reporter : public FileErrorReporter {
public:
    explicit Reporter(MainWindow& form) : Form(form) {}
    void ReportFileError(int code, const std::string& path) override { ReportFileFailure(code, path, 0); }
    void ReportFileFailure(int code, const std::string& path, int systemError) override
    {
        Form.ReportError(Tr(FileErrorMessage(code, path, systemError), Form.Lang));
    }
    void ReportBackupRefused(const std::string& path, const std::string& folder, int systemError) override
    {
        Form.ReportError(Tr(BackupRefusedMessage(path, folder, systemError), Form.Lang));
    }

private:
    MainWindow& Form;
};

MainWindow::MainWindow(MainWindowContext context, QWidget* parent)
    : QMainWindow(parent), Ctx(context), Workspace_(std::make_unique<Workspace>()),
      FileReporter(std::make_unique<Reporter>(*this))
{
    setObjectName(QStringLiteral("MainWindow"));
    if (Ctx.Skins != nullptr) {
        ActiveSkins = Ctx.Skins;
    } else {
        OwnSkins = std::make_unique<SkinEngine>();
        ActiveSkins = OwnSkins.get();
    }
    Bar = std::make_unique<CommandBar>(*this, !Ctx.MenusLater);
    ConnectStatusClearing();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FileTabs = new OpenFiles({*Workspace_, Ctx.Config, Ctx.Messages, Ctx.Dialogs, *FileReporter,
                              [this] { return Lang; }, [this](const QString& text) { ReportError(text); }},
                             *central, *this);
    ConnectCommands();
    RecentList = new RecentFiles(
        {*Workspace_, *FileTabs, [this] { return Lang; }, [this](const QString& text) { ReportError(text); },
         Ctx.KeepEditorState ? RecentListPath(Ctx.SettingsPath) : std::string(), Ctx.DesktopRecentFile, nullptr},
        Bar->RecentFilesMenu(), this);
    FileTabs->SetFileUsed([this](const std::string& path) { RecentList->Note(path); });
    layout->addWidget(&FileTabs->Tabs());
    // The program has read the settings by now; StartUp puts the font on as at any start (the same
    // font changes nothing then).
    GridView = new KeyGrid(*Workspace_, central, &Ctx.Config);
    Filter = new FilterBar(*GridView, central);
    layout->addWidget(Filter);
    layout->addWidget(GridView, 1);
    setCentralWidget(central);
    StepsUi = std::make_unique<EditSteps>(
        *Workspace_, *GridView, [this] { return Lang; }, nullptr);
    FileTabs->SetHistory(StepsUi->History());
    connect(StepsUi.get(), &EditSteps::Changed, this, &MainWindow::RefreshStatus);
    RecoveryUi = std::make_unique<RecoveryFiles>(
        *Workspace_, StepsUi->History(), [this] { return Lang; }, nullptr);
    if (!Ctx.RecoveryFolder.empty()) {
        RecoveryUi->StartRecovery(Ctx.RecoveryFolder);
    }
    ConnectFileWatch();
    Session = std::make_unique<WindowSession>(
        WindowSessionContext{*this, Ctx.Config, *Workspace_, *FileTabs, *GridView, Ctx.Link, *RecoveryUi, *FileReporter,
                             Ctx.SettingsPath, Ctx.BackupFolder, Ctx.StartFiles, [this] { return Lang; },
                             [this](const QString& text) { ReportError(text); }, [this] { RefreshView(); },
                             Ctx.ReadAhead, Ctx.KeepEditorState ? WindowPlacePath(Ctx.SettingsPath) : std::string()});

    Panels = new StatusPanels(*statusBar());
    statusBar()->addWidget(&Filter->CountLabel());
    connect(Action(Command::EditFilter), &QAction::triggered, Filter, &FilterBar::Open);
    connect(GridView, &KeyGrid::FilterChanged, this, &MainWindow::UpdateCommandStates);
    DesktopRows = new RowClipboard(*Workspace_, this);
    connect(DesktopRows, &RowClipboard::Changed, this, &MainWindow::UpdateCommandStates);
    AfterFirstPaint(*this, [this] { DesktopRows->LookAtDesktop(); });
    Records = std::make_unique<RecordCommands>(
        RecordCommandsContext{*Workspace_, *GridView, *DesktopRows, Ctx.Messages, [this] { return Lang; },
                              [this](const StatusLine& text) { ShowStatus(text); }, [this] { RefreshStatus(); }});
    DroppedFiles = new FileDrops(*this, *FileTabs);
    connect(NextTabAction(), &QAction::triggered, FileTabs, [this] { FileTabs->SwitchTab(1); });
    connect(PreviousTabAction(), &QAction::triggered, FileTabs, [this] { FileTabs->SwitchTab(-1); });

    StartupUpdateTimer = new QTimer(this);
    StartupUpdateTimer->setObjectName(QStringLiteral("StartupUpdateTimer"));
    StartupUpdateTimer->setSingleShot(true);
    StartupUpdateTimer->setInterval(10);
    connect(StartupUpdateTimer, &QTimer::timeout, this, &MainWindow::RunStartupUpdateCheck);
    Updater = std::make_unique<UpdateCommand>(UpdateCommandContext{Ctx.Messages, *FileReporter, [this] { return Lang; },
                                                                   [this](const QString& text) { ShowNote(text); },
                                                                   this, Ctx.Update});
    connect(Action(Command::UpdateSearch), &QAction::triggered, this, &MainWindow::CheckForUpdate);
    connect(Action(Command::Messages), &QAction::triggered, this, &MainWindow::ShowMessageList);

    connect(FileTabs, &OpenFiles::CurrentChanged, this, &MainWindow::RefreshView);
    connect(FileTabs, &OpenFiles::TabPicked, this, [this] { GridView->setFocus(Qt::TabFocusReason); });
    connect(FileTabs, &OpenFiles::Done, this, &MainWindow::ShowStatus);
    connect(GridView, &KeyGrid::Edited, this, &MainWindow::RefreshStatus);
    connect(GridView, &KeyGrid::Clicked, this, &MainWindow::UpdateCommandStates);
    connect(GridView, &KeyGrid::PopupRequested, this, [this](const QPoint& pos) { GridPopup().popup(pos); });
    connect(GridView, &KeyGrid::Note, this, &MainWindow::ShowNote);
    ConnectDeviceWatch();
    Dialogs = new WindowDialogs({{*Workspace_, *GridView, [this] { return Lang; }},
                                 Ctx.Config,
                                 *ActiveSkins,
                                 Ctx.Link,
                                 Ctx.Messages,
                                 Ctx.Desktop,
                                 SearchFound,
                                 Ctx.OpenUrl ? Ctx.OpenUrl : DesktopUrlOpener()},
                                *this);
    connect(Dialogs, &WindowDialogs::RefreshNeeded, this, &MainWindow::RefreshView);
    connect(Dialogs, &WindowDialogs::OptionsConfirmed, this, &MainWindow::OptionsConfirmed);
    Devices = new DeviceCommands(
        *Workspace_, Ctx.Link, Ctx.Messages, [this] { return Lang; }, this);
    Devices->SetHistory(StepsUi->History());
    connect(Devices, &DeviceCommands::StatusChanged, this, &MainWindow::RefreshStatus);
    connect(Devices, &DeviceCommands::Done, this, &MainWindow::ShowStatus);
    ConnectLookupCommands();
}

void MainWindow::ConnectLookupCommands()
{
    Lookups = new CompareCommands(
        {*Workspace_, *GridView, *FileTabs, Ctx.Dialogs, *FileReporter, *Devices, [this] { return Lang; }},
        *Action(Command::CompareWith), *this);
    connect(Action(Command::CompareWithDevice), &QAction::triggered, Lookups, &CompareCommands::CompareWithDevice);
    Finder = new FindAllCommand({*Workspace_, *GridView, *FileTabs, [this] { return Lang; }, [this] { RefreshView(); }},
                                *this);
    connect(Action(Command::FindInAllFiles), &QAction::triggered, Finder, &FindAllCommand::FindInAllFiles);
    connect(Action(Command::FindDuplicates), &QAction::triggered, Finder, &FindAllCommand::FindDuplicateKeys);
    Copies = new DeviceCopies({*Workspace_, *FileTabs, Ctx.Dialogs, [this] { return Lang; },
                               [this](const QString& text) { ReportError(text); }},
                              *this);
    connect(Action(Command::DeviceBackups), &QAction::triggered, Copies, &DeviceCopies::OpenDeviceBackup);
}

void MainWindow::ConnectFileWatch()
{
    DiskWatch = new FileWatch({*Workspace_, StepsUi->History(), Ctx.Messages, *FileReporter, [this] { return Lang; },
                               [this] { return RecoveryUi->Session(); },
                               [this](const StatusLine& text) { ShowStatus(text); }, [this] { RefreshView(); },
                               [this](int slot, const SlotRecords& disk, const QString& diskName) {
                                   Workspace_->SelectSlot(slot);
                                   FileTabs->SelectCurrentTab();
                                   RefreshView();
                                   Lookups->ShowComparison(disk, diskName);
                               },
                               [this] { return !isEnabled() || QApplication::activeModalWidget() != nullptr; }},
                              this);
    FileTabs->SetOpenCheck([this](const std::string& path) { return DiskWatch->MayOpen(path); });
    FileTabs->SetSaveCheck([this](int slot) { return DiskWatch->CheckBeforeSave(slot); });
    AfterFirstPaint(*this, [this] { DiskWatch->Start(); });
}

void MainWindow::ConnectDeviceWatch()
{
    Watch = new DeviceWatch(
        Ctx.Link, Ctx.Messages, [this] { return Lang; }, [this](WorkMode mode) { Ctx.Config.SetWorkMode(mode); }, this);
    connect(Watch, &DeviceWatch::LinkStatus, this, [this](const QString& text) {
        Panels->ShowMessage([text](Language) { return text; }, Lang, true);
        RetryShown = true;
        if (KeyOps != nullptr) {
            KeyOps->ShowLinkStatus(text);
            TransferWindow->ShowLinkStatus(text);
        }
    });
    connect(Watch, &DeviceWatch::ModeStatusNeeded, this, &MainWindow::ShowModeStatus);
    connect(Watch, &DeviceWatch::Changed, this, &MainWindow::DeviceChanged);
}

void MainWindow::WMDeviceChange()
{
    Watch->HandleChange();
}

void MainWindow::DeviceChanged()
{
    ShowModeStatus();
    DeviceChangeFlag = true;
    RefreshDeviceView();
    RefreshView();
    DeviceChangeFlag = false;
    // The commands follow the new state at once, not at the next click.
    UpdateCommandStates();
    if (OptionsDialog* options = Dialogs->OptionsIfMade()) {
        options->UpdateModeGroupState();
    }
}

MainWindow::~MainWindow()
{
    // The workspace goes before the grid, whose filter then shows no rows: no command state to follow.
    disconnect(GridView, &KeyGrid::FilterChanged, this, nullptr);
    OwnSkins.reset();
}

void MainWindow::ConnectCommands()
{
    // Each command goes straight to the object that does it.
    connect(Action(Command::NewFile), &QAction::triggered, FileTabs, &OpenFiles::NewFile);
    connect(Action(Command::OpenFile), &QAction::triggered, FileTabs, &OpenFiles::OpenFile);
    connect(Action(Command::SaveFile), &QAction::triggered, FileTabs, &OpenFiles::SaveFile);
    connect(Action(Command::SaveFileAs), &QAction::triggered, FileTabs, &OpenFiles::SaveFileAs);
    connect(Action(Command::CloseFile), &QAction::triggered, FileTabs, &OpenFiles::CloseFile);
    connect(Action(Command::Exit), &QAction::triggered, this, &QWidget::close);
    connect(Action(Command::ImportText), &QAction::triggered, FileTabs, &OpenFiles::ImportText);
    connect(Action(Command::ImportExcel), &QAction::triggered, FileTabs, &OpenFiles::ImportWorkbook);
    connect(Action(Command::ImportZorraLark), &QAction::triggered, FileTabs, &OpenFiles::ImportLark);
    connect(Action(Command::ImportV103), &QAction::triggered, FileTabs, &OpenFiles::ImportV103);
    connect(Action(Command::ImportVizitDM), &QAction::triggered, FileTabs, &OpenFiles::ImportVizit);
    connect(Action(Command::ExportText), &QAction::triggered, FileTabs, &OpenFiles::ExportText);
    connect(Action(Command::ExportExcel), &QAction::triggered, FileTabs, &OpenFiles::ExportWorkbook);
    connect(Action(Command::ImportFlipper), &QAction::triggered, FileTabs, &OpenFiles::ImportFlipper);
    connect(Action(Command::ExportFlipper), &QAction::triggered, FileTabs, &OpenFiles::ExportFlipper);
    for (Command command : {Command::EditCut, Command::EditCopy, Command::EditPaste, Command::EditAddOneLine,
                            Command::EditClear, Command::EditDelete, Command::EditSelectAll}) {
        connect(Action(command), &QAction::triggered, this, [this, command] { Records->Run(command); });
    }
    connect(Action(Command::EditUndo), &QAction::triggered, this, [this] { StepsUi->Undo(); });
    connect(Action(Command::EditRedo), &QAction::triggered, this, [this] { StepsUi->Redo(); });
}

void MainWindow::ApplyMainCaptions()
{
    Workspace_->UntitledPrefix = Tr(Texts::UntitledPrefix, Lang).toStdString();
    Workspace_->BackupFolder = Ctx.BackupFolder;
    Bar->ApplyCaptions(Lang);
    RecentList->FillMenu();
    // Qt's own texts follow: message box buttons, file dialogs.
    QtTexts.Apply(Lang);
    FileTabs->SetLanguage(Lang);
    GridView->SetLanguage(Lang);
    Filter->SetLanguage(Lang);
    statusBar()->setAccessibleName(Tr(Texts::StatusBarName, Lang));
    ShowModeStatus();
    Panels->ShowMessageIn(Lang);
    if (MessageList != nullptr) {
        MessageList->SetLanguage(Lang);
    }
}

void MainWindow::StartUp(bool connectDevice)
{
    if (Ctx.SettingsRead) {
        SettingsFound = true;
    } else {
        SettingsFound = Ctx.WriteMissingSettings ? LoadSettings(Ctx.Config, Ctx.SettingsPath, Ctx.BackupFolder)
                                                 : ReadSettings(Ctx.Config, Ctx.SettingsPath);
    }
    Lang = ChooseInterfaceLanguage(Ctx.Config.LanguageSetting(), Ctx.Desktop);
    ApplySkinIndex(*ActiveSkins, Ctx.Config.SkinIndex());
    setWindowTitle(QString::fromLatin1(WindowTitle));
    Session->RestoreWindow();
    Panels->ClearMessage();
    ApplyMainCaptions();

    Session->ReopenFiles();
    RefreshView();
    if (!SettingsFound) {
        FitColumnsToTexts(*GridView);
    }
    GridView->setFocus(Qt::OtherFocusReason);
    if (connectDevice) {
        StartDevice();
    }
}

void MainWindow::StartDevice()
{
    Watch->ListenForDevices(Ctx.WatchDevices);
    Ctx.Link.Transport().ProbeDevice();
    Ctx.Link.ConnectDevice();
    ShowModeStatus();
    RefreshDeviceView();
    // A connected device may have brought its own work mode: show its capacity from the start.
    RefreshView();
    Watch->WatchHandle();
    if (!Ctx.DevicePath.empty()) {
        Watch->WatchNode(Ctx.DevicePath);
    }
    if (Ctx.StartupUpdateCheck && Ctx.Config.UpdateAtStart()) {
        StartupUpdateTimer->start();
    }
}

void MainWindow::CreateDialogs()
{
    const DialogContext forms{*Workspace_, *GridView, [this] { return Lang; }};
    KeyOps = new KeyOperationDialog(forms, Ctx.Link, this);
    TransferWindow = new TransferDialog(forms, Ctx.Link, this);
    Devices->SetDialogs(*KeyOps, *TransferWindow);
    for (DeviceDialog* dialog : std::initializer_list<DeviceDialog*>{KeyOps, TransferWindow}) {
        connect(dialog, &DeviceDialog::RefreshNeeded, this, &MainWindow::RefreshView);
        connect(dialog, &DeviceDialog::StatusText, this, &MainWindow::ShowNote);
    }
    connect(KeyOps, &KeyOperationDialog::KeyStored, this,
            [this](int row) { ShowStatus([row](Language language) { return KeyStoredText(row, language); }); });
    connect(KeyOps, &KeyOperationDialog::BlankWritten, this, [this](int row, int result) {
        ShowStatus([row, result](Language language) { return BlankWrittenText(row, result, language); });
    });
    // The other dialogs are made when first asked for (WindowDialogs).
    connect(Action(Command::EditFind), &QAction::triggered, this, [this] { Search().Find(); });
    connect(Action(Command::EditFindNext), &QAction::triggered, this, [this] { Search().FindNext(); });
    connect(GridView, &KeyGrid::KeyEditorRequested, this, [this](int record) { KeyEditor().OpenForRecord(record); });
    connect(Action(Command::KeysRead), &QAction::triggered, Devices, &DeviceCommands::ReadKeys);
    connect(Action(Command::KeysWrite), &QAction::triggered, Devices, &DeviceCommands::WriteBlanks);
    connect(Action(Command::KeysFinal), &QAction::triggered, Devices, &DeviceCommands::LockKey);
    connect(Action(Command::DataBaseRead), &QAction::triggered, Devices, &DeviceCommands::DownloadDatabase);
    connect(Action(Command::DataBaseWrite), &QAction::triggered, Devices, &DeviceCommands::UploadDatabase);
    connect(Action(Command::LogDownload), &QAction::triggered, Devices, &DeviceCommands::DownloadLog);
    connect(Action(Command::ClearLog), &QAction::triggered, Devices, &DeviceCommands::ClearLog);
    connect(Action(Command::ImportOldDB), &QAction::triggered, Devices, &DeviceCommands::ImportOldDatabase);
    connect(Action(Command::Options), &QAction::triggered, this, [this] { Options().ShowOptionsDialog(); });
    connect(Action(Command::HelpContent), &QAction::triggered, this, [this] { OpenHelp(*this, ManualFolder(), Lang); });
    InstallHelpKey(*this, [this](QWidget& window) { OpenHelp(window, ManualFolder(), Lang); });
    connect(Action(Command::HelpWeb), &QAction::triggered, this, &MainWindow::OpenWebPage);
    connect(Action(Command::HelpAbout), &QAction::triggered, this, [this] { About().ShowAbout(); });
}

void MainWindow::OptionsConfirmed(bool languageChanged)
{
    Lang = ChooseInterfaceLanguage(Ctx.Config.LanguageSetting(), Ctx.Desktop);
    MakeFolderFor(Ctx.SettingsPath);
    SaveSettings(Ctx.Config, Ctx.SettingsPath, *FileReporter, Ctx.BackupFolder);
    if (languageChanged) {
        ApplyMainCaptions();
        if (ActiveSkins->Active()) {
            ActiveSkins->RepaintAll();
        }
    }
    // A work mode chosen in the dialog shows at once.
    ShowModeStatus();
    RefreshView();
}

bool MainWindow::PlaceRestored() const
{
    return Session->PlaceRestored();
}

void MainWindow::OpenWebPage()
{
    const QUrl address(QString::fromLatin1(MakerWebAddress));
    if (Ctx.OpenUrl) {
        Ctx.OpenUrl(address);
    } else {
        DesktopUrlOpener()(address);
    }
}

void MainWindow::FocusGrid()
{
    const QWidget* focused = focusWidget();
    if (focused == nullptr || (focused != GridView && !GridView->isAncestorOf(focused)) || !focused->isEnabled()) {
        GridView->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    // Back from a dialog, a message box or a transfer: the keys go to the grid, not to whatever
    // took the focus while the window was disabled or blocked.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FocusGrid();
        // Back from another program, which may have changed a file: looked at once the event is done.
        QTimer::singleShot(0, DiskWatch, &FileWatch::CheckFiles);
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::RefreshView()
{
    const FileSlot* slot = Workspace_->Current();
    setWindowTitle(slot == nullptr ? QString::fromLatin1(WindowTitle)
                                   : QString::fromLatin1(WindowTitle) + QStringLiteral(" - ") +
                                         QString::fromStdString(slot->DisplayName));
    Workspace_->ApplyMode(Ctx.Config.WorkMode());
    ApplyGridFont(*GridView, Ctx.Config, AppliedFontKey);
    GridView->Refresh();
    GridView->setEnabled(slot != nullptr);
    // Every command ends with a refresh: a retry text does not outlive it.
    if (RetryShown && !UpdateBusy && (KeyOps == nullptr || (!KeyOps->isVisible() && !TransferWindow->isVisible()))) {
        ClearStatus();
    }
    RefreshStatus();
}

void MainWindow::RefreshStatus()
{
    DiskWatch->Follow();
    FileTabs->ShowTabMarkers();
    UpdateCommandStates();
    UpdateUsageCounts();
}

bool MainWindow::ConditionsHold(unsigned conditions) const
{
    const bool file = Workspace_->OpenCount() > 0;
    if ((conditions & NeedFile) != 0 && !file) {
        return false;
    }
    if ((conditions & NeedClip) != 0 && !DesktopRows->CanPaste()) {
        return false;
    }
    if ((conditions & NeedOnline) != 0 && !Ctx.Link.DeviceOnline) {
        return false;
    }
    if ((conditions & NeedMode2) != 0 && Ctx.Config.WorkMode() != WorkMode::Heron) {
        return false;
    }
    if ((conditions & NeedFound) != 0 && !SearchFound) {
        return false;
    }
    if ((conditions & NeedUndo) != 0 && !StepsUi->History().CanUndo(Workspace_->CurrentSlot())) {
        return false;
    }
    if ((conditions & NeedRedo) != 0 && !StepsUi->History().CanRedo(Workspace_->CurrentSlot())) {
        return false;
    }
    if ((conditions & NeedUsed) != 0) {
        const FileSlot* slot = Workspace_->Current();
        const auto selection = GridView->SelectedRecords();
        if (slot == nullptr || !selection || selection->first < 0 || selection->first >= Workspace_->Capacity() ||
            !IsUsedType(slot->Records[static_cast<std::size_t>(selection->first)].Type)) {
            return false;
        }
    }
    return true;
}

void MainWindow::UpdateCommandStates()
{
    if (DeviceChangeFlag) {
        return;
    }
    if (UpdateBusy) {
        setEnabled(false);
        return;
    }
    const bool wasDisabled = !isEnabled();
    setEnabled(true);
    if (wasDisabled) {
        FocusGrid();
    }
    const bool file = Workspace_->OpenCount() > 0;
    Bar->ApplyStates([this](unsigned conditions) { return ConditionsHold(conditions); }, file);
    StepsUi->ShowStates(*Action(Command::EditUndo), *Action(Command::EditRedo));
    GridView->setVisible(file);
    if (!file && (Filter->isVisible() || GridView->Filtering())) {
        Filter->Close();
    }
    HoldBackWhileFiltered();
}

void MainWindow::HoldBackWhileFiltered()
{
    if (!GridView->Filtering()) {
        return;
    }
    const QString shifting = FilterBar::ShiftingRowsReason(Lang);
    for (Command command : {Command::EditCut, Command::EditAddOneLine, Command::EditDelete}) {
        Bar->HoldBack(command, shifting);
    }
    // One row pastes onto the selected one alone; more would go on over the rows after it.
    if (Workspace_->ClipCount() > 1) {
        Bar->HoldBack(Command::EditPaste, shifting);
    }
    Bar->HoldBack(Command::EditSelectAll, FilterBar::OneRowReason(Lang));
}

void MainWindow::UpdateUsageCounts()
{
    Panels->ShowUsage(*Workspace_, Lang);
}

void MainWindow::RefreshDeviceView()
{
    if (Ctx.Link.DeviceOnline) {
        UpdateCommandStates();
        ShowModeStatus();
    }
}

void MainWindow::ShowModeStatus()
{
    Panels->ShowMode(Lang, Ctx.Config.WorkMode(), Ctx.Link.DeviceOnline);
}

void MainWindow::ReportError(const QString& text)
{
    if (Session->HoldError(text)) {
        return;
    }
    Ctx.Messages.ShowMessage(text, QString::fromLatin1(AppCaption), PromptIcon::Error, PromptButtons::Ok);
}

void MainWindow::ShowNote(const QString& text)
{
    if (text.isEmpty()) {
        ClearStatus();
        return;
    }
    ShowStatus([text](Language) { return text; });
}

void MainWindow::ShowStatus(const StatusLine& text)
{
    RetryShown = false;
    Panels->ShowMessage(text, Lang);
}

void MainWindow::ClearStatus()
{
    RetryShown = false;
    Panels->ClearMessage();
}

void MainWindow::ConnectStatusClearing()
{
    // Connected before the commands themselves, so a command's own outcome comes after the clearing.
    // Dialogs that only show or set something leave the last outcome in view.
    for (int i = 0; i < CommandCount; ++i) {
        const auto command = static_cast<Command>(i);
        if (command == Command::Options || command == Command::Messages || command == Command::HelpContent ||
            command == Command::HelpWeb || command == Command::HelpAbout || command == Command::Exit ||
            command == Command::EditFilter) {
            continue;
        }
        connect(Action(command), &QAction::triggered, this, &MainWindow::ClearStatus);
    }
}

void MainWindow::ShowMessageList()
{
    if (MessageList == nullptr) {
        MessageList = new MessageListDialog(*Panels, this);
    }
    MessageList->SetLanguage(Lang);
    MessageList->show();
    MessageList->raise();
    MessageList->activateWindow();
}

void MainWindow::OfferLeftRecovery()
{
    RecoveryUi->OfferLeftRecovery(Ctx.Messages, *FileReporter, [this] {
        if (FileTabs->Tabs().count() < Workspace_->OpenCount()) {
            FileTabs->AddCurrentTab();
        }
        FileTabs->SelectCurrentTab();
        RefreshView();
    });
    // The rest of a crashed run's tabs come back too, as they were listed, from what their files hold.
    if (RecoverySession* recovery = RecoveryUi->Session()) {
        for (const std::string& path : recovery->TakeLeftOpenFiles()) {
            if (!Workspace_->FindSlotByPath(path) && Workspace_->OpenCount() < SlotCount && StampOf(path).Exists()) {
                FileTabs->OpenOrSwitch(path, false);
            }
        }
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The update check closes the window itself once it has ended.
    if (UpdateBusy) {
        event->ignore();
        return;
    }
    LastCloseAccepted = Session->Close();
    if (LastCloseAccepted) {
        event->accept();
    } else {
        event->ignore();
        RefreshView();
    }
}

void MainWindow::CheckForUpdate()
{
    // The command can come again from a pending event while a check runs.
    if (UpdateBusy) {
        return;
    }
    UpdateBusy = true;
    UpdateCommandStates();
    RefreshDeviceView();
    const bool closeNow = Updater->CheckForUpdate();
    UpdateBusy = false;
    UpdateCommandStates();
    RefreshDeviceView();
    if (closeNow) {
        close();
    }
}

void MainWindow::RunStartupUpdateCheck()
{
    StartupUpdateTimer->stop();
    if (Ctx.Config.UpdateAtStart() && !UpdateBusy) {
        Updater->StartingUp();
        CheckForUpdate();
    }
}

} // namespace tessaly
