#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/Settings.h"
#include "database/Workspace.h"
#include "keys/KeyRecord.h"
#include "support/Child.h"
#include "support/GridFixture.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/WorkspaceEdits.h"
#include "ui/grid/KeyGrid.h"
#include "ui/search/SearchDialog.h"
#include "ui/window/MainWindow.h"

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly {
namespace {

using test::Child;

class SearchDialogTest : public test::GridFixture {
protected:
    SearchDialogTest() { CountRefreshes(Form); }
    ~SearchDialogTest() override { Form.hide(); }

    QLineEdit& EnterEdit() { return Child<QLineEdit>(Form, "EnterEdit"); }
    QCheckBox& Box(const char* name) { return Child<QCheckBox>(Form, name); }
    void SetBox(const char* name, bool ticked)
    {
        if (Box(name).isChecked() != ticked) {
            QTest::keyClick(&Box(name), Qt::Key_Space);
        }
    }

    // Find with a text and Enter; the grid starts away from every record the tests use.
    void Find(const QString& text)
    {
        Grid.SelectRecords(50, 50);
        Form.Find();
        ASSERT_TRUE(Form.isVisible());
        EnterEdit().setText(text);
        QTest::keyClick(&EnterEdit(), Qt::Key_Return);
    }
    void FindNext()
    {
        Grid.SelectRecords(50, 50);
        Form.FindNext();
    }
    int Selected() const { return Grid.SelectedRecords().value_or(std::pair{-1, -1}).first; }

    test::ScriptedPrompts Messages;
    bool Found = false;
    SearchDialog Form{Context(), Messages, Found, &Main};
};

TEST_F(SearchDialogTest, MatchesAreCountedFromTheTopAndWrapAround)
{
    test::PutComment(Ws, Ws.CurrentSlot(), 0, "abc");
    test::PutComment(Ws, Ws.CurrentSlot(), 1, "x");
    test::PutComment(Ws, Ws.CurrentSlot(), 2, "ABC");
    struct Case {
        bool CaseSensitive;
        std::vector<int> Visits;
    };
    for (const Case& c : {Case{false, {0, 2, 0}}, Case{true, {0, 0, 0}}}) {
        SCOPED_TRACE(c.CaseSensitive);
        Form.Find();
        SetBox("WordCaseCheckBox", c.CaseSensitive);
        Form.hide();
        Find("abc");
        EXPECT_FALSE(Form.isVisible());
        EXPECT_TRUE(Found);
        EXPECT_EQ(Selected(), c.Visits[0]);
        for (std::size_t i = 1; i < c.Visits.size(); ++i) {
            FindNext();
            EXPECT_TRUE(Found);
            EXPECT_EQ(Selected(), c.Visits[i]);
        }
    }
    EXPECT_TRUE(Messages.History.empty());
    EXPECT_EQ(Refreshes, 6);
    // The text and the options stay for the next use.
    Form.Find();
    EXPECT_EQ(EnterEdit().text(), "abc");
    EXPECT_TRUE(Box("WordCaseCheckBox").isChecked());
    EXPECT_TRUE(Child<QPushButton>(Form, "SearchNextButton").isEnabled());
}

TEST_F(SearchDialogTest, CodeTextsAreSearchedWithoutCase)
{
    test::PutComment(Ws, Ws.CurrentSlot(), 1, "cd player");
    test::PutType(Ws, Ws.CurrentSlot(), 4, 1); // shown as " 01 - CDAB89674523 - 5E "
    const std::uint8_t dallas[] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x5E};
    test::ChangeRecord(Ws, Ws.CurrentSlot(), 4, [&dallas](KeyRecord& record) {
        std::copy(std::begin(dallas), std::end(dallas), record.Code.begin());
    });
    Form.Find();
    SetBox("TextCheckBox", false);
    SetBox("CodeCheckBox", true);
    SetBox("WordCaseCheckBox", true); // has no say over codes
    Form.hide();
    Find("cd");
    EXPECT_EQ(Selected(), 4);
    FindNext();
    EXPECT_EQ(Selected(), 4);

    Form.Find();
    SetBox("TextCheckBox", true);
    Form.hide();
    Find("cd");
    EXPECT_EQ(Selected(), 1);
    FindNext();
    EXPECT_EQ(Selected(), 4);
}

TEST_F(SearchDialogTest, CommentsMatchUnderWindows1251CaseRules)
{
    struct Case {
        const char* Comment; // Windows-1251
        const char* Typed;   // UTF-8
        bool CaseSensitive;
        bool Found;
    };
    const Case cases[] = {
        {"\xCA\xE2\xE0\xF0\xF2\xE8\xF0\xE0 5", "КВАРТИРА", false, true},
        {"\xCA\xE2\xE0\xF0\xF2\xE8\xF0\xE0 5", "КВАРТИРА", true, false},
        {"\xCA\xE2\xE0\xF0\xF2\xE8\xF0\xE0 5", "Квартира", true, true},
        {"\xB8\xEB\xEA\xE0", "ЁЛКА", false, true},
        {"\xAF\xE6\xE0\xEA", "їжак", false, true},
        {"\xA5\xE0\xED\xEE\xEA", "ґАНОК", false, true},
        {"\xA2\xB3", "ЎІ", false, true},
        {"caf\xE9", "café", false, false}, // é is no character of the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        test::PutComment(Ws, Ws.CurrentSlot(), 6, c.Comment);
        Form.Find();
        SetBox("WordCaseCheckBox", c.CaseSensitive);
        Form.hide();
        if (!c.Found) {
            Messages.Answers.push_back(PromptAnswer::Ok);
        }
        Find(QString::fromUtf8(c.Typed));
        EXPECT_EQ(Found, c.Found);
        EXPECT_EQ(Selected(), c.Found ? 6 : 50);
    }
}

TEST_F(SearchDialogTest, EmptyRecordIsFoundByItsCommentNeverByItsCode)
{
    test::PutComment(Ws, Ws.CurrentSlot(), 7, "Lobby");
    test::ChangeRecord(Ws, Ws.CurrentSlot(), 7, [](KeyRecord& record) { record.Code.fill(0x23); });
    Form.Find();
    SetBox("CodeCheckBox", true);
    Form.hide();
    Find("lobby");
    EXPECT_EQ(Selected(), 7);

    Form.Find();
    SetBox("TextCheckBox", false);
    Form.hide();
    Messages.Answers.push_back(PromptAnswer::Ok);
    Find("23");
    EXPECT_FALSE(Found);
    EXPECT_EQ(Selected(), 50);
}

TEST_F(SearchDialogTest, EnterWithoutTextAndEscapeDoNotSearch)
{
    test::PutComment(Ws, Ws.CurrentSlot(), 0, "abc");
    Grid.SelectRecords(50, 50);
    Form.Find();
    QPushButton& button = Child<QPushButton>(Form, "SearchNextButton");
    EXPECT_FALSE(button.isEnabled());
    QTest::keyClick(&EnterEdit(), Qt::Key_Return);
    EXPECT_TRUE(Form.isVisible());
    QTest::keyClicks(&EnterEdit(), "ab");
    EXPECT_TRUE(button.isEnabled());
    QTest::keyClick(&EnterEdit(), Qt::Key_Escape);
    EXPECT_FALSE(Form.isVisible());
    EXPECT_FALSE(Form.ContinueFlag());
    EXPECT_FALSE(Found);
    EXPECT_EQ(Refreshes, 0);
    EXPECT_EQ(Selected(), 50);
    EXPECT_TRUE(Messages.History.empty());
}

TEST_F(SearchDialogTest, CaptionsInEachLanguage)
{
    const struct {
        Language In;
        const char* Title;
        const char* Label;
        const char* Button;
        const char* Case;
        const char* Scope;
        const char* Comments;
        const char* Codes;
    } cases[] = {
        {Language::English, "Find", "Text:", "Search", "Case sensitive", "Scope:", "Text rows", "Code rows"},
        {Language::Russian, "Поиск", "Найти:", "Найти", "Учитывать регистр", "Область поиска:", "Текстовые поля",
         "Бинарные поля"},
        {Language::Ukrainian, "Пошук", "Знайти:", "Знайти", "Враховувати регістр", "Область пошуку:", "Текстові поля",
         "Бінарні поля"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        Lang = c.In;
        Form.Find();
        ASSERT_TRUE(Form.isVisible());
        EXPECT_EQ(Form.windowTitle(), QString::fromUtf8(c.Title));
        EXPECT_EQ(Child<QLabel>(Form, "FindLabel").text(), QString::fromUtf8(c.Label));
        EXPECT_EQ(Child<QPushButton>(Form, "SearchNextButton").text(), QString::fromUtf8(c.Button));
        EXPECT_EQ(Box("WordCaseCheckBox").text(), QString::fromUtf8(c.Case));
        EXPECT_EQ(Child<QGroupBox>(Form, "LookInFrame").title(), QString::fromUtf8(c.Scope));
        EXPECT_EQ(Box("TextCheckBox").text(), QString::fromUtf8(c.Comments));
        EXPECT_EQ(Box("CodeCheckBox").text(), QString::fromUtf8(c.Codes));
        QTest::keyClick(&EnterEdit(), Qt::Key_Escape);
    }
    Lang = Language::English;
}

TEST_F(SearchDialogTest, NotFoundMessage)
{
    test::PutComment(Ws, Ws.CurrentSlot(), 0, "abc");
    struct Case {
        Language Lang;
        const char* Text;
        const char* Caption;
    };
    for (const Case& c : {Case{Language::English, "String \"zzz\" not found.", "Search is completed."},
                          Case{Language::Russian, "Строка \"zzz\" не найдена.", "Поиск завершен."},
                          Case{Language::Ukrainian, "Рядок \"zzz\" не знайдено.", "Пошук завершено."}}) {
        Lang = c.Lang;
        Messages.Answers.push_back(PromptAnswer::Ok);
        Find("zzz");
        EXPECT_FALSE(Form.isVisible());
        EXPECT_FALSE(Found);
        ASSERT_FALSE(Messages.History.empty());
        const test::ScriptedPrompts::Shown& shown = Messages.History.back();
        EXPECT_EQ(shown.Text, QString::fromUtf8(c.Text));
        EXPECT_EQ(shown.Caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(shown.Icon, PromptIcon::Information);
        EXPECT_EQ(shown.Buttons, PromptButtons::Ok);
    }
    Lang = Language::English;

    // Find next after the text was emptied, and a search with no scope at all.
    Find("abc");
    ASSERT_TRUE(Found);
    Form.Find();
    EnterEdit().clear();
    Form.hide();
    Messages.Answers.push_back(PromptAnswer::Ok);
    FindNext();
    EXPECT_EQ(Messages.History.back().Text, "String \"\" not found.");

    Form.Find();
    SetBox("TextCheckBox", false);
    Form.hide();
    Messages.Answers.push_back(PromptAnswer::Ok);
    Find("abc");
    EXPECT_FALSE(Found);
    EXPECT_EQ(Messages.History.size(), 5u); // one not-found box per language, then two
}

TEST_F(SearchDialogTest, CommentsOfAnyBytes)
{
    // Eleven damaged comments whose length bytes overstate them; together they hold every byte value.
    for (int i = 0; i < 11; ++i) {
        test::ChangeRecord(Ws, Ws.CurrentSlot(), i, [i](KeyRecord& record) {
            record.CommentLength = 200;
            for (std::size_t j = 0; j < CommentCapacity; ++j) {
                record.CommentChars[j] = static_cast<std::uint8_t>(i * 25 + static_cast<int>(j));
            }
        });
    }
    Find(QString::fromUtf8("я")); // 0xFF, and Я is 0xDF
    EXPECT_EQ(Selected(), 8);
    FindNext();
    EXPECT_EQ(Selected(), 10);
    FindNext();
    EXPECT_EQ(Selected(), 8);
}

// Find and Find next as the main window runs them.
class SearchInMainWindowTest : public test::MainWindowFixture {
protected:
    test::NoDevice Device;
};

TEST_F(SearchInMainWindowTest, CommandsOpenTheWindowAndFollowTheFoundCondition)
{
    MainWindow& form = StartWindow(Device.Link());
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    test::PutComment(form.Ws(), form.Ws().CurrentSlot(), 3, "gate");
    test::PutComment(form.Ws(), form.Ws().CurrentSlot(), 9, "back gate");
    form.RefreshView();
    SearchDialog& search = form.Search();
    QAction* findNext = form.Action(Command::EditFindNext);
    EXPECT_FALSE(findNext->isEnabled());

    QTest::keyClick(&form.Grid(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(search.isVisible());
    EXPECT_EQ(search.windowTitle(), "Find");
    EXPECT_EQ(search.windowModality(), Qt::ApplicationModal);
    const QPoint offset = search.frameGeometry().center() - form.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
    QLineEdit& text = Child<QLineEdit>(search, "EnterEdit");
    text.setText("gate");
    QTest::mouseClick(&Child<QPushButton>(search, "SearchNextButton"), Qt::LeftButton);
    EXPECT_FALSE(search.isVisible());
    EXPECT_EQ(form.Grid().SelectedRecords(), (std::pair{3, 3}));
    EXPECT_TRUE(form.SearchFound);
    EXPECT_TRUE(findNext->isEnabled());

    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form.Grid(), Qt::Key_F3);
    EXPECT_EQ(form.Grid().SelectedRecords(), (std::pair{9, 9}));

    test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), 3, KeyRecord{});
    test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), 9, KeyRecord{});
    Messages.Answers.push_back(PromptAnswer::Ok);
    findNext->trigger();
    EXPECT_FALSE(form.SearchFound);
    EXPECT_FALSE(findNext->isEnabled());
    EXPECT_EQ(Messages.History.size(), 1u);
}

} // namespace
} // namespace tessaly
