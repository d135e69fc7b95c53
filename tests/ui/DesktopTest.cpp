// The editor as a desktop user meets it: the simulator through its node, Cancel during retries, Qt's
// own texts in Russian, status panels and columns that fit, keyboard use, comments that cannot be
// stored, start-up order, the modified marker and the icons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "DeviceSimulator.h"
#include "PtyServer.h"
#include "SimulatorBackend.h"
#include "database/DatabaseFile.h"
#include "database/EditorState.h"
#include "device/DeviceRecord.h"
#include "device/HidrawBackend.h"
#include "device/Protocol.h"
#include "keys/KeyCodes.h"
#include "support/FilledKey.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/NonRegularFiles.h"
#include "support/RecordingReporter.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/WorkspaceEdits.h"
#include "ui/device/TransferDialog.h"
#include "ui/grid/CommentDelegate.h"
#include "ui/grid/KeyGrid.h"
#include "ui/grid/KeyGridModel.h"
#include "ui/window/MainWindow.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly {
namespace {

using test::Key;

// The editor over the real hidraw backend, opened on the simulator's pseudo-terminal as
// `tessaly --device PATH` does; the simulator serves on its own thread.
class SimulatorNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.Open());
        Backend.SetFixedPath(Server.SlavePath());
    }

    MainWindow& Start()
    {
        Serving = std::make_unique<PtyServerThread>(Server);
        Form = std::make_unique<MainWindow>(
            MainWindowContext{Config, Dir.File("Tessaly.cfg"), Messages, Dialogs, Language::English, Link, false});
        Form->StartUp(false);
        Form->CreateDialogs();
        Form->show();
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Form->StartDevice();
        return *Form;
    }

    // The simulator is the test's again once its thread has stopped.
    void StopServing() { Serving.reset(); }

    void TearDown() override
    {
        if (Form) {
            Config.SetSavePolicy(SaveDiscard);
            Form->close();
            Form.reset();
        }
        StopServing();
    }

    test::TempDir Dir;
    Settings Config;
    test::ScriptedPrompts Messages;
    test::ScriptedFileDialogs Dialogs;
    DeviceSimulator Sim;
    PtyServer Server{Sim};
    HidrawBackend Backend{"/nonexistent-sys", "/nonexistent-dev"};
    Device Transport{Backend};
    DeviceLink Link{Transport};
    std::unique_ptr<PtyServerThread> Serving;
    std::unique_ptr<MainWindow> Form;
};

TEST_F(SimulatorNodeTest, F12UploadsTheFileThroughTheNode)
{
    MainWindow& form = Start();
    ASSERT_TRUE(Link.DeviceOnline);
    EXPECT_EQ(form.StatusPanel(4).text(), "Work mode: Tarvo Heron (OnLine)");
    test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), 0, Key(1, 0x11, "front door"));
    test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), 499, Key(130, 0x22, "last"));
    form.Grid().setFocus();
    QTest::keyClick(&form.Grid(), Qt::Key_F12);
    EXPECT_FALSE(form.Transfers().isVisible());
    EXPECT_NE(form.StatusPanel(0).text(), "Data transfer error.");
    StopServing();
    EXPECT_EQ(Sim.Database[0], DeviceRecordFromKeyRecord(form.Ws().Current()->Records[0]));
    EXPECT_EQ(Sim.Database[499], DeviceRecordFromKeyRecord(form.Ws().Current()->Records[499]));
    EXPECT_EQ(Sim.Database[1], DeviceRecord{});
}

TEST_F(SimulatorNodeTest, HangUpWithoutUdevTurnsTheDeviceOffline)
{
    MainWindow& form = Start();
    ASSERT_TRUE(form.Action(Command::DataBaseRead)->isEnabled());
    StopServing();
    Server.Close(); // the simulator is gone: the node hangs up
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Link.DeviceOnline; }, 2000));
    EXPECT_EQ(form.StatusPanel(4).text(), "Work mode: Tarvo Heron (OffLine)");
    for (Command command : {Command::KeysRead, Command::DataBaseRead, Command::DataBaseWrite, Command::ImportOldDB}) {
        EXPECT_FALSE(form.Action(command)->isEnabled()) << static_cast<int>(command);
    }
    EXPECT_FALSE(Transport.DeviceOpen());
}

