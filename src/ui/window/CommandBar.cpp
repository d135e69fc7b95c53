#include "ui/window/CommandBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "ui/look/Icons.h"
#include "ui/look/Texts.h"

namespace tessaly {

namespace {

// Names a screen reader gives the tool bar (also the caption of its entry in the window's popup)
// and the button that shows the commands a narrow window has no room for.
constexpr SourceText ToolBarName = TESSALY_TEXT("CommandBar", "Tool bar");
constexpr SourceText MoreCommandsName = TESSALY_TEXT("CommandBar", "More commands");

} // namespace

CommandBar::CommandBar(QMainWindow& window, bool fillMenus)
{
    CreateCommands(window);
    CreateMenus(window);
    CreateToolBar(window);
    CreateGridPopup(window);
    CreateTabKeys(window);
    if (fillMenus) {
        FillMenus();
        return;
    }
    // A menu gets its entries before it works out its size, so the first one opened shows them.
    for (QMenu* menu : Menus) {
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { FillMenus(); });
    }
    QObject::connect(GridPopupMenu, &QMenu::aboutToShow, GridPopupMenu, [this] { FillMenus(); });
}

void CommandBar::FillMenus()
{
    if (Filled) {
        return;
    }
    Filled = true;
    AddMenuEntries();
    AddPopupEntries();
    ApplyPopupCaptions();
}

