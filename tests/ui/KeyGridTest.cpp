#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/Workspace.h"
#include "keys/Cp1251.h"
#include "keys/KeyRecord.h"
#include "support/WorkspaceEdits.h"
#include "ui/grid/KeyGrid.h"
#include "ui/options/Skins.h"

namespace tessaly {
namespace {

using Range = std::optional<std::pair<int, int>>;

Range Rows(int first, int last)
{
    return std::pair{first, last};
}

class KeyGridTest : public ::testing::Test {
protected:
    KeyGridTest()
    {
        Ws.CreateUntitledSlot();
        Grid.Refresh();
        Window.resize(800, 600);
        Grid.setGeometry(0, 0, 800, 560);
        Other.setGeometry(0, 565, 200, 30);
        QObject::connect(&Grid, &KeyGrid::Edited, [this] { ++EditedCount; });
        QObject::connect(&Grid, &KeyGrid::PopupRequested, [this](const QPoint& pos) { Popups.push_back(pos); });
        QObject::connect(&Grid, &KeyGrid::KeyEditorRequested,
                         [this](int record) { KeyEditorRecords.push_back(record); });
    }

    void Show()
    {
        Window.show();
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Grid.setFocus();
    }

    const FileSlot& Slot() { return *Ws.Current(); }
    const KeyRecord& Record(int index) { return Slot().Records[static_cast<std::size_t>(index)]; }
    std::string Comment(int index) { return CommentBytes(Record(index)); }

    QString Text(int row, int column) const { return Grid.model()->data(Grid.model()->index(row, column)).toString(); }

    QPoint Cell(int record, int column) const { return Grid.visualRect(Grid.model()->index(record, column)).center(); }

    // The sequence a real double click delivers.
    void DoubleClick(int record, int column)
    {
        const QPoint pos = Cell(record, column);
        QTest::mouseClick(Grid.viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseDClick(Grid.viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseRelease(Grid.viewport(), Qt::LeftButton, {}, pos);
    }

    void StartEdit(int record)
    {
        DoubleClick(record, KeyGridModel::CommentColumn);
        ASSERT_TRUE(Grid.IsEditingComment());
        ASSERT_TRUE(Grid.TextEdit()->hasFocus());
    }

    // QTest::keyClicks only knows Latin-1; this types any text, one key event per character.
    static void Type(QWidget* widget, const QString& text)
    {
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
            QApplication::sendEvent(widget, &press);
            i += length;
        }
    }

    Workspace Ws;
    QWidget Window;
    KeyGrid Grid{Ws, &Window};
    QLineEdit Other{&Window};
    int EditedCount = 0;
    std::vector<QPoint> Popups;
    std::vector<int> KeyEditorRecords;
};

TEST_F(KeyGridTest, RowsAndNumbersFollowTheCapacity)
{
    struct Case {
        WorkMode Mode;
        int Rows;
        const char* Last;
    };
    for (const Case& c : {Case{WorkMode::Lark, 100, "099"}, Case{WorkMode::Heron, 500, "499"}}) {
        SCOPED_TRACE(ModeNumber(c.Mode));
        Ws.ApplyMode(c.Mode);
        Grid.Refresh();
        ASSERT_EQ(Grid.model()->rowCount(), c.Rows);
        EXPECT_EQ(Grid.model()->columnCount(), 4);
        EXPECT_EQ(Text(0, 0), "000");
        EXPECT_EQ(Text(42, 0), "042");
        EXPECT_EQ(Text(c.Rows - 1, 0), c.Last);
    }
    EXPECT_EQ(Text(100, 0), "100");

    Ws.RemoveCurrentSlot();
    Grid.Refresh();
    EXPECT_EQ(Grid.model()->rowCount(), 0);
    EXPECT_EQ(Grid.SelectedRecords(), std::nullopt);
}

TEST_F(KeyGridTest, OnlyUsedRecordsShowTypeAndCode)
{
    test::PutComment(Ws, Ws.CurrentSlot(), 3,
                     "\xC4\xEE\xEC \xB9"
                     "5"); // "Дом №5"
    test::ChangeRecord(Ws, Ws.CurrentSlot(), 3, [](KeyRecord& record) { record.Code[0] = 0x01; });

    test::PutType(Ws, Ws.CurrentSlot(), 4, 1);
    const std::uint8_t dallas[] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x5E};
    test::ChangeRecord(Ws, Ws.CurrentSlot(), 4,
                       [&dallas](KeyRecord& record) { std::memcpy(record.Code.data(), dallas, sizeof dallas); });
    test::PutComment(Ws, Ws.CurrentSlot(), 4, "Door");

