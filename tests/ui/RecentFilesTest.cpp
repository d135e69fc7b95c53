#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "database/EditorState.h"
#include "database/Settings.h"
#include "support/Child.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/RecordingReporter.h"
#include "ui/files/RecentFiles.h"
#include "ui/window/MainWindow.h"
#include "ui/window/WindowPlacement.h"

namespace tessaly {
namespace {

using test::Child;

void WriteDatabase(const std::string& path)
{
    std::vector<std::uint8_t> image(MaxRecords * KeyRecordSize, 0);
    image[0] = 1;
    test::WriteBytes(path, image);
}

class RecentFilesTest : public test::MainWindowFixture {
protected:
    MainWindow& Start(Language desktop = Language::English)
    {
        StartWindow(Device.Link(), desktop);
        return *Form;
    }

    void Restart()
    {
        Config.SetSavePolicy(SaveDiscard);
        Form->close();
        Form.reset();
        Config = Settings();
    }

    QMenu& Menu() { return Child<QMenu>(*Form, "MainMenuRecentFiles"); }

    // The menu's entries as it shows them when it opens: caption and whether it can be chosen.
    std::vector<std::pair<QString, bool>> Entries()
    {
        emit Menu().aboutToShow();
        std::vector<std::pair<QString, bool>> entries;
        for (const QAction* action : Menu().actions()) {
            if (!action->isSeparator()) {
                entries.emplace_back(action->text(), action->isEnabled());
            }
        }
        return entries;
    }

    QAction& Entry(const char* name) { return Child<QAction>(Menu(), name); }

    void OpenWithDialog(const std::string& path)
    {
        Dialogs.Paths = {QString::fromStdString(path)};
        Form->Action(Command::OpenFile)->trigger();
    }

