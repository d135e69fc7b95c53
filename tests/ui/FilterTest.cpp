#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "database/DatabaseFile.h"
#include "database/Workspace.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"
#include "support/Child.h"
#include "support/FilledKey.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/RecordingReporter.h"
#include "ui/filter/FilterBar.h"
#include "ui/grid/KeyGrid.h"
#include "ui/keyeditor/KeyEditorDialog.h"
#include "ui/window/MainWindow.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly {
namespace {

using test::Child;
using test::Key;

class FilterTest : public test::MainWindowFixture {
protected:
    FilterTest() { CloseWithoutSavingAtEnd = true; }

    void SetUp() override
    {
        SlotRecords records{};
        records[3] = Key(1, 0x00, "Smith flat 3");
        records[10] = Key(128, 0x12, "garage");
        records[20] = Key(128, 0x20, "garage 2");
        records[21] = Key(128, 0x21, "garage 3");
        records[22] = Key(128, 0x22, "garage 4");
        records[42] = Key(2, 0x42, "SMITH garage");
        records[77] = Key(0, 0x00, "smith note");               // an empty record with a comment
        records[90] = Key(1, 0x00, "\xC8\xE2\xE0\xED\xEE\xE2"); // "Иванов" in Windows-1251
        FileSlot slot;
        slot.Records = records;
        test::RecordingReporter reporter;
        StartFiles = {Dir.File("keys.db")};
        ASSERT_TRUE(SaveDatabase(StartFiles[0], slot, MaxRecords, reporter));
        StartWindow(Device.Link());
    }

    KeyGrid& Grid() { return Form->Grid(); }
    QLineEdit& Field() { return Form->RowFilter().Field(); }
    QLabel& Count() { return Form->RowFilter().CountLabel(); }
    const KeyRecord& Record(int row) { return Form->Ws().Current()->Records[static_cast<std::size_t>(row)]; }