    test::PutType(Ws, Ws.CurrentSlot(), 5, 7); // not a key type
    test::ChangeRecord(Ws, Ws.CurrentSlot(), 5, [](KeyRecord& record) { record.Code[0] = 0x55; });
    test::ChangeRecord(Ws, Ws.CurrentSlot(), 6, [](KeyRecord& record) {
        record.CommentLength = 40; // damaged length byte
        record.CommentChars.fill('z');
    });
    Grid.Refresh();

    struct Case {
        int Row;
        QString Cells[4];
    };
    const Case cases[] = {
        {3, {"003", "", "", QString::fromUtf8("Дом №5")}},
        {4, {"004", "DS1990A (Dallas)", " 01 - CDAB89674523 - 5E ", "Door"}},
        {5, {"005", "", "", ""}},
        {6, {"006", "", "", QString(25, u'z')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row);
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(Text(c.Row, column), c.Cells[column]) << "column " << column;
        }
    }
}

TEST_F(KeyGridTest, RefreshResetsOnlyWhenTheRowCountChangesAndKeepsTheSelection)
{
    int resets = 0;
    int changes = 0;
    QObject::connect(Grid.model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(Grid.model(), &QAbstractItemModel::dataChanged, [&] { ++changes; });

    Grid.SelectRecords(10, 12);
    test::PutComment(Ws, Ws.CurrentSlot(), 11, "new");
    Grid.Refresh();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Text(11, 3), "new");
    EXPECT_EQ(Grid.SelectedRecords(), Rows(10, 12));

    Ws.ApplyMode(WorkMode::Lark);
    Grid.Refresh();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Grid.SelectedRecords(), Rows(10, 12));

    Grid.SelectRecords(90, 99);
    Ws.ApplyMode(WorkMode::Heron);
    Grid.Refresh();
    Grid.SelectRecords(200, 300);
    Ws.ApplyMode(WorkMode::Lark);
    Grid.Refresh();
    EXPECT_EQ(resets, 3);
    EXPECT_EQ(Grid.SelectedRecords(), Rows(99, 99)); // clamped into the smaller file
}

TEST_F(KeyGridTest, SelectionCommandsSelectWholeRowRanges)
{
    Ws.ApplyMode(WorkMode::Lark);
    Grid.Refresh();
    Grid.SelectRecords(7, 9);
    EXPECT_EQ(Grid.SelectedRecords(), Rows(7, 9));
    EXPECT_EQ(Grid.currentIndex().row(), 7);
    EXPECT_EQ(Grid.selectionModel()->selectedIndexes().size(), 3 * 4);

    Grid.SelectAllRecords();
    EXPECT_EQ(Grid.SelectedRecords(), Rows(0, 99));

    Grid.SelectRecords(95, 400);
    EXPECT_EQ(Grid.SelectedRecords(), Rows(95, 99));
}

TEST_F(KeyGridTest, HeaderAndEditorPopupFollowTheLanguage)
{
    const auto header = [this](int section) { return Grid.model()->headerData(section, Qt::Horizontal).toString(); };
    QMenu* popup = Grid.TextEditPopUp();
    ASSERT_EQ(popup->objectName(), "TextEditPopUp");
    const QList<QAction*> actions = popup->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->objectName(), "TextCut");
    EXPECT_EQ(actions[1]->objectName(), "TextCopy");
    EXPECT_EQ(actions[2]->objectName(), "TextPaste");
    for (QAction* action : actions) {
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->objectName().toStdString();
    }

    EXPECT_EQ(header(0), QString::fromUtf8(" №"));
    EXPECT_EQ(header(3), " Comments");
    EXPECT_EQ(actions[0]->text(), "&Cut\tCtrl+X");

