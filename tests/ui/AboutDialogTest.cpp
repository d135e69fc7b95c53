#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <memory>
#include <ostream>
#include <vector>

#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "ui/about/AboutDialog.h"
#include "ui/grid/KeyGrid.h"
#include "ui/window/MainWindow.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly {
namespace {

class AboutDialogTest : public test::MainWindowFixture {
protected:
    AboutDialogTest()
    {
        CloseWithoutSavingAtEnd = true;
        OpenUrl = [this](const QUrl& url) { Opened.push_back(url); };
    }
    void TearDown() override
    {
        if (Form) {
            Form->About().hide();
        }
        MainWindowFixture::TearDown();
    }

    MainWindow& Start()
    {
        StartWindow(Absent.Link());
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        return *Form;
    }
    AboutDialog& Open()
    {
        Form->Action(Command::HelpAbout)->trigger();
        AboutDialog& about = Form->About();
        EXPECT_TRUE(about.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &about);
        return about;
    }
    QLabel& Label(const char* name) { return *Form->About().findChild<QLabel*>(QString::fromLatin1(name)); }

    std::vector<QUrl> Opened;
    test::NoDevice Absent;
};

TEST_F(AboutDialogTest, TextsAndLinkPositionFollowTheLanguageAtEveryShowing)
{
    const struct {
        Language Lang;
        const char* Title;
        const char* Rights;
        const char* Web;
        int LinkLeft;
    } cases[] = {
        {Language::Russian, "О программе", "© Tarvo. Все права защищены.", "Сайт программы:", 112},
        {Language::English, "About", "© Tarvo. All rights reserved.", "Web site:", 67},
        {Language::Ukrainian, "Про програму", "© Tarvo. Усі права захищено.", "Сайт програми:", 112},
        {Language::Russian, "О программе", "© Tarvo. Все права защищены.", "Сайт программы:", 112},
    };
    MainWindow& form = Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        form.SetInterfaceLanguage(c.Lang);
        AboutDialog& about = Open();
        EXPECT_EQ(about.size(), QSize(296, 202));
        EXPECT_EQ(about.windowTitle(), c.Title);
        EXPECT_EQ(Label("LogoLabel").text(), "Tarvo");
        EXPECT_EQ(Label("CopyrightLabel").text(), QString("Tessaly V1.4\n\n") + c.Rights);
        EXPECT_EQ(Label("WebLabel").text(), c.Web);
        EXPECT_EQ(Label("WebLink").text(), MakerWebAddress);
        EXPECT_EQ(Label("WebLink").pos(), QPoint(c.LinkLeft, 112));
        QTest::mouseClick(about.findChild<QPushButton*>("OkButton"), Qt::LeftButton);
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_TRUE(QUrl(MakerWebAddress).scheme() == "https");
}

TEST_F(AboutDialogTest, TheLinkAndTheWebPageCommandOpenTheAddress)
{
    Start();
    Form->Action(Command::HelpWeb)->trigger();
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0], QUrl(MakerWebAddress));
    Open();
    QTest::mouseClick(&Label("WebLink"), Qt::LeftButton);
    ASSERT_EQ(Opened.size(), 2u);
    EXPECT_EQ(Opened[1], QUrl(MakerWebAddress));
    EXPECT_TRUE(Form->About().isVisible());
}

TEST_F(AboutDialogTest, HelpTopicsDoesNothing)
{
    MainWindow& form = Start();
    const QString title = form.windowTitle();
    const int files = form.Ws().OpenCount();
    QTest::keyClick(&form.Grid(), Qt::Key_F1);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(form.windowTitle(), title);
    EXPECT_EQ(form.Ws().OpenCount(), files);
    EXPECT_TRUE(Opened.empty());
    EXPECT_TRUE(Messages.History.empty());
    EXPECT_EQ(form.Action(Command::HelpContent)->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(AboutDialogTest, TheCloseBoxGivesTheMainWindowBack)
{
    MainWindow& form = Start();
    Open().close();
    EXPECT_FALSE(form.About().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The main window takes its commands again.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form.Grid(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(form.Ws().OpenCount(), 2);
}

} // namespace
} // namespace tessaly
