// The editor's writes to the device keep a copy of what they replace; the device's database can be
// compared with the current file; a device that comes back on the node named with --device is found.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DeviceSimulator.h"
#include "PtyServer.h"
#include "SimulatorBackend.h"
#include "database/DatabaseFile.h"
#include "device/DeviceBackup.h"
#include "device/DeviceRecord.h"
#include "device/HidrawBackend.h"
#include "device/Protocol.h"
#include "support/Child.h"
#include "support/FilledKey.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingReporter.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/WorkspaceEdits.h"
#include "ui/compare/CompareCommands.h"
#include "ui/compare/CompareDialog.h"
#include "ui/device/DeviceCommands.h"
#include "ui/device/TransferDialog.h"
#include "ui/window/MainWindow.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly {
namespace {

using test::Child;
using test::Key;

using test::ScopedEnv;

// The editor over the in-process simulator, whose device holds a few keys; waits are answered at once.
class DeviceCopiesTest : public test::MainWindowFixture {
protected:
    DeviceCopiesTest()
    {
        CloseWithoutSavingAtEnd = true;
        Sim.Database[2] = DeviceRecordFromKeyRecord(Key(1, 0x21, "device two"));
        Sim.Database[7] = DeviceRecordFromKeyRecord(Key(128, 0x07, "device seven"));
        Sim.Log[4] = DeviceRecordFromKeyRecord(Key(1, 0x44, ""));
    }

    MainWindow& Start()
    {
        Link.Hooks().Sleep = [](unsigned) {};
        MainWindow& form = StartWindow(Link);
        // Captions the transfer dialog showed, in order.
        QObject::connect(&form.Transfers(), &QWidget::windowTitleChanged,
                         [this](const QString& title) { Captions.push_back(title); });
        return form;
    }

    std::vector<std::string> Copies() const { return ListDeviceBackups(DeviceCommands::BackupFolder()); }
    std::vector<std::uint8_t>::const_iterator FirstCommand(std::uint8_t command, std::size_t from) const
    {
        return std::find(Sim.Commands.cbegin() + static_cast<std::ptrdiff_t>(from), Sim.Commands.cend(), command);
    }
    long Count(std::uint8_t command, std::size_t from) const
    {
        return std::count(Sim.Commands.begin() + static_cast<std::ptrdiff_t>(from), Sim.Commands.end(), command);
    }
    QString Panel0() { return Form->StatusPanel(0).text(); }