    Grid.SetLanguage(Language::Russian);
    EXPECT_EQ(header(1), QString::fromUtf8(" Тип ключа"));
    EXPECT_EQ(header(2), QString::fromUtf8(" Код ключа"));
    EXPECT_EQ(header(3), QString::fromUtf8(" Комментарий"));
    EXPECT_EQ(actions[1]->text(), QString::fromUtf8("&Копировать\tCtrl+C"));
    EXPECT_EQ(actions[2]->text(), QString::fromUtf8("Вст&авить\tCtrl+V"));

    Grid.SetLanguage(Language::Ukrainian);
    EXPECT_EQ(header(1), QString::fromUtf8(" Тип ключа"));
    EXPECT_EQ(header(3), QString::fromUtf8(" Коментар"));
    EXPECT_EQ(actions[0]->text(), QString::fromUtf8("Ви&різати\tCtrl+X"));
    EXPECT_EQ(actions[1]->text(), QString::fromUtf8("&Копіювати\tCtrl+C"));
    EXPECT_EQ(actions[2]->text(), QString::fromUtf8("Вст&авити\tCtrl+V"));
}

TEST_F(KeyGridTest, RightClickKeepsTheSelectionItHitsOtherwiseSelectsThatRow)
{
    Show();
    struct Case {
        int Record;
        Range Expected;
    };
    for (const Case& c : {Case{4, Rows(3, 5)}, Case{3, Rows(3, 5)}, Case{8, Rows(8, 8)}, Case{2, Rows(2, 2)}}) {
        SCOPED_TRACE(c.Record);
        Grid.SelectRecords(3, 5);
        Popups.clear();
        const QPoint pos = Cell(c.Record, KeyGridModel::TypeColumn);
        QTest::mouseClick(Grid.viewport(), Qt::RightButton, {}, pos);
        EXPECT_EQ(Grid.SelectedRecords(), c.Expected);
        ASSERT_EQ(Popups.size(), 1u);
        EXPECT_EQ(Popups[0], Grid.viewport()->mapToGlobal(pos));
    }
}

TEST_F(KeyGridTest, RightClickOnTheHeaderSelectsTheFirstRecordWithoutPopup)
{
    Show();
    Grid.SelectRecords(5, 7);
    QWidget* header = Grid.horizontalHeader()->viewport();
    const QPoint pos(Grid.columnViewportPosition(KeyGridModel::CodeColumn) + 10, header->height() / 2);
    QTest::mouseClick(header, Qt::RightButton, {}, pos);
    EXPECT_EQ(Grid.SelectedRecords(), Rows(0, 0));
    EXPECT_EQ(Grid.currentIndex().row(), 0);
    EXPECT_TRUE(Popups.empty());

    QTest::mouseDClick(header, Qt::LeftButton, {}, pos);
    EXPECT_TRUE(KeyEditorRecords.empty());
    EXPECT_FALSE(Grid.IsEditingComment());
}

TEST_F(KeyGridTest, DoubleClickOutsideTheCommentOpensTheKeyEditorForTheRow)
{
    Show();
    DoubleClick(6, KeyGridModel::CodeColumn);
    EXPECT_EQ(KeyEditorRecords, std::vector<int>{6});
    EXPECT_FALSE(Grid.IsEditingComment());

    DoubleClick(0, KeyGridModel::NumberColumn);
    EXPECT_EQ(KeyEditorRecords, (std::vector<int>{6, 0}));
}

TEST_F(KeyGridTest, EscapeLeavesCommentAndModifiedFlagAlone)
{
    test::PutComment(Ws, Ws.CurrentSlot(), 9, "Gate");
    Grid.Refresh();
    Show();
    StartEdit(9); // grid row 10
    CommentEdit& editor = *Grid.TextEdit();
    EXPECT_EQ(editor.objectName(), "TextEdit");
    EXPECT_EQ(editor.text(), "Gate");
    EXPECT_EQ(editor.maxLength(), 25);
    EXPECT_EQ(editor.geometry(), Grid.visualRect(Grid.model()->index(9, KeyGridModel::CommentColumn)));
    EXPECT_EQ(editor.font(), Grid.font());

    QTest::keyClicks(&editor, "Fence");
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_FALSE(Grid.IsEditingComment());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(Grid.hasFocus());
    EXPECT_EQ(Comment(9), "Gate");
    EXPECT_FALSE(Slot().Modified);
    EXPECT_EQ(EditedCount, 0);
}

