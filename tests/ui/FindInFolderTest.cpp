#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "DeviceSimulator.h"
#include "SimulatorBackend.h"
#include "database/DatabaseFile.h"
#include "database/Workspace.h"
#include "device/Device.h"
#include "device/DeviceLink.h"
#include "support/FilledKey.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"
#include "ui/device/KeyOperationDialog.h"
#include "ui/grid/KeyGrid.h"
#include "ui/search/FindAllCommand.h"
#include "ui/search/FindAllDialog.h"
#include "ui/search/FolderSearchRun.h"
#include "ui/window/MainWindow.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly {
namespace {

using test::Key;
using Rows = std::vector<std::pair<QString, QString>>;

class FindInFolderTest : public test::MainWindowFixture {
protected:
    FindInFolderTest()
    {
        CloseWithoutSavingAtEnd = true;
        ::mkdir(Keys().c_str(), 0700);
        ::mkdir((Keys() + "/sub").c_str(), 0700);
    }

    // The folder searched, apart from the settings file of the fixture.
    std::string Keys() const { return Dir.File("keys"); }

    std::string WriteDatabase(const std::string& name, const SlotRecords& records)
    {
        FileSlot slot;
        slot.Records = records;
        test::RecordingReporter reporter;
        const std::string path = Keys() + "/" + name;
        EXPECT_TRUE(SaveDatabase(path, slot, MaxRecords, reporter));
        return path;
    }

    // a.db and sub/b.db hold "front door", c.db holds none; bad.db is no database.
    void WriteTree()
    {
        SlotRecords a{};
        a[3] = Key(1, 0x11, "Front door");
        a[40] = Key(128, 0x22, "front door spare");
        a[41] = Key(128, 0x23, "back door");
        PathA = WriteDatabase("a.db", a);
        SlotRecords b{};
        b[7] = Key(2, 0x33, "FRONT DOOR");
        PathB = WriteDatabase("sub/b.db", b);
        SlotRecords c{};
        c[0] = Key(1, 0x44, "garage");
        WriteDatabase("c.db", c);
        test::WriteBytes(Keys() + "/bad.db", {1, 2, 3});
        test::WriteBytes(Keys() + "/notes.txt", {'f', 'r', 'o', 'n', 't'});
    }

    FindAllDialog& Dialog() { return Form->FindAll().Dialog(); }

    Rows Listed()
    {
        Rows rows;
        QTreeWidget& list = Dialog().Hits();
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            rows.emplace_back(list.topLevelItem(i)->text(FindAllDialog::FileColumn),
                              list.topLevelItem(i)->text(FindAllDialog::RowColumn));
        }
        return rows;
    }

    // Types the text, picks the folder with Browse and waits for the search's end.
    void SearchFor(const QString& text)
    {
        Dialog().TextEdit().setText(text);
        Dialogs.Paths.push_back(QString::fromStdString(Keys()));
        Dialog().BrowseButton().click();
        WaitForEnd();
    }

    void WaitForEnd() { QTRY_VERIFY_WITH_TIMEOUT(!Dialog().FolderSearchRunning(), 20000); }

    void ChooseListRow(int row)
    {
        QTreeWidget& list = Dialog().Hits();
        list.setCurrentItem(list.topLevelItem(row));
        QTest::keyClick(&list, Qt::Key_Return);
    }

    test::NoDevice Device;
    std::string PathA;
    std::string PathB;
};

