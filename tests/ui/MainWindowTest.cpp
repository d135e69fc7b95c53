#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "database/DatabaseFile.h"
#include "database/ReadAhead.h"
#include "support/Child.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/RecordingReporter.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/WorkspaceEdits.h"
#include "ui/about/AboutDialog.h"
#include "ui/grid/KeyGrid.h"
#include "ui/keyeditor/KeyEditorDialog.h"
#include "ui/options/OptionsDialog.h"
#include "ui/search/SearchDialog.h"
#include "ui/window/MainWindow.h"

namespace tessaly {
namespace {

using test::Child;

// A 500-record database whose used rows carry `tag` in their first code byte.
void WriteDatabase(const std::string& path, std::uint8_t tag, int usedRows = 3)
{
    std::vector<std::uint8_t> image(MaxRecords * KeyRecordSize, 0);
    for (int row = 0; row < usedRows; ++row) {
        image[static_cast<std::size_t>(row) * KeyRecordSize] = 1;
        image[static_cast<std::size_t>(row) * KeyRecordSize + 27] = tag;
        image[static_cast<std::size_t>(row) * KeyRecordSize + 28] = static_cast<std::uint8_t>(row);
    }
    test::WriteBytes(path, image);
}

class MainWindowTest : public test::MainWindowFixture {
protected:
    // Starts the editor as the program does: settings from the folder, start-up, show.
    MainWindow& Start(Language desktop = Language::English)
    {
        StartWindow(Device.Link(), desktop);
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        return *Form;
    }

    // Closes the window; true when it really closed.
    bool Exit()
    {
        Form->close();
        return Form->CloseAccepted();
    }

    void Restart()
    {
        Form.reset();
        Config = Settings();
    }

    std::string RowTag(int slot, int row)
    {
        const KeyRecord& record = Form->Ws().Slot(slot).Records[static_cast<std::size_t>(row)];
        return record.Type == 0 ? "-" : std::to_string(record.Code[0]) + "." + std::to_string(record.Code[1]);
    }

    QString MenuText(const char* name) { return Child<QAction>(*Form, name).text(); }

    test::NoDevice Device;
};

TEST_F(MainWindowTest, FirstStartWithoutSettings)
{
    MainWindow& form = Start();
    EXPECT_EQ(form.Ws().OpenCount(), 1);
    EXPECT_EQ(form.Ws().Current()->DisplayName, "Data Base 1");
    EXPECT_EQ(form.windowTitle(), "Tessaly V1.4 - Data Base 1");
    EXPECT_EQ(form.Tabs().count(), 1);
    // The window keeps to the screen; the offscreen screen is only 800 pixels wide.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QSize expected(std::min(830, screen.width()), std::min(560, screen.height()));
    EXPECT_EQ(form.size(), expected);
    // Column 0 grows only as far as the row numbers need in the font at hand.
    const int numberWidth = QFontMetrics(form.Grid().font()).horizontalAdvance("000") + 10;
    EXPECT_EQ(form.Grid().columnWidth(0), std::max(28, numberWidth));
    // Without settings the type and code columns fit their longest texts (checked in DesktopTest).
    EXPECT_GE(form.Grid().columnWidth(1), 65);
    EXPECT_GE(form.Grid().columnWidth(2), 270);
    EXPECT_EQ(form.Grid().model()->rowCount(), 500);
    EXPECT_EQ(form.InterfaceLanguage(), Language::English);
    EXPECT_EQ(form.StatusPanel(1).text(), "Used cells: 0");
    EXPECT_EQ(form.StatusPanel(2).text(), "Free: 500");
    EXPECT_EQ(form.StatusPanel(3).text(), "Total: 500");
    EXPECT_EQ(form.StatusPanel(4).text(), "Work mode: Tarvo Heron (OffLine)");
    for (int i = 0; i < 5; ++i) {
        QLabel& panel = form.StatusPanel(i);
        EXPECT_GE(panel.width(), panel.fontMetrics().horizontalAdvance(panel.text())) << i;
    }

    ASSERT_TRUE(Exit()); // nothing modified: no question
    const std::vector<std::uint8_t> saved = test::ReadBytes(SettingsPath());
    ASSERT_EQ(saved.size(), SettingsLayout::Size);
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin(), saved.end()),
              std::vector<std::uint8_t>(Config.Bytes().begin(), Config.Bytes().end()));
    Settings defaults;
    EXPECT_EQ(Config.WindowWidth(), expected.width());
    EXPECT_EQ(Config.WindowHeight(), expected.height());
    EXPECT_EQ(Config.OpenFile(0), "");
    EXPECT_EQ(Config.WorkMode(), defaults.WorkMode());
}

TEST_F(MainWindowTest, DialogsAreMadeOnFirstUseAndKept)
{
    Start();
    const auto dialogs = [this] {
        QStringList names;
        for (QObject* child : Form->children()) {
            if (qobject_cast<QDialog*>(child) != nullptr) {
                names << child->objectName();
            }
        }
        return names;
    };
    // Only the device dialogs are there for the first paint.
    EXPECT_EQ(dialogs(), (QStringList{"KeyOperationDialog", "TransferDialog"}));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Form->Action(Command::Options)->trigger();
        Form->Options().hide();
        Form->Action(Command::HelpAbout)->trigger();
        Form->About().hide();
        Form->Action(Command::EditFind)->trigger();
        Form->Search().hide();
        emit Form->Grid().KeyEditorRequested(0);
        Form->KeyEditor().hide();
        EXPECT_EQ(dialogs(), (QStringList{"KeyOperationDialog", "TransferDialog", "OptionsDialog", "AboutDialog",
                                          "SearchDialog", "KeyEditorDialog"}));
    }
    EXPECT_TRUE(Exit());
}