TEST_F(SimulatorNodeTest, CancelDuringRetriesEndsAtOnceAndStoresNothing)
{
    MainWindow& form = Start();
    ASSERT_TRUE(Link.DeviceOnline);
    test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), 3, Key(1, 0x33, "mine"));
    const SlotRecords before = form.Ws().Current()->Records;
    StopServing();
    // The device answers the Stop that opens the download, then falls silent.
    Sim.Faults.SilentFrom = Sim.CommandCount + 2;
    Serving = std::make_unique<PtyServerThread>(Server);

    TransferDialog& dialog = form.Transfers();
    QElapsedTimer sinceCancel;
    QString shownInDialog;
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!sinceCancel.isValid() && dialog.LinkStatus().text().startsWith("Repeating data transfer: ")) {
            shownInDialog = dialog.LinkStatus().text();
            sinceCancel.start();
            QTest::mouseClick(dialog.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
        }
    });
    watcher.start();
    form.Action(Command::DataBaseRead)->trigger();
    watcher.stop();

    ASSERT_TRUE(sinceCancel.isValid());
    EXPECT_LT(sinceCancel.elapsed(), 1000);
    EXPECT_EQ(shownInDialog, "Repeating data transfer: 1");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(form.Ws().Current()->Records, before);
    EXPECT_NE(form.StatusPanel(0).text(), "Data transfer error.");
    StopServing();
    // After the cancel: the Stop command once, and no further attempt at the record. The cancel comes
    // while the second attempt waits for its answer, or (on a busy machine, where the watcher is due
    // when the retry text is shown) before that attempt is sent.
    const std::vector<std::uint8_t>& commands = Sim.Commands;
    const auto lastRead = std::find(commands.rbegin(), commands.rend(), CommandReadRecord);
    ASSERT_NE(lastRead, commands.rend());
    EXPECT_EQ(std::count(commands.rbegin(), lastRead, CommandStop), 1);
    const auto reads = std::count(commands.begin(), commands.end(), CommandReadRecord);
    EXPECT_TRUE(reads == 1 || reads == 2) << reads;
}

// The editor without a device.
class DesktopTest : public test::MainWindowFixture {
protected:
    DesktopTest() { CloseWithoutSavingAtEnd = true; }

    MainWindow& Start(bool russian = false)
    {
        if (russian) {
            Config.SetLanguageSetting(LanguageSettingRussian);
            test::RecordingReporter reporter;
            EXPECT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
        }
        StartWindow(NoDevice.Link());
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        return *Form;
    }

    test::NoDevice NoDevice;
};

TEST_F(DesktopTest, RussianInterfaceRussifiesQtsOwnTexts)
{
    MainWindow& form = Start(true);
    {
        QMessageBox box(QMessageBox::Question, "Tessaly", "?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                        &form);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8("&Да"));
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8("Отмена"));
    }
    const auto openButton = [&form] {
        QFileDialog dialog(&form);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->text();
    };
    EXPECT_EQ(openButton(), QString::fromUtf8("&Открыть"));

    // The language applied after the options dialog's OK switches Qt's texts with ours.
    form.SetInterfaceLanguage(Language::English);
    form.ApplyMainCaptions();
    EXPECT_EQ(openButton(), "&Open");
    form.SetInterfaceLanguage(Language::Russian);
    form.ApplyMainCaptions();
    EXPECT_EQ(openButton(), QString::fromUtf8("&Открыть"));
    form.SetInterfaceLanguage(Language::English);
    form.ApplyMainCaptions();
}

