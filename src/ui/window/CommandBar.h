#pragma once

#include <QString>

#include <array>
#include <functional>

#include "keys/Language.h"
#include "ui/look/Commands.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace tessaly {

// The window's commands made from the command table: an action per command (its shortcut works
// whether or not a menu shows it), the menus, the tool bar, the grid's popup and the tab keys.
// What a command does is connected by the window.
// The menus can be filled later than they are made (`fillMenus` off): the menu bar shows their
// titles at once, and their entries come with FillMenus or as one of them is about to open.
class CommandBar {
public:
    explicit CommandBar(QMainWindow& window, bool fillMenus = true);

    QAction* Action(Command command) const { return Actions[static_cast<std::size_t>(command)]; }
    QMenu& GridPopup() { return *GridPopupMenu; }
    // File > Recent Files, whose entries its owner puts in.
    QMenu& RecentFilesMenu() { return *Menus[RecentMenu]; }
    // Ctrl+Tab and Ctrl+PgDn, Ctrl+Shift+Tab and Ctrl+PgUp: the next and the previous tab.
    QAction* NextTabAction() const { return NextTab; }
    QAction* PreviousTabAction() const { return PreviousTab; }

    // Puts the entries into the menus and the grid's popup; once, whoever asks first.
    void FillMenus();

    void ApplyCaptions(Language language);
    // Each command enabled as `conditionsHold` says of its conditions; the Import and Export menus
    // with an open file.
    void ApplyStates(const std::function<bool(unsigned)>& conditionsHold, bool fileOpen);
    // After ApplyStates: the command waits, and its tool tip says why (until the next ApplyStates).
    void HoldBack(Command command, const QString& reason);

private:
    void CreateCommands(QMainWindow& window);
    void CreateMenus(QMainWindow& window);
    void AddMenuEntries();
    void CreateToolBar(QMainWindow& window);
    void CreateGridPopup(QMainWindow& window);
    void AddPopupEntries();
    void ApplyPopupCaptions();
    void CreateTabKeys(QMainWindow& window);

    std::array<QAction*, CommandCount> Actions{};
    // Each command's own tool tip in the language in force.
    std::array<QString, CommandCount> ToolTips{};
    std::array<QMenu*, MenuCount> Menus{};
    QToolBar* ToolBar = nullptr;
    QMenu* GridPopupMenu = nullptr;
    QAction* NextTab = nullptr;
    QAction* PreviousTab = nullptr;
    bool Filled = false;
    Language CaptionLanguage = Language::English;
};

} // namespace tessaly
