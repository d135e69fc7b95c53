#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTextBrowser>

#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "ui/help/HelpWindow.h"
#include "ui/help/Manual.h"
#include "ui/keyeditor/KeyEditorDialog.h"
#include "ui/look/Commands.h"

namespace tessaly {
namespace {

class HelpWindowTest : public test::MainWindowFixture {
protected:
    HelpWindow* HelpOf(QWidget& owner) { return owner.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly); }
    test::NoDevice Device;
};

TEST_F(HelpWindowTest, F1OpensTheManualAtThePageOfTheWindowOrDialog)
{
    MainWindow& form = StartWindow(Device.Link());
    ASSERT_FALSE(ManualFolder().isEmpty());
    EXPECT_EQ(form.Action(Command::HelpContent)->shortcut(), QKeySequence(Qt::Key_F1));
    form.Action(Command::HelpContent)->trigger();
    HelpWindow* main = HelpOf(form);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->CurrentPage(), "index");
    EXPECT_EQ(main->windowTitle(), "Tessaly Help");
    // The page takes the keys, and Escape closes the window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    EXPECT_EQ(QApplication::focusWidget(), main->findChild<QTextBrowser*>("HelpPage"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(main->isVisible());

    // In the key editor, which holds the input, F1 opens the manual over it at its page.
    form.Action(Command::NewFile)->trigger();
    form.KeyEditor().OpenForRecord(0);
    ASSERT_TRUE(form.KeyEditor().isVisible());
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &form.KeyEditor();
    QTest::keyClick(focus, Qt::Key_F1);
    HelpWindow* editor = HelpOf(form.KeyEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->CurrentPage(), "key-editor");
    EXPECT_EQ(editor->findChild<QListWidget*>("HelpContents")->currentItem()->data(Qt::UserRole).toString(),
              "key-editor");
    EXPECT_FALSE(form.findChild<QTextBrowser*>("HelpPage") == nullptr);
    editor->close();
    form.KeyEditor().reject();
}

TEST_F(HelpWindowTest, EveryLanguageReadsItsOwnPages)
{
    struct Case {
        Language In;
        const char* Title;
        const char* FirstPage;
    };
    const Case cases[] = {
        {Language::English, "Tessaly Help", "Tessaly manual"},
        {Language::Russian, "Справка Tessaly", "Справка Tessaly"},
        {Language::Ukrainian, "Довідка Tessaly", "Довідка Tessaly"},
    };
    // A large desktop font, so that the longer titles outgrow the list's first width.
    const QFont desktop = QApplication::font();
    QFont large = desktop;
    large.setPointSize(16);
    QApplication::setFont(large);
    const auto restore = qScopeGuard([&desktop] { QApplication::setFont(desktop); });
    for (const Case& c : cases) {
        HelpWindow help(ManualFolder(), c.In);
        EXPECT_EQ(help.windowTitle(), QString::fromUtf8(c.Title));
        const auto* contents = help.findChild<QListWidget*>("HelpContents");
        ASSERT_NE(contents, nullptr);
        ASSERT_EQ(contents->count(), ManualPages().size());
        EXPECT_EQ(contents->item(0)->text(), QString::fromUtf8(c.FirstPage));
        // Every title fits the list without scrolling sideways, and the page keeps the most room.
        help.show();
        EXPECT_GT(help.findChild<QTextBrowser*>()->width(), help.width() / 2);
        for (int row = 0; row < contents->count(); ++row) {
            const QString title = contents->item(row)->text();
            EXPECT_GE(contents->viewport()->width(), contents->fontMetrics().horizontalAdvance(title))
                << title.toStdString();
        }
    }
}

TEST_F(HelpWindowTest, SearchListsThePagesHoldingAWord)
{
    HelpWindow help(ManualFolder(), Language::English);
    EXPECT_EQ(help.PagesHolding("udevadm"), QStringList{"troubleshooting"});
    EXPECT_TRUE(help.PagesHolding("no such word anywhere").isEmpty());
    help.ShowPage("no-such-page");
    EXPECT_EQ(help.CurrentPage(), "index");
    // A link followed on the page marks its page in the contents, as the history does.
    help.findChild<QTextBrowser*>("HelpPage")->setSource(QUrl::fromLocalFile(ManualFolder() + "/en/grid.md"));
    EXPECT_EQ(help.findChild<QListWidget*>("HelpContents")->currentItem()->data(Qt::UserRole).toString(), "grid");
}

// Every page of every language is there, and every link and picture of a page names a file that is.
TEST(ManualTest, EveryPageAndLinkResolves)
{
    const QString manual = ManualFolder();
    ASSERT_FALSE(manual.isEmpty());
    const QRegularExpression link(QStringLiteral(R"(\]\(([^)\s]+)\))"));
    int languages = 0;
    for (const QString& language : QDir(manual).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        ++languages;
        const QString folder = manual + QLatin1Char('/') + language;
        for (const QString& page : ManualPages()) {
            EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + page + QStringLiteral(".md")))
                << language.toStdString() << "/" << page.toStdString();
        }
        QDirIterator pages(folder, {QStringLiteral("*.md")});
        while (pages.hasNext()) {
            const QString path = pages.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = link.globalMatch(text); match.hasNext();) {
                const QString target = match.next().captured(1);
                if (target.startsWith(QStringLiteral("http://")) || target.startsWith(QStringLiteral("https://"))) {
                    continue;
                }
                const QString linked = target.section(QLatin1Char('#'), 0, 0);
                EXPECT_TRUE(QFileInfo::exists(QFileInfo(path).absolutePath() + QLatin1Char('/') + linked))
                    << path.toStdString() << " links to " << target.toStdString();
            }
        }
    }
    EXPECT_GE(languages, 1);
}

} // namespace
} // namespace tessaly