TEST_F(DesktopTest, StatusPanelsHoldTheirTextsAndElideWhenNarrow)
{
    for (const bool russian : {false, true}) {
        SCOPED_TRACE(russian ? "Russian" : "English");
        MainWindow& form = Start(russian);
        for (int i = 0; i < 163; ++i) {
            test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), i, Key(1, 0x01, ""));
        }
        form.RefreshView();
        form.StatusPanel(0).setText(russian ? QString::fromUtf8("Повтор передачи данных: 9")
                                            : QString("Repeating data transfer: 9"));
        QApplication::processEvents();
        EXPECT_EQ(form.StatusPanel(2).text(), russian ? QString::fromUtf8("Свободно: 337") : QString("Free: 337"));
        const auto textsFit = [&form] {
            for (int i = 0; i < 5; ++i) {
                QLabel& panel = form.StatusPanel(i);
                EXPECT_GE(panel.contentsRect().width(), panel.fontMetrics().horizontalAdvance(panel.text())) << i;
                if (i < 4) {
                    EXPECT_LE(panel.geometry().right(), form.StatusPanel(i + 1).geometry().left()) << i;
                }
            }
        };
        textsFit();
        // The panels are measured for the language in force, again when it changes.
        form.SetInterfaceLanguage(russian ? Language::English : Language::Russian);
        form.RefreshView();
        QApplication::processEvents();
        textsFit();
        form.SetInterfaceLanguage(russian ? Language::Russian : Language::English);
        form.RefreshView();
        QApplication::processEvents();
        form.resize(420, form.height());
        QApplication::processEvents();
        for (int i = 0; i < 4; ++i) {
            EXPECT_LE(form.StatusPanel(i).geometry().right(), form.StatusPanel(i + 1).geometry().left()) << i;
        }
        EXPECT_LE(form.StatusPanel(4).geometry().right(), form.statusBar()->width());
        // The partial-paste note does not fit a narrow window's panel in one row: it wraps, and the
        // panel grows to show every row.
        QLabel& note = form.StatusPanel(0);
        const QString text = russian ? QString::fromUtf8("Вставлено без 3 симв.: комментарий хранит до 25 символов "
                                                         "кодовой страницы Windows-1251.")
                                     : QString("Pasted without 3 character(s): a comment holds up to 25 characters "
                                               "of code page Windows-1251.");
        for (const QString& shown : {text, QString("Ready")}) {
            form.ShowStatus([shown](Language) { return shown; });
            QApplication::processEvents();
            note.repaint();
            const QStringList rows = form.StatusBarPanels().MessageRows();
            EXPECT_EQ(rows.join(QString()), shown) << note.width();
            EXPECT_EQ(rows.size() > 1, shown == text) << note.width();
            EXPECT_GE(note.contentsRect().height(), static_cast<int>(rows.size()) * note.fontMetrics().lineSpacing());
            EXPECT_EQ(note.toolTip(), QString());
        }
        TearDown();
        Form.reset();
        Config = Settings();
        std::filesystem::remove(SettingsPath());
        std::filesystem::remove(WindowPlacePath(SettingsPath()));
    }
}

TEST_F(DesktopTest, FirstStartColumnsFitTheirLongestTextsAndStoredWidthsStay)
{
    MainWindow& form = Start();
    const QFontMetrics metrics(form.Grid().font());
    for (int type = 0; type < 256; ++type) {
        const auto code = static_cast<std::uint8_t>(type);
        if (!IsUsedType(code)) {
            continue;
        }
        const std::string_view name = KeyTypeName(code);
        EXPECT_GE(form.Grid().columnWidth(1),
                  metrics.horizontalAdvance(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))))
            << type;
        if (IsMultiBankType(code)) {
            continue;
        }
        std::array<std::uint8_t, CodeAreaSize> area{};
        area.fill(0x88);
        EXPECT_GE(form.Grid().columnWidth(2),
                  metrics.horizontalAdvance(QString::fromStdString(KeyCodeText(code, area))))
            << type;
    }
    TearDown();
    Form.reset();

    Config = Settings();
    Config.SetDefaults();
    Config.SetColumnWidth(1, 70);
    Config.SetColumnWidth(2, 200);
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(Config, SettingsPath(), reporter));
    MainWindow& again = Start();
    EXPECT_EQ(again.Grid().columnWidth(1), 70);
    EXPECT_EQ(again.Grid().columnWidth(2), 200);
}