TEST_F(KeyGridTest, EnterStoresTheCommentAndMarksTheFileEvenWhenUnchanged)
{
    test::PutComment(Ws, Ws.CurrentSlot(), 9, "Gate");
    Grid.Refresh();
    Show();
    StartEdit(9);
    QTest::keyClick(Grid.TextEdit(), Qt::Key_Return);
    EXPECT_FALSE(Grid.IsEditingComment());
    EXPECT_TRUE(Grid.hasFocus());
    EXPECT_EQ(Comment(9), "Gate");
    EXPECT_TRUE(Slot().Modified);
    EXPECT_EQ(EditedCount, 1);

    StartEdit(9);
    QTest::keyClicks(Grid.TextEdit(), "Back door");
    QTest::keyClick(Grid.TextEdit(), Qt::Key_Enter);
    EXPECT_EQ(Comment(9), "Back door");
    EXPECT_EQ(Text(9, KeyGridModel::CommentColumn), "Back door");
    EXPECT_EQ(EditedCount, 2);
}

TEST_F(KeyGridTest, LeavingTheEditorCommitsOnceAndLetsTheFocusGo)
{
    Show();
    StartEdit(2);
    QTest::keyClicks(Grid.TextEdit(), "Garage");
    Other.setFocus();
    EXPECT_FALSE(Grid.IsEditingComment());
    EXPECT_EQ(Grid.TextEdit(), nullptr);
    EXPECT_EQ(Comment(2), "Garage");
    EXPECT_TRUE(Slot().Modified);
    EXPECT_EQ(EditedCount, 1);
    EXPECT_TRUE(Other.hasFocus());

    Grid.setFocus();
    EXPECT_EQ(EditedCount, 1);
}

TEST_F(KeyGridTest, EditorTakesOnlyWhatTheCodePageCanStore)
{
    Show();
    StartEdit(0);
    CommentEdit& editor = *Grid.TextEdit();
    QTest::keyClicks(&editor, "Ab");
    for (const char* refused : {"é", "中", "😀", "\xEF\xBF\xBD" /* U+FFFD */}) {
        SCOPED_TRACE(refused);
        Type(&editor, QString::fromUtf8(refused));
        EXPECT_EQ(editor.text(), "Ab");
    }
    Type(&editor, QString::fromUtf8("Ё№я"));
    EXPECT_EQ(editor.text(), QString::fromUtf8("AbЁ№я"));

    // Qt's own insertion (a drop inserts the same way) keeps what can be stored.
    QApplication::clipboard()->setText(QString::fromUtf8("xé"));
    editor.paste();
    EXPECT_EQ(editor.text(), QString::fromUtf8("AbЁ№яx"));

    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(Comment(0), "Ab\xA8\xB9\xFFx");
}

TEST_F(KeyGridTest, EditorStopsAtTwentyFiveCharacters)
{
    Show();
    StartEdit(1);
    QTest::keyClicks(Grid.TextEdit(), QString(30, u'k'));
    EXPECT_EQ(Grid.TextEdit()->text(), QString(25, u'k'));

    QApplication::clipboard()->setText(QString(40, u'p'));
    Grid.TextEdit()->clear();
    Grid.TextEdit()->paste();
    QTest::keyClick(Grid.TextEdit(), Qt::Key_Return);
    EXPECT_EQ(Comment(1), std::string(25, 'p'));
}