TEST_F(MainWindowTest, ReopensRememberedFilesInTabOrderWithTheRememberedTab)
{
    const std::string a = Dir.File("a.db"), b = Dir.File("b.db"), c = Dir.File("R&D.db"), tiny = Dir.File("tiny.db");
    WriteDatabase(a, 1);
    WriteDatabase(b, 2);
    WriteDatabase(c, 3);
    test::WriteBytes(tiny, std::vector<std::uint8_t>(100, 1));
    // Closing goes from the last tab, so the list holds the last tab first.
    struct Case {
        int LastTab;
        const char* Current;
    };
    // The same whether the program read the files ahead while the window was made or not.
    for (const auto& [run, ahead] : {std::pair{Case{1, "b"}, false},
                                     {Case{5, "R&D"}, false},
                                     {Case{-5, "R&D"}, false},
                                     {Case{1, "b"}, true},
                                     {Case{5, "R&D"}, true}}) {
        SCOPED_TRACE(std::to_string(run.LastTab) + (ahead ? " read ahead" : ""));
        Restart();
        Config.SetOpenFile(0, c);
        Config.SetOpenFile(1, b);
        Config.SetOpenFile(2, Dir.File("missing.db"));
        Config.SetOpenFile(3, tiny);
        Config.SetOpenFile(4, a);
        Config.SetLastTab(run.LastTab);
        test::RecordingReporter reporter;
        ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
        std::optional<DatabaseReadAhead> readAhead;
        if (ahead) {
            readAhead.emplace(std::vector<std::string>{c, b, Dir.File("missing.db"), tiny, a}, MaxRecords);
            ReadAhead = &*readAhead;
        }

        MainWindow& form = Start();
        ReadAhead = nullptr;
        if (readAhead) {
            // Taken by the window: a read ahead of its own still hands the file over.
            EXPECT_EQ(readAhead->Take(a, MaxRecords), nullptr);
            EXPECT_NE(DatabaseReadAhead({a}, MaxRecords).Take(a, MaxRecords), nullptr);
        }
        EXPECT_FALSE(form.Ws().Slot(0).Modified);
        EXPECT_TRUE(Messages.History.empty()); // missing and short files are skipped in silence
        ASSERT_EQ(form.Tabs().count(), 3);
        EXPECT_EQ(form.Tabs().tabText(0), "a");
        EXPECT_EQ(form.Tabs().tabText(1), "b");
        EXPECT_EQ(form.Tabs().tabText(2), "R&&D"); // shown as "R&D", not as an accelerator
        EXPECT_EQ(form.Ws().Current()->DisplayName, run.Current);
        EXPECT_EQ(form.Tabs().currentIndex(), form.Ws().CurrentSlot());
        EXPECT_EQ(RowTag(form.Ws().CurrentSlot(), 0), std::string(run.Current) == "b" ? "2.0" : "3.0");
        ASSERT_TRUE(Exit());
        EXPECT_EQ(Config.OpenFile(0), c);
        EXPECT_EQ(Config.OpenFile(1), b);
        EXPECT_EQ(Config.OpenFile(2), a);
        EXPECT_EQ(Config.OpenFile(3), "");
    }
}

TEST_F(MainWindowTest, ShutdownAskingKeepsEveryFileOpenAtCancel)
{
    const std::string a = Dir.File("a.db"), b = Dir.File("b.db"), c = Dir.File("c.db"), d = Dir.File("d.db");
    for (const auto& [path, tag] : {std::pair{a, 1}, {b, 2}, {c, 3}, {d, 4}}) {
        WriteDatabase(path, static_cast<std::uint8_t>(tag));
        Config.SetOpenFile(static_cast<std::size_t>(4 - tag), path);
    }
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
    const std::vector<std::uint8_t> before = test::ReadBytes(SettingsPath());

    MainWindow& form = Start();
    for (int slot = 0; slot < 4; ++slot) {
        test::PutType(form.Ws(), slot, 0, 140);
        form.Ws().SetModified(slot, true);
    }
    // From the last tab: d saved, c kept as it is, Cancel at b; a is never asked about.
    Messages.Answers = {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel};
    EXPECT_FALSE(Exit());
    ASSERT_EQ(Messages.History.size(), 3u);
    EXPECT_EQ(Messages.History[0].Text, "Save changes in \"d\" ?");
    EXPECT_EQ(Messages.History[1].Text, "Save changes in \"c\" ?");
    EXPECT_EQ(Messages.History[2].Text, "Save changes in \"b\" ?");
    EXPECT_EQ(Messages.History[2].Caption, "Tessaly");
    EXPECT_EQ(Messages.History[2].Icon, PromptIcon::Question);
    EXPECT_EQ(Messages.History[2].Buttons, PromptButtons::YesNoCancel);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(form.Ws().OpenCount(), 4);
    EXPECT_EQ(form.Tabs().count(), 4);
    EXPECT_EQ(form.Ws().CurrentSlot(), 1); // the file asked about last
    EXPECT_EQ(form.Tabs().currentIndex(), 1);
    EXPECT_EQ(test::ReadBytes(d)[0], 140);
    EXPECT_FALSE(form.Ws().Slot(3).Modified);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(form.Ws().Slot(slot).Modified) << slot;
        EXPECT_EQ(form.Ws().Slot(slot).Records[0].Type, 140) << slot;
    }
    EXPECT_EQ(test::ReadBytes(c)[0], 1);
    EXPECT_EQ(test::ReadBytes(SettingsPath()), before); // settings not written

    // The next exit asks only about the files still changed, then goes through.
    Messages.Answers = {PromptAnswer::No, PromptAnswer::Yes, PromptAnswer::No};
    EXPECT_TRUE(Exit());
    ASSERT_EQ(Messages.History.size(), 6u);
    EXPECT_EQ(Messages.History[3].Text, "Save changes in \"c\" ?");
    EXPECT_EQ(test::ReadBytes(b)[0], 140);
    EXPECT_EQ(test::ReadBytes(a)[0], 1);
    EXPECT_EQ(test::ReadBytes(c)[0], 1);
    const std::string remembered[] = {d, c, b, a}; // the last tab first
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Config.OpenFile(i), remembered[i]) << i;
    }
}