TEST_F(DesktopTest, OpenDialogTakesAnExistingNameAsTyped)
{
    MainWindow& form = Start();
    FileSlot records;
    test::RecordingReporter reporter;
    const std::string plain = Dir.File("plain");
    ASSERT_TRUE(SaveDatabase(plain, records, 500, reporter));
    ASSERT_TRUE(SaveDatabase(Dir.File("short.db"), records, 500, reporter));

    Dialogs.Paths = {QString::fromStdString(plain), QString::fromStdString(Dir.File("short"))};
    form.Action(Command::OpenFile)->trigger();
    ASSERT_EQ(form.Ws().OpenCount(), 2);
    EXPECT_EQ(form.Ws().Current()->FilePath, plain);
    form.Action(Command::OpenFile)->trigger();
    ASSERT_EQ(form.Ws().OpenCount(), 3);
    EXPECT_EQ(form.Ws().Current()->FilePath, Dir.File("short.db"));
    EXPECT_TRUE(Messages.History.empty());
    EXPECT_TRUE(Dialogs.Requests[0].Filter.endsWith("|All files (*)|*"));

    // Saving keeps the database extension.
    Dialogs.Paths = {QString::fromStdString(Dir.File("copy"))};
    form.Action(Command::SaveFileAs)->trigger();
    EXPECT_EQ(form.Ws().Current()->FilePath, Dir.File("copy.db"));
}

// A FIFO, a folder, a device or a socket, opened from the dialog or named on the command line: the
// window is there at once, with the file's message and "not a regular file" in either language, and
// no tab for it.
TEST_F(DesktopTest, NonRegularFilesAreRefusedAtOnce)
{
    test::NonRegularFiles nonRegular;
    MainWindow& form = Start();
    for (const test::NonRegularFiles::Node& node : nonRegular.All()) {
        SCOPED_TRACE(node.Kind);
        // Named as a database, so the dialog hands the name on as it is.
        const std::string named = Dir.File(std::string(node.Kind) + ".db");
        ASSERT_EQ(::symlink(node.Path.c_str(), named.c_str()), 0);
        Messages.Answers = {PromptAnswer::Ok, PromptAnswer::Ok};
        Dialogs.Paths = {QString::fromStdString(named)};
        const auto took = test::TimeGuarded(nonRegular.Fifo(), [&] { form.Action(Command::OpenFile)->trigger(); });
        EXPECT_LT(took.count(), 1000);
        EXPECT_EQ(form.Ws().OpenCount(), 1);
        // The reason first, then that the file was not loaded, as for any file that cannot be opened.
        ASSERT_GE(Messages.History.size(), 2u);
        EXPECT_EQ(Messages.History.end()[-2].Text,
                  QStringLiteral("Open file error: \"%1\"\nnot a regular file").arg(QString::fromStdString(named)));
        EXPECT_TRUE(Messages.Answers.empty());
    }
    form.close();
    Form.reset();

    StartFiles = {nonRegular.Fifo()};
    Messages.History.clear();
    Messages.Answers = {PromptAnswer::Ok, PromptAnswer::Ok};
    const auto took = test::TimeGuarded(nonRegular.Fifo(), [&] { Start(true); });
    EXPECT_LT(took.count(), 1000);
    EXPECT_TRUE(Form->isVisible());
    ASSERT_EQ(Messages.History.size(), 2u);
    EXPECT_EQ(Messages.History[0].Text, QStringLiteral("Ошибка открытия файла: \"%1\"\nне обычный файл")
                                            .arg(QString::fromStdString(nonRegular.Fifo())));
    EXPECT_EQ(Form->Ws().Current()->FilePath, "");
}

TEST_F(DesktopTest, KeyboardReachesEditorsTabsAndMenus)
{
    MainWindow& form = Start();
    form.Action(Command::NewFile)->trigger();
    form.Action(Command::NewFile)->trigger();
    ASSERT_EQ(form.Ws().CurrentSlot(), 2);
    KeyGrid& grid = form.Grid();
    grid.setFocus();
    grid.SelectRecords(4, 4);

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2}) {
        SCOPED_TRACE(key);
        QTest::keyClick(&grid, key);
        ASSERT_TRUE(grid.IsEditingComment());
        QTest::keyClick(grid.TextEdit(), Qt::Key_Escape);
        EXPECT_FALSE(grid.IsEditingComment());
    }
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
    auto* editor = form.findChild<QDialog*>("KeyEditorDialog");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    editor->reject();
    EXPECT_FALSE(editor->isVisible());
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Slot;
    } switches[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 0},      {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, 0},   {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {Qt::Key_PageDown, Qt::ControlModifier, 0},
    };
    for (const auto& s : switches) {
        QTest::keyClick(&grid, s.Key, s.Modifiers);
        EXPECT_EQ(form.Ws().CurrentSlot(), s.Slot) << s.Key;
        EXPECT_EQ(form.Tabs().currentIndex(), s.Slot);
    }

    // Every menu caption carries its mnemonic, unique in the bar; no shortcut serves two actions.
    for (const Language language : {Language::English, Language::Russian}) {
        form.SetInterfaceLanguage(language);
        form.ApplyMainCaptions();
        std::set<QChar> mnemonics;
        for (QAction* item : form.menuBar()->actions()) {
            ASSERT_TRUE(item->text().startsWith('&')) << item->text().toStdString();
            EXPECT_TRUE(mnemonics.insert(item->text()[1].toLower()).second) << item->text().toStdString();
        }
    }
    form.SetInterfaceLanguage(Language::English);
    form.ApplyMainCaptions();
    std::set<QString> shortcuts;
    for (QAction* action : form.findChildren<QAction*>()) {
        if (action->parent() != &form) {
            continue; // popup items show their command's key but hold none
        }
        for (const QKeySequence& key : action->shortcuts()) {
            EXPECT_TRUE(shortcuts.insert(key.toString()).second) << key.toString().toStdString();
        }
    }
    QMenu* file = form.findChild<QMenu*>("MainMenuFile");
    QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 1000));
    file->close();
}

