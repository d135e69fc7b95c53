#include "ui/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "database/DatabaseFile.h"
#include "device/Transfers.h"
#include "device/UdevMonitor.h"
#include "keys/Cp1251.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"
#include "ui/AboutForm.h"
#include "ui/AppFolders.h"
#include "ui/Dialogs.h"
#include "ui/EditorForm.h"
#include "ui/Icons.h"
#include "ui/KeyGrid.h"
#include "ui/NativePaths.h"
#include "ui/OptionForm.h"
#include "ui/ProcessForm.h"
#include "ui/SearchForm.h"
#include "ui/Skins.h"
#include "ui/Texts.h"
#include "ui/UpdateCheck.h"

namespace tessaly {

namespace {

constexpr int PanelWidths[] = {220, 90, 90, 90, 250};
constexpr int MinWindowWidth = 400;
constexpr int MinWindowHeight = 300;
constexpr int HandleWatchMs = 250;
constexpr int CellTextPadding = 12;

// A status bar panel: at least its classic width and as wide as the longest text it will show, in
// either language; when the window is too narrow for all panels, its text is elided instead of
// running into the next panel.
class StatusPanelLabel : public QLabel {
public:
    StatusPanelLabel(int classicWidth, QWidget* parent) : QLabel(parent), ClassicWidth(classicWidth) {}