// A comment is one line: tabs and line breaks pasted or dropped in become blanks, CR LF one blank.
TEST_F(KeyGridTest, PastedAndDroppedTextBecomesOneLine)
{
    struct Case {
        const char* Brought;
        const char* Stored;
    };
    const Case cases[] = {
        {"a\tb", "a b"},        {"a\r\nb", "a b"},     {"a\nb\rc", "a b c"},
        {"a\r\n\r\nb", "a  b"}, {"line\r\n", "line "}, {"a\v\fb", "a  b"},
    };
    Show();
    for (const Case& run : cases) {
        for (const bool drop : {false, true}) {
            SCOPED_TRACE(testing::Message() << (drop ? "dropped " : "pasted ") << testing::PrintToString(run.Brought));
            StartEdit(2);
            CommentEdit& editor = *Grid.TextEdit();
            editor.clear();
            QTest::keyClicks(&editor, ">");
            if (drop) {
                QMimeData text;
                text.setText(QString::fromLatin1(run.Brought));
                const QPoint end(editor.width() - 2, editor.height() / 2);
                QDragEnterEvent enter(end, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&editor, &enter);
                QDropEvent event(QPointF(end), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&editor, &event);
                EXPECT_TRUE(event.isAccepted());
            } else {
                QApplication::clipboard()->setText(QString::fromLatin1(run.Brought));
                QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
            }
            QTest::keyClick(&editor, Qt::Key_Return);
            EXPECT_EQ(Comment(2), std::string(">") + run.Stored);
        }
    }
}

TEST_F(KeyGridTest, StoredByte0x98SurvivesAnEdit)
{
    test::PutComment(Ws, Ws.CurrentSlot(), 5,
                     "a\x98"
                     "b");
    Grid.Refresh();
    Show();
    StartEdit(5);
    CommentEdit& editor = *Grid.TextEdit();
    EXPECT_EQ(editor.text(), QString::fromUtf8("a\uFFFDb"));
    QTest::keyClick(&editor, Qt::Key_End);
    QTest::keyClicks(&editor, "c");
    Type(&editor, QString::fromUtf8("é"));
    EXPECT_EQ(editor.text(), QString::fromUtf8("a\uFFFDbc"));
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(Comment(5), "a\x98"
                          "bc");
}

TEST_F(KeyGridTest, EditorPopupCutsCopiesAndPastesWithoutEndingTheEdit)
{
    Show();
    StartEdit(3);
    CommentEdit& editor = *Grid.TextEdit();
    QTest::keyClicks(&editor, "left right");
    editor.setSelection(5, 5);
    QMenu* popup = Grid.TextEditPopUp();
    popup->popup(editor.mapToGlobal(QPoint(2, 2)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));

    popup->actions()[0]->trigger(); // cut
    EXPECT_EQ(editor.text(), "left ");
    EXPECT_EQ(QApplication::clipboard()->text(), "right");
    popup->actions()[2]->trigger(); // paste
    popup->actions()[2]->trigger();
    EXPECT_EQ(editor.text(), "left rightright");
    editor.setSelection(0, 4);
    popup->actions()[1]->trigger(); // copy
    EXPECT_EQ(QApplication::clipboard()->text(), "left");
    popup->close();

    EXPECT_TRUE(Grid.IsEditingComment());
    EXPECT_EQ(EditedCount, 0);
}

TEST_F(KeyGridTest, EditingKeysGoToTheEditorNotToWindowShortcuts)
{
    struct Case {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool SelectAll;
        const char* Expected;
    };
    const Case cases[] = {
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, true, ""},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, true, "one two"},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, false, "ne two"},
        {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, false, "two"},
        {"Insert", Qt::Key_Insert, Qt::NoModifier, false, "one two"},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, false, "one two"},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QAction command(&Window);
        command.setShortcut(QKeyCombination(c.Modifiers, c.Key));
        command.setShortcutContext(Qt::WindowShortcut);
        Window.addAction(&command);
        int triggered = 0;
        QObject::connect(&command, &QAction::triggered, [&] { ++triggered; });

        StartEdit(4);
        CommentEdit& editor = *Grid.TextEdit();
        QTest::keyClicks(&editor, "one two");
        if (c.SelectAll) {
            editor.selectAll();
        } else {
            QTest::keyClick(&editor, Qt::Key_Home);
        }
        QTest::keyClick(&editor, c.Key, c.Modifiers);
        EXPECT_EQ(triggered, 0);
        EXPECT_EQ(editor.text(), c.Expected);
        EXPECT_TRUE(Grid.IsEditingComment());
        QTest::keyClick(&editor, Qt::Key_Escape);

        ASSERT_TRUE(Grid.hasFocus());
        QTest::keyClick(&Grid, c.Key, c.Modifiers);
        EXPECT_EQ(triggered, 1);
        Window.removeAction(&command);
    }
}