TEST_F(FindInFolderTest, ListsTheHitsOfEveryFileInPathOrderAndOpensOrSwitchesToTheChosenOne)
{
    WriteTree();
    StartFiles = {PathA};
    StartWindow(Device.Link());
    QAction& command = *Form->Action(Command::FindInFolder);
    EXPECT_EQ(command.shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+F")));
    command.trigger();
    ASSERT_TRUE(Dialog().isVisible());
    EXPECT_EQ(Dialog().windowTitle(), "Find in Folder");
    // It starts in the folder of the current tab's file.
    EXPECT_EQ(Dialog().FolderEdit().text(), QString::fromStdString(Keys()));

    SearchFor(QStringLiteral("front door"));
    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_EQ(Dialogs.Requests[0].Pick, FileDialogPick::Folder);
    EXPECT_EQ(Listed(), (Rows{{"a.db", "003"}, {"a.db", "040"}, {"sub/b.db", "007"}}));
    QTreeWidgetItem& hit = *Dialog().Hits().topLevelItem(2);
    EXPECT_EQ(hit.toolTip(FindAllDialog::FileColumn), QString::fromStdString(PathB));
    EXPECT_EQ(hit.text(FindAllDialog::CommentColumn), "FRONT DOOR");
    EXPECT_EQ(Dialog().CountLine().text(), "3 files searched; found: 3.");
    EXPECT_EQ(Dialog().SkippedLine().text(), "1 file or folder was skipped: not a database, or not readable.");
    EXPECT_FALSE(Dialog().SearchProgress().isVisible());

    // A file no tab has opens into a new tab at the row.
    ChooseListRow(2);
    EXPECT_FALSE(Dialog().isVisible());
    ASSERT_EQ(Form->Ws().OpenCount(), 2);
    EXPECT_EQ(Form->Ws().Current()->FilePath, PathB);
    EXPECT_EQ(Form->Tabs().currentIndex(), 1);
    EXPECT_EQ(Form->Grid().SelectedRecords(), (std::pair{7, 7}));

    // The list is kept; a file a tab has is shown in its tab, even named through a link.
    ASSERT_EQ(::symlink(Keys().c_str(), Dir.File("linked").c_str()), 0);
    command.trigger();
    EXPECT_EQ(Listed().size(), 3u);
    Dialog().FolderEdit().setText(QString::fromStdString(Dir.File("linked")));
    QTest::keyClick(&Dialog().FolderEdit(), Qt::Key_Return);
    WaitForEnd();
    EXPECT_EQ(Listed(), (Rows{{"a.db", "003"}, {"a.db", "040"}, {"sub/b.db", "007"}}));
    ChooseListRow(1);
    EXPECT_EQ(Form->Ws().OpenCount(), 2);
    EXPECT_EQ(Form->Ws().CurrentSlot(), 0);
    EXPECT_EQ(Form->Tabs().currentIndex(), 0);
    EXPECT_EQ(Form->Grid().SelectedRecords(), (std::pair{40, 40}));
    EXPECT_TRUE(Messages.History.empty());
}

struct LanguageCase {
    Language Lang;
    const char* Title;
    const char* NothingFound;
    const char* NoFolder;
};

TEST_F(FindInFolderTest, NothingFoundAndAMissingFolderInEachLanguage)
{
    WriteTree();
    StartWindow(Device.Link());
    const std::string missing = Dir.File("gone");
    const LanguageCase cases[] = {
        {Language::English, "Find in Folder", "Nothing found in 3 files searched.",
         "The folder %1 cannot be searched."},
        {Language::Russian, "Поиск в папке", "Ничего не найдено: просмотрено 3 файла.",
         "Папку %1 не удаётся просмотреть."},
        {Language::Ukrainian, "Пошук у теці", "Нічого не знайдено: переглянуто 3 файли.",
         "Теку %1 не вдається переглянути."},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.Title);
        Form->SetInterfaceLanguage(c.Lang);
        Form->Action(Command::FindInFolder)->trigger();
        EXPECT_EQ(Dialog().windowTitle(), c.Title);
        SearchFor(QStringLiteral("no such comment"));
        EXPECT_TRUE(Listed().empty());
        EXPECT_EQ(Dialog().CountLine().text(), c.NothingFound);
        EXPECT_TRUE(Dialog().SkippedLine().isVisible());

        Dialog().FolderEdit().setText(QString::fromStdString(missing));
        Dialog().SearchStartButton().click();
        WaitForEnd();
        EXPECT_EQ(Dialog().CountLine().text(), QString::fromUtf8(c.NoFolder).arg(QString::fromStdString(missing)));
        EXPECT_FALSE(Dialog().SkippedLine().isVisible());
        Dialog().reject();
    }
}

TEST_F(FindInFolderTest, CancelAndClosingStopTheSearch)
{
    SlotRecords one{};
    one[1] = Key(1, 0x11, "hit");
    const std::string first = WriteDatabase("0000.db", one);
    // Many names for one file: a tree that takes a while without filling the disk.
    constexpr int Files = 3000;
    for (int i = 1; i < Files; ++i) {
        const std::string name = Keys() + "/" + std::to_string(10000 + i) + ".db";
        ASSERT_EQ(::link(first.c_str(), name.c_str()), 0);
    }
    StartWindow(Device.Link());
    Form->Action(Command::FindInFolder)->trigger();
    Dialog().TextEdit().setText(QStringLiteral("hit"));
    Dialog().FolderEdit().setText(QString::fromStdString(Keys()));
    Dialog().SearchStartButton().click();
    EXPECT_TRUE(Dialog().SearchProgress().isVisible());
    EXPECT_EQ(Dialog().SearchProgress().maximum(), 0); // busy: the number of files is not known
    Dialog().CancelButton().click();
    EXPECT_FALSE(Dialog().CancelButton().isEnabled());
    WaitForEnd();
    EXPECT_FALSE(Dialog().SearchProgress().isVisible());
    const int listed = Dialog().Hits().topLevelItemCount();
    EXPECT_LT(listed, Files);
    EXPECT_TRUE(Dialog().CountLine().text().startsWith("The search was cancelled after"))
        << Dialog().CountLine().text().toStdString();
    EXPECT_TRUE(Dialog().CountLine().text().endsWith(QStringLiteral("found: %1.").arg(listed)));

    // Closing the dialog ends a search as Cancel does.
    Dialog().SearchStartButton().click();
    Dialog().reject();
    WaitForEnd();
    EXPECT_TRUE(Dialog().CountLine().text().startsWith("The search was cancelled after"));

    // Find in all files while a folder search runs: the list gets none of its hits.
    Dialog().SearchStartButton().click();
    Form->FindAll().FindInAllFiles();
    WaitForEnd();
    EXPECT_EQ(Dialog().Kind(), FindAllDialog::ListKind::OpenFiles);
    EXPECT_EQ(Dialog().Hits().topLevelItemCount(), 0);
    EXPECT_TRUE(Dialog().CountLine().text().isEmpty());
}