    void SetLongestTexts(QStringList texts)
    {
        Longest = std::move(texts);
        updateGeometry();
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        int width = std::max(ClassicWidth, metrics.horizontalAdvance(text()) + Padding());
        for (const QString& candidate : Longest) {
            width = std::max(width, metrics.horizontalAdvance(candidate) + Padding());
        }
        return {width, QLabel::sizeHint().height()};
    }
    QSize minimumSizeHint() const override
    {
        return {fontMetrics().averageCharWidth() * 4 + Padding(), QLabel::minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        painter.setPen(palette().color(QPalette::WindowText));
        const QString shown = ShownText();
        painter.drawText(TextArea(), Qt::AlignVCenter | Qt::AlignLeft, shown);
        // A text cut short to fit (a long note in a narrow window) shows whole in the tool tip. Set
        // here, where the cut is known for the text and the width of this paint.
        const QString tip = shown != text() ? text() : QString();
        if (toolTip() != tip) {
            setToolTip(tip);
        }
    }

private:
    QRect TextArea() const { return contentsRect().adjusted(TextInset, 0, -TextInset, 0); }
    QString ShownText() const { return fontMetrics().elidedText(text(), Qt::ElideRight, TextArea().width()); }

    static constexpr int TextInset = 4;
    int Padding() const { return 2 * frameWidth() + 2 * TextInset + 2; }

    int ClassicWidth;
    QStringList Longest;
};

QStringList Both(const BiText& text, const QString& tail)
{
    return {Tr(text, Language::Russian) + tail, Tr(text, Language::English) + tail};
}

// A file name is shown as it is: "&" would otherwise mark an accelerator on the tab.
QString TabCaption(QString name)
{
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

bool SystemLanguageIsRussian()
{
    return QLocale::system().language() == QLocale::Russian;
}

Language ChooseInterfaceLanguage(std::int32_t languageSetting, bool systemIsRussian)
{
    Language language = systemIsRussian ? Language::Russian : Language::English;
    if (languageSetting == LanguageSettingEnglish) {
        language = Language::English;
    } else if (languageSetting == LanguageSettingRussian) {
        language = Language::Russian;
    }
    return language;
}

// File errors of the workspace and the file layer become the error box of the language in force.
class TForm1::Reporter : public FileErrorReporter {
public:
    explicit Reporter(TForm1& form) : Form(form) {}
    void ReportFileError(int code, const std::string& path) override { ReportFileFailure(code, path, 0); }
    void ReportFileFailure(int code, const std::string& path, int systemError) override
    {
        Form.ReportError(QString::fromStdString(FileErrorMessage(code, path, Form.Lang, systemError)));
    }

private:
    TForm1& Form;
};

FileErrorReporter& TForm1::FileErrors()
{
    return *FileReporter;
}

TForm1::TForm1(MainFormContext context, QWidget* parent)
    : QMainWindow(parent), Ctx(context), Workspace_(std::make_unique<Workspace>()),
      FileReporter(std::make_unique<Reporter>(*this)), OpenFileDialog(context.Dialogs, false),
      SaveFileDialog(context.Dialogs, true)
{
    setObjectName(QStringLiteral("Form1"));
    if (Ctx.Skins != nullptr) {
        ActiveSkins = Ctx.Skins;
    } else {
        OwnSkins = std::make_unique<SkinEngine>();
        ActiveSkins = OwnSkins.get();
    }
    SaveFileDialog.Options.Filter = QStringLiteral("DataBase|*.db");
    SaveFileDialog.Options.DefaultExtension = QStringLiteral(".db");
    SaveFileDialog.Options.OverwritePrompt = true;

    CreateCommands();
    CreateMenus();
    CreateToolBar();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TabControl = new QTabBar(central);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    TabControl->setUsesScrollButtons(true);
    TabControl->setExpanding(false);
    TabControl->setDocumentMode(true);
    TabControl->installEventFilter(this);
    layout->addWidget(TabControl);
    EditBox = new KeyGrid(*Workspace_, central);
    layout->addWidget(EditBox, 1);
    setCentralWidget(central);

    PagePopupMenu = new QMenu(this);
    PagePopupMenu->setObjectName(QStringLiteral("PagePopupMenu"));
    {
        QAction* item = PagePopupMenu->addAction(QString());
        item->setObjectName(QString::fromLatin1(TabPopupRow().Name));
        connect(item, &QAction::triggered, this, [this] { CloseCurrentFile(false); });
    }
    EditBoxPopUp = new QMenu(this);
    EditBoxPopUp->setObjectName(QStringLiteral("EditBoxPopUp"));
    for (const PopupRow& row : GridPopupRows()) {
        QAction* item = EditBoxPopUp->addAction(QString());
        item->setObjectName(QString::fromLatin1(row.Name));
        QAction* target = Action(row.Target);
        connect(item, &QAction::triggered, target, &QAction::trigger);
        connect(target, &QAction::enabledChanged, item, &QAction::setEnabled);
    }

    CreateStatusBar();
    CreateTabKeys();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(10);
    HandleWatch = new QTimer(this);
    HandleWatch->setInterval(HandleWatchMs);
    connect(HandleWatch, &QTimer::timeout, this, &TForm1::CheckDeviceHandle);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Updater = std::make_unique<UpdateCheck>(
        UpdateCheckContext{Ctx.Messages, *FileReporter, [this] { return Lang; },
                           [this](const QString& text) { Panels[0]->setText(text); }, this, Ctx.Update});
    connect(Action(Command::UpdateSearch), &QAction::triggered, this, &TForm1::MainMenuUpdateSearchClick);

    connect(TabControl, &QTabBar::currentChanged, this, &TForm1::TabControlChange);
    connect(EditBox, &KeyGrid::Edited, this, &TForm1::RefreshView);
    connect(EditBox, &KeyGrid::Clicked, this, &TForm1::UpdateCommandStates);
    connect(EditBox, &KeyGrid::PopupRequested, this, [this](const QPoint& pos) { EditBoxPopUp->popup(pos); });
    connect(EditBox, &KeyGrid::Note, this, [this](const QString& text) { Panels[0]->setText(text); });
    ConnectLinkHooks();
}

void TForm1::ConnectLinkHooks()
{
    DeviceLinkHooks& hooks = Ctx.Link.Hooks();
    hooks.PumpMessages = [] { QCoreApplication::processEvents(); };
    // A sleep set by the owner (tests answer it at once) stays; otherwise the link sleeps for real.
    hooks.ShowStatus = [this](const std::string& text) {
        const QString shown = QString::fromStdString(text);
        Panels[0]->setText(shown);
        if (ProcForm != nullptr) {
            ProcForm->ShowLinkStatus(shown);
        }
    };
    hooks.ShowModeStatus = [this] { ShowModeStatus(); };
    hooks.ShowError = [this](const std::string& text, const std::string& caption) {
        Ctx.Messages.ShowMessage(QString::fromStdString(text), QString::fromStdString(caption), PromptIcon::Error,
                                 PromptButtons::Ok);
    };
    hooks.InterfaceLanguage = [this] { return Lang; };
    hooks.StoreWorkMode = [this](int mode) { Ctx.Config.SetWorkMode(mode); };
    // A report transfer waiting for a silent device keeps the windows alive, so Cancel is seen at
    // once. Device notifications wait for the transfer's end: they would talk to the device in its
    // middle.
    Ctx.Link.Transport().SetIdleHook([this] {
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        return Ctx.Link.ShutdownFlag || Ctx.Link.CancelRequested;
    });
}

void TForm1::CheckDeviceHandle()
{
    // Without udev (a container, the simulator's terminal) nobody announces a removal: a node that
    // hung up counts as one. Not inside a transfer or a notification being handled; the next tick
    // comes soon enough.
    if (InDeviceChange || Ctx.Link.Transport().Busy() || !Ctx.Link.Transport().HandleLost()) {
        return;
    }
    WMDeviceChange();
}

void TForm1::RegisterDeviceChange()
{
    if (!Ctx.WatchDevices || Monitor) {
        return;
    }
    auto monitor = std::make_unique<UdevMonitor>();
    // Without udev the link stays as start-up found it.
    if (!monitor->Valid()) {
        return;
    }
    Monitor = std::move(monitor);
    MonitorNotifier = new QSocketNotifier(Monitor->FileDescriptor(), QSocketNotifier::Read, this);
    connect(MonitorNotifier, &QSocketNotifier::activated, this, [this] {
        if (Monitor->DrainEvents()) {
            WMDeviceChange();
        }
    });
}

void TForm1::WMDeviceChange()
{
    // A notification that arrives while one is being handled (the exchange pumps events) runs after it.
    if (InDeviceChange) {
        DeviceChangePending = true;
        return;
    }
    InDeviceChange = true;
    do {
        DeviceChangePending = false;
        Ctx.Link.Transport().ProbeDevice();
        Ctx.Link.ConnectDevice();
        ShowModeStatus();
        DeviceChangeFlag = true;
        RefreshDeviceView();
        RefreshView();
        DeviceChangeFlag = false;
        // The commands follow the new state at once, not at the next click.
        UpdateCommandStates();
        if (OptionForm != nullptr) {
            OptionForm->UpdateModeGroupState();
        }
    } while (DeviceChangePending && !Ctx.Link.ShutdownFlag);
    InDeviceChange = false;
}

TForm1::~TForm1()
{
    Ctx.Link.Transport().SetIdleHook({});
    OwnSkins.reset();
}

void TForm1::CreateCommands()
{
    for (const CommandRow& row : CommandRows()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(row.Name));
        if (*row.Shortcut != '\0') {
            action->setShortcut(QKeySequence(QString::fromLatin1(row.Shortcut), QKeySequence::PortableText));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        Actions[static_cast<std::size_t>(row.Id)] = action;
        addAction(action); // shortcuts work whether or not a menu shows the action
    }
    connect(Action(Command::NewFile), &QAction::triggered, this, &TForm1::MainMenuNewFileClick);
    connect(Action(Command::OpenFile), &QAction::triggered, this, &TForm1::MainMenuOpenFileClick);
    connect(Action(Command::SaveFile), &QAction::triggered, this, &TForm1::MainMenuSaveFileClick);
    connect(Action(Command::SaveFileAs), &QAction::triggered, this, &TForm1::MainMenuSaveFileAsClick);
    connect(Action(Command::CloseFile), &QAction::triggered, this, &TForm1::MainMenuColseFileClick);
    connect(Action(Command::Exit), &QAction::triggered, this, &QWidget::close);
    ConnectImportExport();
    for (Command command : {Command::EditCut, Command::EditCopy, Command::EditPaste, Command::EditAddOneLine,
                            Command::EditClear, Command::EditDelete, Command::EditSelectAll}) {
        connect(Action(command), &QAction::triggered, this, [this, command] { RunRecordCommand(command); });
    }
}

void TForm1::CreateMenus()
{
    for (std::size_t i = 0; i < Menus.size(); ++i) {
        Menus[i] = new QMenu(this);
        Menus[i]->setObjectName(QString::fromLatin1(MenuRows()[i].Name));
    }
    const auto add = [this](MenuIndex menu, std::initializer_list<Command> commands) {
        for (Command command : commands) {
            Menus[menu]->addAction(Action(command));
        }
    };
    add(FileMenu, {Command::NewFile, Command::OpenFile, Command::CloseFile, Command::SaveFile, Command::SaveFileAs});
    Menus[FileMenu]->addSeparator();
    add(ImportMenu, {Command::ImportText, Command::ImportExcel, Command::ImportZorraLark, Command::ImportV103,
                     Command::ImportVizitDM});
    add(ExportMenu, {Command::ExportText, Command::ExportExcel});
    Menus[FileMenu]->addMenu(Menus[ImportMenu]);
    Menus[FileMenu]->addMenu(Menus[ExportMenu]);
    Menus[FileMenu]->addSeparator();
    add(FileMenu, {Command::Exit});
    add(EditMenu, {Command::EditCut, Command::EditCopy, Command::EditPaste});
    Menus[EditMenu]->addSeparator();
    add(EditMenu, {Command::EditAddOneLine, Command::EditClear, Command::EditDelete});
    Menus[EditMenu]->addSeparator();
    add(EditMenu, {Command::EditSelectAll});
    Menus[EditMenu]->addSeparator();
    add(EditMenu, {Command::EditFind, Command::EditFindNext});
    add(KeysMenu, {Command::KeysRead, Command::KeysWrite, Command::KeysFinal});
    add(DataBaseMenu, {Command::DataBaseRead, Command::DataBaseWrite});
    add(LogMenu, {Command::LogDownload, Command::ClearLog});
    add(UtilsMenu, {Command::Options, Command::UpdateSearch});
    Menus[UtilsMenu]->addSeparator();
    add(UtilsMenu, {Command::ImportOldDB});
    add(HelpMenu, {Command::HelpContent, Command::HelpWeb});
    Menus[HelpMenu]->addSeparator();
    add(HelpMenu, {Command::HelpAbout});

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (MenuIndex menu : {FileMenu, EditMenu, KeysMenu, DataBaseMenu, LogMenu, UtilsMenu, HelpMenu}) {
        bar->addMenu(Menus[menu]);
    }
}

void TForm1::CreateToolBar()
{
    ToolBar = addToolBar(QString());
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar->setIconSize(QSize(24, 24));
    const auto add = [this](Command command, const QIcon& icon) {
        QAction* action = Action(command);
        action->setIcon(icon);
        ToolBar->addAction(action);
        ToolBar->widgetForAction(action)->setObjectName(QString::fromLatin1(Row(command).ToolName));
    };
    add(Command::NewFile, ThemeIcon("document-new"));
    add(Command::OpenFile, ThemeIcon("document-open"));
    add(Command::SaveFile, ThemeIcon("document-save"));
    add(Command::CloseFile, ThemeIcon("document-close"));
    ToolBar->addSeparator();
    add(Command::EditCut, ThemeIcon("edit-cut"));
    add(Command::EditCopy, ThemeIcon("edit-copy"));
    add(Command::EditPaste, ThemeIcon("edit-paste"));
    ToolBar->addSeparator();
    add(Command::EditFind, ThemeIcon("edit-find"));
    add(Command::EditFindNext, ThemeIcon("edit-find-next"));
    ToolBar->addSeparator();
    add(Command::KeysRead, OwnIcon("read-keys"));
    add(Command::KeysWrite, OwnIcon("write-keys"));
    add(Command::KeysFinal, OwnIcon("lock-key"));
    ToolBar->addSeparator();
    add(Command::DataBaseRead, OwnIcon("database-download"));
    add(Command::DataBaseWrite, OwnIcon("database-upload"));
}

void TForm1::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        Panels[i] = new StatusPanelLabel(PanelWidths[i], bar);
        Panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        Panels[i]->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(Panels[i]);
    }
    // The longest texts each count panel and the mode panel will show, in both languages.
    const QString most = QString::number(MaxRecords);
    const auto longest = [this](int panel, QStringList texts) {
        static_cast<StatusPanelLabel*>(Panels[static_cast<std::size_t>(panel)])->SetLongestTexts(std::move(texts));
    };
    longest(1, Both(Texts::Used, most));
    longest(2, Both(Texts::Free, most));
    longest(3, Both(Texts::Total, most));
    QStringList modes;
    for (const Language language : {Language::Russian, Language::English}) {
        for (int mode = 0; mode <= 2; ++mode) {
            for (const bool online : {false, true}) {
                modes << QString::fromStdString(ModeStatusText(language, mode, online));
            }
        }
    }
    longest(4, std::move(modes));
}

void TForm1::CreateTabKeys()
{
    NextTab = new QAction(this);
    NextTab->setObjectName(QStringLiteral("NextTab"));
    NextTab->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    PreviousTab = new QAction(this);
    PreviousTab->setObjectName(QStringLiteral("PreviousTab"));
    PreviousTab->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                               QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
    for (QAction* action : {NextTab, PreviousTab}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(NextTab, &QAction::triggered, this, [this] { SwitchTab(1); });
    connect(PreviousTab, &QAction::triggered, this, [this] { SwitchTab(-1); });
}

void TForm1::SwitchTab(int step)
{
    const int count = Workspace_->OpenCount();
    if (count < 2) {
        return;
    }
    TabControlMouseDown((Workspace_->CurrentSlot() + step + count) % count);
}

void TForm1::ApplyMainCaptions()
{
    Workspace_->UntitledPrefix = Tr(Texts::UntitledPrefix, Lang).toStdString();
    Workspace_->BackupFolder = Ctx.BackupFolder;
    for (const CommandRow& row : CommandRows()) {
        QAction* action = Action(row.Id);
        action->setText(Tr(row.Caption, Lang));
        action->setToolTip(row.ToolName != nullptr ? Tr(row.Hint, Lang) : Tr(row.Caption, Lang));
    }
    // Qt's own texts follow: message box buttons, file dialogs.
    QtTexts.Apply(Lang);
    for (std::size_t i = 0; i < Menus.size(); ++i) {
        // The menu bar's captions get their first letter as Alt mnemonic; it is unique in each language.
        const QString caption = Tr(MenuRows()[i].Caption, Lang);
        Menus[i]->setTitle(i < ImportMenu ? QStringLiteral("&") + caption : caption);
    }
    const QList<QAction*> gridItems = EditBoxPopUp->actions();
    for (std::size_t i = 0; i < GridPopupRows().size(); ++i) {
        gridItems[static_cast<qsizetype>(i)]->setText(PopupCaption(GridPopupRows()[i], Lang));
    }
    PagePopupMenu->actions().constFirst()->setText(PopupCaption(TabPopupRow(), Lang));
    EditBox->SetLanguage(Lang);
    ShowModeStatus();
}

void TForm1::ApplyWindowSettings()
{
    // Whatever the settings hold, the window must fit the screen and stay usable.
    QSize available(1920, 1080);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        available = screen->availableGeometry().size();
    }
    const int width = std::clamp(Ctx.Config.WindowWidth(), MinWindowWidth, std::max(MinWindowWidth, available.width()));
    const int height =
        std::clamp(Ctx.Config.WindowHeight(), MinWindowHeight, std::max(MinWindowHeight, available.height()));
    resize(width, height);
    switch (Ctx.Config.WindowState() & 0xFF) {
    case 1:
        setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        setWindowState(Qt::WindowNoState);
        break;
    }
    QHeaderView* header = EditBox->horizontalHeader();
    for (int column = 0; column < 3; ++column) {
        header->resizeSection(column, std::clamp(Ctx.Config.ColumnWidth(static_cast<std::size_t>(column)), 8, 2000));
    }
}

void TForm1::FormCreate(bool connectDevice)
{
    SettingsFound = LoadSettings(Ctx.Config, Ctx.SettingsPath);
    Lang = ChooseInterfaceLanguage(Ctx.Config.LanguageSetting(), Ctx.SystemIsRussian);
    ApplySkinIndex(*ActiveSkins, Ctx.Config.SkinIndex());
    setWindowTitle(QString::fromLatin1(WindowTitle));
    ApplyWindowSettings();
    Panels[0]->clear();
    ApplyMainCaptions();

    *Workspace_ = Workspace();
    Workspace_->UntitledPrefix = Tr(Texts::UntitledPrefix, Lang).toStdString();
    SyncingTabs = true;
    while (TabControl->count() > 0) {
        TabControl->removeTab(0);
    }
    SyncingTabs = false;
    Workspace_->ApplyMode(Ctx.Config.WorkMode());

    for (std::size_t i = SettingsLayout::OpenFileCount; i-- > 0;) {
        const std::string path = Ctx.Config.OpenFile(i);
        if (!path.empty()) {
            OpenOrSwitch(path, false);
        }
    }
    if (Workspace_->OpenCount() > 0) {
        const int lastTab = Ctx.Config.LastTab();
        Workspace_->SelectSlot(lastTab >= 0 && lastTab < Workspace_->OpenCount() ? lastTab
                                                                                 : Workspace_->OpenCount() - 1);
    }
    OpenStartFiles();
    if (Workspace_->OpenCount() == 0) {
        Workspace_->CreateUntitledSlot();
        AddTab(QString::fromStdString(Workspace_->Current()->DisplayName));
    }
    SelectCurrentTab();
    RefreshView();
    if (!SettingsFound) {
        FitColumnsToTexts();
    }
    EditBox->setFocus(Qt::OtherFocusReason);
    if (connectDevice) {
        StartDevice();
    }
}

void TForm1::StartDevice()
{
    RegisterDeviceChange();
    Ctx.Link.Transport().ProbeDevice();
    Ctx.Link.ConnectDevice();
    ShowModeStatus();
    RefreshDeviceView();
    // A connected device may have brought its own work mode: show its capacity from the start.
    RefreshView();
    HandleWatch->start();
    if (Ctx.StartupUpdateCheck && Ctx.Config.UpdateAtStart()) {
        Timer1->start();
    }
}

// First start: the type and code columns fit their longest texts in the grid's font, header included
// (for the code, the longest of the single-code types).
void TForm1::FitColumnsToTexts()
{
    const QFontMetrics cells(EditBox->font());
    const QFontMetrics header(EditBox->horizontalHeader()->font());
    int typeWidth = header.horizontalAdvance(Tr(Texts::HeaderType, Language::Russian));
    typeWidth = std::max(typeWidth, header.horizontalAdvance(Tr(Texts::HeaderType, Language::English)));
    int codeWidth = header.horizontalAdvance(Tr(Texts::HeaderCode, Language::Russian));
    codeWidth = std::max(codeWidth, header.horizontalAdvance(Tr(Texts::HeaderCode, Language::English)));
    for (int type = 0; type < 256; ++type) {
        const auto code = static_cast<std::uint8_t>(type);
        if (!IsUsedType(code)) {
            continue;
        }
        const std::string_view name = KeyTypeName(code);
        typeWidth = std::max(typeWidth, cells.horizontalAdvance(FromUtf8(name)));
        // A multi-bank key's list grows with its banks, up to most of a screen: it is elided.
        if (IsMultiBankType(code)) {
            continue;
        }
        for (const int fill : {0x00, 0x88, 0xFF}) {
            std::array<std::uint8_t, CodeAreaSize> area{};
            area.fill(static_cast<std::uint8_t>(fill));
            codeWidth = std::max(codeWidth, cells.horizontalAdvance(QString::fromStdString(KeyCodeText(code, area))));
        }
    }
    QHeaderView* columns = EditBox->horizontalHeader();
    columns->resizeSection(1, std::max(columns->sectionSize(1), typeWidth + CellTextPadding));
    columns->resizeSection(2, std::max(columns->sectionSize(2), codeWidth + CellTextPadding));
}

void TForm1::OpenStartFiles()
{
    // A message about a named file stands over the window, so it waits until the window is shown.
    DeferErrors = true;
    for (const std::string& path : Ctx.StartFiles) {
        if (!Workspace_->FindSlotByPath(path) && Workspace_->OpenCount() >= SlotCount) {
            ReportError(Tr(Texts::FileLimit, Lang)); // once: the files after it would fail alike
            break;
        }
        // A file the last run left open is only switched to: the desktop names it again on each open.
        if (!OpenOrSwitch(path, !Workspace_->FindSlotByPath(path).has_value())) {
            ReportError(CannotLoadText(path));
        }
    }
    DeferErrors = false;
    if (!DeferredErrors.empty()) {
        QTimer::singleShot(0, this, &TForm1::ShowDeferredErrors);
    }
}

void TForm1::CreateDialogs()
{
    const FormContext forms{*Workspace_, *EditBox, [this] { return Lang; }};
    ProcForm = new TProcForm(forms, Ctx.Link, this);
    connect(ProcForm, &TProcForm::RefreshNeeded, this, &TForm1::RefreshView);
    connect(ProcForm, &TProcForm::StatusText, Panels[0], &QLabel::setText);
    // The options, the search, the About box and the key editor are made when first asked for: the
    // options list every font, and none of them is needed for the window's first paint.
    connect(Action(Command::EditFind), &QAction::triggered, this, [this] { SearchDialog().MainMenuEditFindClick(); });
    connect(Action(Command::EditFindNext), &QAction::triggered, this,
            [this] { SearchDialog().MainMenuEditFindNextClick(); });
    connect(EditBox, &KeyGrid::KeyEditorRequested, this, [this](int record) { KeyEditor().OpenForRecord(record); });
    connect(Action(Command::KeysRead), &QAction::triggered, this, &TForm1::MainMenuKeysReadClick);
    connect(Action(Command::KeysWrite), &QAction::triggered, this, &TForm1::MainMenuKeysWriteClick);
    connect(Action(Command::KeysFinal), &QAction::triggered, this, &TForm1::MainMenuKeysFinalClick);
    connect(Action(Command::DataBaseRead), &QAction::triggered, this, &TForm1::MainMenuDataBaseReadClick);
    connect(Action(Command::DataBaseWrite), &QAction::triggered, this, &TForm1::MainMenuDataBaseWriteClick);
    connect(Action(Command::LogDownload), &QAction::triggered, this, &TForm1::MainMenuLogDownloadClick);
    connect(Action(Command::ClearLog), &QAction::triggered, this, &TForm1::MainMenuClearLogClick);
    connect(Action(Command::ImportOldDB), &QAction::triggered, this, &TForm1::MainMenuImportOldDBClick);
    connect(Action(Command::Options), &QAction::triggered, this, [this] { OptionsDialog().ShowOptionsDialog(); });
    connect(Action(Command::HelpWeb), &QAction::triggered, this, &TForm1::MainMenuHelpWebClick);
    connect(Action(Command::HelpAbout), &QAction::triggered, this, [this] { AboutDialog().MainMenuHelpAboutClick(); });
}

FormContext TForm1::DialogContext()
{
    return {*Workspace_, *EditBox, [this] { return Lang; }};
}

TOptionForm& TForm1::OptionsDialog()
{
    if (OptionForm == nullptr) {
        OptionForm = new TOptionForm(DialogContext(), Ctx.Config, *ActiveSkins, Ctx.Link, Ctx.SystemIsRussian, this);
        connect(OptionForm, &TOptionForm::RefreshNeeded, this, &TForm1::RefreshView);
        connect(OptionForm, &TOptionForm::Confirmed, this, &TForm1::OptionsConfirmed);
    }
    return *OptionForm;
}

TForm4& TForm1::SearchDialog()
{
    if (Form4 == nullptr) {
        Form4 = new TForm4(DialogContext(), Ctx.Messages, SearchFound, this);
        connect(Form4, &TForm4::RefreshNeeded, this, &TForm1::RefreshView);
    }
    return *Form4;
}

TAboutForm& TForm1::AboutDialog()
{
    if (AboutForm == nullptr) {
        AboutForm = new TAboutForm({[this] { return Lang; }, Ctx.OpenUrl ? Ctx.OpenUrl : DesktopUrlOpener()}, this);
    }
    return *AboutForm;
}

TEditForm& TForm1::KeyEditor()
{
    if (EditForm == nullptr) {
        EditForm = new TEditForm(DialogContext(), Ctx.Config, this);
        connect(EditForm, &TEditForm::RefreshNeeded, this, &TForm1::RefreshView);
    }
    return *EditForm;
}

void TForm1::OptionsConfirmed(bool languageChanged)
{
    Lang = ChooseInterfaceLanguage(Ctx.Config.LanguageSetting(), Ctx.SystemIsRussian);
    MakeFolderFor(Ctx.SettingsPath);
    SaveSettings(Ctx.Config, Ctx.SettingsPath, *FileReporter);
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

void TForm1::MainMenuHelpWebClick()
{
    const QUrl address(QString::fromLatin1(MakerWebAddress));
    if (Ctx.OpenUrl) {
        Ctx.OpenUrl(address);
    } else {
        DesktopUrlOpener()(address);
    }
}

void TForm1::AddTab(const QString& caption)
{
    SyncingTabs = true;
    TabControl->addTab(TabCaption(caption));
    SyncingTabs = false;
}

void TForm1::SelectCurrentTab()
{
    SyncingTabs = true;
    TabControl->setCurrentIndex(Workspace_->CurrentSlot());
    SyncingTabs = false;
}

void TForm1::TabControlChange(int index)
{
    if (SyncingTabs || index < 0 || index >= Workspace_->OpenCount()) {
        return;
    }
    Workspace_->SelectSlot(index);
    RefreshView();
    EditBox->setFocus(Qt::TabFocusReason);
}

void TForm1::TabControlMouseDown(int index)
{
    // A press beside every tab keeps the current file.
    if (index < 0 || index >= Workspace_->OpenCount()) {
        return;
    }
    SyncingTabs = true;
    TabControl->setCurrentIndex(index);
    SyncingTabs = false;
    Workspace_->SelectSlot(index);
    RefreshView();
}

void TForm1::FocusGrid()
{
    const QWidget* focused = focusWidget();
    if (focused == nullptr || (focused != EditBox && !EditBox->isAncestorOf(focused)) || !focused->isEnabled()) {
        EditBox->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::changeEvent(QEvent* event)
{
    // Back from a dialog, a message box or a transfer: the keys go to the grid, not to whatever
    // took the focus while the window was disabled or blocked.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FocusGrid();
    }
    QMainWindow::changeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TabControl && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        TabControlMouseDown(TabControl->tabAt(mouse->position().toPoint()));
        if (mouse->button() == Qt::RightButton) {
            PagePopupMenu->popup(mouse->globalPosition().toPoint());
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::ApplyGridFont()
{
    const std::string name = Ctx.Config.GridFontName();
    const std::int32_t style = Ctx.Config.GridFontStyle();
    std::int32_t size = Ctx.Config.GridFontSize();
    if (size < 1 || size > 200) {
        size = 8;
    }
    const std::string key = name + '\n' + std::to_string(style) + '\n' + std::to_string(size);
    if (key == AppliedFontKey) {
        return;
    }
    const bool fontChanged = !AppliedFontKey.empty();
    AppliedFontKey = key;
    QFont font = EditBox->font();
    font.setFamily(FromUtf8(name));
    font.setPointSize(size);
    if (style >= 0 && style <= 3) {
        font.setItalic((style & 1) != 0);
        font.setBold((style & 2) != 0);
    }
    EditBox->setFont(font);
    const int rowHeight = std::max(2 * size, QFontMetrics(font).height() + 2);
    EditBox->verticalHeader()->setMinimumSectionSize(1);
    EditBox->verticalHeader()->setDefaultSectionSize(rowHeight);
    // The stored width suits the font the file was made with; the row number must stay readable.
    const int numberWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("000")) + 10;
    if (EditBox->columnWidth(0) < numberWidth) {
        EditBox->setColumnWidth(0, numberWidth);
    }
    // A larger font chosen while the program runs must not leave the key types and codes cut off;
    // at start-up the stored widths are kept as the user left them.
    if (fontChanged) {
        FitColumnsToTexts();
    }
}

void TForm1::RefreshView()
{
    const FileSlot* slot = Workspace_->Current();
    setWindowTitle(slot == nullptr ? QString::fromLatin1(WindowTitle)
                                   : QString::fromLatin1(WindowTitle) + QStringLiteral(" - ") +
                                         QString::fromStdString(slot->DisplayName));
    Workspace_->ApplyMode(Ctx.Config.WorkMode());
    ApplyGridFont();
    EditBox->Refresh();
    EditBox->setEnabled(slot != nullptr);
    ShowTabMarkers();
    UpdateCommandStates();
    UpdateUsageCounts();
}

// A modified file's tab carries a dot; its caption stays the file's name.
void TForm1::ShowTabMarkers()
{
    const int tabs = std::min(TabControl->count(), Workspace_->OpenCount());
    for (int i = 0; i < tabs; ++i) {
        const bool modified = Workspace_->Slot(i).Modified;
        if (TabControl->tabIcon(i).isNull() == modified) {
            TabControl->setTabIcon(i, modified ? OwnIcon("modified") : QIcon());
        }
    }
}

bool TForm1::ConditionsHold(unsigned conditions) const
{
    const bool file = Workspace_->OpenCount() > 0;
    if ((conditions & NeedFile) != 0 && !file) {
        return false;
    }
    if ((conditions & NeedClip) != 0 && Workspace_->ClipCount() == 0) {
        return false;
    }
    if ((conditions & NeedOnline) != 0 && !Ctx.Link.DeviceOnline) {
        return false;
    }
    if ((conditions & NeedMode2) != 0 && Ctx.Config.WorkMode() != 2) {
        return false;
    }
    if ((conditions & NeedFound) != 0 && !SearchFound) {
        return false;
    }
    if ((conditions & NeedUsed) != 0) {
        const FileSlot* slot = Workspace_->Current();
        const auto selection = EditBox->SelectedRecords();
        if (slot == nullptr || !selection || selection->first < 0 || selection->first >= Workspace_->Capacity() ||
            !IsUsedType(slot->Records[static_cast<std::size_t>(selection->first)].Type)) {
            return false;
        }
    }
    return true;
}

void TForm1::UpdateCommandStates()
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
    for (const CommandRow& row : CommandRows()) {
        Action(row.Id)->setEnabled(ConditionsHold(row.Conditions));
    }
    const bool file = Workspace_->OpenCount() > 0;
    Menus[ImportMenu]->setEnabled(file);
    Menus[ExportMenu]->setEnabled(file);
    EditBox->setVisible(file);
}

void TForm1::UpdateUsageCounts()
{
    const FileSlot* slot = Workspace_->Current();
    if (slot == nullptr) {
        Panels[1]->setText(Tr(Texts::UsedNone, Lang));
        Panels[2]->setText(Tr(Texts::FreeNone, Lang));
        Panels[3]->setText(Tr(Texts::TotalNone, Lang));
        return;
    }
    const int used = Workspace_->CountUsed(Workspace_->CurrentSlot());
    Panels[1]->setText(Tr(Texts::Used, Lang) + QString::number(used));
    Panels[2]->setText(Tr(Texts::Free, Lang) + QString::number(Workspace_->Capacity() - used));
    Panels[3]->setText(Tr(Texts::Total, Lang) + QString::number(Workspace_->Capacity()));
}

void TForm1::RefreshDeviceView()
{
    if (Ctx.Link.DeviceOnline) {
        UpdateCommandStates();
        ShowModeStatus();
    }
}

void TForm1::ShowModeStatus()
{
    const std::string text = ModeStatusText(Lang, Ctx.Config.WorkMode(), Ctx.Link.DeviceOnline);
    if (!text.empty()) {
        Panels[4]->setText(QString::fromStdString(text));
    }
}

void TForm1::ReportError(const QString& text)
{
    if (DeferErrors) {
        DeferredErrors.push_back(text);
        return;
    }
    Ctx.Messages.ShowMessage(text, QString::fromLatin1(AppCaption), PromptIcon::Error, PromptButtons::Ok);
}

void TForm1::ShowDeferredErrors()
{
    std::vector<QString> pending;
    pending.swap(DeferredErrors);
    for (const QString& text : pending) {
        ReportError(text);
    }
}

namespace {

// What a file that is not a database is, when one of the imports is the way to read it: by its first
// bytes, or by its name for the text tables, which have no signature.
const BiText* ForeignFileTail(const std::string& path)
{
    QFile file(FromNative(path));
    QByteArray head;
    if (file.open(QIODevice::ReadOnly)) {
        head = file.read(32);
    }
    const QString suffix = QFileInfo(FromNative(path)).suffix().toLower();
    if (head.startsWith("PK\x03\x04") || head.startsWith("\xD0\xCF\x11\xE0") || suffix == QLatin1String("xlsx") ||
        suffix == QLatin1String("xls")) {
        return &Texts::WorkbookTail;
    }
    if (head.startsWith("Filetype: Flipper") || suffix == QLatin1String("ibtn") || suffix == QLatin1String("rfid")) {
        return &Texts::FlipperTail;
    }
    if (suffix == QLatin1String("txt") || suffix == QLatin1String("csv") || suffix == QLatin1String("tsv")) {
        return &Texts::TextTableTail;
    }
    return nullptr;
}

} // namespace

QString TForm1::CannotLoadText(const std::string& path) const
{
    if (const BiText* tail = ForeignFileTail(path)) {
        return Tr(Texts::AlreadyOpenLead, Lang) + QuotedPath(path) + Tr(*tail, Lang);
    }
    return Tr(Texts::CannotLoadLead, Lang) + QuotedPath(path) + Tr(Texts::CannotLoadTail, Lang);
}

QString TForm1::QuotedPath(const std::string& path) const
{
    return QLatin1Char('"') + FromNative(path) + QLatin1Char('"');
}

bool TForm1::OpenOrSwitch(const std::string& path, bool askAndReport)
{
    if (const std::optional<int> open = Workspace_->FindSlotByPath(path)) {
        Workspace_->SelectSlot(*open);
        SelectCurrentTab();
        RefreshView();
        if (!askAndReport) {
            return true;
        }
        const QString question = Tr(Texts::AlreadyOpenLead, Lang) + QuotedPath(path) + Tr(Texts::AlreadyOpenTail, Lang);
        if (Ctx.Messages.ShowMessage(question, QString::fromLatin1(AppCaption), PromptIcon::Question,
                                     PromptButtons::OkCancel) != PromptAnswer::Ok) {
            return true;
        }
        const bool reloaded = Workspace_->ReloadSlot(Workspace_->CurrentSlot(), path, true, *FileReporter);
        if (reloaded) {
            RefreshView();
        }
        return reloaded;
    }
    if (!Workspace_->OpenIntoNewSlot(path, askAndReport, *FileReporter)) {
        return false;
    }
    AddTab(QString::fromStdString(Workspace_->Current()->DisplayName));
    SelectCurrentTab();
    RefreshView();
    return true;
}

void TForm1::MainMenuNewFileClick()
{
    if (Workspace_->OpenCount() >= SlotCount) {
        ReportError(Tr(Texts::FileLimit, Lang));
        return;
    }
    Workspace_->CreateUntitledSlot();
    AddTab(QString::fromStdString(Workspace_->Current()->DisplayName));
    SelectCurrentTab();
    RefreshView();
}

void TForm1::MainMenuOpenFileClick()
{
    if (Workspace_->OpenCount() >= SlotCount) {
        ReportError(Tr(Texts::FileLimit, Lang));
        return;
    }
    OpenFileDialog.Options.Filter =
        QStringLiteral("DataBase (*.db)|*.db|") + Tr(Texts::AllFiles, Lang) + QStringLiteral("|*");
    OpenFileDialog.Options.DefaultExtension = QStringLiteral(".db");
    OpenFileDialog.Options.InitialDir = FromNative(Ctx.Config.LastOpenDirectory());
    OpenFileDialog.Options.FileName.clear();
    if (!OpenFileDialog.Execute()) {
        return;
    }
    const QString chosen = OpenFileDialog.Options.FileName;
    Ctx.Config.SetLastOpenDirectory(FolderOf(chosen));
    const std::string path = ToNative(chosen);
    if (!OpenOrSwitch(path, true)) {
        ReportError(CannotLoadText(path));
    }
}

void TForm1::MainMenuSaveFileClick()
{
    const FileSlot* slot = Workspace_->Current();
    if (slot == nullptr) {
        return;
    }
    if (slot->FilePath.empty()) {
        MainMenuSaveFileAsClick();
        return;
    }
    Workspace_->SaveCurrent(slot->FilePath, *FileReporter);
    ShowTabMarkers();
}

// The save dialog for the current slot; true when the file was saved under the chosen name.
bool TForm1::SaveCurrentAs()
{
    const FileSlot& slot = *Workspace_->Current();
    SaveFileDialog.Options.FileName =
        slot.FilePath.empty() ? QString::fromStdString(slot.DisplayName) : FromNative(slot.FilePath);
    SaveFileDialog.Options.InitialDir = FromNative(Ctx.Config.LastSaveDirectory());
    if (!SaveFileDialog.Execute()) {
        return false;
    }
    const QString chosen = SaveFileDialog.Options.FileName;
    Ctx.Config.SetLastSaveDirectory(FolderOf(chosen));
    const std::string path = ToNative(chosen);
    if (!Workspace_->SaveCurrent(path, *FileReporter)) {
        return false;
    }
    TabControl->setTabText(Workspace_->CurrentSlot(), TabCaption(QString::fromStdString(slot.DisplayName)));
    return true;
}

void TForm1::MainMenuSaveFileAsClick()
{
    if (Workspace_->Current() == nullptr) {
        return;
    }
    SaveCurrentAs();
    SelectCurrentTab();
    RefreshView();
}

void TForm1::MainMenuColseFileClick()
{
    CloseCurrentFile(false);
}

TForm1::CloseResult TForm1::CloseCurrentFile(bool saveWithoutAsking)
{
    CloseResult result;
    const FileSlot* slot = Workspace_->Current();
    if (slot == nullptr) {
        result.Closed = true;
        return result;
    }
    if (slot->Modified) {
        PromptAnswer answer = PromptAnswer::Yes;
        if (!saveWithoutAsking) {
            const QString question = Tr(Texts::SaveChangesLead, Lang) + QLatin1Char('"') +
                                     QString::fromStdString(slot->DisplayName) + QLatin1Char('"') +
                                     Tr(Texts::SaveChangesTail, Lang);
            answer = Ctx.Messages.ShowMessage(question, QString::fromLatin1(AppCaption), PromptIcon::Question,
                                              PromptButtons::YesNoCancel);
        }
        if (answer == PromptAnswer::Cancel) {
            return result;
        }
        if (answer == PromptAnswer::Yes) {
            // A file whose save failed or was cancelled stays open, so no edit is lost.
            if (!slot->FilePath.empty()) {
                if (!Workspace_->SaveCurrent(slot->FilePath, *FileReporter)) {
                    return result;
                }
            } else {
                if (!SaveCurrentAs()) {
                    return result;
                }
                RefreshView();
            }
        }
    }
    result.Closed = true;
    result.Path = slot->FilePath;
    SyncingTabs = true;
    TabControl->removeTab(Workspace_->CurrentSlot());
    SyncingTabs = false;
    Workspace_->RemoveCurrentSlot();
    SelectCurrentTab();
    RefreshView();
    return result;
}

void TForm1::RunRecordCommand(Command command)
{
    if (Workspace_->Current() == nullptr) {
        return;
    }
    if (command == Command::EditSelectAll) {
        EditBox->SelectAllRecords();
        return;
    }
    const auto selection = EditBox->SelectedRecords();
    const int top = selection ? selection->first : 0;
    const int bottom = selection ? selection->second : 0;
    switch (command) {
    case Command::EditCut:
        Workspace_->CutRows(top, bottom);
        break;
    case Command::EditCopy:
        Workspace_->CopyRows(top, bottom);
        break;
    case Command::EditPaste:
        Workspace_->PasteRows(top);
        break;
    case Command::EditAddOneLine:
        Workspace_->InsertEmptyRow(top);
        break;
    case Command::EditClear:
        Workspace_->ClearRows(top, bottom);
        break;
    case Command::EditDelete:
        Workspace_->DeleteRows(top, bottom);
        break;
    default:
        return;
    }
    RefreshView();
}

void TForm1::MainMenuKeysReadClick()
{
    ProcForm->StartKeyRead();
    RefreshView();
}

void TForm1::MainMenuKeysWriteClick()
{
    ProcForm->StartBlankWrite();
    RefreshView();
}

void TForm1::MainMenuKeysFinalClick()
{
    ProcForm->MainMenuKeysFinalClick();
}

bool TForm1::DownloadIntoCurrent(TransferResult (*download)(DeviceLink&, FileSlot&, int, TransferObserver&))
{
    const FileSlot* slot = Workspace_->Current();
    if (slot == nullptr) {
        return false;
    }
    // The transfer fills a copy; the workspace takes it once the device was asked for a record.
    auto image = std::make_unique<FileSlot>(*slot);
    image->Modified = false;
    download(Ctx.Link, *image, Workspace_->Capacity(), *ProcForm);
    if (image->Modified) {
        Workspace_->SetRecords(image->Records);
    }
    return true;
}

void TForm1::MainMenuDataBaseReadClick()
{
    if (DownloadIntoCurrent(DownloadDatabase)) {
        RefreshView();
    }
}

void TForm1::MainMenuDataBaseWriteClick()
{
    if (const FileSlot* slot = Workspace_->Current()) {
        UploadDatabase(Ctx.Link, *slot, Workspace_->Capacity(), *ProcForm);
        RefreshView();
    }
}

void TForm1::MainMenuLogDownloadClick()
{
    DownloadIntoCurrent(DownloadLog);
}

void TForm1::MainMenuClearLogClick()
{
    ClearLog(Ctx.Link, *ProcForm);
}

void TForm1::MainMenuImportOldDBClick()
{
    DownloadIntoCurrent(ImportOldDatabase);
}

bool TForm1::FormClose()
{
    Settings& config = Ctx.Config;
    config.SetLastTab(Workspace_->CurrentSlot());
    for (std::size_t i = 0; i < SettingsLayout::OpenFileCount; ++i) {
        config.SetOpenFile(i, {});
    }
    const std::int32_t policy = config.SavePolicy();
    if (policy != SaveDiscard) {
        std::size_t remembered = 0;
        while (Workspace_->OpenCount() > 0) {
            Workspace_->SelectSlot(Workspace_->OpenCount() - 1);
            SelectCurrentTab();
            RefreshView();
            const CloseResult closed = CloseCurrentFile(policy == SaveAutomatically);
            if (!closed.Closed) {
                return false;
            }
            if (!closed.Path.empty() && remembered < SettingsLayout::OpenFileCount) {
                config.SetOpenFile(remembered++, closed.Path);
            }
        }
    }
    const Qt::WindowStates states = windowState();
    config.SetWindowState(states.testFlag(Qt::WindowMinimized) ? 1 : states.testFlag(Qt::WindowMaximized) ? 2 : 0);

    Ctx.Link.ShutdownFlag = true;
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::processEvents();
    }
    Ctx.Link.Transport().CloseDevice();

    const QSize normal = isMaximized() || isMinimized() ? normalGeometry().size() : size();
    config.SetWindowHeight(normal.height());
    config.SetWindowWidth(normal.width());
    for (int column = 0; column < 3; ++column) {
        config.SetColumnWidth(static_cast<std::size_t>(column), EditBox->columnWidth(column));
    }
    MakeFolderFor(Ctx.SettingsPath); // an installed program's first exit makes its settings folder
    SaveSettings(config, Ctx.SettingsPath, *FileReporter);
    return true;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The update check closes the window itself once it has ended.
    if (UpdateBusy) {
        event->ignore();
        return;
    }
    LastCloseAccepted = FormClose();
    if (LastCloseAccepted) {
        event->accept();
    } else {
        event->ignore();
        RefreshView();
    }
}

} // namespace tessaly