// Menus made without their entries, as the program makes them, get the same entries in the same
// order as soon as one opens, and so does the grid's popup, each item enabled as its command is.
TEST_F(DesktopTest, MenusFilledLaterGetTheirEntriesAsOneOpens)
{
    const auto entries = [](MainWindow& form) {
        std::map<QString, QStringList> menus;
        for (QMenu* menu : form.findChildren<QMenu*>()) {
            QStringList& items = menus[menu->objectName()];
            for (QAction* item : menu->actions()) {
                items << item->text() + (item->isEnabled() ? "" : " (disabled)");
            }
        }
        return menus;
    };
    const std::map<QString, QStringList> filledAtOnce = entries(Start());
    ASSERT_FALSE(filledAtOnce.at("MainMenuFile").isEmpty());
    ASSERT_FALSE(filledAtOnce.at("GridPopup").isEmpty());
    Form->close();
    Form.reset();

    MenusLater = true;
    MainWindow& form = Start();
    QMenu* file = form.findChild<QMenu*>("MainMenuFile");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->actions().isEmpty());
    EXPECT_TRUE(form.GridPopup().actions().isEmpty());
    EXPECT_EQ(form.menuBar()->actions().size(), 7);
    EXPECT_EQ(form.menuBar()->actions()[0]->text(), "&File");
    QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 1000));
    EXPECT_GT(file->height(), 5 * file->fontMetrics().height()) << "sized before its entries came";
    file->close();
    EXPECT_EQ(entries(form), filledAtOnce);
}