    DeviceSimulator Sim;
    SimulatorBackend Backend{Sim};
    Device Transport{Backend};
    DeviceLink Link{Transport};
    std::vector<QString> Captions;
};

TEST_F(DeviceCopiesTest, UploadAndLogClearCopyTheDeviceBeforeTheirFirstWrite)
{
    const struct {
        const char* Name;
        Command Menu;
        std::uint8_t Write;
        const char* CopyCaption;
        const char* NameTail;
        const char* MadeLead;
    } cases[] = {
        {"upload", Command::DataBaseWrite, CommandWriteRecord, "Copying the device's database.", "_Heron.db",
         "Uploaded 500 records of Data Base 1 to the device. The device's database was copied to "},
        {"log clear", Command::ClearLog, CommandClearLog, "Copying the device's log.", "_Heron-log.db",
         "The device's log is cleared. The device's log was copied to "},
    };
    MainWindow& form = Start();
    test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), 0, Key(1, 0x11, "front door"));
    const std::vector<DeviceRecord> heldDatabase = Sim.Database;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Captions.clear();
        const std::size_t mark = Sim.Commands.size();
        const std::vector<std::string> copiesBefore = Copies();
        form.Action(c.Menu)->trigger();

        // Every read of the copy comes before the first write.
        const auto firstWrite = FirstCommand(c.Write, mark);
        ASSERT_NE(firstWrite, Sim.Commands.cend());
        const std::uint8_t read = c.Menu == Command::ClearLog ? CommandReadLogRecord : CommandReadRecord;
        EXPECT_EQ(std::count(Sim.Commands.cbegin() + static_cast<std::ptrdiff_t>(mark), firstWrite, read), 500);
        EXPECT_EQ(std::count(firstWrite, Sim.Commands.cend(), read), 0);
        ASSERT_FALSE(Captions.empty());
        EXPECT_EQ(Captions.front(), c.CopyCaption);

        // The copy holds what the device held, and the status line names it.
        std::vector<std::string> copies = Copies();
        ASSERT_EQ(copies.size(), copiesBefore.size() + 1);
        std::erase_if(copies, [&](const std::string& p) { return std::ranges::count(copiesBefore, p) != 0; });
        ASSERT_EQ(copies.size(), 1u);
        const std::string path = copies.front();
        EXPECT_EQ(std::filesystem::path(path).parent_path(), DeviceCommands::BackupFolder());
        EXPECT_TRUE(path.ends_with(c.NameTail)) << path;
        EXPECT_EQ(Panel0(), QString::fromLatin1(c.MadeLead) + QString::fromStdString(path) + ".");
        FileSlot copy;
        test::RecordingReporter reporter;
        ASSERT_TRUE(LoadDatabase(path, copy, 500, true, reporter));
        if (c.Menu == Command::ClearLog) {
            // A log record reads with its time as the comment: only which rows hold keys is compared.
            EXPECT_EQ(copy.Records[4].Type, 1);
            EXPECT_EQ(copy.Records[2].Type, 0);
        } else {
            for (const std::size_t row : {std::size_t{2}, std::size_t{4}, std::size_t{7}}) {
                EXPECT_EQ(DeviceRecordFromKeyRecord(copy.Records[row]), heldDatabase[row]) << row;
            }
        }
    }
    EXPECT_EQ(Sim.Database[0], DeviceRecordFromKeyRecord(form.Ws().Current()->Records[0]));
    EXPECT_EQ(Sim.Log[4], DeviceRecord{});

    // The copy's long path gives way to the counts and the mode; the message wraps and shows whole.
    form.resize(900, form.height());
    QApplication::processEvents();
    for (int i = 1; i < 5; ++i) {
        QLabel& panel = form.StatusPanel(i);
        EXPECT_GE(panel.contentsRect().width(), panel.fontMetrics().horizontalAdvance(panel.text())) << i;
    }
    const QStringList rows = form.StatusBarPanels().MessageRows();
    EXPECT_GT(rows.size(), 1);
    EXPECT_EQ(rows.join(QString()), Panel0());
    form.StatusPanel(0).repaint();
    EXPECT_EQ(form.StatusPanel(0).toolTip(), QString());
}

// Rows with a comment but no key lose the comment on the device: the upload asks first, names the
// first rows, and its done line counts them.
TEST_F(DeviceCopiesTest, UploadAsksAboutCommentsTheDeviceCannotKeep)
{
    const ScopedEnv dataHome("XDG_DATA_HOME", Dir.File("data"));
    MainWindow& form = Start();
    const int slot = form.Ws().CurrentSlot();
    test::PutRecord(form.Ws(), slot, 0, Key(1, 0x11, "front door"));
    for (const int row : {4, 17, 230}) {
        test::PutComment(form.Ws(), slot, row, "spare");
    }
    const std::vector<DeviceRecord> held = Sim.Database;
    const QString question = "3 rows have a comment but no key; the device keeps no comment without a key: 004, "
                             "017, 230. Upload anyway?";

    Messages.Answers.push_back(PromptAnswer::No);
    std::size_t mark = Sim.Commands.size();
    form.Action(Command::DataBaseWrite)->trigger();
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_EQ(Messages.History[0].Text, question);
    EXPECT_EQ(Messages.History[0].Icon, PromptIcon::Question);
    EXPECT_EQ(Sim.Commands.size(), mark); // not even the copy
    EXPECT_EQ(Sim.Database, held);
    EXPECT_TRUE(Copies().empty());

    Messages.Answers.push_back(PromptAnswer::Yes);
    mark = Sim.Commands.size();
    form.Action(Command::DataBaseWrite)->trigger();
    ASSERT_EQ(Messages.History.size(), 2u);
    EXPECT_EQ(Messages.History[1].Text, question);
    EXPECT_EQ(Count(CommandWriteRecord, mark), 500);
    EXPECT_EQ(Sim.Database[4], DeviceRecord{});
    ASSERT_EQ(Copies().size(), 1u);
    const QString copy = QString::fromStdString(Copies().front());
    EXPECT_EQ(Panel0(), "Uploaded 500 records of Data Base 1 to the device; 3 comments without a key were not "
                        "kept. The device's database was copied to " +
                            copy + ".");
    form.SetInterfaceLanguage(Language::Russian);
    form.ApplyMainCaptions();
    EXPECT_EQ(Panel0(), QString::fromUtf8("Записано в устройство записей: 500 из «Data Base 1»; комментарии без "
                                          "ключа не сохранены: 3. База устройства скопирована в ") +
                            copy + ".");
    form.SetInterfaceLanguage(Language::English);
    form.ApplyMainCaptions();
}