void CommandBar::CreateCommands(QMainWindow& window)
{
    for (const CommandRow& row : CommandRows()) {
        auto* action = new QAction(&window);
        action->setObjectName(QString::fromLatin1(row.Name));
        if (*row.Shortcut != '\0') {
            action->setShortcuts(
                QKeySequence::listFromString(QString::fromLatin1(row.Shortcut), QKeySequence::PortableText));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        Actions[static_cast<std::size_t>(row.Id)] = action;
        window.addAction(action); // shortcuts work whether or not a menu shows the action
    }
}

void CommandBar::CreateMenus(QMainWindow& window)
{
    for (std::size_t i = 0; i < Menus.size(); ++i) {
        Menus[i] = new QMenu(&window);
        Menus[i]->setObjectName(QString::fromLatin1(MenuRows()[i].Name));
    }
    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (MenuIndex menu : {FileMenu, EditMenu, KeysMenu, DataBaseMenu, LogMenu, UtilsMenu, HelpMenu}) {
        bar->addMenu(Menus[menu]);
    }
}

void CommandBar::AddMenuEntries()
{
    const auto add = [this](MenuIndex menu, std::initializer_list<Command> commands) {
        for (Command command : commands) {
            Menus[menu]->addAction(Action(command));
        }
    };
    add(FileMenu, {Command::NewFile, Command::OpenFile});
    Menus[FileMenu]->addMenu(Menus[RecentMenu]);
    add(FileMenu, {Command::CloseFile, Command::SaveFile, Command::SaveFileAs});
    Menus[FileMenu]->addSeparator();
    add(ImportMenu, {Command::ImportText, Command::ImportExcel, Command::ImportZorraLark, Command::ImportV103,
                     Command::ImportVizitDM, Command::ImportFlipper});
    add(ExportMenu, {Command::ExportText, Command::ExportExcel, Command::ExportFlipper, Command::ExportPdf});
    Menus[FileMenu]->addMenu(Menus[ImportMenu]);
    Menus[FileMenu]->addMenu(Menus[ExportMenu]);
    Menus[FileMenu]->addSeparator();
    add(FileMenu, {Command::FilePrint});
    Menus[FileMenu]->addSeparator();
    add(FileMenu, {Command::Exit});
    add(EditMenu, {Command::EditUndo, Command::EditRedo});
    Menus[EditMenu]->addSeparator();
    add(EditMenu, {Command::EditCut, Command::EditCopy, Command::EditPaste});
    Menus[EditMenu]->addSeparator();
    add(EditMenu, {Command::EditAddOneLine, Command::EditClear, Command::EditDelete});
    Menus[EditMenu]->addSeparator();
    add(EditMenu, {Command::EditSelectAll});
    Menus[EditMenu]->addSeparator();
    add(EditMenu, {Command::EditFind, Command::EditFindNext});
    add(EditMenu, {Command::FindInAllFiles, Command::FindInFolder, Command::EditFilter, Command::FindDuplicates});
    add(KeysMenu, {Command::KeysRead, Command::KeysWrite, Command::KeysFinal});
    Menus[KeysMenu]->addSeparator();
    add(KeysMenu, {Command::FindKeyInFolder});
    add(DataBaseMenu, {Command::DataBaseRead, Command::DataBaseWrite});
    Menus[DataBaseMenu]->addSeparator();
    add(DataBaseMenu, {Command::DeviceBackups, Command::CompareWith, Command::CompareWithDevice});
    add(LogMenu, {Command::LogDownload, Command::ClearLog});
    add(UtilsMenu, {Command::Options, Command::UpdateSearch, Command::Messages});
    Menus[UtilsMenu]->addSeparator();
    add(UtilsMenu, {Command::ImportOldDB});
    add(HelpMenu, {Command::HelpContent, Command::HelpWeb});
    Menus[HelpMenu]->addSeparator();
    add(HelpMenu, {Command::HelpAbout});
}

void CommandBar::CreateToolBar(QMainWindow& window)
{
    ToolBar = window.addToolBar(QString());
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

void CommandBar::CreateGridPopup(QMainWindow& window)
{
    GridPopupMenu = new QMenu(&window);
    GridPopupMenu->setObjectName(QStringLiteral("GridPopup"));
}

void CommandBar::AddPopupEntries()
{
    for (const PopupRow& row : GridPopupRows()) {
        QAction* item = GridPopupMenu->addAction(QString());
        item->setObjectName(QString::fromLatin1(row.Name));
        QAction* target = Action(row.Target);
        QObject::connect(item, &QAction::triggered, target, &QAction::trigger);
        item->setEnabled(target->isEnabled());
        QObject::connect(target, &QAction::enabledChanged, item, &QAction::setEnabled);
        if (*row.Caption.Source == '\0') {
            // Undo and Redo name their step: the item shows whatever its command says now.
            const QString shortcut = QString::fromLatin1(row.ShortcutText);
            const auto follow = [item, target, shortcut] {
                item->setText(target->text() + QLatin1Char('\t') + shortcut);
            };
            follow();
            QObject::connect(target, &QAction::changed, item, follow);
        }
    }
}

void CommandBar::CreateTabKeys(QMainWindow& window)
{
    NextTab = new QAction(&window);
    NextTab->setObjectName(QStringLiteral("NextTab"));
    NextTab->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    PreviousTab = new QAction(&window);
    PreviousTab->setObjectName(QStringLiteral("PreviousTab"));
    PreviousTab->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                               QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
    for (QAction* action : {NextTab, PreviousTab}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }
}

void CommandBar::ApplyCaptions(Language language)
{
    for (const CommandRow& row : CommandRows()) {
        QAction* action = Action(row.Id);
        action->setText(Tr(row.Caption, language));
        action->setToolTip(row.ToolName != nullptr ? Tr(row.Hint, language) : Tr(row.Caption, language));
        ToolTips[static_cast<std::size_t>(row.Id)] = action->toolTip();
    }
    for (std::size_t i = 0; i < Menus.size(); ++i) {
        // The menu bar's captions get their first letter as Alt mnemonic; it is unique in each language.
        const QString caption = Tr(MenuRows()[i].Caption, language);
        Menus[i]->setTitle(i < ImportMenu ? QStringLiteral("&") + caption : caption);
    }
    ToolBar->setWindowTitle(Tr(ToolBarName, language));
    // Qt's own button, a check box to a screen reader, which names it by nothing else.
    if (auto* more = ToolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
        more->setAccessibleName(Tr(MoreCommandsName, language));
    }
    CaptionLanguage = language;
    ApplyPopupCaptions();
}

void CommandBar::ApplyPopupCaptions()
{
    const QList<QAction*> gridItems = GridPopupMenu->actions();
    for (std::size_t i = 0; i < GridPopupRows().size() && i < static_cast<std::size_t>(gridItems.size()); ++i) {
        if (*GridPopupRows()[i].Caption.Source != '\0') {
            gridItems[static_cast<qsizetype>(i)]->setText(PopupCaption(GridPopupRows()[i], CaptionLanguage));
        }
    }
}

void CommandBar::ApplyStates(const std::function<bool(unsigned)>& conditionsHold, bool fileOpen)
{
    for (const CommandRow& row : CommandRows()) {
        Action(row.Id)->setEnabled(conditionsHold(row.Conditions));
        if (Action(row.Id)->toolTip() != ToolTips[static_cast<std::size_t>(row.Id)]) {
            Action(row.Id)->setToolTip(ToolTips[static_cast<std::size_t>(row.Id)]);
        }
    }
    Menus[ImportMenu]->setEnabled(fileOpen);
    Menus[ExportMenu]->setEnabled(fileOpen);
}

void CommandBar::HoldBack(Command command, const QString& reason)
{
    QAction* action = Action(command);
    action->setEnabled(false);
    action->setToolTip(reason);
}

} // namespace tessaly