TEST_F(MainWindowTest, ShutdownPolicies)
{
    const std::string a = Dir.File("a.db");
    WriteDatabase(a, 1);
    const std::string untitledTarget = Dir.File("new.db");
    struct Case {
        std::int32_t Policy;
        bool DialogCancelled;
        bool Closes;
        bool SavedA;
        bool RemembersA;
    };
    const Case cases[] = {
        {SaveAutomatically, false, true, true, true},
        {SaveAutomatically, true, false, false, false}, // cancelling the name of an untitled file stops
        {SaveDiscard, false, true, false, false},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(testing::Message() << run.Policy << (run.DialogCancelled ? " cancelled" : ""));
        Restart();
        WriteDatabase(a, 1);
        std::filesystem::remove(untitledTarget);
        Config.SetSavePolicy(run.Policy);
        Config.SetOpenFile(0, a);
        test::RecordingReporter reporter;
        ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
        MainWindow& form = Start();
        form.Files().NewFile(); // an untitled file after a.db
        ASSERT_EQ(form.Ws().OpenCount(), 2);
        test::PutType(form.Ws(), 0, 0, 140);
        form.Ws().SetModified(0, true);
        form.Ws().SetModified(1, true);
        if (run.Policy == SaveAutomatically) {
            Dialogs.Paths = {run.DialogCancelled ? std::nullopt
                                                 : std::optional<QString>(QString::fromStdString(untitledTarget))};
        }
        EXPECT_EQ(Exit(), run.Closes);
        EXPECT_TRUE(Messages.History.empty());
        EXPECT_TRUE(Dialogs.Paths.empty());
        EXPECT_EQ(test::ReadBytes(a)[0] == 140, run.SavedA);
        if (run.Closes) {
            EXPECT_EQ(Config.OpenFile(run.Policy == SaveAutomatically ? 1 : 0), run.RemembersA ? a : "");
        }
        if (run.Policy == SaveAutomatically && !run.DialogCancelled) {
            EXPECT_EQ(Config.OpenFile(0), untitledTarget);
            EXPECT_EQ(test::ReadBytes(untitledTarget).size(), 30500u);
        }
        if (!run.Closes) {
            EXPECT_EQ(form.Ws().OpenCount(), 2);
            Config.SetSavePolicy(SaveDiscard);
            EXPECT_TRUE(Exit());
        }
    }
}

TEST_F(MainWindowTest, ThirtyTwoFilesAtMost)
{
    MainWindow& form = Start();
    for (int i = 1; i < SlotCount; ++i) {
        form.Action(Command::NewFile)->trigger();
    }
    EXPECT_EQ(form.Ws().OpenCount(), 32);
    EXPECT_EQ(form.Tabs().count(), 32);
    EXPECT_EQ(form.Ws().Current()->DisplayName, "Data Base 32");
    Messages.Answers = {PromptAnswer::Ok, PromptAnswer::Ok};
    form.Action(Command::NewFile)->trigger();
    form.Action(Command::OpenFile)->trigger();
    ASSERT_EQ(Messages.History.size(), 2u);
    EXPECT_EQ(Messages.History[0].Text, "The maximum quantity simultaneously active files is exceeded.");
    EXPECT_EQ(Messages.History[0].Icon, PromptIcon::Error);
    EXPECT_EQ(Messages.History[1].Text, Messages.History[0].Text);
    EXPECT_TRUE(Dialogs.Requests.empty());
    EXPECT_EQ(form.Ws().OpenCount(), 32);
    EXPECT_TRUE(Exit());
}

TEST_F(MainWindowTest, OpeningAnOpenFileAsksToReload)
{
    const std::string a = Dir.File("a.db");
    WriteDatabase(a, 1);
    MainWindow& form = Start();
    Dialogs.Paths = {QString::fromStdString(a)};
    form.Action(Command::OpenFile)->trigger();
    ASSERT_EQ(form.Ws().OpenCount(), 2);
    EXPECT_EQ(Dialogs.Requests[0].Filter, "DataBase (*.db)|*.db|All files (*)|*");
    EXPECT_EQ(Dialogs.Requests[0].DefaultExtension, ".db");
    EXPECT_EQ(Config.LastOpenDirectory(), Dir.Path());
    form.Ws().SelectSlot(0);
    test::PutRecord(form.Ws(), 1, 0, KeyRecord{});
    form.Ws().SetModified(1, true);

    for (const PromptAnswer answer : {PromptAnswer::Cancel, PromptAnswer::Ok}) {
        Messages.Answers = {answer};
        Dialogs.Paths = {QString::fromStdString(a)};
        form.Action(Command::OpenFile)->trigger();
        EXPECT_EQ(form.Ws().OpenCount(), 2);
        EXPECT_EQ(form.Ws().CurrentSlot(), 1);
        EXPECT_EQ(form.Tabs().currentIndex(), 1);
        EXPECT_EQ(Messages.History.back().Text,
                  "File \"" + QString::fromStdString(a) + "\" is already opened. Open file again ?");
        EXPECT_EQ(Messages.History.back().Buttons, PromptButtons::OkCancel);
        EXPECT_EQ(RowTag(1, 0), answer == PromptAnswer::Ok ? "1.0" : "-");
        EXPECT_EQ(form.Ws().Slot(1).Modified, answer != PromptAnswer::Ok);
    }

    // A file that is too short: the "Can not load" box.
    const std::string tiny = Dir.File("tiny.db");
    test::WriteBytes(tiny, std::vector<std::uint8_t>(10, 0));
    Messages.Answers = {PromptAnswer::Ok};
    Dialogs.Paths = {QString::fromStdString(tiny)};
    form.Action(Command::OpenFile)->trigger();
    EXPECT_EQ(Messages.History.back().Text, "Can not load a file \"" + QString::fromStdString(tiny) + "\".");
    EXPECT_EQ(form.Ws().OpenCount(), 2);

    // A file that cannot be opened: the file layer's box first.
    const std::string missing = Dir.File("missing.db");
    Messages.Answers = {PromptAnswer::Ok, PromptAnswer::Ok};
    Dialogs.Paths = {QString::fromStdString(missing)};
    form.Action(Command::OpenFile)->trigger();
    ASSERT_GE(Messages.History.size(), 2u);
    EXPECT_EQ(Messages.History[Messages.History.size() - 2].Text,
              "Open file error: \"" + QString::fromStdString(missing) + "\"\nNo such file or directory");
    form.Ws().SetModified(1, false);
    EXPECT_TRUE(Exit());
}