// The done line counts the lost comments in the language's plural form; the file's name goes in as
// it is, even when it looks like a placeholder.
TEST_F(DeviceCopiesTest, TheUploadDoneLineCountsLostCommentsInEachLanguage)
{
    const ScopedEnv dataHome("XDG_DATA_HOME", Dir.File("data"));
    MainWindow& form = Start();
    const int slot = form.Ws().CurrentSlot();
    test::PutRecord(form.Ws(), slot, 0, Key(1, 0x11, "front door"));
    test::RecordingReporter reporter;
    ASSERT_TRUE(form.Ws().SaveCurrent(Dir.File("keys %3.db"), reporter));
    const struct {
        int Lost;
        Language In;
        const char* Begins;
    } cases[] = {
        {1, Language::English,
         "Uploaded 500 records of keys %3.db to the device; 1 comment without a key was not kept. "},
        {1, Language::Russian,
         "Записано в устройство записей: 500 из «keys %3.db»; комментарий без ключа не сохранён: 1. "},
        {1, Language::Ukrainian,
         "Записано в пристрій записів: 500 з «keys %3.db»; коментар без ключа не збережено: 1. "},
        {2, Language::English,
         "Uploaded 500 records of keys %3.db to the device; 2 comments without a key were not kept. "},
        {2, Language::Russian,
         "Записано в устройство записей: 500 из «keys %3.db»; комментарии без ключа не сохранены: 2. "},
        {2, Language::Ukrainian,
         "Записано в пристрій записів: 500 з «keys %3.db»; коментарі без ключа не збережено: 2. "},
    };
    int uploaded = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Begins);
        if (uploaded != c.Lost) {
            form.SetInterfaceLanguage(Language::English);
            test::PutComment(form.Ws(), slot, 3 + c.Lost, "spare");
            Messages.Answers.push_back(PromptAnswer::Yes);
            form.Action(Command::DataBaseWrite)->trigger();
            ASSERT_EQ(Copies().size(), static_cast<std::size_t>(c.Lost));
            uploaded = c.Lost;
        }
        form.SetInterfaceLanguage(c.In);
        form.ApplyMainCaptions();
        EXPECT_TRUE(Panel0().startsWith(QString::fromUtf8(c.Begins))) << Panel0().toStdString();
    }
    form.SetInterfaceLanguage(Language::English);
    form.ApplyMainCaptions();
}

