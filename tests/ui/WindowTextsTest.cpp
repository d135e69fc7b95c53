#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <set>
#include <string>

#include "support/Child.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "ui/grid/KeyGrid.h"
#include "ui/look/Catalogues.h"
#include "ui/look/Commands.h"
#include "ui/window/MainWindow.h"
#include "ui/window/MessageList.h"

namespace tessaly {
namespace {

using test::Child;

class WindowTextsTest : public test::MainWindowFixture {
protected:
    MainWindow& Start()
    {
        StartWindow(Device.Link());
        return *Form;
    }

    void Speak(Language language)
    {
        Form->SetInterfaceLanguage(language);
        Form->ApplyMainCaptions();
        Form->RefreshView();
    }

    test::NoDevice Device;
};

// Where a text shows: an action's caption, a menu's title, a tool button's hint, a column header
// or a status panel.
enum class Place { Action, Menu, Tool, Header, Panel };

struct Shown {
    Place Where;
    const char* Name; // the object's name, or the column or panel number
    const char* Russian;
    const char* English;
    const char* Ukrainian;
};

// Every caption of the main menu, its submenus and popups, every tool hint, the grid's headers and
// the count panels. Undo and Redo are left out: the edit history names their steps.
const Shown WindowTexts[] = {
    {Place::Action, "MainMenuNewFile", "Создать", "Create", "Створити"},
    {Place::Action, "MainMenuOpenFile", "Открыть", "Open", "Відкрити"},
    {Place::Action, "MainMenuCloseFile", "Закрыть", "Close", "Закрити"},
    {Place::Action, "MainMenuSaveFile", "Сохранить", "Save", "Зберегти"},
    {Place::Action, "MainMenuSaveFileAs", "Сохранить &как...", "Save as...", "Зберегти &як..."},
    {Place::Action, "MainMenuImportText", "Text (.txt)", "Text (.txt)", "Text (.txt)"},
    {Place::Action, "MainMenuImportExcel", "Excel (.xlsx)", "Excel (.xlsx)", "Excel (.xlsx)"},
    {Place::Action, "MainMenuImportZorraLark", "Zorra Lark Tessaly", "Zorra Lark Tessaly", "Zorra Lark Tessaly"},
    {Place::Action, "MainMenuImportV103", "Zorra Tessaly V1.00-1.03", "Zorra Tessaly V1.00-1.03",
     "Zorra Tessaly V1.00-1.03"},
    {Place::Action, "MainMenuImportVizitDM", "VIZIT_DM  (*.viz)", "VIZIT_DM  (*.viz)", "VIZIT_DM  (*.viz)"},
    {Place::Action, "MainMenuImportFlipper", "Flipper Zero (.ibtn, .rfid)", "Flipper Zero (.ibtn, .rfid)",
     "Flipper Zero (.ibtn, .rfid)"},
    {Place::Action, "MainMenuExportText", "Text (.txt)", "Text (.txt)", "Text (.txt)"},
    {Place::Action, "MainMenuExportExcel", "Excel (.xlsx)", "Excel (.xlsx)", "Excel (.xlsx)"},
    {Place::Action, "MainMenuExportFlipper", "Flipper Zero (.ibtn, .rfid)", "Flipper Zero (.ibtn, .rfid)",
     "Flipper Zero (.ibtn, .rfid)"},
    {Place::Action, "MainMenuExit", "Выход", "Exit", "Вихід"},
    {Place::Action, "MainMenuEditCut", "Вырезать", "Cut", "Вирізати"},
    {Place::Action, "MainMenuEditCopy", "Копировать", "Copy", "Копіювати"},
    {Place::Action, "MainMenuEditPaste", "Вставить", "Paste", "Вставити"},
    {Place::Action, "MainMenuEditAddOneLine", "Добавить", "Add", "Додати"},
    {Place::Action, "MainMenuEditClear", "Очистить", "Clear", "Очистити"},
    {Place::Action, "MainMenuEditDelete", "Удалить", "Delete", "Видалити"},
    {Place::Action, "MainMenuEditSelectAll", "Выделить все", "Select all", "Виділити все"},
    {Place::Action, "MainMenuEditFind", "Найти", "Find", "Знайти"},
    {Place::Action, "MainMenuEditFindNext", "Найти далее", "Find next", "Знайти далі"},
    {Place::Action, "MainMenuFindInAllFiles", "Найти во всех файлах…", "Find in all files…", "Знайти в усіх файлах…"},
    {Place::Action, "MainMenuKeysRead", "Считать ключи", "Read keys", "Зчитати ключі"},
    {Place::Action, "MainMenuKeysWrite", "Записать заготовки", "Write keys", "Записати заготовки"},
    {Place::Action, "MainMenuKeysFinal", "Финализировать", "Lock key", "Фіналізувати"},
    {Place::Action, "MainMenuDataBaseRead", "Считать БД из устройства", "Download DB from device",
     "Зчитати БД із пристрою"},
    {Place::Action, "MainMenuDataBaseWrite", "Записать БД в устройство", "Upload DB to device",
     "Записати БД у пристрій"},
    {Place::Action, "MainMenuDeviceBackups", "Копии устройства…", "Device backups…", "Копії пристрою…"},
    {Place::Action, "MainMenuCompareWith", "Сравнить с…", "Compare with…", "Порівняти з…"},
    {Place::Action, "MainMenuCompareWithDevice", "Сравнить с устройством", "Compare with device",
     "Порівняти з пристроєм"},
    {Place::Action, "MainMenuLogDownload", "Считать из устройства", "Download from device", "Зчитати з пристрою"},
    {Place::Action, "MainMenuClearLog", "Очистить журнал устройства", "Clear device log", "Очистити журнал пристрою"},
    {Place::Action, "MainMenuOptions", "Настройки программы", "Options", "Налаштування програми"},
    {Place::Action, "MainMenuUpdateSearch", "Скачать обновление из Интернет", "Download update from Internet",
     "Завантажити оновлення з Інтернету"},
    {Place::Action, "MainMenuMessages", "Сообщения…", "Messages…", "Повідомлення…"},
    {Place::Action, "MainMenuImportOldDB", "Импорт БД созданных на версиях до 1.29",
     "Import of a DB created on versions till 1.29", "Імпорт БД, створених у версіях до 1.29"},
    {Place::Action, "MainMenuHelpContent", "Содержание", "Help Topics", "Зміст"},
    {Place::Action, "MainMenuHelpWeb", "Web-ст&раница", "Web-page", "Веб-сто&рінка"},
    {Place::Action, "MainMenuHelpAbout", "О программе", "About", "Про програму"},

    {Place::Menu, "MainMenuFile", "&Файл", "&File", "&Файл"},
    {Place::Menu, "MainMenuEdit", "&Правка", "&Edit", "&Редагування"},
    {Place::Menu, "MainMenuKeys", "&Ключи", "&Keys", "&Ключі"},
    {Place::Menu, "MainMenuDataBase", "&База данных", "&Data base", "&База даних"},
    {Place::Menu, "MainMenuLog", "&Журнал работы", "&Log", "&Журнал роботи"},
    {Place::Menu, "MainMenuUtils", "&Утилиты", "&Tools", "&Утиліти"},
    {Place::Menu, "MainMenuHelp", "&Справка", "&Help", "&Довідка"},
    {Place::Menu, "MainMenuImport", "Импорт...", "Import...", "Імпорт..."},
    {Place::Menu, "MainMenuExport", "Экспорт...", "Export...", "Експорт..."},

    {Place::Action, "PopUpCut", "В&ырезать\tCtrl+X", "C&ut\tCtrl+X", "Ви&різати\tCtrl+X"},
    {Place::Action, "PopUpCopy", "&Копировать\tCtrl+C", "Co&py\tCtrl+C", "&Копіювати\tCtrl+C"},
    {Place::Action, "PopUpPaste", "Вст&авить\tCtrl+V", "P&aste\tCtrl+V", "Вст&авити\tCtrl+V"},
    {Place::Action, "PopUpAddString", "&Добавить\tIns", "A&dd\tIns", "&Додати\tIns"},
    {Place::Action, "PopUpClear", "О&чистить\tDel", "&Clear\tDel", "&Очистити\tDel"},
    {Place::Action, "PopUpDelete", "У&далить\tCtrl+Del", "&Delete\tCtrl+Del", "&Видалити\tCtrl+Del"},
    {Place::Action, "PopUpReadKey", "&Считать ключи\tF5", "&Read keys\tF5", "З&читати ключі\tF5"},
    {Place::Action, "PopUpWriteKey", "&Записать заготовки\tF6", "&Write keys\tF6", "&Записати заготовки\tF6"},
    {Place::Action, "PagePopUpClosePage", "&Закрыть файл\tCtrl+W", "&Close file\tCtrl+W", "&Закрити файл\tCtrl+W"},

    {Place::Tool, "ToolCreateNewFile", "Создать файл", "Create file", "Створити файл"},
    {Place::Tool, "ToolOpenFile", "Открыть файл", "Open file", "Відкрити файл"},
    {Place::Tool, "ToolCloseFile", "Закрыть файл", "Close file", "Закрити файл"},
    {Place::Tool, "ToolSaveFile", "Сохранить файл", "Save file", "Зберегти файл"},
    {Place::Tool, "ToolEditCut", "Редактор - вырезать", "Edit - cut", "Редактор - вирізати"},
    {Place::Tool, "ToolEditCopy", "Редактор - копировать", "Edit - copy", "Редактор - копіювати"},
    {Place::Tool, "ToolEditPaste", "Редактор - вставить", "Edit - paste", "Редактор - вставити"},
    {Place::Tool, "ToolFind", "Найти", "Find", "Знайти"},
    {Place::Tool, "ToolFindNext", "Найти далее", "Find next", "Знайти далі"},
    {Place::Tool, "ToolReadKeys", "Считать ключи", "Read keys", "Зчитати ключі"},
    {Place::Tool, "ToolWriteKeys", "Записать заготовки", "Write keys", "Записати заготовки"},
    {Place::Tool, "ToolFinalKey", "Финализировать заготовку", "Lock key", "Фіналізувати заготовку"},
    {Place::Tool, "ToolReadDB", "Считать БД из прибора", "Download DB from device", "Зчитати БД із пристрою"},
    {Place::Tool, "ToolWriteDB", "Записать БД в прибор", "Upload DB to device", "Записати БД у пристрій"},

    {Place::Header, "0", " №", " №", " №"},
    {Place::Header, "1", " Тип ключа", " Key type", " Тип ключа"},
    {Place::Header, "2", " Код ключа", " Key code", " Код ключа"},
    {Place::Header, "3", " Комментарий", " Comments", " Коментар"},

    {Place::Panel, "1", "Занято: 0", "Used cells: 0", "Зайнято: 0"},
    {Place::Panel, "2", "Свободно: 500", "Free: 500", "Вільно: 500"},
    {Place::Panel, "3", "Всего: 500", "Total: 500", "Усього: 500"},
};

QString ShownText(MainWindow& form, const Shown& text)
{
    switch (text.Where) {
    case Place::Action:
        return Child<QAction>(form, text.Name).text();
    case Place::Menu:
        return Child<QMenu>(form, text.Name).title();
    case Place::Tool:
        return Child<QToolButton>(form, text.Name).toolTip();
    case Place::Header:
        return form.Grid().model()->headerData(std::stoi(text.Name), Qt::Horizontal).toString();
    case Place::Panel:
        return form.StatusPanel(std::stoi(text.Name)).text();
    }
    return {};
}

TEST_F(WindowTextsTest, EveryCaptionHintHeaderAndCountInEachLanguage)
{
    MainWindow& form = Start();
    for (const Language language : {Language::Ukrainian, Language::Russian, Language::English, Language::Ukrainian}) {
        SCOPED_TRACE(LanguageCode(language));
        Speak(language);
        for (const Shown& text : WindowTexts) {
            const char* expected = language == Language::Russian   ? text.Russian
                                   : language == Language::English ? text.English
                                                                   : text.Ukrainian;
            EXPECT_EQ(ShownText(form, text), QString::fromUtf8(expected)) << text.Name;
        }
    }
    // Names for a screen reader, and a new file's name.
    EXPECT_EQ(Child<QToolBar>(form, "ToolBar").windowTitle(), QString::fromUtf8("Панель інструментів"));
    EXPECT_EQ(form.statusBar()->accessibleName(), QString::fromUtf8("Рядок стану"));
    form.Action(Command::NewFile)->trigger();
    EXPECT_EQ(form.Ws().Current()->DisplayName, "База даних 2");
    EXPECT_EQ(form.Grid().accessibleName(), QString::fromUtf8("Ключі База даних 2"));
}

// Only names of formats and programs keep Latin letters in the Ukrainian window.
TEST_F(WindowTextsTest, NoEnglishIsLeftInTheUkrainianMenusPopupsAndHints)
{
    MainWindow& form = Start();
    Speak(Language::Ukrainian);
    const std::set<QString> names = {"Text (.txt)",        "Excel (.xlsx)",
                                     "Zorra Lark Tessaly", "Zorra Tessaly V1.00-1.03",
                                     "VIZIT_DM  (*.viz)",  "Flipper Zero (.ibtn, .rfid)"};
    const std::set<QString> namedByTheirStep = {"MainMenuEditUndo", "MainMenuEditRedo", "PopUpUndo", "PopUpRedo"};
    // The window's own menus; a submenu a feature hangs on a command (Compare with…) is that
    // feature's to test.
    std::set<QString> ownMenus = {"GridPopup"};
    for (const MenuRow& menu : MenuRows()) {
        ownMenus.insert(QString::fromLatin1(menu.Name));
    }
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    int seen = 0;
    const auto check = [&](const QString& where, QString text) {
        text = text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        ++seen;
        EXPECT_TRUE(!text.contains(latin) || names.count(text) == 1)
            << where.toStdString() << ": " << text.toStdString();
    };
    std::function<void(QMenu&)> walk = [&](QMenu& menu) {
        check(menu.objectName(), menu.title());
        for (QAction* action : menu.actions()) {
            if (action->menu() != nullptr && ownMenus.count(action->menu()->objectName()) == 1) {
                walk(*action->menu());
            } else if (!action->isSeparator() && namedByTheirStep.count(action->objectName()) == 0) {
                check(action->objectName(), action->text());
            }
        }
    };
    for (QAction* top : form.menuBar()->actions()) {
        ASSERT_NE(top->menu(), nullptr);
        walk(*top->menu());
    }
    walk(Child<QMenu>(form, "GridPopup"));
    check("PagePopUpClosePage", Child<QAction>(form, "PagePopUpClosePage").text());
    for (const CommandRow& row : CommandRows()) {
        if (row.ToolName != nullptr) {
            check(row.ToolName, Child<QToolButton>(form, row.ToolName).toolTip());
        }
    }
    EXPECT_GT(seen, CommandCount);
}

// The Messages list writes each time as its language writes a time of day, to the second.
TEST_F(WindowTextsTest, MessageTimesFollowTheLanguage)
{
    MainWindow& form = Start();
    form.ShowStatus([](Language) { return QStringLiteral("done"); });
    form.Action(Command::Messages)->trigger();
    auto& list = Child<MessageListDialog>(form, "MessageList");
    const struct {
        Language Lang;
        const char* Title;
        const char* Pattern;
    } cases[] = {
        {Language::English, "Messages", "^\\d{1,2}:\\d\\d:\\d\\d\\s?[AP]M  done$"},
        {Language::Russian, "Сообщения", "^\\d\\d:\\d\\d:\\d\\d  done$"},
        {Language::Ukrainian, "Повідомлення", "^\\d\\d:\\d\\d:\\d\\d  done$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        Speak(c.Lang);
        EXPECT_EQ(list.windowTitle(), QString::fromUtf8(c.Title));
        const QString line = list.List().toPlainText();
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.Pattern)).match(line).hasMatch()) << line.toStdString();
    }
    EXPECT_EQ(Child<QPushButton>(list, "CopyButton").text(), QString::fromUtf8("Копіювати"));
    EXPECT_EQ(Child<QPushButton>(list, "CloseButton").text(), QString::fromUtf8("Закрити"));
    list.close();
}