TEST_F(KeyGridTest, ACommandThatMovesTheEditedRecordEndsTheEditUnstored)
{
    struct Case {
        const char* Name;
        std::function<void(Workspace&)> Command;
    };
    const Case cases[] = {
        {"rows deleted above", [](Workspace& ws) { ws.DeleteRows(0, 0); }},
        {"another file made current", [](Workspace& ws) { ws.CreateUntitledSlot(); }},
        {"file closed", [](Workspace& ws) { ws.RemoveCurrentSlot(); }},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        while (Ws.OpenCount() > 0) {
            Ws.RemoveCurrentSlot();
        }
        Ws.CreateUntitledSlot();
        test::PutComment(Ws, Ws.CurrentSlot(), 9, "Gate");
        test::PutComment(Ws, Ws.CurrentSlot(), 10, "Shed");
        Grid.Refresh();
        EditedCount = 0;

        StartEdit(9);
        QTest::keyClicks(Grid.TextEdit(), "Typed");
        Grid.Refresh(); // a refresh with nothing changed keeps the edit
        ASSERT_TRUE(Grid.IsEditingComment());

        c.Command(Ws);
        EXPECT_FALSE(Grid.IsEditingComment()); // the workspace's announcement alone ends it
        Grid.Refresh();
        EXPECT_FALSE(Grid.IsEditingComment());
        EXPECT_EQ(Grid.TextEdit(), nullptr);
        Other.setFocus();
        EXPECT_EQ(EditedCount, 0);
        for (int slot = 0; slot < Ws.OpenCount(); ++slot) {
            for (int record = 0; record < Ws.Capacity(); ++record) {
                EXPECT_NE(CommentBytes(Ws.Slot(slot).Records[static_cast<std::size_t>(record)]), "Typed");
            }
        }
    }
}

} // namespace
} // namespace tessaly

namespace tessaly {
namespace {

// The model alone: only comments are editable, an edit repaints its own row, and an edit whose record
// changed underneath it is refused.
TEST(KeyGridModelTest, CommentEditsGoThroughTheModel)
{
    Workspace ws;
    ws.CreateUntitledSlot();
    KeyGridModel model(ws);
    model.Refresh();
    std::vector<std::pair<int, int>> changed;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&changed](const QModelIndex& top, const QModelIndex& bottom) {
                         changed.emplace_back(top.row(), bottom.row());
                     });
    for (int column = 0; column < KeyGridModel::ColumnCount; ++column) {
        EXPECT_EQ(model.flags(model.index(0, column)).testFlag(Qt::ItemIsEditable),
                  column == KeyGridModel::CommentColumn);
    }
    EXPECT_FALSE(model.setData(model.index(2, KeyGridModel::CodeColumn), QStringLiteral("x")));
    EXPECT_FALSE(model.setData(model.index(2, KeyGridModel::CommentColumn), QString::fromUtf8("中")));
    EXPECT_FALSE(ws.Current()->Modified);
    EXPECT_TRUE(changed.empty());

    ASSERT_TRUE(model.setData(model.index(2, KeyGridModel::CommentColumn), QString::fromUtf8("Дом")));
    EXPECT_EQ(CommentBytes(ws.Current()->Records[2]), "\xC4\xEE\xEC");
    EXPECT_TRUE(ws.Current()->Modified);
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{2, 2}}));

    model.BeginCommentEdit(4);
    EXPECT_FALSE(model.setData(model.index(5, KeyGridModel::CommentColumn), QStringLiteral("other row")));
    EXPECT_TRUE(model.SetRecord(4, KeyRecord{.Type = 1}));
    EXPECT_EQ(changed.back(), std::pair(4, 4));
    EXPECT_FALSE(model.CommentEditTargetUnchanged());
    EXPECT_FALSE(model.setData(model.index(4, KeyGridModel::CommentColumn), QStringLiteral("late")));
    EXPECT_EQ(CommentBytes(ws.Current()->Records[4]), "");
    model.EndCommentEdit();
    EXPECT_TRUE(model.setData(model.index(4, KeyGridModel::CommentColumn), QStringLiteral("now")));

    // A row command on the workspace repaints its own rows without a refresh, and a refresh after it
    // repaints nothing more.
    changed.clear();
    ws.ApplyMode(WorkMode::Heron); // as every refresh of the window does
    model.Refresh();
    EXPECT_TRUE(changed.empty());
    ws.ClearRows(7, 8);
    model.SetRecord(9, KeyRecord{.Type = 2});
    model.Refresh();
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{7, 8}, {9, 9}}));
}