TEST_F(DeviceCopiesTest, NoCopyNoWrite)
{
    test::TempDir home;
    test::WriteBytes(home.File("file"), {1});
    // The test's own data home: copies made by earlier tests are not counted.
    const ScopedEnv ownDataHome("XDG_DATA_HOME", Dir.File("data"));
    const struct {
        const char* Name;
        std::string DataHome; // empty: the test's own
        std::function<void(DeviceSimulator&)> Fault;
        QString Says;
    } cases[] = {
        {"a folder that cannot be made", home.File("file"), nullptr,
         "The folder \"" + QString::fromStdString(home.File("file")) +
             "/tessaly/device-backups\" cannot be created. The device's database could not be copied, so nothing "
             "was written to the device."},
        {"a device that rejects a read", "",
         [](DeviceSimulator& sim) {
             sim.Faults.RejectAt = {9, 1000};
         },
         "Data transfer error. The device's database could not be copied, so nothing was written to the device."},
    };
    MainWindow& form = Start();
    test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), 0, Key(1, 0x11, "front door"));
    const std::vector<DeviceRecord> held = Sim.Database;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::optional<ScopedEnv> dataHome;
        if (!c.DataHome.empty()) {
            dataHome.emplace("XDG_DATA_HOME", c.DataHome);
        }
        if (c.Fault) {
            c.Fault(Sim);
        }
        const std::size_t mark = Sim.Commands.size();
        form.Action(Command::DataBaseWrite)->trigger();
        EXPECT_EQ(Count(CommandWriteRecord, mark), 0);
        EXPECT_EQ(Sim.Database, held);
        EXPECT_EQ(Panel0(), c.Says);
        EXPECT_FALSE(form.Transfers().isVisible());
        Sim.Faults = {};
    }
    EXPECT_TRUE(Copies().empty());
}

// An upload that ends part-way leaves the device with part of the file: a box says so, where the
// device's previous database is and how to put it back; the status line says it too.
TEST_F(DeviceCopiesTest, APartlyWrittenDeviceGetsAWarningBox)
{
    const struct {
        const char* Name;
        bool Unplug; // else Cancel at the 7th record
    } cases[] = {{"cancel", false}, {"unplug", true}};
    const ScopedEnv dataHome("XDG_DATA_HOME", Dir.File("data"));
    MainWindow& form = Start();
    TransferDialog& dialog = form.Transfers();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        bool cancelled = false;
        const QMetaObject::Connection watch =
            QObject::connect(&Child<QProgressBar>(dialog, "Gauge"), &QProgressBar::valueChanged, [&](int value) {
                if (!c.Unplug && !cancelled && dialog.windowTitle() == "Uploading database." && value == 6) {
                    cancelled = true;
                    QTest::mouseClick(&Child<QPushButton>(dialog, "CancelButton"), Qt::LeftButton);
                }
            });
        if (c.Unplug) {
            // The copy's Stop and 500 reads, the upload's Stop, then 7 records written.
            Sim.Faults.UnplugAt = Sim.CommandCount + 1 + 500 + 1 + 7 + 1;
        }
        Messages.Answers.push_back(PromptAnswer::Ok);
        const std::size_t mark = Sim.Commands.size();
        form.Action(Command::DataBaseWrite)->trigger();
        QObject::disconnect(watch);
        EXPECT_EQ(cancelled, !c.Unplug);
        EXPECT_GT(Count(CommandWriteRecord, mark), 0);
        std::vector<std::string> copies = Copies();
        ASSERT_FALSE(copies.empty());
        const QString copy = QString::fromStdString(copies.front());
        ASSERT_EQ(Messages.History.size(), 1u);
        EXPECT_EQ(Messages.History[0].Icon, PromptIcon::Warning);
        EXPECT_EQ(Messages.History[0].Text, "The upload did not finish: the device now holds a partly written "
                                            "database.\n\nThe device's previous database is kept in\n" +
                                                copy +
                                                "\n\nTo put it back, open that copy (File > Open) and upload it to "
                                                "the device (F12).");
        EXPECT_EQ(Panel0(), "The device now holds a partly written database. The device's previous database is "
                            "kept in " +
                                copy + ".");
        EXPECT_EQ(form.StatusBarPanels().Messages().back().Text, Panel0());
        Messages.History.clear();
        Sim.Faults = {};
        Sim.Unplugged = false;
        form.WMDeviceChange();
        for (const std::string& path : copies) {
            std::filesystem::remove(path);
        }
    }
}

