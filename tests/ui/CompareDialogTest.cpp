// The current file compared with another tab or a file, the search over every open file, and the
// folder of the device's copies, through the window's commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <set>
#include <string>

#include "database/DatabaseCompare.h"
#include "database/DatabaseFile.h"
#include "device/DeviceBackup.h"
#include "keys/KeyCodes.h"
#include "support/Child.h"
#include "support/FilledKey.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"
#include "ui/compare/CompareCommands.h"
#include "ui/compare/CompareDialog.h"
#include "ui/device/DeviceCommands.h"
#include "ui/grid/KeyGrid.h"
#include "ui/search/FindAllCommand.h"
#include "ui/search/FindAllDialog.h"
#include "ui/window/MainWindow.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly {
namespace {

using test::Child;
using test::Key;

// A base of three keys the cases change one field of.
SlotRecords BaseRecords()
{
    SlotRecords records{};
    records[0] = Key(1, 0x10, "gate");
    records[5] = Key(128, 0x55, "office");
    records[42] = Key(2, 0x42, "garage");
    return records;
}

class CompareDialogTest : public test::MainWindowFixture {
protected:
    CompareDialogTest() { CloseWithoutSavingAtEnd = true; }

    std::string WriteDatabase(const std::string& name, const SlotRecords& records, int capacity = 500)
    {
        FileSlot slot;
        slot.Records = records;
        test::RecordingReporter reporter;
        const std::string path = Dir.File(name);
        EXPECT_TRUE(SaveDatabase(path, slot, capacity, reporter));
        return path;
    }

    MainWindow& StartWith(std::vector<std::string> files)
    {
        StartFiles = std::move(files);
        return StartWindow(Device.Link());
    }

    CompareDialog& Compare() { return Form->Comparisons().Dialog(); }
    QTableWidget& List() { return Compare().List(); }
    bool Marked(int row, int column) { return List().item(row, column)->font().bold(); }
    // The Compare with submenu as the Data base menu shows it.
    QMenu& CompareMenu()
    {
        QMenu* menu = Form->Action(Command::CompareWith)->menu();
        EXPECT_NE(menu, nullptr);
        emit menu->aboutToShow();
        return *menu;
    }
    QAction* MenuItem(const QString& text)
    {
        for (QAction* item : CompareMenu().actions()) {
            if (item->text() == text) {
                return item;
            }
        }
        return nullptr;
    }