TEST_F(FindInFolderTest, AListFullOfHitsStopsTheSearch)
{
    SlotRecords all{};
    for (KeyRecord& record : all) {
        record = Key(1, 0x11, "x");
    }
    const std::string first = WriteDatabase("00.db", all);
    for (int i = 1; i <= 25; ++i) {
        ASSERT_EQ(::link(first.c_str(), (Keys() + "/" + std::to_string(10 + i) + ".db").c_str()), 0);
    }
    StartWindow(Device.Link());
    Form->Action(Command::FindInFolder)->trigger();
    SearchFor(QStringLiteral("x"));
    EXPECT_EQ(Dialog().Hits().topLevelItemCount(), static_cast<int>(FolderSearchRun::MaxHits));
    EXPECT_EQ(Dialog().CountLine().text(),
              "The search stopped at 10000 hits after 20 files. Narrow it down to see the rest.");
}

TEST(FolderSearchRunTest, CancelEndsASearchThatIsStillReading)
{
    test::TempDir dir;
    for (int i = 0; i < 20; ++i) {
        test::WriteBytes(dir.File(std::to_string(i) + ".db"),
                         std::vector<std::uint8_t>(static_cast<std::size_t>(MaxRecords) * KeyRecordSize));
    }
    FolderSearchRun run;
    std::atomic<bool> release{false};
    std::atomic<bool> reading{false};
    run.Start({dir.Path()}, MaxRecords, [&](const KeyRecord&) {
        reading = true;
        while (!release) {
            std::this_thread::yield();
        }
        return true;
    });
    EXPECT_TRUE(run.Running());
    while (!reading) {
        std::this_thread::yield();
    }
    run.Cancel();
    release = true;
    FolderSearchRun::Progress progress;
    QTRY_VERIFY_WITH_TIMEOUT((progress = run.Take()).Finished, 10000);
    EXPECT_TRUE(progress.Cancelled);
    EXPECT_FALSE(progress.Full);
    EXPECT_LT(progress.FilesSearched, 20u);
    EXPECT_FALSE(run.Running());
}

// The editor over the in-process simulator, which hands out the key to look for.
class FindKeyInFolderTest : public FindInFolderTest {
protected:
    DeviceSimulator Sim;
    SimulatorBackend Backend{Sim};
    tessaly::Device Transport{Backend};
    DeviceLink Link{Transport};
};

TEST_F(FindKeyInFolderTest, ReadsAKeyAtTheDeviceAndListsTheFilesThatHoldIt)
{
    SlotRecords a{};
    a[5] = Key(2, 0x5A, "same code, other type");
    a[9] = Key(1, 0x5B, "other code");
    WriteDatabase("a.db", a);
    SlotRecords b{};
    b[12] = Key(1, 0x5A, "caretaker");
    PathB = WriteDatabase("sub/b.db", b);
    Link.Hooks().Sleep = [](unsigned) {};
    StartWindow(Link);
    ASSERT_TRUE(Link.DeviceOnline);
    const SlotRecords before = Form->Ws().Current()->Records;
    Sim.Keys = {{0, Key(0, 0x11, "").Code}, {1, Key(1, 0x5A, "").Code}};

    Dialogs.Paths.push_back(QString::fromStdString(Keys()));
    Form->Action(Command::FindKeyInFolder)->trigger();
    KeyOperationDialog& reader = Form->KeyOperations();
    ASSERT_TRUE(reader.isVisible());
    EXPECT_EQ(reader.windowTitle(), "Keys reading");
    reader.EventReadFunc(); // a key of no type: the device is asked again
    ASSERT_TRUE(reader.isVisible());
    reader.EventReadFunc();
    EXPECT_FALSE(reader.isVisible());

    ASSERT_TRUE(Dialog().isVisible());
    EXPECT_EQ(Dialog().Kind(), FindAllDialog::ListKind::FolderKey);
    EXPECT_FALSE(Dialog().TextEdit().isVisible());
    EXPECT_EQ(Dialog().KeyLine().text(), "DS1990A (Dallas), code 5A - 5A5A5A5A5A5A - 5A");
    WaitForEnd();
    EXPECT_EQ(Listed(), (Rows{{"sub/b.db", "012"}}));
    EXPECT_EQ(Dialog().CountLine().text(), "2 files searched; found: 1.");
    EXPECT_EQ(Form->Ws().Current()->Records, before); // the key went into no row

    ChooseListRow(0);
    EXPECT_EQ(Form->Ws().Current()->FilePath, PathB);
    EXPECT_EQ(Form->Grid().SelectedRecords(), (std::pair{12, 12}));

    // Offline, the command waits.
    Sim.Unplug();
    Form->WMDeviceChange();
    EXPECT_FALSE(Form->Action(Command::FindKeyInFolder)->isEnabled());
    EXPECT_TRUE(Form->Action(Command::FindInFolder)->isEnabled());
}

} // namespace
} // namespace tessaly