TEST_F(DeviceCopiesTest, CompareWithDeviceTouchesNoTab)
{
    MainWindow& form = Start();
    test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), 2, Key(1, 0x21, "file two"));
    test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), 7, Key(128, 0x07, "device seven"));
    form.Ws().SetModified(form.Ws().CurrentSlot(), false);
    const SlotRecords before = form.Ws().Current()->Records;
    const std::size_t mark = Sim.Commands.size();
    ASSERT_TRUE(form.Action(Command::CompareWithDevice)->isEnabled());
    form.Action(Command::CompareWithDevice)->trigger();

    EXPECT_EQ(Count(CommandReadRecord, mark), 500);
    EXPECT_EQ(Count(CommandWriteRecord, mark), 0);
    EXPECT_EQ(form.Ws().Current()->Records, before);
    EXPECT_FALSE(form.Ws().Current()->Modified);
    CompareDialog& compare = form.Comparisons().Dialog();
    ASSERT_TRUE(compare.isVisible());
    ASSERT_EQ(compare.List().rowCount(), 1); // the comment of row 2
    EXPECT_EQ(compare.List().item(0, CompareDialog::RowColumn)->text(), "002");
    EXPECT_EQ(compare.List().item(0, CompareDialog::LeftComment)->text(), "file two");
    EXPECT_EQ(compare.List().item(0, CompareDialog::RightComment)->text(), "device two");
    EXPECT_EQ(compare.CountLine().text(), "1 row differs");
    compare.reject();

    // Offline the command is off.
    Sim.Unplug();
    form.WMDeviceChange();
    EXPECT_FALSE(form.Action(Command::CompareWithDevice)->isEnabled());
}

// The editor started with --device on a link that the simulator's terminal stands behind, as
// `tessaly-devsim --pty --link PATH` makes it.
class DeviceReturnTest : public ::testing::Test {
protected:
    void Serve(PtyServer& server)
    {
        ASSERT_TRUE(server.Open());
        std::filesystem::remove(Node);
        std::filesystem::create_symlink(server.SlavePath(), Node);
        Serving = std::make_unique<PtyServerThread>(server);
    }
    void StopServing(PtyServer& server)
    {
        Serving.reset();
        std::filesystem::remove(Node);
        server.Close();
    }

    void TearDown() override
    {
        if (Form) {
            Config.SetSavePolicy(SaveDiscard);
            Form->close();
            Form.reset();
        }
        Serving.reset();
    }

    test::TempDir Dir;
    std::string Node = Dir.File("tarvo");
    Settings Config;
    test::ScriptedPrompts Messages;
    test::ScriptedFileDialogs Dialogs;
    DeviceSimulator Sim;
    PtyServer First{Sim};
    PtyServer Second{Sim};
    HidrawBackend Backend{"/nonexistent-sys", "/nonexistent-dev"};
    Device Transport{Backend};
    DeviceLink Link{Transport};
    std::unique_ptr<PtyServerThread> Serving;
    std::unique_ptr<MainWindow> Form;
};

TEST_F(DeviceReturnTest, ARestartedSimulatorIsConnectedAndIdentifiedAgain)
{
    Serve(First);
    Backend.SetFixedPath(Node);
    MainWindowContext context{Config, Dir.File("Tessaly.cfg"), Messages, Dialogs, Language::English, Link, false};
    context.DevicePath = Node;
    Form = std::make_unique<MainWindow>(context);
    Form->StartUp(false);
    Form->CreateDialogs();
    Form->show();
    Form->StartDevice();
    ASSERT_TRUE(Link.DeviceOnline);

    StopServing(First);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Link.DeviceOnline; }, 3000));
    EXPECT_EQ(Form->StatusPanel(4).text(), "Work mode: Tarvo Heron (OffLine)");
    EXPECT_FALSE(Form->Action(Command::DataBaseRead)->isEnabled());

    // Another model comes back on the same path: it is asked who it is.
    Sim.ModelLetter = 'f';
    Serve(Second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Link.DeviceOnline; }, 4000));
    EXPECT_EQ(Form->StatusPanel(4).text(), "Work mode: Tarvo Wren (OnLine)");
    EXPECT_TRUE(Form->Action(Command::DataBaseRead)->isEnabled());
    EXPECT_TRUE(Messages.History.empty());
}

} // namespace
} // namespace tessaly