TEST_F(MainWindowTest, OpenOnAFileAnImportReadsNamesTheImport)
{
    MainWindow& form = Start();
    const struct {
        const char* Name;
        const char* Bytes;
        const char* Tail; // after the quoted path
    } cases[] = {
        {"keys.xlsx", "PK\x03\x04 workbook", " is an Excel workbook: use File > Import... > Excel (.xlsx) to read it."},
        {"keys", "PK\x03\x04 named without a suffix",
         " is an Excel workbook: use File > Import... > Excel (.xlsx) to read it."},
        {"keys.CSV", "Type;Code;Comment\n", " is a text table: use File > Import... > Text (.txt) to read it."},
        {"door.ibtn", "Filetype: Flipper iButton key\nVersion: 1\n",
         " is a Flipper key file: use File > Import... > Flipper Zero (.ibtn, .rfid) to read it."},
        {"tag", "Filetype: Flipper RFID key\n",
         " is a Flipper key file: use File > Import... > Flipper Zero (.ibtn, .rfid) to read it."},
        {"old.db", "00 DALLAS,01,0000012345AB,7C,Door\r\n01 ,,,,\r\n",
         " is a database of the older Lark editor: use File > Import... > Zorra Lark Tessaly to read it."},
        {"short.db", "not a database", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Dir.File(c.Name);
        const std::string bytes = c.Bytes;
        test::WriteBytes(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        Messages.Answers = {PromptAnswer::Ok};
        Dialogs.Paths = {QString::fromStdString(path)};
        form.Action(Command::OpenFile)->trigger();
        const QString quoted = "\"" + QString::fromStdString(path) + "\"";
        ASSERT_FALSE(Messages.History.empty());
        EXPECT_EQ(Messages.History.back().Text,
                  c.Tail != nullptr ? "File " + quoted + c.Tail : "Can not load a file " + quoted + ".");
        EXPECT_EQ(form.Ws().OpenCount(), 1);
    }
    form.SetInterfaceLanguage(Language::Russian);
    Messages.Answers = {PromptAnswer::Ok};
    Dialogs.Paths = {QString::fromStdString(Dir.File("keys.CSV"))};
    form.Action(Command::OpenFile)->trigger();
    EXPECT_TRUE(Messages.History.back().Text.endsWith(
        " — текстовая таблица: прочтите её через Файл > Импорт... > Text (.txt)."))
        << Messages.History.back().Text.toStdString();
}

TEST_F(MainWindowTest, ClosingFiles)
{
    MainWindow& form = Start();
    form.Ws().SetModified(form.Ws().CurrentSlot(), true);

    // An untitled file whose save dialog is cancelled stays open.
    Messages.Answers = {PromptAnswer::Yes};
    Dialogs.Paths = {std::nullopt};
    form.Action(Command::CloseFile)->trigger();
    EXPECT_EQ(form.Ws().OpenCount(), 1);
    EXPECT_EQ(Dialogs.Requests.back().FileName, "Data Base 1");
    EXPECT_EQ(Dialogs.Requests.back().Filter, "DataBase|*.db");
    EXPECT_TRUE(Dialogs.Requests.back().OverwritePrompt);

    // A failed save keeps the file open too.
    const std::string nowhere = Dir.File("no/such/folder/x.db");
    Messages.Answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    Dialogs.Paths = {QString::fromStdString(nowhere)};
    form.Action(Command::CloseFile)->trigger();
    EXPECT_EQ(form.Ws().OpenCount(), 1);
    EXPECT_EQ(Messages.History.back().Text,
              "Create file error: \"" + QString::fromStdString(nowhere) + "\"\nNo such file or directory");

    // Saving under a name renames the tab, then the file closes.
    const std::string target = Dir.File("kept.db");
    Messages.Answers = {PromptAnswer::Yes};
    Dialogs.Paths = {QString::fromStdString(Dir.File("kept"))}; // the default extension is added
    form.Action(Command::CloseFile)->trigger();
    EXPECT_EQ(form.Ws().OpenCount(), 0);
    EXPECT_EQ(test::ReadBytes(target).size(), 30500u);
    EXPECT_EQ(Config.LastSaveDirectory(), Dir.Path());
    EXPECT_EQ(form.windowTitle(), "Tessaly V1.4");
    EXPECT_EQ(form.StatusPanel(1).text(), "Used cells: -");
    EXPECT_EQ(form.StatusPanel(2).text(), "Free: -");
    EXPECT_EQ(form.StatusPanel(3).text(), "Total: -");
    EXPECT_FALSE(form.Grid().isVisible());
    EXPECT_FALSE(form.Action(Command::SaveFile)->isEnabled());
    EXPECT_TRUE(form.Action(Command::NewFile)->isEnabled());
    EXPECT_TRUE(Exit());
}

TEST_F(MainWindowTest, SaveWritesWithoutDialogWhenThePathIsKnown)
{
    const std::string a = Dir.File("a.db");
    WriteDatabase(a, 1);
    Config.SetOpenFile(0, a);
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
    MainWindow& form = Start();
    test::PutType(form.Ws(), form.Ws().CurrentSlot(), 0, 131);
    form.Ws().SetModified(form.Ws().CurrentSlot(), true);
    form.Grid().setFocus();
    QTest::keyClick(&form.Grid(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(test::ReadBytes(a)[0], 131);
    EXPECT_FALSE(form.Ws().Current()->Modified);
    EXPECT_TRUE(Dialogs.Requests.empty());
    EXPECT_TRUE(Exit());
}

TEST_F(MainWindowTest, RecordCommandsRunOncePerKeyPress)
{
    const std::string a = Dir.File("a.db");
    WriteDatabase(a, 9, 10);
    Config.SetOpenFile(0, a);
    Config.SetSavePolicy(SaveDiscard);
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
    MainWindow& form = Start();
    KeyGrid& grid = form.Grid();
    grid.setFocus();

    grid.SelectRecords(2, 3);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier); // Delete rows
    EXPECT_EQ(RowTag(0, 2), "9.4");
    EXPECT_EQ(RowTag(0, 7), "9.9");
    EXPECT_EQ(RowTag(0, 8), "-");
    EXPECT_EQ(form.StatusPanel(1).text(), "Used cells: 8");

    grid.SelectRecords(0, 1);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(form.Ws().ClipCount(), 2);
    EXPECT_TRUE(form.Action(Command::EditPaste)->isEnabled());
    grid.SelectRecords(20, 20);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(RowTag(0, 20), "9.0");
    EXPECT_EQ(RowTag(0, 21), "9.1");

    grid.SelectRecords(0, 0);
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(RowTag(0, 0), "-");
    EXPECT_EQ(RowTag(0, 1), "9.0");
    EXPECT_EQ(RowTag(0, 22), "9.1");

    QTest::keyClick(&grid, Qt::Key_Delete); // Clear
    grid.SelectRecords(1, 1);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(RowTag(0, 1), "-");
    EXPECT_EQ(RowTag(0, 2), "9.1");

    // The popup's items run the same commands.
    grid.SelectRecords(2, 4);
    Child<QAction>(form, "PopUpClear").trigger();
    EXPECT_EQ(RowTag(0, 2), "-");
    EXPECT_EQ(RowTag(0, 4), "-");
    EXPECT_EQ(RowTag(0, 5), "9.6");
    grid.SelectRecords(5, 5);
    Child<QAction>(form, "PopUpCut").trigger();
    EXPECT_EQ(RowTag(0, 5), "-");
    EXPECT_EQ(form.Ws().ClipCount(), 1);

    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid.SelectedRecords(), std::make_pair(0, 499));
    EXPECT_TRUE(form.Ws().Current()->Modified);
    EXPECT_TRUE(Exit());
}

TEST_F(MainWindowTest, EveryCommandHasItsNameShortcutAndPlace)
{
    MainWindow& form = Start();
    struct Case {
        const char* Name;
        const char* Shortcut;
        const char* Tool;
    };
    const Case cases[] = {
        {"MainMenuNewFile", "Ctrl+N", "ToolCreateNewFile"},
        {"MainMenuOpenFile", "Ctrl+O", "ToolOpenFile"},
        {"MainMenuCloseFile", "Ctrl+W", "ToolCloseFile"},
        {"MainMenuSaveFile", "Ctrl+S", "ToolSaveFile"},
        {"MainMenuExit", "Ctrl+Q", nullptr},
        {"MainMenuEditCut", "Ctrl+X", "ToolEditCut"},
        {"MainMenuEditCopy", "Ctrl+C", "ToolEditCopy"},
        {"MainMenuEditPaste", "Ctrl+V", "ToolEditPaste"},
        {"MainMenuEditAddOneLine", "Ins", nullptr},
        {"MainMenuEditClear", "Del", nullptr},
        {"MainMenuEditDelete", "Ctrl+Del", nullptr},
        {"MainMenuEditSelectAll", "Ctrl+A", nullptr},
        {"MainMenuEditFind", "Ctrl+F", "ToolFind"},
        {"MainMenuEditFindNext", "F3", "ToolFindNext"},
        {"MainMenuKeysRead", "F5", "ToolReadKeys"},
        {"MainMenuKeysWrite", "F6", "ToolWriteKeys"},
        {"MainMenuKeysFinal", "F7", "ToolFinalKey"},
        {"MainMenuDataBaseRead", "F11", "ToolReadDB"},
        {"MainMenuDataBaseWrite", "F12", "ToolWriteDB"},
        {"MainMenuHelpContent", "F1", nullptr},
        {"MainMenuSaveFileAs", "Ctrl+Shift+S", nullptr},
        {"MainMenuClearLog", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* action = form.findChild<QAction*>(c.Name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), c.Shortcut);
        if (c.Tool != nullptr) {
            auto* button = form.findChild<QToolButton*>(c.Tool);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->defaultAction(), action);
        }
    }
    // Offline: the device commands wait; paste waits for the clipboard.
    EXPECT_FALSE(form.Action(Command::KeysRead)->isEnabled());
    EXPECT_FALSE(form.Action(Command::DataBaseRead)->isEnabled());
    EXPECT_FALSE(form.Action(Command::EditPaste)->isEnabled());
    EXPECT_FALSE(form.Action(Command::EditFindNext)->isEnabled());
    EXPECT_TRUE(form.Action(Command::EditCut)->isEnabled());
    EXPECT_FALSE(Child<QAction>(form, "PopUpPaste").isEnabled());

    // The import submenu lists its entries in this order, in both languages.
    auto* import = form.findChild<QMenu*>("MainMenuImport");
    ASSERT_NE(import, nullptr);
    QStringList entries;
    for (QAction* item : import->actions()) {
        entries << item->text();
    }
    EXPECT_EQ(entries, (QStringList{"Text (.txt)", "Excel (.xlsx)", "Zorra Lark Tessaly", "Zorra Tessaly V1.00-1.03",
                                    "VIZIT_DM  (*.viz)", "Flipper Zero (.ibtn, .rfid)"}));
    EXPECT_TRUE(Exit());
}

TEST_F(MainWindowTest, LanguageFollowsDesktopAndSetting)
{
    struct Case {
        std::int32_t Setting;
        Language Desktop;
        Language Expected;
    };
    const Case cases[] = {
        {0, Language::Russian, Language::Russian},     {0, Language::Ukrainian, Language::Ukrainian},
        {0, Language::English, Language::English},     {1, Language::Russian, Language::English},
        {2, Language::English, Language::Russian},     {3, Language::English, Language::Ukrainian},
        {7, Language::Ukrainian, Language::Ukrainian}, {-1, Language::English, Language::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseInterfaceLanguage(c.Setting, c.Desktop), c.Expected) << c.Setting;
    }
}

// A first start (no settings file: the automatic choice) speaks the desktop's language, read from
// the environment as the program reads it.
TEST_F(MainWindowTest, FirstStartSpeaksTheDesktopsLanguage)
{
    struct Case {
        const char* Lang;
        const char* EditMenu;
    };
    const Case cases[] = {
        {"uk_UA.UTF-8", "Редагування"},
        {"ru_RU.UTF-8", "Правка"},
        {"de_DE.UTF-8", "Edit"},
        {"C", "Edit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lang);
        const test::ScopedEnv lang("LANG", std::string(c.Lang));
        const test::ScopedEnv all("LC_ALL", std::nullopt);
        const test::ScopedEnv messages("LC_MESSAGES", std::nullopt);
        const test::ScopedEnv list("LANGUAGE", std::nullopt);
        Form.reset();
        Config = Settings();
        ASSERT_EQ(Config.LanguageSetting(), LanguageAutomatic);
        MainWindow& form = Start(DesktopLanguage());
        EXPECT_EQ(Child<QMenu>(form, "MainMenuEdit").title().remove(QLatin1Char('&')), QString::fromUtf8(c.EditMenu));
    }
}

// The desktop's language from the environment, as gettext programs read it.
TEST(DesktopLanguageTest, FirstSpokenLanguageOfTheEnvironment)
{
    struct Case {
        std::map<std::string, std::string> Environment;
        Language Expected;
    };
    const Case cases[] = {
        {{{"LANG", "uk_UA.UTF-8"}}, Language::Ukrainian},
        {{{"LANG", "ru_RU.UTF-8"}}, Language::Russian},
        {{{"LANG", "de_DE.UTF-8"}}, Language::English},
        {{{"LANG", "C"}}, Language::English},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "ru"}}, Language::English}, // a plain locale ignores LANGUAGE
        {{}, Language::English},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:uk:ru"}}, Language::Ukrainian},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "uk_UA.UTF-8"}}, Language::Ukrainian},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}, Language::Russian},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "C"}}, Language::English},
        {{{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "fr:en:ru"}}, Language::English},
        {{{"LANG", "ru_UA@euro"}}, Language::Russian},
    };
    for (const Case& c : cases) {
        const auto lookup = [&c](const char* name) -> const char* {
            const auto found = c.Environment.find(name);
            return found == c.Environment.end() ? nullptr : found->second.c_str();
        };
        const std::string shown = c.Environment.count("LANG") ? c.Environment.at("LANG") : "(none)";
        EXPECT_EQ(DesktopLanguage(lookup), c.Expected) << shown;
    }
}