    test::NoDevice Device;
};

TEST_F(CompareDialogTest, ListsEachDifferingRowAndMarksTheFieldsThatDiffer)
{
    const struct {
        const char* Name;
        std::function<void(SlotRecords&)> Change;
        int Capacity; // of the other file
        std::vector<int> Rows;
        std::set<int> MarkedColumns; // of the first listed row, on both sides
    } cases[] = {
        {"the same", [](SlotRecords&) {}, 500, {}, {}},
        {"a key type",
         [](SlotRecords& r) { r[5].Type = 129; },
         500,
         {5},
         {CompareDialog::LeftType, CompareDialog::RightType}},
        {"a key code",
         [](SlotRecords& r) { r[42].Code[0] = 0x99; },
         500,
         {42},
         {CompareDialog::LeftCode, CompareDialog::RightCode}},
        {"a comment",
         [](SlotRecords& r) { SetCommentBytes(r[0], "Gate"); },
         500,
         {0},
         {CompareDialog::LeftComment, CompareDialog::RightComment}},
        {"a file of 100 records",
         [](SlotRecords&) {},
         100,
         {150},
         {CompareDialog::LeftType, CompareDialog::RightType, CompareDialog::LeftCode, CompareDialog::RightCode,
          CompareDialog::LeftComment, CompareDialog::RightComment}},
    };
    SlotRecords current = BaseRecords();
    current[150] = Key(1, 0x15, "far");
    MainWindow& form = StartWith({WriteDatabase("current.db", current)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SlotRecords other = current;
        if (c.Capacity == 100) {
            std::fill(other.begin() + 100, other.end(), KeyRecord{}); // what such a file holds
        }
        c.Change(other);
        Dialogs.Paths = {QString::fromStdString(WriteDatabase("other.db", other, c.Capacity))};
        MenuItem("File…")->trigger();
        ASSERT_TRUE(Compare().isVisible());
        ASSERT_EQ(List().rowCount(), static_cast<int>(c.Rows.size()));
        for (std::size_t i = 0; i < c.Rows.size(); ++i) {
            EXPECT_EQ(List().item(static_cast<int>(i), CompareDialog::RowColumn)->text(),
                      QStringLiteral("%1").arg(c.Rows[i], 3, 10, QLatin1Char('0')));
        }
        if (!c.Rows.empty()) {
            for (int column = CompareDialog::LeftType; column < CompareDialog::ColumnCount; ++column) {
                EXPECT_EQ(Marked(0, column), c.MarkedColumns.contains(column)) << column;
            }
        }
        EXPECT_EQ(Compare().CountLine().text(), c.Rows.empty() ? "The databases are the same." : "1 row differs");
        QTest::keyClick(&List(), Qt::Key_Escape);
        EXPECT_FALSE(Compare().isVisible());
    }
    EXPECT_EQ(form.Ws().OpenCount(), 1); // a compared file opens no tab
}

TEST_F(CompareDialogTest, AnotherTabAndChoosingARowSelectsItInTheCurrentFile)
{
    SlotRecords other = BaseRecords();
    other[42].Code[3] = 0x01;
    SetCommentBytes(other[77], "new");
    MainWindow& form = StartWith({WriteDatabase("a.db", BaseRecords()), WriteDatabase("b.db", other)});
    form.Ws().SelectSlot(0);
    form.Files().SelectCurrentTab();
    form.RefreshView();
    EXPECT_EQ(MenuItem("a"), nullptr); // not the current tab itself
    ASSERT_NE(MenuItem("b"), nullptr);
    MenuItem("b")->trigger();
    ASSERT_EQ(List().rowCount(), 2);
    EXPECT_EQ(Compare().CountLine().text(), "2 rows differ");
    EXPECT_EQ(List().item(1, CompareDialog::RightComment)->text(), "new");

    const QRect cell = List().visualItemRect(List().item(1, CompareDialog::RowColumn));
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(Compare().isVisible());
    EXPECT_EQ(form.Ws().CurrentSlot(), 0);
    EXPECT_EQ(form.Grid().SelectedRecords(), (std::pair{77, 77}));

    // Enter chooses as well.
    MenuItem("b")->trigger();
    List().setCurrentCell(0, 0);
    QTest::keyClick(&List(), Qt::Key_Return);
    EXPECT_FALSE(Compare().isVisible());
    EXPECT_EQ(form.Grid().SelectedRecords(), (std::pair{42, 42}));
}

TEST_F(CompareDialogTest, AFileThatCannotBeReadShowsTheFileMessageAndNoComparison)
{
    MainWindow& form = StartWith({WriteDatabase("a.db", BaseRecords())});
    Dialogs.Paths = {QString::fromStdString(Dir.File("missing.db"))};
    Messages.Answers = {PromptAnswer::Ok};
    MenuItem("File…")->trigger();
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_TRUE(Messages.History[0].Text.contains("missing.db")) << Messages.History[0].Text.toStdString();
    EXPECT_FALSE(Compare().isVisible());
    EXPECT_EQ(form.Ws().OpenCount(), 1);
}

TEST(DifferCountText, PluralFormsOfEachLanguage)
{
    const struct {
        int Rows;
        const char* Russian;
        const char* Ukrainian;
        const char* English;
    } cases[] = {
        {0, "Базы данных совпадают.", "Бази даних збігаються.", "The databases are the same."},
        {1, "1 строка различается", "1 рядок відрізняється", "1 row differs"},
        {2, "2 строки различаются", "2 рядки відрізняються", "2 rows differ"},
        {5, "5 строк различаются", "5 рядків відрізняються", "5 rows differ"},
        {11, "11 строк различаются", "11 рядків відрізняються", "11 rows differ"},
        {12, "12 строк различаются", "12 рядків відрізняються", "12 rows differ"},
        {21, "21 строка различается", "21 рядок відрізняється", "21 rows differ"},
        {22, "22 строки различаются", "22 рядки відрізняються", "22 rows differ"},
        {104, "104 строки различаются", "104 рядки відрізняються", "104 rows differ"},
        {111, "111 строк различаются", "111 рядків відрізняються", "111 rows differ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DifferCountText(c.Rows, Language::Russian), QString::fromUtf8(c.Russian)) << c.Rows;
        EXPECT_EQ(DifferCountText(c.Rows, Language::Ukrainian), QString::fromUtf8(c.Ukrainian)) << c.Rows;
        EXPECT_EQ(DifferCountText(c.Rows, Language::English), QString::fromUtf8(c.English)) << c.Rows;
    }
}

TEST_F(CompareDialogTest, TheComparisonAndFindInAllFilesSpeakEachLanguage)
{
    SlotRecords other = BaseRecords();
    other[42].Code[3] = 0x01;
    SetCommentBytes(other[77], "new");
    MainWindow& form = StartWith({WriteDatabase("a.db", BaseRecords()), WriteDatabase("b.db", other)});
    form.Ws().SelectSlot(0);
    form.Files().SelectCurrentTab();
    form.RefreshView();
    const struct {
        Language In;
        const char* FileItem;
        const char* Title;
        const char* Sides;
        const char* Close;
        const char* Count;
        const char* FindTitle;
        const char* FindCase;
        const char* FindFile;
        const char* FindClose;
        const char* Found;
        const char* NothingFound;
    } cases[] = {
        {Language::English, "File…", "Compare databases", "Left: a   right: b", "Close", "2 rows differ",
         "Find in all files", "Case sensitive", "File", "Close", "Found: 1", "Nothing found."},
        {Language::Russian, "Файл…", "Сравнение баз данных", "Слева: a   справа: b", "Закрыть", "2 строки различаются",
         "Поиск во всех файлах", "Учитывать регистр", "Файл", "Закрыть", "Найдено: 1", "Ничего не найдено."},
        {Language::Ukrainian, "Файл…", "Порівняння баз даних", "Ліворуч: a   праворуч: b", "Закрити",
         "2 рядки відрізняються", "Пошук в усіх файлах", "Враховувати регістр", "Файл", "Закрити", "Знайдено: 1",
         "Нічого не знайдено."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        form.SetInterfaceLanguage(c.In);
        EXPECT_NE(MenuItem(QString::fromUtf8(c.FileItem)), nullptr);
        ASSERT_NE(MenuItem("b"), nullptr);
        MenuItem("b")->trigger();
        CompareDialog& compare = Compare();
        ASSERT_TRUE(compare.isVisible());
        EXPECT_EQ(compare.windowTitle(), QString::fromUtf8(c.Title));
        EXPECT_EQ(Child<QLabel>(compare, "SidesLabel").text(), QString::fromUtf8(c.Sides));
        EXPECT_EQ(Child<QPushButton>(compare, "CloseButton").text(), QString::fromUtf8(c.Close));
        EXPECT_EQ(compare.CountLine().text(), QString::fromUtf8(c.Count));
        QTest::keyClick(&List(), Qt::Key_Escape);

        form.Action(Command::FindInAllFiles)->trigger();
        FindAllDialog& find = form.FindAll().Dialog();
        ASSERT_TRUE(find.isVisible());
        EXPECT_EQ(find.windowTitle(), QString::fromUtf8(c.FindTitle));
        EXPECT_EQ(find.CaseBox().text(), QString::fromUtf8(c.FindCase));
        EXPECT_EQ(find.Hits().headerItem()->text(FindAllDialog::FileColumn), QString::fromUtf8(c.FindFile));
        bool closeShown = false;
        for (const QPushButton* button : find.findChildren<QPushButton*>()) {
            closeShown = closeShown || button->text() == QString::fromUtf8(c.FindClose);
        }
        EXPECT_TRUE(closeShown);
        find.TextEdit().setText("new");
        find.RunSearch();
        EXPECT_EQ(find.CountLine().text(), QString::fromUtf8(c.Found));
        find.TextEdit().setText("nowhere");
        find.RunSearch();
        EXPECT_EQ(find.CountLine().text(), QString::fromUtf8(c.NothingFound));
        QTest::keyClick(&find.TextEdit(), Qt::Key_Escape);
    }
    form.SetInterfaceLanguage(Language::English);
}

TEST_F(CompareDialogTest, FindInAllFilesListsTheHitsOfEveryTabAndShowsTheChosenOne)
{
    SlotRecords a = BaseRecords();
    SlotRecords b{};
    b[9] = Key(1, 0xAB, "Garage side");
    SlotRecords c{};
    c[300] = Key(128, 0x12, "cellar");
    MainWindow& form = StartWith({WriteDatabase("a.db", a), WriteDatabase("b.db", b), WriteDatabase("c.db", c)});
    form.Ws().SelectSlot(0);
    form.Files().SelectCurrentTab();
    form.RefreshView();

    EXPECT_EQ(form.Action(Command::FindInAllFiles)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    form.Action(Command::FindInAllFiles)->trigger();
    FindAllDialog& find = form.FindAll().Dialog();
    ASSERT_TRUE(find.isVisible());
    QTest::keyClicks(&find.TextEdit(), "garage");
    QTest::keyClick(&find.TextEdit(), Qt::Key_Return);
    QTreeWidget& hits = find.Hits();
    ASSERT_EQ(hits.topLevelItemCount(), 2);
    EXPECT_EQ(hits.topLevelItem(0)->text(FindAllDialog::FileColumn), "a");
    EXPECT_EQ(hits.topLevelItem(0)->text(FindAllDialog::RowColumn), "042");
    EXPECT_EQ(hits.topLevelItem(1)->text(FindAllDialog::FileColumn), "b");
    EXPECT_EQ(hits.topLevelItem(1)->text(FindAllDialog::CommentColumn), "Garage side");
    EXPECT_EQ(find.CountLine().text(), "Found: 2");

    // Case counts when asked; key codes are searched as the grid shows them.
    find.CaseBox().setChecked(true);
    find.RunSearch();
    ASSERT_EQ(hits.topLevelItemCount(), 1);
    EXPECT_EQ(hits.topLevelItem(0)->text(FindAllDialog::FileColumn), "a");
    find.CaseBox().setChecked(false);
    find.TextEdit().setText(QString::fromStdString(KeyCodeText(c[300].Type, c[300].Code)).left(6));
    find.RunSearch();
    ASSERT_EQ(hits.topLevelItemCount(), 1);
    EXPECT_EQ(hits.topLevelItem(0)->text(FindAllDialog::FileColumn), "c");
    EXPECT_EQ(hits.topLevelItem(0)->text(FindAllDialog::TypeColumn),
              QString::fromStdString(ShownRowTexts(c[300]).Type));

    // Enter on the hit shows its tab with the row selected, and the keys go back to the grid.
    ASSERT_EQ(find.focusWidget(), &hits);
    QTest::keyClick(&hits, Qt::Key_Return);
    EXPECT_FALSE(find.isVisible());
    EXPECT_EQ(form.Ws().CurrentSlot(), 2);
    EXPECT_EQ(form.Tabs().currentIndex(), 2);
    EXPECT_EQ(form.Grid().SelectedRecords(), (std::pair{300, 300}));

    find.ShowFindAll();
    find.TextEdit().setText("nowhere");
    find.RunSearch();
    EXPECT_EQ(hits.topLevelItemCount(), 0);
    EXPECT_EQ(find.CountLine().text(), "Nothing found.");
    QTest::keyClick(&find.TextEdit(), Qt::Key_Escape);
    EXPECT_FALSE(find.isVisible());
}

TEST_F(CompareDialogTest, DeviceBackupsOpensTheCopiesFolderAndACopyAsAnyDatabase)
{
    MainWindow& form = StartWith({});
    const std::string folder = DeviceCommands::BackupFolder();
    std::filesystem::create_directories(folder);
    const std::string copy = folder + "/2026-12-25_10-30-00_Heron.db";
    SlotRecords held = BaseRecords();
    FileSlot slot;
    slot.Records = held;
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveDatabase(copy, slot, 500, reporter));

    Dialogs.Paths = {QString::fromStdString(copy)};
    form.Action(Command::DeviceBackups)->trigger();
    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_EQ(Dialogs.Requests[0].InitialDir, QString::fromStdString(folder));
    EXPECT_FALSE(Dialogs.Requests[0].Save);
    EXPECT_EQ(form.Ws().Current()->FilePath, copy);
    EXPECT_EQ(form.Ws().Current()->Records[42], held[42]);
}

TEST(CommandTable, NoTwoCommandsShareAShortcut)
{
    std::set<std::string> seen;
    for (const CommandRow& row : CommandRows()) {
        if (*row.Shortcut != '\0') {
            EXPECT_TRUE(seen.insert(row.Shortcut).second) << row.Shortcut;
        }
    }
}

} // namespace
} // namespace tessaly