// The model kept by Qt's own checker through every kind of workspace change, with the rows a view
// repaints, and no refresh asked for.
TEST(KeyGridModelTest, FollowsTheWorkspaceWithoutRefresh)
{
    Workspace ws;
    KeyGridModel model(ws);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<std::pair<int, int>> changed;
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&changed](const QModelIndex& top, const QModelIndex& bottom) {
                         EXPECT_EQ(top.column(), 0);
                         EXPECT_EQ(bottom.column(), KeyGridModel::ColumnCount - 1);
                         changed.emplace_back(top.row(), bottom.row());
                     });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    const auto code = [&model](int row) { return model.index(row, KeyGridModel::CodeColumn).data().toString(); };
    const std::vector<std::pair<int, int>> all{{0, MaxRecords - 1}};

    ws.CreateUntitledSlot();
    EXPECT_EQ(model.rowCount(), MaxRecords);
    EXPECT_EQ(resets, 1);
    ws.SetRecord(0, 3, KeyRecord{.Type = 1, .Code = {0x01, 0x02}});
    EXPECT_FALSE(code(3).isEmpty());
    ws.CopyRows(3, 3);
    ws.PasteRows(499);
    EXPECT_EQ(code(499), code(3));
    ws.ApplyMode(WorkMode::Lark);
    EXPECT_EQ(model.rowCount(), 100);
    EXPECT_EQ(resets, 2);
    ws.InsertEmptyRow(2);
    EXPECT_EQ(code(4).isEmpty(), false);
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{3, 3}, {499, 499}, {2, 99}}));

    changed.clear();
    ws.CreateUntitledSlot(); // same row count: every row repainted, no reset
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(code(4), QString());
    ws.SetRecord(0, 50, KeyRecord{.Type = 1}); // another file's rows are not shown
    ws.SelectSlot(0);
    EXPECT_FALSE(code(4).isEmpty());
    ws.RemoveCurrentSlot();
    EXPECT_EQ(code(4), QString());
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{0, 99}, {0, 99}, {0, 99}}));
    ws.RemoveCurrentSlot();
    EXPECT_EQ(model.rowCount(), 0);
    ws = Workspace();
    EXPECT_EQ(model.rowCount(), 0);
    ws.CreateUntitledSlot();
    EXPECT_EQ(model.rowCount(), MaxRecords);
    EXPECT_EQ(changed.size(), 3U);
}

// A model that outlives its workspace (the window's members go before its widgets) shows nothing.
TEST(KeyGridModelTest, OutlivesItsWorkspace)
{
    auto ws = std::make_unique<Workspace>();
    ws->CreateUntitledSlot();
    KeyGridModel model(*ws);
    ws.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.SetRecord(0, KeyRecord{.Type = 1}));
}

} // namespace
} // namespace tessaly

