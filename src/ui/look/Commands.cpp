#include "ui/look/Commands.h"

namespace tessaly {

namespace {

constexpr SourceText NoHint{};

// A format's or a program's name, the same in every language: no catalogue holds it, so it shows
// as it is written.
constexpr SourceText PlainName(const char* name)
{
    return SourceText{"", name};
}

// clang-format off
constexpr CommandRow CommandTable[] = {
    {Command::NewFile, "MainMenuNewFile", TESSALY_TEXT("Commands", "Create"), "Ctrl+N", "ToolCreateNewFile", TESSALY_TEXT("CommandHints", "Create file"), Always},
    {Command::OpenFile, "MainMenuOpenFile", TESSALY_TEXT("Commands", "Open"), "Ctrl+O", "ToolOpenFile", TESSALY_TEXT("CommandHints", "Open file"), Always},
    {Command::CloseFile, "MainMenuCloseFile", TESSALY_TEXT("Commands", "Close"), "Ctrl+W", "ToolCloseFile", TESSALY_TEXT("CommandHints", "Close file"), NeedFile},
    {Command::SaveFile, "MainMenuSaveFile", TESSALY_TEXT("Commands", "Save"), "Ctrl+S", "ToolSaveFile", TESSALY_TEXT("CommandHints", "Save file"), NeedFile},
    {Command::SaveFileAs, "MainMenuSaveFileAs", TESSALY_TEXT("Commands", "Save as..."), "Ctrl+Shift+S", nullptr, NoHint, NeedFile},
    {Command::ImportText, "MainMenuImportText", PlainName("Text (.txt)"), "", nullptr, NoHint, NeedFile},
    {Command::ImportExcel, "MainMenuImportExcel", PlainName("Excel (.xlsx)"), "", nullptr, NoHint, NeedFile},
    {Command::ImportZorraLark, "MainMenuImportZorraLark", PlainName("Zorra Lark Tessaly"), "", nullptr, NoHint, NeedFile},
    {Command::ImportV103, "MainMenuImportV103", PlainName("Zorra Tessaly V1.00-1.03"), "", nullptr, NoHint, NeedFile},
    {Command::ImportVizitDM, "MainMenuImportVizitDM", PlainName("VIZIT_DM  (*.viz)"), "", nullptr, NoHint, NeedFile},
    {Command::ImportFlipper, "MainMenuImportFlipper", PlainName("Flipper Zero (.ibtn, .rfid)"), "", nullptr, NoHint, NeedFile},
    {Command::ExportText, "MainMenuExportText", PlainName("Text (.txt)"), "", nullptr, NoHint, NeedFile},
    {Command::ExportExcel, "MainMenuExportExcel", PlainName("Excel (.xlsx)"), "", nullptr, NoHint, NeedFile},
    {Command::ExportFlipper, "MainMenuExportFlipper", PlainName("Flipper Zero (.ibtn, .rfid)"), "", nullptr, NoHint, NeedFile},
    {Command::ExportPdf, "MainMenuExportPdf", PlainName("PDF…"), "", nullptr, NoHint, NeedFile},
    {Command::FilePrint, "MainMenuFilePrint", TESSALY_TEXT("Commands", "Print…"), "Ctrl+P", nullptr, NoHint, NeedFile},
    {Command::Exit, "MainMenuExit", TESSALY_TEXT("Commands", "Exit"), "Ctrl+Q", nullptr, NoHint, Always},
    {Command::EditCut, "MainMenuEditCut", TESSALY_TEXT("Commands", "Cut"), "Ctrl+X", "ToolEditCut", TESSALY_TEXT("CommandHints", "Edit - cut"), NeedFile},
    {Command::EditCopy, "MainMenuEditCopy", TESSALY_TEXT("Commands", "Copy"), "Ctrl+C", "ToolEditCopy", TESSALY_TEXT("CommandHints", "Edit - copy"), NeedFile},
    {Command::EditPaste, "MainMenuEditPaste", TESSALY_TEXT("Commands", "Paste"), "Ctrl+V", "ToolEditPaste", TESSALY_TEXT("CommandHints", "Edit - paste"), NeedFile | NeedClip},
    {Command::EditAddOneLine, "MainMenuEditAddOneLine", TESSALY_TEXT("Commands", "Add"), "Ins", nullptr, NoHint, NeedFile},
    {Command::EditClear, "MainMenuEditClear", TESSALY_TEXT("Commands", "Clear"), "Del", nullptr, NoHint, NeedFile},
    {Command::EditDelete, "MainMenuEditDelete", TESSALY_TEXT("Commands", "Delete"), "Ctrl+Del", nullptr, NoHint, NeedFile},
    {Command::EditSelectAll, "MainMenuEditSelectAll", TESSALY_TEXT("Commands", "Select all"), "Ctrl+A", nullptr, NoHint, NeedFile},
    {Command::EditFind, "MainMenuEditFind", TESSALY_TEXT("Commands", "Find"), "Ctrl+F", "ToolFind", TESSALY_TEXT("CommandHints", "Find"), NeedFile},
    {Command::EditFindNext, "MainMenuEditFindNext", TESSALY_TEXT("Commands", "Find next"), "F3", "ToolFindNext", TESSALY_TEXT("CommandHints", "Find next"), NeedFile | NeedFound},
    {Command::FindInAllFiles, "MainMenuFindInAllFiles", TESSALY_TEXT("Commands", "Find in all files…"), "Ctrl+Shift+F", nullptr, NoHint, NeedFile},
    {Command::FindInFolder, "MainMenuFindInFolder", TESSALY_TEXT("Commands", "Find in Folder…"), "Ctrl+Alt+F", nullptr, NoHint, Always},
    {Command::EditFilter, "MainMenuEditFilter", TESSALY_TEXT("Commands", "Filter"), "Ctrl+Shift+L", nullptr, NoHint, NeedFile},
    {Command::FindDuplicates, "MainMenuFindDuplicates", TESSALY_TEXT("Commands", "Find duplicate keys…"), "", nullptr, NoHint, NeedFile},
    {Command::EditUndo, "MainMenuEditUndo", TESSALY_TEXT("Commands", "Undo"), "Ctrl+Z", nullptr, NoHint, NeedFile | NeedUndo},
    {Command::EditRedo, "MainMenuEditRedo", TESSALY_TEXT("Commands", "Redo"), "Ctrl+Shift+Z; Ctrl+Y", nullptr, NoHint, NeedFile | NeedRedo},
    {Command::KeysRead, "MainMenuKeysRead", TESSALY_TEXT("Commands", "Read keys"), "F5", "ToolReadKeys", TESSALY_TEXT("CommandHints", "Read keys"), NeedOnline | NeedFile},
    {Command::KeysWrite, "MainMenuKeysWrite", TESSALY_TEXT("Commands", "Write keys"), "F6", "ToolWriteKeys", TESSALY_TEXT("CommandHints", "Write keys"), NeedOnline | NeedFile | NeedUsed},
    {Command::KeysFinal, "MainMenuKeysFinal", TESSALY_TEXT("Commands", "Lock key"), "F7", "ToolFinalKey", TESSALY_TEXT("CommandHints", "Lock key"), NeedOnline | NeedFile},
    {Command::FindKeyInFolder, "MainMenuFindKeyInFolder", TESSALY_TEXT("Commands", "Find the Key at the Device in Folder…"), "", nullptr, NoHint, NeedOnline},
    {Command::DataBaseRead, "MainMenuDataBaseRead", TESSALY_TEXT("Commands", "Download DB from device"), "F11", "ToolReadDB", TESSALY_TEXT("CommandHints", "Download DB from device"), NeedOnline | NeedFile},
    {Command::DataBaseWrite, "MainMenuDataBaseWrite", TESSALY_TEXT("Commands", "Upload DB to device"), "F12", "ToolWriteDB", TESSALY_TEXT("CommandHints", "Upload DB to device"), NeedOnline | NeedFile},
    {Command::DeviceBackups, "MainMenuDeviceBackups", TESSALY_TEXT("Commands", "Device backups…"), "", nullptr, NoHint, Always},
    {Command::CompareWith, "MainMenuCompareWith", TESSALY_TEXT("Commands", "Compare with…"), "", nullptr, NoHint, NeedFile},
    {Command::CompareWithDevice, "MainMenuCompareWithDevice", TESSALY_TEXT("Commands", "Compare with device"), "", nullptr, NoHint, NeedOnline | NeedFile},
    {Command::LogDownload, "MainMenuLogDownload", TESSALY_TEXT("Commands", "Download from device"), "", nullptr, NoHint, NeedOnline | NeedFile | NeedMode2},
    {Command::ClearLog, "MainMenuClearLog", TESSALY_TEXT("Commands", "Clear device log"), "", nullptr, NoHint, NeedOnline | NeedMode2},
    {Command::Options, "MainMenuOptions", TESSALY_TEXT("Commands", "Options"), "", nullptr, NoHint, Always},
    {Command::UpdateSearch, "MainMenuUpdateSearch", TESSALY_TEXT("Commands", "Download update from Internet"), "", nullptr, NoHint, Always},
    {Command::Messages, "MainMenuMessages", TESSALY_TEXT("Commands", "Messages…"), "", nullptr, NoHint, Always},
    {Command::ImportOldDB, "MainMenuImportOldDB", TESSALY_TEXT("Commands", "Import of a DB created on versions till 1.29"), "", nullptr, NoHint, NeedOnline | NeedFile},
    {Command::HelpContent, "MainMenuHelpContent", TESSALY_TEXT("Commands", "Help Topics"), "F1", nullptr, NoHint, Always},
    {Command::HelpWeb, "MainMenuHelpWeb", TESSALY_TEXT("Commands", "Web-page"), "", nullptr, NoHint, Always},
    {Command::HelpAbout, "MainMenuHelpAbout", TESSALY_TEXT("Commands", "About"), "", nullptr, NoHint, Always},
};
// clang-format on
static_assert(std::size(CommandTable) == CommandCount);

constexpr bool InCommandOrder()
{
    for (std::size_t i = 0; i < std::size(CommandTable); ++i) {
        if (static_cast<std::size_t>(CommandTable[i].Id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InCommandOrder(), "the command table follows the order of Command");

constexpr MenuRow MenuTable[] = {
    {"MainMenuFile", TESSALY_TEXT("Commands", "File")},
    {"MainMenuEdit", TESSALY_TEXT("Commands", "Edit")},
    {"MainMenuKeys", TESSALY_TEXT("Commands", "Keys")},
    {"MainMenuDataBase", TESSALY_TEXT("Commands", "Data base")},
    {"MainMenuLog", TESSALY_TEXT("Commands", "Log")},
    {"MainMenuUtils", TESSALY_TEXT("Commands", "Tools")},
    {"MainMenuHelp", TESSALY_TEXT("Commands", "Help")},
    {"MainMenuImport", TESSALY_TEXT("Commands", "Import...")},
    {"MainMenuExport", TESSALY_TEXT("Commands", "Export...")},
    {"MainMenuRecentFiles", TESSALY_TEXT("Commands", "Recent Files")},
};
static_assert(std::size(MenuTable) == MenuCount);

constexpr PopupRow GridPopupTable[] = {
    {"PopUpCut", TESSALY_TEXT("Commands", "C&ut"), Command::EditCut, "Ctrl+X"},
    {"PopUpCopy", TESSALY_TEXT("Commands", "Co&py"), Command::EditCopy, "Ctrl+C"},
    {"PopUpPaste", TESSALY_TEXT("Commands", "P&aste"), Command::EditPaste, "Ctrl+V"},
    {"PopUpAddString", TESSALY_TEXT("Commands", "A&dd"), Command::EditAddOneLine, "Ins"},
    {"PopUpClear", TESSALY_TEXT("Commands", "&Clear"), Command::EditClear, "Del"},
    {"PopUpDelete", TESSALY_TEXT("Commands", "&Delete"), Command::EditDelete, "Ctrl+Del"},
    {"PopUpReadKey", TESSALY_TEXT("Commands", "&Read keys"), Command::KeysRead, "F5"},
    {"PopUpWriteKey", TESSALY_TEXT("Commands", "&Write keys"), Command::KeysWrite, "F6"},
    {"PopUpUndo", SourceText{}, Command::EditUndo, "Ctrl+Z"},
    {"PopUpRedo", SourceText{}, Command::EditRedo, "Ctrl+Shift+Z"},
};

constexpr PopupRow TabPopupItem{"PagePopUpClosePage", TESSALY_TEXT("Commands", "&Close file"), Command::CloseFile,
                                "Ctrl+W"};
} // namespace

std::span<const CommandRow, CommandCount> CommandRows()
{
    return CommandTable;
}

std::span<const MenuRow, MenuCount> MenuRows()
{
    return MenuTable;
}

std::span<const PopupRow> GridPopupRows()
{
    return GridPopupTable;
}

const PopupRow& TabPopupRow()
{
    return TabPopupItem;
}

QString PopupCaption(const PopupRow& item, Language language)
{
    return Tr(item.Caption, language) + QLatin1Char('\t') + QString::fromLatin1(item.ShortcutText);
}

} // namespace tessaly