// Rows that a paste would push off the file: the count takes the language's plural form.
TEST(WindowPluralsTest, LostRowsTakeTheRussianAndUkrainianPluralForms)
{
    const SourceText lost =
        TESSALY_PLURAL("RecordCommands", "%n rows to paste hold a key or a comment and fall past row %1, the end of "
                                         "the file; the first of them: %2. Pasting here leaves them out. Paste "
                                         "anyway?");
    const struct {
        long long Count;
        const char* Russian;
        const char* Ukrainian;
    } cases[] = {
        {2, "2 из вставляемых строк с ключом или комментарием не помещаются",
         "2 із рядків із ключем або коментарем, що вставляються, не вміщуються"},
        {5, "5 из вставляемых строк с ключом или комментарием не помещаются",
         "5 із рядків із ключем або коментарем, що вставляються, не вміщуються"},
        {11, "11 из вставляемых строк с ключом или комментарием не помещаются",
         "11 із рядків із ключем або коментарем, що вставляються, не вміщуються"},
        {21, "21 из вставляемых строк с ключом или комментарием не помещается",
         "21 із рядків із ключем або коментарем, що вставляються, не вміщується"},
        {22, "22 из вставляемых строк с ключом или комментарием не помещаются",
         "22 із рядків із ключем або коментарем, що вставляються, не вміщуються"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Count);
        const Message message = Message(lost, c.Count).Arg("099").Arg("%1");
        EXPECT_EQ(Tr(message, Language::Russian),
                  QString::fromUtf8(c.Russian) +
                      QString::fromUtf8(" в файл, который кончается строкой 099; первая из них — %1. Если вставить "
                                        "здесь, они пропадут. Всё равно вставить?"));
        EXPECT_EQ(Tr(message, Language::Ukrainian),
                  QString::fromUtf8(c.Ukrainian) +
                      QString::fromUtf8(" у файл, який закінчується рядком 099; перший із них — %1. Якщо вставити "
                                        "тут, вони зникнуть. Усе одно вставити?"));
    }
}

} // namespace
} // namespace tessaly