    test::NoDevice Device;
};

TEST_F(RecentFilesTest, OpenedAndSavedFilesComeFirstAndStayForTheNextRun)
{
    const std::string a = Dir.File("a.db");
    const std::string b = Dir.File("b & c.db");
    WriteDatabase(a);
    WriteDatabase(b);
    MainWindow& form = Start();
    EXPECT_EQ(Entries(), (std::vector<std::pair<QString, bool>>{{"No recent files", false}, {"Clear List", false}}));
    // The submenu sits in the File menu, right after Open.
    const QList<QAction*> fileMenu = Child<QMenu>(form, "MainMenuFile").actions();
    ASSERT_GE(fileMenu.size(), 3);
    EXPECT_EQ(fileMenu[2]->menu(), &Menu());
    EXPECT_EQ(fileMenu[2]->text(), "Recent Files");

    OpenWithDialog(a);
    OpenWithDialog(b);
    // Save As of the untitled first tab names a third file.
    const std::string saved = Dir.File("saved.db");
    form.Ws().SelectSlot(0);
    Dialogs.Paths = {QString::fromStdString(saved)};
    form.Action(Command::SaveFileAs)->trigger();
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(Entries(),
              (std::vector<std::pair<QString, bool>>{{"&1 " + QString::fromStdString(saved), true},
                                                     {"&2 " + QString::fromStdString(Dir.File("b && c.db")), true},
                                                     {"&3 " + QString::fromStdString(a), true},
                                                     {"Clear List", true}}));
    // Save again of a file that has its name brings it back to the top.
    form.Ws().SelectSlot(1);
    form.Action(Command::SaveFile)->trigger();
    EXPECT_EQ(form.Recent().Paths(), (std::vector<std::string>{a, saved, b}));

    Restart();
    Start();
    EXPECT_EQ(Form->Recent().Paths(), (std::vector<std::string>{a, saved, b}));
}

TEST_F(RecentFilesTest, ChoosingAnEntryOpensItOrShowsItsTab)
{
    const std::string a = Dir.File("a.db");
    WriteDatabase(a);
    WriteRecentList(RecentListPath(SettingsPath()), {a});
    MainWindow& form = Start();
    ASSERT_EQ(form.Ws().OpenCount(), 1);
    Entries();
    Entry("RecentFile1").trigger();
    ASSERT_EQ(form.Ws().OpenCount(), 2);
    EXPECT_EQ(form.Ws().Current()->FilePath, a);
    EXPECT_EQ(form.Tabs().currentIndex(), 1);

    // Open already: its tab, without the question Open asks.
    form.Ws().SelectSlot(0);
    form.Files().SelectCurrentTab();
    Entries();
    Entry("RecentFile1").trigger();
    EXPECT_EQ(form.Ws().OpenCount(), 2);
    EXPECT_EQ(form.Tabs().currentIndex(), 1);
    EXPECT_TRUE(Messages.History.empty());
}

TEST_F(RecentFilesTest, MissingFilesAreGreyedAndClearListEmptiesTheList)
{
    const std::string kept = Dir.File("kept.db");
    const std::string gone = Dir.File("gone.db");
    WriteDatabase(kept);
    WriteRecentList(RecentListPath(SettingsPath()), {gone, kept});
    MainWindow& form = Start();
    EXPECT_EQ(Entries(),
              (std::vector<std::pair<QString, bool>>{{"&1 " + QString::fromStdString(gone) + " (not found)", false},
                                                     {"&2 " + QString::fromStdString(kept), true},
                                                     {"Clear List", true}}));
    // A file that goes while the menu is shut is greyed when it opens again.
    std::filesystem::remove(kept);
    EXPECT_FALSE(Entries()[1].second);

    Entry("RecentFilesClear").trigger();
    EXPECT_TRUE(form.Recent().Paths().empty());
    EXPECT_EQ(Entries().front().first, "No recent files");
    EXPECT_TRUE(ReadRecentList(RecentListPath(SettingsPath())).empty());
}

TEST_F(RecentFilesTest, MenuTextsFollowTheLanguage)
{
    const std::string gone = Dir.File("gone.db");
    WriteRecentList(RecentListPath(SettingsPath()), {gone});
    struct Case {
        std::int32_t Setting;
        const char* Title;
        const char* Missing;
        const char* Clear;
    };
    const Case cases[] = {
        {1, "Recent Files", " (not found)", "Clear List"},
        {2, "Последние файлы", " (не найден)", "Очистить список"},
        {3, nullptr, " (не знайдено)", "Очистити список"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Clear);
        Config.SetLanguageSetting(c.Setting);
        test::RecordingReporter reporter;
        ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
        Start();
        if (c.Title != nullptr) { // the menu titles get their third language with the others
            EXPECT_EQ(Menu().title(), QString::fromUtf8(c.Title));
        }
        const auto entries = Entries();
        EXPECT_EQ(entries[0].first, "&1 " + QString::fromStdString(gone) + QString::fromUtf8(c.Missing));
        EXPECT_EQ(entries[1].first, QString::fromUtf8(c.Clear));
        Restart();
    }
}

TEST_F(RecentFilesTest, TheDesktopsListLearnsOfOpenedFiles)
{
    DesktopRecentFile = Dir.File("data/recently-used.xbel");
    const std::string a = Dir.File("a.db");
    WriteDatabase(a);
    Start();
    OpenWithDialog(a);
    const std::vector<std::uint8_t> bytes = test::ReadBytes(DesktopRecentFile);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("href=\"file://" + a + "\""), std::string::npos);
    EXPECT_NE(text.find("name=\"Tessaly\""), std::string::npos);
}

TEST(WindowPlacementTest, StaysWhereReachableElseMovesOntoAScreen)
{
    const ScreenArea left{QStringLiteral("DP-1"), QRect(0, 0, 1920, 1050)};
    const ScreenArea right{QStringLiteral("HDMI-1"), QRect(1920, 0, 1280, 1024)};
    const std::vector<ScreenArea> two = {left, right};
    const std::vector<ScreenArea> one = {left};
    const QSize minimum(400, 300);
    struct Case {
        const char* Name;
        QRect Saved;
        QString Screen;
        std::vector<ScreenArea> Screens;
        QRect Expected;
        int ExpectedScreen;
    };
    const std::vector<Case> cases = {
        {"on its screen", QRect(100, 80, 830, 560), "DP-1", two, QRect(100, 80, 830, 560), 0},
        {"on the second screen", QRect(2000, 100, 830, 560), "HDMI-1", two, QRect(2000, 100, 830, 560), 1},
        {"across both, most on the second", QRect(1800, 100, 830, 560), "HDMI-1", two, QRect(1800, 100, 830, 560), 1},
        {"its screen is gone", QRect(2000, 100, 830, 560), "HDMI-1", one, QRect(1090, 100, 830, 560), 0},
        {"far off every screen", QRect(-5000, -4000, 830, 560), "DP-1", two, QRect(0, 0, 830, 560), 0},
        {"off, but its screen is there", QRect(9000, 200, 830, 560), "HDMI-1", two, QRect(2370, 200, 830, 560), 1},
        {"title bar above the top", QRect(300, -200, 830, 560), "DP-1", two, QRect(300, 0, 830, 560), 0},
        {"larger than the screen", QRect(9000, 9000, 4000, 3000), "DP-1", one, QRect(0, 0, 1920, 1050), 0},
        {"only a sliver shows", QRect(1900, 100, 830, 560), "DP-1", one, QRect(1090, 100, 830, 560), 0},
        {"too small", QRect(100, 100, 50, 40), "DP-1", one, QRect(100, 100, 400, 300), 0},
        {"no screens at all", QRect(-50, 10, 830, 560), "DP-1", {}, QRect(-50, 10, 830, 560), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Placement placed = PlaceOnScreens(c.Saved, c.Screen, c.Screens, minimum);
        EXPECT_EQ(placed.Frame, c.Expected);
        EXPECT_EQ(placed.Screen, c.ExpectedScreen);
    }
}

TEST_F(RecentFilesTest, TheWindowComesBackWhereItWasLeftAndOntoTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const std::string placeFile = WindowPlacePath(SettingsPath());
    const QRect inside(area.x() + 40, area.y() + 30, 500, 380);
    ASSERT_TRUE(WriteWindowPlace(placeFile, {inside.x(), inside.y(), inside.width(), inside.height(), false, ""}));
    Start();
    EXPECT_TRUE(Form->PlaceRestored());
    EXPECT_EQ(Form->geometry(), inside);
    // Moved, then kept at exit beside the settings record, which keeps its own size as before.
    const QRect moved(area.x() + 60, area.y() + 50, 520, 400);
    Form->setGeometry(moved);
    Restart();
    std::optional<WindowPlace> kept = ReadWindowPlace(placeFile);
    ASSERT_TRUE(kept);
    EXPECT_EQ(QRect(kept->X, kept->Y, kept->Width, kept->Height), moved);
    EXPECT_EQ(kept->Screen, QGuiApplication::primaryScreen()->name().toStdString());
    EXPECT_EQ(std::filesystem::file_size(SettingsPath()), SettingsLayout::Size);

    // A place off every screen today comes back on one.
    ASSERT_TRUE(WriteWindowPlace(placeFile, {area.right() + 3000, area.bottom() + 2000, 500, 380, false, "gone"}));
    Start();
    EXPECT_TRUE(area.contains(Form->geometry())) << Form->geometry().x() << "," << Form->geometry().y();
    EXPECT_EQ(Form->geometry().size(), QSize(500, 380));
    Restart();

    // Maximised: on its screen, and its normal frame is what is kept.
    ASSERT_TRUE(WriteWindowPlace(placeFile, {inside.x(), inside.y(), inside.width(), inside.height(), true, ""}));
    Start();
    EXPECT_TRUE(Form->isMaximized());
    Restart();
    kept = ReadWindowPlace(placeFile);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->Maximized);
    EXPECT_EQ(QRect(kept->X, kept->Y, kept->Width, kept->Height), inside);
}

} // namespace
} // namespace tessaly