TEST_F(MainWindowTest, LanguageSwitchRelabelsAndRenamesNewFiles)
{
    Config.SetLanguageSetting(LanguageSettingRussian);
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
    MainWindow& form = Start();
    EXPECT_EQ(form.Ws().Current()->DisplayName, "База Данных 1");
    EXPECT_EQ(MenuText("MainMenuNewFile"), "Создать");
    EXPECT_EQ(Child<QMenu>(form, "MainMenuFile").title(), "&Файл");
    EXPECT_EQ(Child<QToolButton>(form, "ToolCreateNewFile").toolTip(), "Создать файл");
    EXPECT_EQ(form.Grid().model()->headerData(3, Qt::Horizontal).toString(), " Комментарий");
    EXPECT_EQ(form.StatusPanel(1).text(), "Занято: 0");
    EXPECT_EQ(form.StatusPanel(4).text(), "Режим работы: Tarvo Heron (Отключен)");

    form.SetInterfaceLanguage(Language::English);
    form.ApplyMainCaptions();
    form.RefreshView();
    EXPECT_EQ(MenuText("MainMenuNewFile"), "Create");
    EXPECT_EQ(MenuText("MainMenuHelpWeb"), "Web-page");
    EXPECT_EQ(Child<QAction>(form, "PopUpCut").text(), "C&ut\tCtrl+X");
    EXPECT_EQ(Child<QAction>(form, "PagePopUpClosePage").text(), "&Close file\tCtrl+W");
    EXPECT_EQ(Child<QToolButton>(form, "ToolReadDB").toolTip(), "Download DB from device");
    EXPECT_EQ(form.Grid().model()->headerData(1, Qt::Horizontal).toString(), " Key type");
    EXPECT_EQ(form.StatusPanel(4).text(), "Work mode: Tarvo Heron (OffLine)");
    form.Action(Command::NewFile)->trigger();
    EXPECT_EQ(form.Ws().Current()->DisplayName, "Data Base 2");
    EXPECT_EQ(form.Ws().Slot(0).DisplayName, "База Данных 1");
    EXPECT_TRUE(Exit());
}

