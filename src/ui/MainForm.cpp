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
#include <QVBoxLayout>

#include <algorithm>

#include "database/DatabaseFile.h"
#include "device/Transfers.h"
#include "device/UdevMonitor.h"
#include "keys/Cp1251.h"
#include "ui/AppFolders.h"
#include "ui/Dialogs.h"
#include "ui/EditorForm.h"
#include "ui/KeyGrid.h"
#include "ui/ProcessForm.h"
#include "ui/SearchForm.h"
#include "ui/Texts.h"

namespace tessaly {

namespace {

struct CommandSpec {
    Command Id;
    const char* Name;
    BiText Caption;
    const char* Shortcut; // portable text; empty for none
    const char* ToolName; // the tool bar button, if any
    BiText Hint;
    unsigned Conditions;
};

constexpr BiText NoHint{"", ""};

// clang-format off
constexpr CommandSpec CommandTable[] = {
    {Command::NewFile, "MainMenuNewFile", {"Создать", "Create"}, "Ctrl+N", "ToolCreateNewFile", {"Создать файл", "Create file"}, Always},
    {Command::OpenFile, "MainMenuOpenFile", {"Открыть", "Open"}, "Ctrl+O", "ToolOpenFile", {"Открыть файл", "Open file"}, Always},
    {Command::CloseFile, "MainMenuColseFile", {"Закрыть", "Close"}, "Ctrl+W", "ToolCloseFile", {"Закрыть файл", "Close file"}, NeedFile},
    {Command::SaveFile, "MainMenuSaveFile", {"Сохранить", "Save"}, "Ctrl+S", "ToolSaveFile", {"Сохранить файл", "Save file"}, NeedFile},
    {Command::SaveFileAs, "MainMenuSaveFileAs", {"Сохранить &как...", "Save as..."}, "", nullptr, NoHint, NeedFile},
    {Command::ImportText, "MainMenuInmoptText", {"Text (.txt)", "Text (.txt)"}, "", nullptr, NoHint, NeedFile},
    {Command::ImportExcel, "MainMenuInmoptExel", {"Excel (.xlsx)", "Excel (.xlsx)"}, "", nullptr, NoHint, NeedFile},
    {Command::ImportZorraLark, "MainMenuImportZorraLark", {"Zorra Lark Tessaly", "Zorra Lark Tessaly"}, "", nullptr, NoHint, NeedFile},
    {Command::ImportV103, "MainMenuImportV103", {"Zorra Tessaly V1.00-1.03", "Zorra Tessaly V1.00-1.03"}, "", nullptr, NoHint, NeedFile},
    {Command::ImportVizitDM, "MainMenuImportVizitDM", {"VIZIT_DM  (*.viz)", "VIZIT_DM  (*.viz)"}, "", nullptr, NoHint, NeedFile},
    {Command::ExportText, "MainMenuExportTextClick", {"Text (.txt)", "Text (.txt)"}, "", nullptr, NoHint, NeedFile},
    {Command::ExportExcel, "MainMenuExportExelClick", {"Excel (.xlsx)", "Excel (.xlsx)"}, "", nullptr, NoHint, NeedFile},
    {Command::Exit, "MainMenuExit", {"Выход", "Exit"}, "Ctrl+Q", nullptr, NoHint, Always},
    {Command::EditCut, "MainMenuEditCut", {"Вырезать", "Cut"}, "Ctrl+X", "ToolEditCut", {"Редактор - вырезать", "Edit - cut"}, NeedFile},
    {Command::EditCopy, "MainMenuEditCopy", {"Копировать", "Copy"}, "Ctrl+C", "ToolEditCopy", {"Редактор - копировать", "Edit - copy"}, NeedFile},
    {Command::EditPaste, "MainMenuEditPaste", {"Вставить", "Paste"}, "Ctrl+V", "ToolEditPaste", {"Редактор - вставить", "Edit - paste"}, NeedFile | NeedClip},
    {Command::EditAddOneLine, "MainMenuEditAddOneLine", {"Добавить", "Add"}, "Ins", nullptr, NoHint, NeedFile},
    {Command::EditClear, "MainMenuEditClear", {"Очистить", "Clear"}, "Del", nullptr, NoHint, NeedFile},
    {Command::EditDelete, "MainMenuEditDelete", {"Удалить", "Delete"}, "Ctrl+Del", nullptr, NoHint, NeedFile},
    {Command::EditSelectAll, "MainMenuEditSelectAll", {"Выделить все", "Select all"}, "Ctrl+A", nullptr, NoHint, NeedFile},
    {Command::EditFind, "MainMenuEditFind", {"Найти", "Find"}, "Ctrl+F", "ToolFind", {"Найти", "Find"}, NeedFile},
    {Command::EditFindNext, "MainMenuEditFindNext", {"Найти далее", "Find next"}, "F3", "ToolFindNext", {"Найти далее", "Find next"}, NeedFile | NeedFound},
    {Command::KeysRead, "MainMenuKeysRead", {"Считать ключи", "Read keys"}, "F5", "ToolReadKeys", {"Считать ключи", "Read keys"}, NeedOnline | NeedFile},
    {Command::KeysWrite, "MainMenuKeysWrite", {"Записать заготовки", "Write keys"}, "F6", "ToolWriteKeys", {"Записать заготовки", "Write keys"}, NeedOnline | NeedFile | NeedUsed},
    {Command::KeysFinal, "MainMenuKeysFinal", {"Финализировать", "Lock key"}, "F7", "ToolFilanKey", {"Финализировать заготовку", "Lock key"}, NeedOnline | NeedFile},
    {Command::DataBaseRead, "MainMenuDataBaseRead", {"Считать БД из устройства", "Download DB from device"}, "F11", "ToolReadDB", {"Считать БД из прибора", "Download DB from device"}, NeedOnline | NeedFile},
    {Command::DataBaseWrite, "MainMenuDataBaseWrite", {"Записать БД в устройство", "Upload DB to device"}, "F12", "ToolWriteDB", {"Записать БД в прибор", "Upload DB to device"}, NeedOnline | NeedFile},
    {Command::LogDownload, "MainMenuLogDownload", {"Считать из устройства", "Download from device"}, "", nullptr, NoHint, NeedOnline | NeedFile | NeedMode2},
    {Command::ClearLog, "MainMenuClearLog", {"Очистить журнал устройства", "Clear device log"}, "", nullptr, NoHint, NeedOnline | NeedMode2},
    {Command::Options, "MainMenuOptions", {"Настройки программы", "Options"}, "", nullptr, NoHint, Always},
    {Command::UpdateSearch, "MainMenuUpdateSearch", {"Скачать обновление из Интернет", "Download update from Internet"}, "", nullptr, NoHint, Always},
    {Command::ImportOldDB, "MainMenuImportOldDB", {"Импорт БД созданных на версиях до 1.29", "Import of a DB created on versions till 1.29"}, "", nullptr, NoHint, NeedOnline | NeedFile},
    {Command::HelpContent, "MainMenuHelpContent", {"Содержание", "Help Topics"}, "F1", nullptr, NoHint, Always},
    {Command::HelpWeb, "MainMenuHelpWeb", {"Web-ст&раница", "Web-page"}, "", nullptr, NoHint, Always},
    {Command::HelpAbout, "MainMenuHelpAbout", {"О программе", "About"}, "", nullptr, NoHint, Always},
};
// clang-format on
static_assert(std::size(CommandTable) == CommandCount);

constexpr const CommandSpec& Spec(Command command)
{
    return CommandTable[static_cast<std::size_t>(command)];
}

// Menus in menu-bar order; the Import and Export submenus hang in the File menu.
enum MenuIndex { FileMenu, EditMenu, KeysMenu, DataBaseMenu, LogMenu, UtilsMenu, HelpMenu, ImportMenu, ExportMenu };

struct MenuSpec {
    const char* Name;
    BiText Caption;
};

constexpr MenuSpec MenuTable[] = {
    {"MainMenuFile", {"Файл", "File"}},        {"MainMenuEdit", {"Правка", "Edit"}},
    {"MainMenuKeys", {"Ключи", "Keys"}},       {"MainMenuDataBase", {"База данных", "Data base"}},
    {"MainMenulog", {"Журнал работы", "Log"}}, {"MainMenuUtils", {"Утилиты", "Tools"}},
    {"MainMenuHelp", {"Справка", "Help"}},     {"N3", {"Импорт...", "Import..."}},
    {"N4", {"Экспорт...", "Export..."}},
};

// Items of the two popups: each runs the command of the main menu, which alone holds the shortcut.
struct PopupSpec {
    const char* Name;
    BiText Caption;
    Command Target;
    const char* ShortcutText;
};

constexpr PopupSpec GridPopupTable[] = {
    {"PopUpCut", {"В&ырезать", "C&ut"}, Command::EditCut, "Ctrl+X"},
    {"PopUpCopy", {"&Копировать", "Co&py"}, Command::EditCopy, "Ctrl+C"},
    {"PopUpPaste", {"Вст&авить", "P&aste"}, Command::EditPaste, "Ctrl+V"},
    {"PopUpAddString", {"&Добавить", "A&dd"}, Command::EditAddOneLine, "Ins"},
    {"PopUpClear", {"О&чистить", "&Clear"}, Command::EditClear, "Del"},
    {"PopUpDelete", {"У&далить", "&Delete"}, Command::EditDelete, "Ctrl+Del"},
    {"PopUpReadKey", {"&Считать ключи", "&Read keys"}, Command::KeysRead, "F5"},
    {"PopUpWriteKey", {"&Записать заготовки", "&Write keys"}, Command::KeysWrite, "F6"},
};

constexpr PopupSpec TabPopupItem{"PagePopUpClosePage", {"&Закрыть файл", "&Close file"}, Command::CloseFile, "Ctrl+W"};

constexpr BiText ModePrefix{"Режим работы: ", "Work mode: "};
constexpr BiText OnlineWord{" (Подключен)", " (OnLine)"};
constexpr BiText OfflineWord{" (Отключен)", " (OffLine)"};
constexpr const char* ModelTexts[] = {" Lark", " Wren", " Heron"};

constexpr int PanelWidths[] = {220, 90, 90, 90, 250};
constexpr int MinWindowWidth = 400;
constexpr int MinWindowHeight = 300;

QString PopupCaption(const PopupSpec& item, Language language)
{
    return Tr(item.Caption, language) + QLatin1Char('\t') + QString::fromLatin1(item.ShortcutText);
}

// A small picture for tool buttons that have no stock icon: a few letters on a tinted square.
QIcon LetterIcon(const QString& letters, const QColor& colour, const QFont& font)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(140));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, letters);
    return QIcon(pixmap);
}