    void Filter(const QString& text)
    {
        Form->Action(Command::EditFilter)->trigger();
        Type(text);
    }
    // Key by key; the test library has keys for ASCII only.
    void Type(const QString& text)
    {
        Field().clear();
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(&Field(), c.toLatin1());
            } else {
                Field().insert(QString(c));
            }
        }
    }
    std::vector<int> ShownRows()
    {
        std::vector<int> rows;
        for (int row = 0; row < Grid().model()->rowCount(); ++row) {
            if (!Grid().isRowHidden(row)) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    void SetLanguage(Language language)
    {
        Form->SetInterfaceLanguage(language);
        Form->ApplyMainCaptions();
        Form->RefreshView();
    }

    test::NoDevice Device;
};

TEST_F(FilterTest, ShowsTheRowsThatHoldTheTextWithTheirOwnNumbers)
{
    const int rows = Form->Ws().Capacity();
    ASSERT_GT(rows, 90);
    EXPECT_EQ(Form->Action(Command::EditFilter)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+L")));
    EXPECT_FALSE(Form->RowFilter().isVisible());
    Form->Action(Command::EditFilter)->trigger();
    ASSERT_TRUE(Form->RowFilter().isVisible());
    EXPECT_EQ(Form->focusWidget(), &Field());

    const QString dallasCode = QString::fromStdString(KeyCodeText(1, Record(3).Code)).trimmed();
    const QString code128 = QString::fromStdString(KeyCodeText(128, Record(21).Code)).trimmed();
    const struct {
        QString Text;
        std::vector<int> Rows;
    } cases[] = {
        {QStringLiteral("smith"), {3, 42, 77}},    // comments without case, empty records too
        {QStringLiteral("ИВАН"), {90}},            // Cyrillic without case
        {QString::fromUtf8(KeyTypeName(2)), {42}}, // the key type
        {dallasCode, {3, 90}},                     // the key code as the grid shows it
        {code128.toLower(), {21}},
        {QStringLiteral("garage"), {10, 20, 21, 22, 42}},
        {QStringLiteral("nobody"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        Type(c.Text); // the rows follow every key typed
        EXPECT_EQ(ShownRows(), c.Rows);
        EXPECT_EQ(Count().text(), QStringLiteral("%1 of %2 rows shown").arg(c.Rows.size()).arg(rows));
        EXPECT_TRUE(Count().isVisible());
        if (!c.Rows.empty()) {
            // One row in view is selected, never a hidden one, and every row keeps its number.
            const auto selected = Grid().SelectedRecords();
            ASSERT_TRUE(selected);
            EXPECT_EQ(selected->first, selected->second);
            EXPECT_NE(std::find(c.Rows.begin(), c.Rows.end(), selected->first), c.Rows.end());
            const int last = c.Rows.back();
            EXPECT_EQ(Grid().model()->index(last, KeyGridModel::NumberColumn).data().toString(),
                      QStringLiteral("%1").arg(last, 3, 10, QLatin1Char('0')));
        } else {
            EXPECT_FALSE(Grid().SelectedRecords());
        }
    }

    // Escape clears the filter, hides the field and gives the keys back to the grid.
    QTest::keyClick(&Field(), Qt::Key_Escape);
    EXPECT_FALSE(Form->RowFilter().isVisible());
    EXPECT_FALSE(Count().isVisible());
    EXPECT_FALSE(Grid().Filtering());
    EXPECT_EQ(static_cast<int>(ShownRows().size()), rows);
    EXPECT_EQ(Form->focusWidget(), &Grid());
}

TEST_F(FilterTest, TheCountIsWordedForEachLanguage)
{
    const struct {
        Language Lang;
        const char* Text;
        const char* Expected;
    } cases[] = {
        {Language::Russian, "иван", "Показана 1 строка из 500"},
        {Language::Russian, "smith", "Показаны 3 строки из 500"},
        {Language::Russian, "garage", "Показано 5 строк из 500"},
        {Language::Ukrainian, "smith", "Показано 3 рядки з 500"},
        {Language::Ukrainian, "garage", "Показано 5 рядків із 500"},
        {Language::English, "иван", "1 of 500 rows shown"},
    };
    ASSERT_EQ(Form->Ws().Capacity(), 500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expected);
        SetLanguage(c.Lang);
        Filter(QString::fromUtf8(c.Text));
        EXPECT_EQ(Count().text(), QString::fromUtf8(c.Expected));
    }
    SetLanguage(Language::Russian);
    EXPECT_EQ(Field().placeholderText(), "Комментарий, тип или код ключа");
}

TEST_F(FilterTest, TheCountLeavesTheOtherPanelsWhole)
{
    // The longest words of the three languages, in a window no wider than its default.
    for (const Language language : {Language::Ukrainian, Language::Russian, Language::English}) {
        SCOPED_TRACE(static_cast<int>(language));
        SetLanguage(language);
        Filter(QStringLiteral("garage"));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(Count().isVisible());
        for (QLabel* panel :
             {&Form->StatusPanel(1), &Form->StatusPanel(2), &Form->StatusPanel(3), &Form->StatusPanel(4), &Count()}) {
            EXPECT_GE(panel->width(), panel->fontMetrics().horizontalAdvance(panel->text()))
                << panel->text().toStdString();
        }
        QTest::keyClick(&Field(), Qt::Key_Escape);
    }
}

TEST_F(FilterTest, AnEditThroughTheFilterLandsOnTheShownRecord)
{
    Filter(QStringLiteral("иван"));
    ASSERT_EQ(ShownRows(), std::vector<int>{90});
    ASSERT_EQ(Grid().SelectedRecords(), (std::pair{90, 90}));

    // The comment: the row stays in view though it no longer matches.
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_F2);
    ASSERT_TRUE(Grid().IsEditingComment());
    QTest::keyClicks(Grid().TextEdit(), "Petrov");
    QTest::keyClick(Grid().TextEdit(), Qt::Key_Return);
    EXPECT_EQ(CommentBytes(Record(90)), "Petrov");
    EXPECT_EQ(CommentBytes(Record(3)), "Smith flat 3");
    EXPECT_EQ(ShownRows(), std::vector<int>{90});

    // The key editor.
    QTest::keyClick(&Grid(), Qt::Key_Return, Qt::ControlModifier);
    KeyEditorDialog& editor = Form->KeyEditor();
    ASSERT_TRUE(editor.isVisible());
    auto& code = Child<QLineEdit>(editor, "CodeEdit");
    code.setFocus();
    code.setCursorPosition(16);
    QTest::keyClicks(&code, "ab");
    QTest::mouseClick(&Child<QPushButton>(editor, "EditorOkButton"), Qt::LeftButton);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(Record(90).Code[6], 0xAB);
    EXPECT_EQ(Record(3).Code[6], 0x00);

    // Clear works on the shown row alone.
    Form->Action(Command::EditClear)->trigger();
    EXPECT_EQ(Record(90), KeyRecord{});
    EXPECT_EQ(CommentBytes(Record(77)), "smith note");
    EXPECT_EQ(CommentBytes(Record(42)), "SMITH garage");
}

TEST_F(FilterTest, CommandsThatWouldChangeHiddenRowsWaitAndSayWhy)
{
    const std::vector<Command> held{Command::EditCut, Command::EditAddOneLine, Command::EditDelete,
                                    Command::EditSelectAll};
    std::vector<QString> tips;
    for (Command command : held) {
        tips.push_back(Form->Action(command)->toolTip());
        EXPECT_TRUE(Form->Action(command)->isEnabled());
    }
    Filter(QStringLiteral("smith"));
    for (Command command : held) {
        SCOPED_TRACE(static_cast<int>(command));
        EXPECT_FALSE(Form->Action(command)->isEnabled());
    }
    const QString shifting = QStringLiteral("Not available while the rows are filtered: it changes rows the filter "
                                            "hides. Press Escape in the filter to show every row.");
    EXPECT_EQ(Form->Action(Command::EditCut)->toolTip(), shifting);
    EXPECT_EQ(Form->Action(Command::EditDelete)->toolTip(), shifting);
    EXPECT_EQ(Form->Action(Command::EditSelectAll)->toolTip(),
              "Not available while the rows are filtered: one row is selected at a time.");
    EXPECT_TRUE(Form->Action(Command::EditCopy)->isEnabled());
    EXPECT_TRUE(Form->Action(Command::EditClear)->isEnabled());
    // Clicks in the grid pick one row, never a range over hidden rows.
    EXPECT_EQ(Grid().selectionMode(), QAbstractItemView::SingleSelection);

    // One copied row pastes onto the selected one; several would run on over hidden rows.
    Form->Action(Command::EditCopy)->trigger();
    EXPECT_TRUE(Form->Action(Command::EditPaste)->isEnabled());
    const KeyRecord two[] = {Key(1, 0x01, "a"), Key(1, 0x02, "b")};
    Form->Ws().SetClipboard(two);
    Form->UpdateCommandStates();
    EXPECT_FALSE(Form->Action(Command::EditPaste)->isEnabled());
    EXPECT_EQ(Form->Action(Command::EditPaste)->toolTip(), shifting);

    SetLanguage(Language::Russian);
    EXPECT_EQ(Form->Action(Command::EditCut)->toolTip(),
              "Недоступно, пока включён фильтр: команда изменит строки, которые он скрывает. Нажмите Escape в поле "
              "фильтра, чтобы показать все строки.");
    SetLanguage(Language::English);

    QTest::keyClick(&Field(), Qt::Key_Escape);
    for (std::size_t i = 0; i < held.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(held[i]));
        EXPECT_TRUE(Form->Action(held[i])->isEnabled());
        EXPECT_EQ(Form->Action(held[i])->toolTip(), tips[i]);
    }
    EXPECT_TRUE(Form->Action(Command::EditPaste)->isEnabled());
    EXPECT_EQ(Grid().selectionMode(), QAbstractItemView::ContiguousSelection);
}

TEST_F(FilterTest, SeveralRowsFromTheDesktopAreNotPastedWhileFiltered)
{
    Filter(QStringLiteral("smith"));
    Grid().SelectRecords(42, 42);
    Form->Action(Command::EditCopy)->trigger();
    // Another program's two rows, newer than the one copied here: Paste finds them only when it runs.
    QGuiApplication::clipboard()->setText(QStringLiteral("Row,Comment\n007,first\n008,second\n"));
    Form->UpdateCommandStates();
    ASSERT_TRUE(Form->Action(Command::EditPaste)->isEnabled());
    const SlotRecords before = Form->Ws().Current()->Records;
    Form->Action(Command::EditPaste)->trigger();
    EXPECT_EQ(Form->Ws().Current()->Records, before);
    EXPECT_EQ(Form->StatusPanel(0).text(),
              "Only one row can be pasted while the rows are filtered; the clipboard holds 2 rows.");
}

TEST_F(FilterTest, GoingToARowTheFilterHidesTakesTheFilterAway)
{
    Filter(QStringLiteral("smith"));
    ASSERT_EQ(ShownRows(), (std::vector<int>{3, 42, 77}));
    Grid().SelectRecords(42, 42); // a row in view keeps the filter
    EXPECT_TRUE(Grid().Filtering());

    Grid().SelectRecords(90, 90); // as Find, a search hit or an undo do
    EXPECT_FALSE(Grid().Filtering());
    EXPECT_FALSE(Form->RowFilter().isVisible());
    EXPECT_TRUE(Field().text().isEmpty());
    EXPECT_EQ(Grid().SelectedRecords(), (std::pair{90, 90}));
    EXPECT_EQ(static_cast<int>(ShownRows().size()), Form->Ws().Capacity());
    EXPECT_TRUE(Form->Action(Command::EditDelete)->isEnabled());

    // Closing the last file takes the filter with it.
    Filter(QStringLiteral("smith"));
    Form->Action(Command::CloseFile)->trigger();
    ASSERT_EQ(Form->Ws().OpenCount(), 0);
    EXPECT_FALSE(Grid().Filtering());
    EXPECT_FALSE(Form->RowFilter().isVisible());
}

} // namespace
} // namespace tessaly