// What a screen reader says: the grid names its file, in the language in force, and no control of
// the tool bar or the status bar goes without a name.
TEST_F(MainWindowTest, ScreenReaderNamesFollowTheTabAndTheLanguage)
{
    const std::string building = Dir.File("building.db");
    WriteDatabase(building, 1);
    Config.SetOpenFile(0, building);
    Config.SetLanguageSetting(LanguageSettingRussian);
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
    MainWindow& form = Start();
    const auto name = [](QWidget& widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
        return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(name(form.Grid()), "Ключи building.db");

    auto& toolBar = Child<QToolBar>(form, "ToolBar");
    EXPECT_EQ(name(toolBar), "Панель инструментов");
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Russian");
        for (QWidget* widget : toolBar.findChildren<QWidget*>()) {
            if (!widget->inherits("QToolBarSeparator")) {
                EXPECT_FALSE(name(*widget).isEmpty()) << widget->metaObject()->className();
            }
        }
        EXPECT_FALSE(name(*form.statusBar()).isEmpty());
        for (int panel = 1; panel < 5; ++panel) {
            EXPECT_FALSE(name(form.StatusPanel(panel)).isEmpty()) << panel;
        }
        form.SetInterfaceLanguage(Language::English);
        form.ApplyMainCaptions();
        form.RefreshView();
    }
    EXPECT_EQ(name(Child<QToolButton>(toolBar, "qt_toolbar_ext_button")), "More commands");
    EXPECT_EQ(name(form.Grid()), "Keys of building.db");

    form.Action(Command::NewFile)->trigger();
    EXPECT_EQ(name(form.Grid()), "Keys of Data Base 1");
    QTest::mouseClick(&form.Tabs(), Qt::LeftButton, {}, form.Tabs().tabRect(0).center());
    EXPECT_EQ(name(form.Grid()), "Keys of building.db");
    form.Ws().SetModified(1, false);
    form.Action(Command::CloseFile)->trigger();
    form.Action(Command::CloseFile)->trigger();
    EXPECT_EQ(name(form.Grid()), "Keys");
}

