// Status panel 0: each command's outcome shown whole, worded again in another language, gone at the
// next command, and kept with its time in the Messages list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "support/Child.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/WorkspaceEdits.h"
#include "ui/grid/KeyGrid.h"
#include "ui/window/MainWindow.h"
#include "ui/window/MessageList.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly {
namespace {

using test::Child;

class StatusMessagesTest : public test::MainWindowFixture {
protected:
    MainWindow& Start()
    {
        MainWindow& form = StartWindow(Device.Link());
        test::PutComment(form.Ws(), form.Ws().CurrentSlot(), 3, "Door");
        return form;
    }

    void Run(MainWindow& form, Command command, int first, int last)
    {
        form.Grid().SelectRecords(first, last);
        form.Action(command)->trigger();
    }

    static StatusLine Plain(const QString& text)
    {
        return [text](Language) { return text; };
    }

    QString Panel0() { return Form->StatusPanel(0).text(); }

    void TearDown() override
    {
        CloseWithoutSavingAtEnd = true;
        MainWindowFixture::TearDown();
        QGuiApplication::clipboard()->clear();
    }

    test::NoDevice Device;
};

TEST_F(StatusMessagesTest, ALongMessageIsShownWholeAndOnlyAPathIsShortened)
{
    MainWindow& form = Start();
    form.resize(1100, form.height());
    QApplication::processEvents();
    QLabel& panel = form.StatusPanel(0);
    const int oneRow = panel.height();

    // Wider than the panel can grow: the rows wrap at blanks and the panel grows to hold them all.
    const QString sentence = "The device now holds a partly written database. The device's previous database is "
                             "kept in /home/user/.local/share/tessaly/device-backups/2027-01-05_01-02-08_Heron.db.";
    form.ShowStatus(Plain(sentence));
    QApplication::processEvents();
    QStringList rows = form.StatusBarPanels().MessageRows();
    EXPECT_GT(rows.size(), 1);
    EXPECT_LE(rows.size(), StatusPanels::MessageRowsMax);
    EXPECT_EQ(rows.join(QString()), sentence);
    EXPECT_EQ(panel.text(), sentence);
    EXPECT_GE(panel.contentsRect().height(), static_cast<int>(rows.size()) * panel.fontMetrics().lineSpacing());
    EXPECT_GT(panel.height(), oneRow);
    panel.repaint();
    EXPECT_EQ(panel.toolTip(), QString());

    // A path too long for the rows there are is shortened in its middle; the sentence's end stays.
    const QString path = "/home/user/" + QString("deep/").repeated(60) + "2027-01-05_01-02-08_Heron.db";
    const QString longer = "The device's database was copied to " + path + ". Upload it with F12 to put it back.";
    form.ShowStatus(Plain(longer));
    QApplication::processEvents();
    rows = form.StatusBarPanels().MessageRows();
    EXPECT_LE(rows.size(), StatusPanels::MessageRowsMax);
    const QString shown = rows.join(QString());
    EXPECT_TRUE(shown.startsWith("The device's database was copied to /home/user/")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("_Heron.db. Upload it with F12 to put it back.")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    panel.repaint();
    EXPECT_EQ(panel.toolTip(), longer);

    // A short message gives the rows back.
    form.ShowStatus(Plain("Ready."));
    QApplication::processEvents();
    EXPECT_EQ(form.StatusBarPanels().MessageRows(), QStringList{"Ready."});
    EXPECT_EQ(panel.height(), oneRow);
}

// A refused paste's note goes at the next good paste; in the meantime a language switch words it
// again, while the Messages list keeps it as it was shown.
TEST_F(StatusMessagesTest, TheNextCommandClearsTheMessageAndALanguageSwitchWordsItAgain)
{
    MainWindow& form = Start();
    Run(form, Command::EditCopy, 3, 3);
    QGuiApplication::clipboard()->setText("Key type\tComment\n");
    Run(form, Command::EditPaste, 50, 50);
    const QString refused = "Nothing pasted from the clipboard: its table has no rows of keys.";
    EXPECT_EQ(Panel0(), refused);

    Config.SetLanguageSetting(LanguageSettingRussian);
    form.OptionsConfirmed(true);
    EXPECT_EQ(Panel0(), QString::fromUtf8("Ничего не вставлено из буфера обмена: в его таблице нет строк с ключами."));

    Run(form, Command::EditCopy, 3, 3);
    Run(form, Command::EditPaste, 40, 40);
    EXPECT_EQ(CommentBytes(form.Ws().Current()->Records[40]), "Door");
    EXPECT_EQ(Panel0(), QString());
    Config.SetLanguageSetting(LanguageSettingEnglish);
    form.OptionsConfirmed(true);
    EXPECT_EQ(Panel0(), QString());

    const auto& kept = form.StatusBarPanels().Messages();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().Text, refused);
    EXPECT_TRUE(Messages.History.empty());
}

TEST_F(StatusMessagesTest, MessagesListsTheLast200WithTheirTimes)
{
    MainWindow& form = Start();
    const QDateTime before = QDateTime::currentDateTime();
    const auto numbered = [](int i) -> StatusLine {
        return [i](Language language) {
            return language == Language::English ? QString("message %1").arg(i) : QString("сообщение %1").arg(i);
        };
    };
    for (int i = 0; i < 205; ++i) {
        form.ShowStatus(numbered(i));
    }
    // The same outcome said twice in a row is one line.
    form.ShowStatus(numbered(204));
    const QDateTime after = QDateTime::currentDateTime();
    form.SetInterfaceLanguage(Language::Russian);
    form.ApplyMainCaptions();
    EXPECT_EQ(Panel0(), QString::fromUtf8("сообщение 204"));

    ASSERT_TRUE(form.Action(Command::Messages)->isEnabled());
    form.Action(Command::Messages)->trigger();
    auto& list = Child<MessageListDialog>(form, "MessageList");
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.windowTitle(), QString::fromUtf8("Сообщения"));
    EXPECT_EQ(Panel0(), QString::fromUtf8("сообщение 204")); // opening the list is no command with an outcome

    const auto& kept = form.StatusBarPanels().Messages();
    ASSERT_EQ(kept.size(), StatusPanels::MessagesKept);
    const QStringList lines = list.List().toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 200);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        const StatusMessage& message = kept[static_cast<std::size_t>(i)];
        EXPECT_GE(message.When, before);
        EXPECT_LE(message.When, after);
        // Oldest first, in the language each was shown in.
        EXPECT_EQ(lines[i], message.When.toString("HH:mm:ss") + "  message " + QString::number(i + 5));
    }

    // A new message while the list is open joins it at the end.
    form.ShowStatus(Plain("the newest"));
    EXPECT_TRUE(list.List().toPlainText().endsWith("  the newest"));
    EXPECT_EQ(list.List().toPlainText().split('\n').size(), 200);

    // Copy without a selection takes every line; Ctrl+C and Copy take the selection.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(&Child<QPushButton>(list, "CopyButton"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), list.List().toPlainText());
    QTextCursor cursor(list.List().document());
    cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, 1);
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
    list.List().setTextCursor(cursor);
    const QString twoLines = list.List().toPlainText().split('\n').mid(1, 2).join('\n') + '\n';
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&list.List(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), twoLines);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(&Child<QPushButton>(list, "CopyButton"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), twoLines);
    list.close();
    form.SetInterfaceLanguage(Language::English);
    form.ApplyMainCaptions();
}

} // namespace
} // namespace tessaly
