#include "ui/look/Commands.h"

namespace tessaly {

namespace {

constexpr BiText NoHint{"", ""};

// clang-format off
constexpr CommandRow CommandTable[] = {
    {Command::NewFile, "MainMenuNewFile", {"Создать", "Create"}, "Ctrl+N", "ToolCreateNewFile", {"Создать файл", "Create file"}, Always},
    {Command::OpenFile, "MainMenuOpenFile", {"Открыть", "Open"}, "Ctrl+O", "ToolOpenFile", {"Открыть файл", "Open file"}, Always},
    {Command::CloseFile, "MainMenuCloseFile", {"Закрыть", "Close"}, "Ctrl+W", "ToolCloseFile", {"Закрыть файл", "Close file"}, NeedFile},
    {Command::SaveFile, "MainMenuSaveFile", {"Сохранить", "Save"}, "Ctrl+S", "ToolSaveFile", {"Сохранить файл", "Save file"}, NeedFile},
    {Command::SaveFileAs, "MainMenuSaveFileAs", {"Сохранить &как...", "Save as..."}, "", nullptr, NoHint, NeedFile},
    {Command::ImportText, "MainMenuImportText", {"Text (.txt)", "Text (.txt)"}, "", nullptr, NoHint, NeedFile},
    {Command::ImportExcel, "MainMenuImportExcel", {"Excel (.xlsx)", "Excel (.xlsx)"}, "", nullptr, NoHint, NeedFile},
    {Command::ImportZorraLark, "MainMenuImportZorraLark", {"Zorra Lark Tessaly", "Zorra Lark Tessaly"}, "", nullptr, NoHint, NeedFile},
    {Command::ImportV103, "MainMenuImportV103", {"Zorra Tessaly V1.00-1.03", "Zorra Tessaly V1.00-1.03"}, "", nullptr, NoHint, NeedFile},
    {Command::ImportVizitDM, "MainMenuImportVizitDM", {"VIZIT_DM  (*.viz)", "VIZIT_DM  (*.viz)"}, "", nullptr, NoHint, NeedFile},
    {Command::ImportFlipper, "MainMenuImportFlipper", {"Flipper Zero (.ibtn, .rfid)", "Flipper Zero (.ibtn, .rfid)"}, "", nullptr, NoHint, NeedFile},
    {Command::ExportText, "MainMenuExportText", {"Text (.txt)", "Text (.txt)"}, "", nullptr, NoHint, NeedFile},
    {Command::ExportExcel, "MainMenuExportExcel", {"Excel (.xlsx)", "Excel (.xlsx)"}, "", nullptr, NoHint, NeedFile},
    {Command::ExportFlipper, "MainMenuExportFlipper", {"Flipper Zero (.ibtn, .rfid)", "Flipper Zero (.ibtn, .rfid)"}, "", nullptr, NoHint, NeedFile},
    {Command::ExportPdf, "MainMenuExportPdf", {"PDF…", "PDF…"}, "", nullptr, NoHint, NeedFile},
    {Command::FilePrint, "MainMenuFilePrint", {"Печать…", "Print…"}, "Ctrl+P", nullptr, NoHint, NeedFile},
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
    {Command::FindInAllFiles, "MainMenuFindInAllFiles", {"Найти во всех файлах…", "Find in all files…"}, "Ctrl+Shift+F", nullptr, NoHint, NeedFile},
    {Command::EditUndo, "MainMenuEditUndo", {"Отменить", "Undo"}, "Ctrl+Z", nullptr, NoHint, NeedFile | NeedUndo},
    {Command::EditRedo, "MainMenuEditRedo", {"Повторить", "Redo"}, "Ctrl+Shift+Z; Ctrl+Y", nullptr, NoHint, NeedFile | NeedRedo},
    {Command::KeysRead, "MainMenuKeysRead", {"Считать ключи", "Read keys"}, "F5", "ToolReadKeys", {"Считать ключи", "Read keys"}, NeedOnline | NeedFile},
    {Command::KeysWrite, "MainMenuKeysWrite", {"Записать заготовки", "Write keys"}, "F6", "ToolWriteKeys", {"Записать заготовки", "Write keys"}, NeedOnline | NeedFile | NeedUsed},
    {Command::KeysFinal, "MainMenuKeysFinal", {"Финализировать", "Lock key"}, "F7", "ToolFinalKey", {"Финализировать заготовку", "Lock key"}, NeedOnline | NeedFile},
    {Command::DataBaseRead, "MainMenuDataBaseRead", {"Считать БД из устройства", "Download DB from device"}, "F11", "ToolReadDB", {"Считать БД из прибора", "Download DB from device"}, NeedOnline | NeedFile},
    {Command::DataBaseWrite, "MainMenuDataBaseWrite", {"Записать БД в устройство", "Upload DB to device"}, "F12", "ToolWriteDB", {"Записать БД в прибор", "Upload DB to device"}, NeedOnline | NeedFile},
    {Command::DeviceBackups, "MainMenuDeviceBackups", {"Копии устройства…", "Device backups…"}, "", nullptr, NoHint, Always},
    {Command::CompareWith, "MainMenuCompareWith", {"Сравнить с…", "Compare with…"}, "", nullptr, NoHint, NeedFile},
    {Command::CompareWithDevice, "MainMenuCompareWithDevice", {"Сравнить с устройством", "Compare with device"}, "", nullptr, NoHint, NeedOnline | NeedFile},
    {Command::LogDownload, "MainMenuLogDownload", {"Считать из устройства", "Download from device"}, "", nullptr, NoHint, NeedOnline | NeedFile | NeedMode2},
    {Command::ClearLog, "MainMenuClearLog", {"Очистить журнал устройства", "Clear device log"}, "", nullptr, NoHint, NeedOnline | NeedMode2},
    {Command::Options, "MainMenuOptions", {"Настройки программы", "Options"}, "", nullptr, NoHint, Always},
    {Command::UpdateSearch, "MainMenuUpdateSearch", {"Скачать обновление из Интернет", "Download update from Internet"}, "", nullptr, NoHint, Always},
    {Command::Messages, "MainMenuMessages", {"Сообщения…", "Messages…"}, "", nullptr, NoHint, Always},
    {Command::ImportOldDB, "MainMenuImportOldDB", {"Импорт БД созданных на версиях до 1.29", "Import of a DB created on versions till 1.29"}, "", nullptr, NoHint, NeedOnline | NeedFile},
    {Command::HelpContent, "MainMenuHelpContent", {"Содержание", "Help Topics"}, "F1", nullptr, NoHint, Always},
    {Command::HelpWeb, "MainMenuHelpWeb", {"Web-ст&раница", "Web-page"}, "", nullptr, NoHint, Always},
    {Command::HelpAbout, "MainMenuHelpAbout", {"О программе", "About"}, "", nullptr, NoHint, Always},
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
    {"MainMenuFile", {"Файл", "File"}},
    {"MainMenuEdit", {"Правка", "Edit"}},
    {"MainMenuKeys", {"Ключи", "Keys"}},
    {"MainMenuDataBase", {"База данных", "Data base"}},
    {"MainMenuLog", {"Журнал работы", "Log"}},
    {"MainMenuUtils", {"Утилиты", "Tools"}},
    {"MainMenuHelp", {"Справка", "Help"}},
    {"MainMenuImport", {"Импорт...", "Import..."}},
    {"MainMenuExport", {"Экспорт...", "Export..."}},
};
static_assert(std::size(MenuTable) == MenuCount);

constexpr PopupRow GridPopupTable[] = {
    {"PopUpCut", {"В&ырезать", "C&ut"}, Command::EditCut, "Ctrl+X"},
    {"PopUpCopy", {"&Копировать", "Co&py"}, Command::EditCopy, "Ctrl+C"},
    {"PopUpPaste", {"Вст&авить", "P&aste"}, Command::EditPaste, "Ctrl+V"},
    {"PopUpAddString", {"&Добавить", "A&dd"}, Command::EditAddOneLine, "Ins"},
    {"PopUpClear", {"О&чистить", "&Clear"}, Command::EditClear, "Del"},
    {"PopUpDelete", {"У&далить", "&Delete"}, Command::EditDelete, "Ctrl+Del"},
    {"PopUpReadKey", {"&Считать ключи", "&Read keys"}, Command::KeysRead, "F5"},
    {"PopUpWriteKey", {"&Записать заготовки", "&Write keys"}, Command::KeysWrite, "F6"},
    {"PopUpUndo", {"", ""}, Command::EditUndo, "Ctrl+Z"},
    {"PopUpRedo", {"", ""}, Command::EditRedo, "Ctrl+Shift+Z"},
};

constexpr PopupRow TabPopupItem{"PagePopUpClosePage", {"&Закрыть файл", "&Close file"}, Command::CloseFile, "Ctrl+W"};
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