TEST_F(MainWindowTest, GridRowsFollowTheWorkMode)
{
    Config.SetWorkMode(WorkMode::Lark);
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
    MainWindow& form = Start();
    const QAbstractItemModel& model = *form.Grid().model();
    ASSERT_EQ(model.rowCount(), 100);
    EXPECT_EQ(model.index(99, 0).data().toString(), "099");
    EXPECT_EQ(form.StatusPanel(3).text(), "Total: 100");
    EXPECT_EQ(form.StatusPanel(4).text(), "Work mode: Tarvo Lark (OffLine)");
    EXPECT_TRUE(Exit());
}

TEST_F(MainWindowTest, GridFontNameIsReadFromWindows1251)
{
    ASSERT_TRUE(Config.SetGridFontName("Шрифт"));
    ASSERT_EQ(Config.Bytes()[SettingsLayout::GridFontName + 1], 0xD8);
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
    MainWindow& form = Start();
    EXPECT_EQ(form.Grid().font().family(), QStringLiteral("Шрифт"));
    EXPECT_TRUE(Exit());
}

TEST_F(MainWindowTest, GarbageSettingsStillGiveAUsableWindow)
{
    Config.SetWindowWidth(-400);
    Config.SetWindowHeight(1 << 30);
    Config.SetColumnWidth(0, -7);
    Config.SetColumnWidth(1, 1 << 28);
    Config.SetWindowState(7);
    Config.SetGridFontName(std::string(255, 'q'));
    Config.SetGridFontSize(-3);
    Config.SetGridFontStyle(99);
    Config.SetLastTab(1000);
    Config.SetWorkMode(static_cast<WorkMode>(9));
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
    MainWindow& form = Start();
    EXPECT_GE(form.width(), 400);
    EXPECT_GE(form.height(), 300);
    EXPECT_GT(form.Grid().columnWidth(0), 0);
    EXPECT_LE(form.Grid().columnWidth(1), 2000);
    EXPECT_EQ(form.Ws().OpenCount(), 1);
    EXPECT_EQ(form.Grid().model()->rowCount(), 500); // an unknown work mode keeps the capacity
    EXPECT_EQ(Config.GridFontSize(), -3);            // the stored bytes stay as they were
    EXPECT_TRUE(Exit());
}

TEST_F(MainWindowTest, GeometryAndColumnsComeBack)
{
    Config.SetWindowWidth(700);
    Config.SetWindowHeight(480);
    Config.SetColumnWidth(0, 44);
    Config.SetColumnWidth(1, 120);
    Config.SetColumnWidth(2, 300);
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
    MainWindow& form = Start();
    EXPECT_EQ(form.size(), QSize(700, 480));
    EXPECT_EQ(form.Grid().columnWidth(1), 120);
    form.Grid().setColumnWidth(2, 222);
    form.resize(640, 420);
    ASSERT_TRUE(Exit());
    Settings stored;
    ASSERT_TRUE(stored.FromBytes(test::ReadBytes(SettingsPath())));
    EXPECT_EQ(stored.WindowWidth(), 640);
    EXPECT_EQ(stored.WindowHeight(), 420);
    EXPECT_EQ(stored.ColumnWidth(0), 44);
    EXPECT_EQ(stored.ColumnWidth(2), 222);
    EXPECT_EQ(stored.WindowState(), 0);
}

TEST_F(MainWindowTest, ALargerFontWidensTheColumnsButStartUpKeepsTheStoredWidths)
{
    Config.SetColumnWidth(1, 40);
    Config.SetColumnWidth(2, 90);
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
    MainWindow& form = Start();
    EXPECT_EQ(form.Grid().columnWidth(1), 40);
    EXPECT_EQ(form.Grid().columnWidth(2), 90);

    Config.SetGridFontSize(28); // as the options dialog's size list does, then the refresh
    form.RefreshView();
    const QFontMetrics cells(form.Grid().font());
    EXPECT_GT(form.Grid().columnWidth(1), cells.horizontalAdvance("DS1990A (Dallas)"));
    EXPECT_GT(form.Grid().columnWidth(2), cells.horizontalAdvance("01 - 0000012345AB - 7C"));
    EXPECT_TRUE(Exit());
}

TEST_F(MainWindowTest, TabPressChoosesTheFileForThePopup)
{
    MainWindow& form = Start();
    form.Files().NewFile();
    form.Files().NewFile();
    ASSERT_EQ(form.Ws().CurrentSlot(), 2);
    QTabBar& tabs = form.Tabs();
    QTest::mouseClick(&tabs, Qt::RightButton, {}, tabs.tabRect(0).center());
    EXPECT_EQ(form.Ws().CurrentSlot(), 0);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_TRUE(form.TabPopup().isVisible());
    form.TabPopup().hide();
    Child<QAction>(form, "PagePopUpClosePage").trigger();
    EXPECT_EQ(form.Ws().OpenCount(), 2);
    EXPECT_EQ(form.Ws().Slot(0).DisplayName, "Data Base 2");

    // Beside every tab: the current file stays.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, QPoint(tabs.width() - 2, tabs.height() / 2));
    EXPECT_EQ(form.Ws().CurrentSlot(), 0);
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
    EXPECT_EQ(form.Ws().CurrentSlot(), 1);
    EXPECT_EQ(form.windowTitle(), "Tessaly V1.4 - Data Base 3");
    EXPECT_TRUE(Exit());
}