TEST_F(DesktopTest, CommentCharactersThatCannotBeStoredAreToldNotLost)
{
    MainWindow& form = Start();
    KeyGrid& grid = form.Grid();
    grid.SelectRecords(0, 0);
    grid.StartCommentEdit();
    CommentEdit& editor = *grid.TextEdit();

    QTest::keyClicks(&editor, "Ab");
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ü"));
    QApplication::sendEvent(&editor, &typed);
    EXPECT_EQ(editor.text(), "Ab");
    EXPECT_EQ(form.StatusPanel(0).text(),
              QString::fromUtf8("The character \u201cü\u201d cannot be stored in a comment."));

    editor.clear();
    QApplication::clipboard()->setText(QString::fromUtf8("Müller"));
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), "Mller");
    EXPECT_EQ(form.StatusPanel(0).text(),
              "Pasted without 1 character(s): a comment holds up to 25 characters of code page Windows-1251.");

    // Every storable character is kept up to the 25 a comment holds.
    editor.clear();
    QApplication::clipboard()->setText(QString::fromUtf8("ééé0123456789012345678901234567"));
    QTest::keyClick(&editor, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(editor.text(), "0123456789012345678901234");
    EXPECT_EQ(form.StatusPanel(0).text().left(31), "Pasted without 6 character(s): "); // 3 + 3 past 25
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(CommentBytes(form.Ws().Current()->Records[0]), "0123456789012345678901234");

    form.SetInterfaceLanguage(Language::Ukrainian);
    form.ApplyMainCaptions();
    grid.SelectRecords(1, 1);
    grid.StartCommentEdit();
    CommentEdit& again = *grid.TextEdit();
    QApplication::sendEvent(&again, &typed);
    EXPECT_EQ(form.StatusPanel(0).text(), QString::fromUtf8("Символ «ü» не можна зберегти в коментарі."));
    QApplication::clipboard()->setText(QString::fromUtf8("Müllerü"));
    QTest::keyClick(&again, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(again.text(), "Mller");
    EXPECT_EQ(form.StatusPanel(0).text(), QString::fromUtf8("Вставлено без 2 симв.: коментар зберігає до 25 символів "
                                                            "кодової сторінки Windows-1251."));
    QTest::keyClick(&again, Qt::Key_Escape);
}

TEST_F(DesktopTest, ModifiedFilesCarryATabMarker)
{
    MainWindow& form = Start();
    QTabBar& tabs = form.Tabs();
    const QString caption = tabs.tabText(0);
    EXPECT_TRUE(tabs.tabIcon(0).isNull());
    // An empty row pushed down over empty rows changes no byte: a key below it makes it a change.
    KeyRecord key;
    key.Type = 1;
    form.Ws().SetRecord(0, 3, key);
    form.Ws().SetModified(0, false);
    form.Grid().SelectRecords(2, 2);
    form.Action(Command::EditAddOneLine)->trigger();
    ASSERT_TRUE(form.Ws().Current()->Modified);
    EXPECT_FALSE(tabs.tabIcon(0).isNull());
    EXPECT_EQ(tabs.tabText(0), caption);
    EXPECT_EQ(form.windowTitle(), "Tessaly V1.4 - " + caption);

    Dialogs.Paths = {QString::fromStdString(Dir.File("saved.db"))};
    form.Action(Command::SaveFile)->trigger();
    EXPECT_FALSE(form.Ws().Current()->Modified);
    EXPECT_TRUE(tabs.tabIcon(0).isNull());
    form.Grid().SelectRecords(2, 2);
    form.Action(Command::EditAddOneLine)->trigger();
    form.Action(Command::SaveFile)->trigger(); // a save with a path refreshes nothing else
    EXPECT_TRUE(tabs.tabIcon(0).isNull());
}

TEST_F(DesktopTest, ToolBarIconsAreDrawingsThatScale)
{
    MainWindow& form = Start();
    const QToolBar* bar = form.findChild<QToolBar*>("ToolBar");
    ASSERT_NE(bar, nullptr);
    int icons = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        ++icons;
        SCOPED_TRACE(action->objectName().toStdString());
        // A letter badge or a small bitmap would stop at its own size.
        EXPECT_EQ(action->icon().pixmap(QSize(96, 96)).size(), QSize(96, 96));
    }
    EXPECT_EQ(icons, 14);
}

// Prompts that note whether the window was on screen when a message came.
class WitnessPrompts : public Prompts {
public:
    PromptAnswer ShowMessage(const QString& text, const QString&, PromptIcon, PromptButtons) override
    {
        Texts.push_back(text);
        WindowShown.push_back(Window != nullptr && Window->isVisible());
        return PromptAnswer::Ok;
    }
    QWidget* Window = nullptr;
    std::vector<QString> Texts;
    std::vector<bool> WindowShown;
};

TEST(StartUpOrderTest, FirmwareMessageComesOverTheShownWindow)
{
    test::TempDir dir;
    Settings config;
    WitnessPrompts prompts;
    test::ScriptedFileDialogs dialogs;
    DeviceSimulator sim;
    sim.ModelLetter = 'B';
    sim.FirmwareText = "3.85";
    SimulatorBackend backend(sim);
    Device transport(backend);
    DeviceLink link(transport);
    link.Hooks().Sleep = [](unsigned) {};
    MainWindow form({config, dir.File("Tessaly.cfg"), prompts, dialogs, Language::English, link, false});
    prompts.Window = &form;
    form.StartUp(false);
    form.CreateDialogs();
    EXPECT_TRUE(prompts.Texts.empty());
    form.show();
    form.StartDevice();
    ASSERT_EQ(prompts.Texts.size(), 1u);
    EXPECT_EQ(prompts.Texts[0], "Requires Tarvo Lark version 3.86 and above.");
    EXPECT_TRUE(prompts.WindowShown[0]);
    config.SetSavePolicy(SaveDiscard);
    form.close();
}

} // namespace
} // namespace tessaly
