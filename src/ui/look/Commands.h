#pragma once

#include <QString>

#include <cstddef>
#include <span>

#include "keys/Language.h"
#include "ui/look/Texts.h"

namespace tessaly {

// When a command may run; a command needs all the conditions it names.
enum CommandCondition : unsigned {
    Always = 0,
    NeedFile = 1u << 0,   // a file is open
    NeedClip = 1u << 1,   // the record clipboard holds records
    NeedOnline = 1u << 2, // the device is online
    NeedUsed = 1u << 3,   // the selection's top record is used
    NeedMode2 = 1u << 4,  // work mode 2
    NeedFound = 1u << 5,  // the last search found something
    NeedUndo = 1u << 6,   // the current file has a step to take back
    NeedRedo = 1u << 7,   // the current file has a step to make again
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
    ImportFlipper,
    ExportText,
    ExportExcel,
    ExportFlipper,
    ExportPdf,
    FilePrint,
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
    FindInAllFiles,
    FindInFolder,
    EditFilter,
    FindDuplicates,
    EditUndo,
    EditRedo,
    KeysRead,
    KeysWrite,
    KeysFinal,
    FindKeyInFolder,
    DataBaseRead,
    DataBaseWrite,
    DeviceBackups,
    CompareWith,
    CompareWithDevice,
    LogDownload,
    ClearLog,
    Options,
    UpdateSearch,
    Messages,
    ImportOldDB,
    HelpContent,
    HelpWeb,
    HelpAbout,
    Count
};
inline constexpr int CommandCount = static_cast<int>(Command::Count);

// One command of the main window: its action's name, caption, shortcut, tool bar button and when it may run.
struct CommandRow {
    Command Id;
    const char* Name;
    SourceText Caption;   // context "Commands"
    const char* Shortcut; // portable text, alternatives separated by "; "; empty for none
    const char* ToolName; // the tool bar button, if any
    SourceText Hint;      // context "CommandHints"; only a command with a tool bar button has one
    unsigned Conditions;
};

// Every command, in the order of `Command`.
std::span<const CommandRow, CommandCount> CommandRows();

inline const CommandRow& Row(Command command)
{
    return CommandRows()[static_cast<std::size_t>(command)];
}

// Menus in menu-bar order; the Import and Export submenus hang in the File menu.
enum MenuIndex {
    FileMenu,
    EditMenu,
    KeysMenu,
    DataBaseMenu,
    LogMenu,
    UtilsMenu,
    HelpMenu,
    ImportMenu,
    ExportMenu,
    RecentMenu
};

struct MenuRow {
    const char* Name;
    SourceText Caption;
};

inline constexpr std::size_t MenuCount = 10;
// The menus' names and captions, in the order of `MenuIndex`.
std::span<const MenuRow, MenuCount> MenuRows();

// Items of the two popups: each runs the command of the main menu, which alone holds the shortcut.
struct PopupRow {
    const char* Name;
    SourceText Caption; // empty: the caption its command has at the moment

    Command Target;
    const char* ShortcutText;
};

// The grid popup's items in their order, and the tab popup's one item.
std::span<const PopupRow> GridPopupRows();
const PopupRow& TabPopupRow();

// A popup item's caption with its shortcut shown after a tab.
QString PopupCaption(const PopupRow& item, Language language);

} // namespace tessaly