// A file name is shown as it is: "&" would otherwise mark an accelerator on the tab.
QString TabCaption(QString name)
{
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

std::string ToNative(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString FromNative(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string FolderOf(const QString& path)
{
    return ToNative(QFileInfo(path).absolutePath());
}

// Stands in for the device link when the window was given none: no device is ever present.
class AbsentBackend : public DeviceBackend {
public:
    bool FindDevicePath(std::string&) override { return false; }
    bool Open(const std::string&) override { return false; }
    void Close() override {}
    bool Write(const Report&, int) override { return false; }
    bool Read(Report&, int) override { return false; }
};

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
    void ReportFileError(int code, const std::string& path) override
    {
        Form.ReportError(QString::fromStdString(FileErrorMessage(code, path, Form.Lang)));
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
    if (Ctx.Link != nullptr) {
        ActiveLink = Ctx.Link;
    } else {
        OwnBackend = std::make_unique<AbsentBackend>();
        OwnDevice = std::make_unique<Device>(*OwnBackend);
        OwnLink = std::make_unique<DeviceLink>(*OwnDevice);
        ActiveLink = OwnLink.get();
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
        item->setObjectName(QString::fromLatin1(TabPopupItem.Name));
        connect(item, &QAction::triggered, this, [this] { CloseCurrentFile(false); });
    }
    EditBoxPopUp = new QMenu(this);
    EditBoxPopUp->setObjectName(QStringLiteral("EditBoxPopUp"));
    for (const PopupSpec& spec : GridPopupTable) {
        QAction* item = EditBoxPopUp->addAction(QString());
        item->setObjectName(QString::fromLatin1(spec.Name));
        QAction* target = Action(spec.Target);
        connect(item, &QAction::triggered, target, &QAction::trigger);
        connect(target, &QAction::enabledChanged, item, &QAction::setEnabled);
    }

    CreateStatusBar();

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(10);

    connect(TabControl, &QTabBar::currentChanged, this, &TForm1::TabControlChange);
    EditBox->Edited = [this] { RefreshView(); };
    EditBox->Clicked = [this] { UpdateCommandStates(); };
    EditBox->PopupRequested = [this](const QPoint& pos) { EditBoxPopUp->popup(pos); };
    EditBox->KeyEditorRequested = [](int) {};
    ConnectLinkHooks();
}

void TForm1::ConnectLinkHooks()
{
    DeviceLinkHooks& hooks = ActiveLink->Hooks();
    hooks.PumpMessages = [] { QCoreApplication::processEvents(); };
    // A sleep set by the owner (tests answer it at once) stays; otherwise the link sleeps for real.
    hooks.ShowStatus = [this](const std::string& text) { Panels[0]->setText(QString::fromStdString(text)); };
    hooks.ShowModeStatus = [this] { ShowModeStatus(); };
    hooks.ShowError = [this](const std::string& text, const std::string& caption) {
        Ctx.Messages.ShowMessage(QString::fromStdString(text), QString::fromStdString(caption), PromptIcon::Error,
                                 PromptButtons::Ok);
    };
    hooks.InterfaceLanguage = [this] { return Lang; };
    hooks.StoreWorkMode = [this](int mode) { Ctx.Config.SetWorkMode(mode); };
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
        ActiveLink->Transport().ProbeDevice();
        ActiveLink->ConnectDevice();
        ShowModeStatus();
        DeviceChangeFlag = true;
        RefreshDeviceView();
        RefreshView();
        DeviceChangeFlag = false;
        // The commands follow the new state at once, not at the next click.
        UpdateCommandStates();
    } while (DeviceChangePending && !ActiveLink->ShutdownFlag);
    InDeviceChange = false;
}

TForm1::~TForm1() = default;

void TForm1::CreateCommands()
{
    for (const CommandSpec& spec : CommandTable) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(spec.Name));
        if (*spec.Shortcut != '\0') {
            action->setShortcut(QKeySequence(QString::fromLatin1(spec.Shortcut), QKeySequence::PortableText));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        Actions[static_cast<std::size_t>(spec.Id)] = action;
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
        Menus[i]->setObjectName(QString::fromLatin1(MenuTable[i].Name));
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
    QStyle* look = style();
    const auto add = [this](Command command, const QIcon& icon) {
        QAction* action = Action(command);
        action->setIcon(icon);
        ToolBar->addAction(action);
        ToolBar->widgetForAction(action)->setObjectName(QString::fromLatin1(Spec(command).ToolName));
    };
    QFont font = ToolBar->font();
    font.setPixelSize(9);
    font.setBold(true);
    const auto letters = [&font](const char* text, const QColor& colour) {
        return LetterIcon(QString::fromUtf8(text), colour, font);
    };
    const QColor file(0x3D, 0x6E, 0xA8);
    const QColor edit(0x5A, 0x8A, 0x3C);
    const QColor device(0xB0, 0x5A, 0x2A);
    add(Command::NewFile, look->standardIcon(QStyle::SP_FileIcon));
    add(Command::OpenFile, look->standardIcon(QStyle::SP_DialogOpenButton));
    add(Command::SaveFile, look->standardIcon(QStyle::SP_DialogSaveButton));
    add(Command::CloseFile, look->standardIcon(QStyle::SP_DialogCloseButton));
    ToolBar->addSeparator();
    add(Command::EditCut, letters("Ct", edit));
    add(Command::EditCopy, letters("Cp", edit));
    add(Command::EditPaste, letters("Ps", edit));
    ToolBar->addSeparator();
    add(Command::EditFind, letters("F", file));
    add(Command::EditFindNext, letters("F>", file));
    ToolBar->addSeparator();
    add(Command::KeysRead, letters("RK", device));
    add(Command::KeysWrite, letters("WK", device));
    add(Command::KeysFinal, letters("LK", device));
    ToolBar->addSeparator();
    add(Command::DataBaseRead, letters("DB↓", device));
    add(Command::DataBaseWrite, letters("DB↑", device));
}

void TForm1::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        Panels[i] = new QLabel(bar);
        Panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        Panels[i]->setFixedWidth(PanelWidths[i]);
        Panels[i]->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(Panels[i]);
    }
}