namespace tessaly {
namespace {

// Cells of one line of text are drawn with one layout of it: the pixels are those of Qt's own
// drawing, selected or not, with the focus, elided, in both scripts, in the skins' colours.
TEST_F(KeyGridTest, CellsLookAsQtDrawsThem)
{
    const auto comment = [](const char* utf8) {
        KeyRecord record{.Type = 1, .Code = {0x01, 0x9A, 0x3C, 0x44, 0x10, 0x00, 0x00, 0x7F}};
        const std::string bytes = EncodeUtf8ToCp1251(utf8).value_or(std::string());
        record.CommentLength = static_cast<std::uint8_t>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), record.CommentChars.begin());
        return record;
    };
    Ws.SetRecord(0, 0, comment("Flat 12"));
    Ws.SetRecord(0, 1, comment("Квартира 7, подъезд 2"));
    Ws.SetRecord(0, 2, comment("WWWWWWWWWWWWWWWWWWWWWWWWW"));
    Ws.SetRecord(0, 4, KeyRecord{.Type = 2});
    Grid.Refresh();
    Grid.setColumnWidth(KeyGridModel::CodeColumn, 60); // codes cut short
    Show();
    Grid.SelectRecords(1, 2);
    const auto drawn = [this](bool quick) {
        Grid.SetQuickCells(quick);
        return Grid.viewport()->grab().toImage();
    };
    EXPECT_EQ(drawn(true), drawn(false));
    SkinEngine skins{QStringList{}};
    for (const QString& name : skins.SkinNames()) {
        SCOPED_TRACE(name.toStdString());
        Grid.setPalette(skins.SkinPalette(name).value_or(QPalette()));
        EXPECT_EQ(drawn(true), drawn(false));
    }
    Grid.setPalette(QPalette());
    Grid.setColumnWidth(KeyGridModel::CommentColumn, 40); // comments cut short
    Window.activateWindow();
    Other.setFocus(); // inactive selection
    EXPECT_EQ(drawn(true), drawn(false));
}

// Records the region of every paint of a widget.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget& widget) { widget.installEventFilter(this); }
    QRegion Painted;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// Another window taking the activation (a transfer dialog, say) and giving it back leaves the grid
// on screen as a full repaint would draw it; with a palette alike in active and inactive windows only
// the current cell, whose focus frame goes and comes back, is painted again.
TEST_F(KeyGridTest, DeactivationRepaintsOnlyWhatItChanges)
{
    Ws.SetRecord(0, 1, KeyRecord{.Type = 1, .Code = {0x01, 0x9A, 0x3C, 0x44}});
    Grid.Refresh();
    const QPalette base = Grid.palette();
    QPalette alike = base;
    for (const QPalette::ColorRole role :
         {QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText, QPalette::Window,
          QPalette::WindowText, QPalette::Button, QPalette::ButtonText, QPalette::AlternateBase, QPalette::Mid}) {
        alike.setBrush(QPalette::Inactive, role, base.brush(QPalette::Active, role));
    }
    QPalette unlike = alike;
    unlike.setColor(QPalette::Inactive, QPalette::Highlight, QColor(200, 30, 30));
    ASSERT_TRUE(alike.isEqual(QPalette::Active, QPalette::Inactive));
    Show();
    const struct {
        const char* Name;
        const QPalette& Colours;
        bool OnlyTheCell;
    } cases[] = {{"alike", alike, true}, {"unlike", unlike, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid.setPalette(c.Colours);
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Grid.setFocus();
        Grid.SelectRecords(1, 2);
        QApplication::processEvents();
        const QRect cell = Grid.visualRect(Grid.currentIndex());
        ASSERT_TRUE(cell.isValid());

        const QRect onWindow(Grid.viewport()->mapTo(&Window, QPoint(0, 0)), Grid.viewport()->size());
        const auto expectShownAsDrawn = [&](const QRegion& painted) {
            EXPECT_EQ(painted.boundingRect().united(cell) == cell, c.OnlyTheCell);
            EXPECT_FALSE(painted.isEmpty()); // the focus frame went or came
            const QImage shown = Window.screen()->grabWindow(Window.winId()).toImage().copy(onWindow);
            EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                      Grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32));
        };
        auto painted = std::make_unique<PaintedRegion>(*Grid.viewport());
        auto dialog = std::make_unique<QWidget>();
        dialog->resize(200, 100);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QApplication::processEvents();
        ASSERT_FALSE(Grid.hasFocus());
        expectShownAsDrawn(painted->Painted);

        painted = std::make_unique<PaintedRegion>(*Grid.viewport());
        dialog.reset();
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        QApplication::processEvents();
        ASSERT_TRUE(Grid.hasFocus());
        expectShownAsDrawn(painted->Painted);
    }
}

} // namespace
} // namespace tessaly