TEST_F(MainWindowTest, FilesNamedAtStartOpenAfterTheRememberedOnes)
{
    const std::string a = Dir.File("a.db"), b = Dir.File("b.db"), c = Dir.File("c.db"), missing = Dir.File("none.db");
    WriteDatabase(a, 1);
    WriteDatabase(b, 2);
    WriteDatabase(c, 3);
    Config.SetOpenFile(0, a);
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
    StartFiles = {b, missing, a, c};
    // The missing file gets the Open command's two boxes, over the shown window; the remembered one
    // is only switched to, as when the desktop names an open file again.
    Messages.Answers = {PromptAnswer::Ok, PromptAnswer::Ok};
    MainWindow& form = Start();
    ASSERT_EQ(Messages.History.size(), 2u);
    EXPECT_EQ(Messages.History[0].Text,
              "Open file error: \"" + QString::fromStdString(missing) + "\"\nNo such file or directory");
    EXPECT_EQ(Messages.History[1].Text, "Can not load a file \"" + QString::fromStdString(missing) + "\".");
    EXPECT_EQ(Messages.History[1].Icon, PromptIcon::Error);
    EXPECT_TRUE(Messages.History[0].OverShownWindow && Messages.History[1].OverShownWindow);
    ASSERT_EQ(form.Tabs().count(), 3);
    EXPECT_EQ(form.Tabs().tabText(0), "a");
    EXPECT_EQ(form.Tabs().tabText(1), "b");
    EXPECT_EQ(form.Tabs().tabText(2), "c");
    EXPECT_EQ(form.Ws().Current()->DisplayName, "c"); // the last file named
    EXPECT_EQ(form.Tabs().currentIndex(), 2);
    EXPECT_EQ(RowTag(1, 0), "2.0");
    ASSERT_TRUE(Exit());
    EXPECT_EQ(Config.OpenFile(0), c);
    EXPECT_EQ(Config.OpenFile(1), b);
    EXPECT_EQ(Config.OpenFile(2), a);

    // Nothing remembered: the named file takes the place of the untitled one.
    Restart();
    Config.SetSavePolicy(SaveDiscard);
    ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
    StartFiles = {b};
    MainWindow& second = Start();
    ASSERT_EQ(second.Tabs().count(), 1);
    EXPECT_EQ(second.Ws().Current()->FilePath, b);
    EXPECT_TRUE(Exit());
}

TEST_F(MainWindowTest, TheGridHasTheKeyboardAtStartAndAfterEveryDialog)
{
    const std::string a = Dir.File("a.db");
    WriteDatabase(a, 1);
    StartFiles = {a};
    MainWindow& form = Start();
    EXPECT_EQ(QApplication::focusWidget(), &form.Grid());

    // Each dialog opened from the window and left with Escape, as a keyboard user does.
    const auto escapeFrom = [&form](const char* name, const std::function<void()>& open) {
        open();
        auto& dialog = Child<QDialog>(form, name);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog)) << name;
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr && dialog.isAncestorOf(focused) ? focused : &dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible()) << name;
    };
    const struct {
        const char* Name;
        std::function<void()> Leave;
    } cases[] = {
        {"options", [&] { escapeFrom("OptionsDialog", [&] { form.Action(Command::Options)->trigger(); }); }},
        {"search", [&] { escapeFrom("SearchDialog", [&] { form.Action(Command::EditFind)->trigger(); }); }},
        {"about", [&] { escapeFrom("AboutDialog", [&] { form.Action(Command::HelpAbout)->trigger(); }); }},
        {"key editor", [&] { escapeFrom("KeyEditorDialog", [&] { emit form.Grid().KeyEditorRequested(0); }); }},
        // A message box or the transfer dialog: a modal window with a field of its own.
        {"modal box",
         [&] {
             QDialog box(&form);
             box.setWindowModality(Qt::ApplicationModal);
             auto* field = new QLineEdit(&box);
             box.show();
             box.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
             field->setFocus();
             box.hide();
             form.activateWindow();
         }},
        // The update check disables the window meanwhile, which moves the focus off the grid.
        {"disabled window",
         [&] {
             form.UpdateBusy = true;
             form.UpdateCommandStates();
             form.UpdateBusy = false;
             form.UpdateCommandStates();
         }},
        {"tab switch",
         [&] {
             form.Tabs().setFocus();
             form.NextTabAction()->trigger();
         }},
    };
    for (const auto& c : cases) {
        c.Leave();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form)) << c.Name;
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(&form.Grid()), 2000);
        EXPECT_EQ(QApplication::focusWidget(), &form.Grid()) << c.Name;
    }
}

TEST_F(MainWindowTest, SettingsFolderIsMadeAtExitAndAnUnusableOneCostsOneMessage)
{
    // An installed program's first run: its settings folder does not exist yet.
    SettingsFile = Dir.File("config/tessaly/Tessaly.cfg");
    Start();
    EXPECT_FALSE(std::filesystem::exists(Dir.File("config/tessaly")));
    ASSERT_TRUE(Exit());
    EXPECT_EQ(test::ReadBytes(SettingsFile).size(), SettingsLayout::Size);

    // A folder that cannot be made (a file stands in its way, which stops root too): the defaults,
    // a working window and one message at exit.
    Restart();
    test::WriteBytes(Dir.File("blocked"), {1, 2, 3});
    SettingsFile = Dir.File("blocked/tessaly/Tessaly.cfg");
    MainWindow& form = Start();
    EXPECT_TRUE(Messages.History.empty());
    EXPECT_EQ(form.Ws().OpenCount(), 1);
    form.Action(Command::NewFile)->trigger();
    EXPECT_EQ(form.Ws().OpenCount(), 2);
    Messages.Answers = {PromptAnswer::Ok};
    ASSERT_TRUE(Exit());
    ASSERT_EQ(Messages.History.size(), 1u);
    // The system's reason on a second line.
    EXPECT_EQ(Messages.History[0].Text,
              "Create file error: \"" + QString::fromStdString(SettingsFile) + "\"\nNot a directory");
    EXPECT_EQ(Messages.History[0].Icon, PromptIcon::Error);
    EXPECT_EQ(test::ReadBytes(Dir.File("blocked")), (std::vector<std::uint8_t>{1, 2, 3}));
}

} // namespace
} // namespace tessaly