void TForm1::ApplyMainCaptions()
{
    Workspace_->UntitledPrefix = Tr(Texts::UntitledPrefix, Lang).toStdString();
    for (const CommandSpec& spec : CommandTable) {
        QAction* action = Action(spec.Id);
        action->setText(Tr(spec.Caption, Lang));
        action->setToolTip(spec.ToolName != nullptr ? Tr(spec.Hint, Lang) : Tr(spec.Caption, Lang));
    }
    for (std::size_t i = 0; i < Menus.size(); ++i) {
        Menus[i]->setTitle(Tr(MenuTable[i].Caption, Lang));
    }
    const QList<QAction*> gridItems = EditBoxPopUp->actions();
    for (std::size_t i = 0; i < std::size(GridPopupTable); ++i) {
        gridItems[static_cast<qsizetype>(i)]->setText(PopupCaption(GridPopupTable[i], Lang));
    }
    PagePopupMenu->actions().constFirst()->setText(PopupCaption(TabPopupItem, Lang));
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

void TForm1::FormCreate()
{
    LoadSettings(Ctx.Config, Ctx.SettingsPath);
    Lang = ChooseInterfaceLanguage(Ctx.Config.LanguageSetting(), Ctx.SystemIsRussian);
    setWindowTitle(QString::fromLatin1(WindowTitle));
    ApplyWindowSettings();
    Panels[0]->clear();
    ApplyMainCaptions();

    *Workspace_ = Workspace();
    Workspace_->OpenCount = 0;
    Workspace_->CurrentSlot = 0;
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
    if (Workspace_->OpenCount > 0) {
        const int lastTab = Ctx.Config.LastTab();
        Workspace_->SelectSlot(lastTab >= 0 && lastTab < Workspace_->OpenCount ? lastTab : Workspace_->OpenCount - 1);
    }
    OpenStartFiles();
    if (Workspace_->OpenCount == 0) {
        Workspace_->CreateUntitledSlot();
        AddTab(QString::fromStdString(Workspace_->Current()->DisplayName));
    }
    SelectCurrentTab();
    RefreshView();

    RegisterDeviceChange();
    ActiveLink->Transport().ProbeDevice();
    ActiveLink->ConnectDevice();
    ShowModeStatus();
    RefreshDeviceView();
    // A connected device may have brought its own work mode: show its capacity from the start.
    RefreshView();
}

void TForm1::OpenStartFiles()
{
    for (const std::string& path : Ctx.StartFiles) {
        if (!Workspace_->FindSlotByPath(path) && Workspace_->OpenCount >= SlotCount) {
            ReportError(Tr(Texts::FileLimit, Lang)); // once: the files after it would fail alike
            return;
        }
        if (!OpenOrSwitch(path, true)) {
            ReportError(Tr(Texts::CannotLoadLead, Lang) + QuotedPath(path) + Tr(Texts::CannotLoadTail, Lang));
        }
    }
}

void TForm1::CreateDialogs()
{
    OptionForm = new TOptionForm(this);
    ProcForm = new TProcForm({*Workspace_, *EditBox, *ActiveLink, [this] { return Lang; }, [this] { RefreshView(); },
                              [this](const QString& text) { Panels[0]->setText(text); }},
                             this);
    Form4 = new TForm4(
        {*Workspace_, *EditBox, Ctx.Messages, SearchFound, [this] { return Lang; }, [this] { RefreshView(); }}, this);
    AboutForm = new TAboutForm(this);
    EditForm =
        new TEditForm({*Workspace_, *EditBox, Ctx.Config, [this] { return Lang; }, [this] { RefreshView(); }}, this);
    connect(Action(Command::EditFind), &QAction::triggered, Form4, &TForm4::MainMenuEditFindClick);
    connect(Action(Command::EditFindNext), &QAction::triggered, Form4, &TForm4::MainMenuEditFindNextClick);
    EditBox->KeyEditorRequested = [this](int record) { EditForm->OpenForRecord(record); };
    connect(Action(Command::KeysRead), &QAction::triggered, this, &TForm1::MainMenuKeysReadClick);
    connect(Action(Command::KeysWrite), &QAction::triggered, this, &TForm1::MainMenuKeysWriteClick);
    connect(Action(Command::KeysFinal), &QAction::triggered, this, &TForm1::MainMenuKeysFinalClick);
    connect(Action(Command::DataBaseRead), &QAction::triggered, this, &TForm1::MainMenuDataBaseReadClick);
    connect(Action(Command::DataBaseWrite), &QAction::triggered, this, &TForm1::MainMenuDataBaseWriteClick);
    connect(Action(Command::LogDownload), &QAction::triggered, this, &TForm1::MainMenuLogDownloadClick);
    connect(Action(Command::ClearLog), &QAction::triggered, this, &TForm1::MainMenuClearLogClick);
    connect(Action(Command::ImportOldDB), &QAction::triggered, this, &TForm1::MainMenuImportOldDBClick);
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
    TabControl->setCurrentIndex(Workspace_->CurrentSlot);
    SyncingTabs = false;
}

void TForm1::TabControlChange(int index)
{
    if (SyncingTabs || index < 0 || index >= Workspace_->OpenCount) {
        return;
    }
    Workspace_->SelectSlot(index);
    RefreshView();
}

void TForm1::TabControlMouseDown(int index)
{
    // A press beside every tab keeps the current file.
    if (index < 0 || index >= Workspace_->OpenCount) {
        return;
    }
    SyncingTabs = true;
    TabControl->setCurrentIndex(index);
    SyncingTabs = false;
    Workspace_->SelectSlot(index);
    RefreshView();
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
    AppliedFontKey = key;
    QFont font = EditBox->font();
    font.setFamily(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    font.setPointSize(size);
    if (style >= 0 && style <= 3) {
        font.setItalic((style & 1) != 0);
        font.setBold((style & 2) != 0);
    }
    EditBox->setFont(font);
    EditBox->TextEdit().setFont(font);
    const int rowHeight = std::max(2 * size, QFontMetrics(font).height() + 2);
    EditBox->verticalHeader()->setMinimumSectionSize(1);
    EditBox->verticalHeader()->setDefaultSectionSize(rowHeight);
    EditBox->TextEdit().setFixedHeight(rowHeight);
    // The stored width suits the font the file was made with; the row number must stay readable.
    const int numberWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("000")) + 10;
    if (EditBox->columnWidth(0) < numberWidth) {
        EditBox->setColumnWidth(0, numberWidth);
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
    UpdateCommandStates();
    UpdateUsageCounts();
}

bool TForm1::ConditionsHold(unsigned conditions) const
{
    const bool file = Workspace_->OpenCount > 0;
    if ((conditions & NeedFile) != 0 && !file) {
        return false;
    }
    if ((conditions & NeedClip) != 0 && Workspace_->ClipCount == 0) {
        return false;
    }
    if ((conditions & NeedOnline) != 0 && !ActiveLink->DeviceOnline) {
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
        if (slot == nullptr || !selection || selection->first < 0 || selection->first >= Workspace_->Capacity ||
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
    setEnabled(true);
    for (const CommandSpec& spec : CommandTable) {
        Action(spec.Id)->setEnabled(ConditionsHold(spec.Conditions));
    }
    const bool file = Workspace_->OpenCount > 0;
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
    const int used = Workspace_->CountUsed(Workspace_->CurrentSlot);
    Panels[1]->setText(Tr(Texts::Used, Lang) + QString::number(used));
    Panels[2]->setText(Tr(Texts::Free, Lang) + QString::number(Workspace_->Capacity - used));
    Panels[3]->setText(Tr(Texts::Total, Lang) + QString::number(Workspace_->Capacity));
}

void TForm1::RefreshDeviceView()
{
    if (ActiveLink->DeviceOnline) {
        UpdateCommandStates();
        ShowModeStatus();
    }
}

void TForm1::ShowModeStatus()
{
    const std::int32_t mode = Ctx.Config.WorkMode();
    if (mode < 0 || mode > 2) {
        return;
    }
    Panels[4]->setText(Tr(ModePrefix, Lang) + QStringLiteral("Tarvo") + QString::fromLatin1(ModelTexts[mode]) +
                       Tr(ActiveLink->DeviceOnline ? OnlineWord : OfflineWord, Lang));
}

void TForm1::ReportError(const QString& text)
{
    Ctx.Messages.ShowMessage(text, QString::fromLatin1(AppCaption), PromptIcon::Error, PromptButtons::Ok);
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
        const bool reloaded = Workspace_->ReloadSlot(Workspace_->CurrentSlot, path, true, *FileReporter);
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
    if (Workspace_->OpenCount >= SlotCount) {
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
    if (Workspace_->OpenCount >= SlotCount) {
        ReportError(Tr(Texts::FileLimit, Lang));
        return;
    }
    OpenFileDialog.Options.Filter = QStringLiteral("DataBase (*.db)|*.db");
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
        ReportError(Tr(Texts::CannotLoadLead, Lang) + QuotedPath(path) + Tr(Texts::CannotLoadTail, Lang));
    }
}

void TForm1::MainMenuSaveFileClick()
{
    FileSlot* slot = Workspace_->Current();
    if (slot == nullptr) {
        return;
    }
    if (slot->FilePath.empty()) {
        MainMenuSaveFileAsClick();
        return;
    }
    SaveDatabase(slot->FilePath, *slot, Workspace_->Capacity, *FileReporter);
}

// The save dialog for the current slot; true when the file was saved under the chosen name.
bool TForm1::SaveCurrentAs(FileSlot& slot)
{
    SaveFileDialog.Options.FileName =
        slot.FilePath.empty() ? QString::fromStdString(slot.DisplayName) : FromNative(slot.FilePath);
    SaveFileDialog.Options.InitialDir = FromNative(Ctx.Config.LastSaveDirectory());
    if (!SaveFileDialog.Execute()) {
        return false;
    }
    const QString chosen = SaveFileDialog.Options.FileName;
    Ctx.Config.SetLastSaveDirectory(FolderOf(chosen));
    const std::string path = ToNative(chosen);
    if (!SaveDatabase(path, slot, Workspace_->Capacity, *FileReporter)) {
        return false;
    }
    slot.FilePath = path;
    slot.DisplayName = DisplayNameFromPath(path);
    TabControl->setTabText(Workspace_->CurrentSlot, TabCaption(QString::fromStdString(slot.DisplayName)));
    return true;
}

void TForm1::MainMenuSaveFileAsClick()
{
    FileSlot* slot = Workspace_->Current();
    if (slot == nullptr) {
        return;
    }
    SaveCurrentAs(*slot);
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
    FileSlot* slot = Workspace_->Current();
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
                if (!SaveDatabase(slot->FilePath, *slot, Workspace_->Capacity, *FileReporter)) {
                    return result;
                }
            } else {
                if (!SaveCurrentAs(*slot)) {
                    return result;
                }
                RefreshView();
            }
        }
    }
    result.Closed = true;
    result.Path = slot->FilePath;
    SyncingTabs = true;
    TabControl->removeTab(Workspace_->CurrentSlot);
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

void TForm1::MainMenuDataBaseReadClick()
{
    if (FileSlot* slot = Workspace_->Current()) {
        DownloadDatabase(*ActiveLink, *slot, Workspace_->Capacity, *ProcForm);
        RefreshView();
    }
}

void TForm1::MainMenuDataBaseWriteClick()
{
    if (const FileSlot* slot = Workspace_->Current()) {
        UploadDatabase(*ActiveLink, *slot, Workspace_->Capacity, *ProcForm);
        RefreshView();
    }
}

void TForm1::MainMenuLogDownloadClick()
{
    if (FileSlot* slot = Workspace_->Current()) {
        DownloadLog(*ActiveLink, *slot, Workspace_->Capacity, *ProcForm);
    }
}

void TForm1::MainMenuClearLogClick()
{
    ClearLog(*ActiveLink, *ProcForm);
}

void TForm1::MainMenuImportOldDBClick()
{
    if (FileSlot* slot = Workspace_->Current()) {
        ImportOldDatabase(*ActiveLink, *slot, Workspace_->Capacity, *ProcForm);
    }
}

bool TForm1::FormClose()
{
    Settings& config = Ctx.Config;
    config.SetLastTab(Workspace_->CurrentSlot);
    for (std::size_t i = 0; i < SettingsLayout::OpenFileCount; ++i) {
        config.SetOpenFile(i, {});
    }
    const std::int32_t policy = config.SavePolicy();
    if (policy != SaveDiscard) {
        std::size_t remembered = 0;
        while (Workspace_->OpenCount > 0) {
            Workspace_->SelectSlot(Workspace_->OpenCount - 1);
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

    ActiveLink->ShutdownFlag = true;
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::processEvents();
    }
    ActiveLink->Transport().CloseDevice();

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
    LastCloseAccepted = FormClose();
    if (LastCloseAccepted) {
        event->accept();
    } else {
        event->ignore();
        RefreshView();
    }
}

} // namespace tessaly
