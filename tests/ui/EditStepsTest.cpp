#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/DatabaseFile.h"
#include "database/Recovery.h"
#include "support/Child.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"
#include "ui/grid/KeyGrid.h"
#include "ui/grid/KeyGridModel.h"
#include "ui/history/RecoveryFiles.h"
#include "ui/keyeditor/KeyEditorDialog.h"
#include "ui/window/MainWindow.h"

namespace tessaly {
namespace {

using test::Child;

// A database of 500 records whose rows 0 to 5 hold DS1990A keys numbered by their row.
std::vector<std::uint8_t> SixKeys()
{
    std::vector<std::uint8_t> image(MaxRecords * KeyRecordSize, 0);
    for (std::size_t row = 0; row < 6; ++row) {
        image[row * KeyRecordSize] = 1;
        image[row * KeyRecordSize + 1] = 3; // comment length
        image[row * KeyRecordSize + 2] = 'k';
        image[row * KeyRecordSize + 3] = 'e';
        image[row * KeyRecordSize + 4] = static_cast<std::uint8_t>('0' + row);
        image[row * KeyRecordSize + 27] = 1;
        image[row * KeyRecordSize + 28] = static_cast<std::uint8_t>(row);
    }
    return image;
}

class EditStepsTest : public test::MainWindowFixture {
public:
    EditStepsTest() { CloseWithoutSavingAtEnd = true; }

    MainWindow& StartWithFile()
    {
        File = Dir.File("work.db");
        test::WriteBytes(File, SixKeys());
        StartFiles = {File};
        StartWindow(Device.Link());
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        return *Form;
    }

    const FileSlot& Slot() { return *Form->Ws().Current(); }
    void Select(int first, int last)
    {
        Form->Grid().SelectRecords(first, last);
        Form->UpdateCommandStates();
    }
    void Trigger(Command command) { Form->Action(command)->trigger(); }
    bool Dotted() { return !Form->Tabs().tabIcon(Form->Ws().CurrentSlot()).isNull(); }

    test::NoDevice Device;
    std::string File;
};

struct WriterCase {
    const char* Name; // as the Undo entry names the step
    RowSelection Selected;
    std::function<void(EditStepsTest&, MainWindow&)> Write;
};

TEST_F(EditStepsTest, EveryWriterIsOneStepThatUndoAndRedoReplayByteForByte)
{
    const WriterCase cases[] = {
        {"Clear", {1, 2}, [](EditStepsTest& t, MainWindow&) { t.Trigger(Command::EditClear); }},
        {"Cut", {1, 1}, [](EditStepsTest& t, MainWindow&) { t.Trigger(Command::EditCut); }},
        {"Paste",
         {3, 1},
         [](EditStepsTest& t, MainWindow&) {
             t.Select(0, 0);
             t.Trigger(Command::EditCopy);
             t.Select(3, 3);
             t.Trigger(Command::EditPaste);
         }},
        {"Add Row", {1, 1}, [](EditStepsTest& t, MainWindow&) { t.Trigger(Command::EditAddOneLine); }},
        {"Delete Rows", {1, 2}, [](EditStepsTest& t, MainWindow&) { t.Trigger(Command::EditDelete); }},
        {"Comment Edit",
         {2, 1},
         [](EditStepsTest&, MainWindow& form) {
             form.Grid().StartCommentEdit();
             QTest::keyClicks(form.Grid().TextEdit(), "Gate");
             QTest::keyClick(form.Grid().TextEdit(), Qt::Key_Return);
         }},
        {"Paste into Comment",
         {2, 1},
         [](EditStepsTest&, MainWindow& form) {
             QApplication::clipboard()->setText(QStringLiteral("Door"));
             form.Grid().StartCommentEdit();
             QTest::keyClick(form.Grid().TextEdit(), Qt::Key_V, Qt::ControlModifier);
             QTest::keyClick(form.Grid().TextEdit(), Qt::Key_Return);
         }},
        {"Key Edit",
         {7, 1},
         [](EditStepsTest&, MainWindow& form) {
             form.KeyEditor().OpenForRecord(7); // an empty row: a new key of the first type
             QTest::mouseClick(&Child<QPushButton>(form.KeyEditor(), "EditorOkButton"), Qt::LeftButton);
         }},
    };
    MainWindow& form = StartWithFile();
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const SlotRecords before = Slot().Records;
        Select(c.Selected.First, c.Selected.First + c.Selected.Count - 1);
        c.Write(*this, form);
        const SlotRecords after = Slot().Records;
        ASSERT_TRUE(after != before);
        EXPECT_TRUE(Slot().Modified);
        EXPECT_TRUE(Dotted());
        EXPECT_EQ(form.Action(Command::EditUndo)->text(), QStringLiteral("Undo ") + c.Name);
        EXPECT_TRUE(form.Action(Command::EditUndo)->isEnabled());
        EXPECT_FALSE(form.Action(Command::EditRedo)->isEnabled());

        Select(0, 0);
        Trigger(Command::EditUndo);
        EXPECT_EQ(Slot().Records, before);
        EXPECT_FALSE(Slot().Modified); // back to what the file holds
        EXPECT_FALSE(Dotted());
        EXPECT_EQ(form.Grid().SelectedRecords(),
                  (std::pair{c.Selected.First, c.Selected.First + c.Selected.Count - 1}));
        EXPECT_FALSE(form.Action(Command::EditUndo)->isEnabled());
        EXPECT_EQ(form.Action(Command::EditRedo)->text(), QStringLiteral("Redo ") + c.Name);
        EXPECT_EQ(form.Action(Command::EditUndo)->text(), "Undo");

        Trigger(Command::EditRedo);
        EXPECT_EQ(Slot().Records, after);
        EXPECT_TRUE(Slot().Modified);
        EXPECT_TRUE(Dotted());
        Trigger(Command::EditUndo);
        ASSERT_TRUE(Slot().Records == before);
    }
}

TEST_F(EditStepsTest, SavingMarksTheCleanStepAndEarlierStepsStayUndoable)
{
    MainWindow& form = StartWithFile();
    Select(0, 0);
    Trigger(Command::EditClear);
    const SlotRecords cleared = Slot().Records;
    Trigger(Command::SaveFile);
    EXPECT_FALSE(Slot().Modified);
    EXPECT_FALSE(Dotted());

    Trigger(Command::EditUndo); // before the save: the file on disk differs now
    EXPECT_TRUE(Slot().Modified);
    EXPECT_TRUE(Dotted());
    Trigger(Command::EditRedo);
    EXPECT_EQ(Slot().Records, cleared);
    EXPECT_FALSE(Slot().Modified);
    // At the saved step closing asks nothing (no answer is scripted).
    Trigger(Command::CloseFile);
    EXPECT_EQ(form.Ws().OpenCount(), 0);
    EXPECT_TRUE(Messages.History.empty());
    EXPECT_FALSE(form.Action(Command::EditUndo)->isEnabled());
}

TEST_F(EditStepsTest, KeysMenusAndPopupShareTheCommands)
{
    MainWindow& form = StartWithFile();
    const SlotRecords before = Slot().Records;
    EXPECT_FALSE(form.Action(Command::EditUndo)->isEnabled());
    EXPECT_FALSE(Child<QAction>(form, "PopUpUndo").isEnabled());
    Select(1, 1);
    Trigger(Command::EditClear);
    const SlotRecords after = Slot().Records;
    EXPECT_EQ(Child<QAction>(form, "PopUpUndo").text(), "Undo Clear\tCtrl+Z");
    EXPECT_TRUE(Child<QAction>(form, "PopUpUndo").isEnabled());

    const struct {
        QKeySequence Keys;
        const SlotRecords& Expected;
    } keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Z), before},
                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), after},
                {QKeySequence(Qt::CTRL | Qt::Key_Z), before},
                {QKeySequence(Qt::CTRL | Qt::Key_Y), after}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.Keys.toString().toStdString());
        QTest::keySequence(&form.Grid(), key.Keys);
        EXPECT_EQ(Slot().Records, key.Expected);
    }
    Child<QAction>(form, "PopUpUndo").trigger();
    EXPECT_EQ(Slot().Records, before);
    Child<QAction>(form, "PopUpRedo").trigger();
    EXPECT_EQ(Slot().Records, after);

    // In the comment editor Ctrl+Z is the line edit's own: the rows are left alone.
    Select(2, 2);
    form.Grid().StartCommentEdit();
    QTest::keyClicks(form.Grid().TextEdit(), "ab");
    QTest::keyClick(form.Grid().TextEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.Grid().TextEdit()->text(), "ke2");
    EXPECT_EQ(Slot().Records, after);
    QTest::keyClick(form.Grid().TextEdit(), Qt::Key_Escape);

    // The menu entry names the step in the interface language.
    Config.SetLanguageSetting(LanguageSettingRussian);
    form.OptionsConfirmed(true);
    EXPECT_EQ(form.Action(Command::EditUndo)->text(), "Отменить: очистка");
    EXPECT_EQ(form.Action(Command::EditRedo)->text(), "Повторить");
}

TEST_F(EditStepsTest, ReloadingAFileIsAStepThatLeavesTheTabClean)
{
    MainWindow& form = StartWithFile();
    Select(0, 0);
    Trigger(Command::EditClear);
    const SlotRecords edited = Slot().Records;
    // Open the same file again and let it load: the disk's rows, unmodified; Undo brings the edit back.
    Dialogs.Paths = {QString::fromStdString(File)};
    Messages.Answers = {PromptAnswer::Ok};
    Trigger(Command::OpenFile);
    EXPECT_NE(Slot().Records, edited);
    EXPECT_FALSE(Slot().Modified);
    EXPECT_EQ(form.Action(Command::EditUndo)->text(), "Undo Reload");
    Trigger(Command::EditUndo);
    EXPECT_EQ(Slot().Records, edited);
    EXPECT_TRUE(Slot().Modified);
}

// The six keys, and in the last row of the work mode's capacity a key with the comment "last".
std::vector<std::uint8_t> SixKeysAndALastOne(int lastRow)
{
    std::vector<std::uint8_t> image = SixKeys();
    const std::size_t at = static_cast<std::size_t>(lastRow) * KeyRecordSize;
    image[at] = 1;
    image[at + 1] = 4;
    std::copy_n("last", 4, image.begin() + static_cast<std::ptrdiff_t>(at) + 2);
    image[at + 27] = 1;
    image[at + 28] = 0x99;
    return image;
}

class PushedOffTest : public EditStepsTest {
protected:
    MainWindow& StartWithLastKey(WorkMode mode, std::int32_t language = LanguageSettingEnglish)
    {
        Config.SetWorkMode(mode);
        Config.SetLanguageSetting(language);
        test::RecordingReporter ignored;
        SaveSettings(Config, SettingsPath(), ignored);
        File = Dir.File("work.db");
        test::WriteBytes(File, SixKeysAndALastOne(mode == WorkMode::Lark ? 99 : 499));
        StartFiles = {File};
        StartWindow(Device.Link());
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        return *Form;
    }

    // The last row as the grid shows its type and code.
    QString LastKeyShown()
    {
        const QAbstractItemModel& grid = *Form->Grid().model();
        const int last = Form->Ws().Capacity() - 1;
        return grid.index(last, KeyGridModel::TypeColumn).data().toString() + ' ' +
               grid.index(last, KeyGridModel::CodeColumn).data().toString().trimmed();
    }

    void Restart()
    {
        Config.SetSavePolicy(SaveDiscard);
        Form->close();
        Form.reset();
        Config = Settings();
        Messages.History.clear();
    }
};

TEST_F(PushedOffTest, AddAsksBeforeTheLastKeyGoesAndYesIsOneStep)
{
    const struct {
        WorkMode Mode;
        std::int32_t Setting;
        const char* Question; // %1: the last key as the grid shows it
    } cases[] = {
        {WorkMode::Heron, LanguageSettingEnglish,
         "Row 499 holds a key (%1, \u201clast\u201d). Adding a row here pushes it off the end of the file. Add "
         "anyway?"},
        {WorkMode::Heron, LanguageSettingUkrainian,
         "У рядку 499 є ключ (%1, «last»). Якщо додати рядок тут, він вийде за кінець файлу. Усе одно додати?"},
        {WorkMode::Lark, LanguageSettingRussian,
         "В строке 099 есть ключ (%1, «last»). Если добавить строку здесь, он уйдёт за конец файла. Всё равно "
         "добавить?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Question);
        MainWindow& form = StartWithLastKey(c.Mode, c.Setting);
        const SlotRecords before = Slot().Records;
        const int last = form.Ws().Capacity() - 1;
        Select(0, 0);

        Messages.Answers = {PromptAnswer::No};
        QTest::keyClick(&form.Grid(), Qt::Key_Insert);
        ASSERT_EQ(Messages.History.size(), 1u);
        EXPECT_EQ(Messages.History[0].Text, QString::fromUtf8(c.Question).arg(LastKeyShown()));
        EXPECT_EQ(Messages.History[0].Buttons, PromptButtons::YesNoDefaultNo);
        EXPECT_EQ(Slot().Records, before);
        EXPECT_FALSE(Slot().Modified);
        EXPECT_FALSE(form.Action(Command::EditUndo)->isEnabled());

        Messages.Answers = {PromptAnswer::Yes};
        QTest::keyClick(&form.Grid(), Qt::Key_Insert);
        EXPECT_EQ(Messages.History.size(), 2u);
        EXPECT_EQ(Slot().Records[0], KeyRecord{});
        EXPECT_EQ(Slot().Records[1], before[0]);
        EXPECT_EQ(Slot().Records[static_cast<std::size_t>(last)], before[static_cast<std::size_t>(last) - 1]);
        EXPECT_EQ(form.Steps().History().UndoCount(form.Ws().CurrentSlot()), 1u);
        Trigger(Command::EditUndo);
        EXPECT_EQ(Slot().Records, before);
        EXPECT_FALSE(Slot().Modified);

        // An empty last row is nothing to ask about.
        Select(last, last);
        Trigger(Command::EditClear);
        Select(0, 0);
        QTest::keyClick(&form.Grid(), Qt::Key_Insert);
        EXPECT_EQ(Messages.History.size(), 2u);
        EXPECT_EQ(Slot().Records[1], before[0]);
        Restart();
    }
}

TEST_F(PushedOffTest, PasteAsksBeforeRowsFallPastTheEnd)
{
    MainWindow& form = StartWithLastKey(WorkMode::Heron);
    Select(0, 5);
    Trigger(Command::EditCopy);
    const SlotRecords before = Slot().Records;
    Select(497, 497); // rows 497..499 take three keys, three more fall past the end

    Messages.Answers = {PromptAnswer::No};
    QTest::keyClick(&form.Grid(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Messages.History.size(), 1u);
    const QAbstractItemModel& grid = *form.Grid().model();
    const QString fourth = grid.index(3, KeyGridModel::TypeColumn).data().toString() + ' ' +
                           grid.index(3, KeyGridModel::CodeColumn).data().toString().trimmed();
    EXPECT_EQ(Messages.History[0].Text,
              QStringLiteral("3 rows to paste hold a key or a comment and fall past row 499, the end of the file; "
                             "the first of them: %1, \u201cke3\u201d. Pasting here leaves them out. Paste anyway?")
                  .arg(fourth));
    EXPECT_EQ(Messages.History[0].Buttons, PromptButtons::YesNoDefaultNo);
    EXPECT_EQ(Slot().Records, before);
    EXPECT_FALSE(Slot().Modified);

    Messages.Answers = {PromptAnswer::Yes};
    QTest::keyClick(&form.Grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Slot().Records[499], before[2]);
    EXPECT_EQ(form.Steps().History().UndoCount(form.Ws().CurrentSlot()), 1u);
    Trigger(Command::EditUndo);
    EXPECT_EQ(Slot().Records, before);
    EXPECT_FALSE(Slot().Modified);

    // One row past the end has a sentence of its own; a paste that fits asks nothing.
    Select(5, 5);
    Trigger(Command::EditCopy); // row 5 alone on the clipboard
    Select(499, 499);
    QTest::keyClick(&form.Grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Messages.History.size(), 2u);
    Select(0, 1);
    Trigger(Command::EditCopy);
    Select(499, 499);
    Messages.Answers = {PromptAnswer::No};
    QTest::keyClick(&form.Grid(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Messages.History.size(), 3u);
    EXPECT_TRUE(Messages.History[2].Text.startsWith(QStringLiteral("A row to paste holds a key or a comment (")));
}

// Recovery files through the window: the first editor is destroyed without its normal exit, as a
// crash leaves its folder, and the next one offers what it left.
class RecoveryWindowTest : public EditStepsTest {
protected:
    RecoveryWindowTest() { RecoveryFolder = Dir.File("recovery"); }

    std::vector<std::string> RecoveryFiles()
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(RecoveryFolder)) {
            if (entry.path().extension() == ".rec") {
                files.push_back(entry.path().string());
            }
        }
        return files;
    }

    // Clears row 1 and waits for the window's timer to write the recovery file; the edited rows.
    SlotRecords EditAndCrash()
    {
        StartWithFile();
        Disk = Slot().Records;
        Select(1, 1);
        Trigger(Command::EditClear);
        const SlotRecords edited = Slot().Records;
        EXPECT_TRUE(QTest::qWaitFor([this] { return RecoveryFiles().size() == 1; }, 3000));
        Form.reset(); // no normal exit: the file stays
        Config = Settings();
        return edited;
    }

    SlotRecords Disk;
};

TEST_F(RecoveryWindowTest, ALeftFileIsOfferedAndRestoredUndoablyBackToTheDisk)
{
    const SlotRecords edited = EditAndCrash();
    ASSERT_EQ(RecoveryFiles().size(), 1u);
    StartFiles.clear();
    Messages.Answers = {PromptAnswer::Yes};
    MainWindow& form = StartWindow(Device.Link());
    form.OfferLeftRecovery();
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_TRUE(Messages.History[0].Text.startsWith(
        QStringLiteral("Restore the unsaved changes of \u201c%1\u201d from ").arg(QString::fromStdString(File))));
    EXPECT_EQ(Messages.History[0].Buttons, PromptButtons::YesNo);
    ASSERT_EQ(form.Ws().OpenCount(), 2); // beside the untitled tab of a start without files
    EXPECT_EQ(form.Tabs().count(), 2);
    EXPECT_EQ(Slot().FilePath, File);
    EXPECT_EQ(Slot().Records, edited);
    EXPECT_TRUE(Slot().Modified);
    EXPECT_EQ(form.Action(Command::EditUndo)->text(), "Undo Restore");
    // The restored tab keeps a file of its own; the claimed one is gone.
    ASSERT_EQ(RecoveryFiles().size(), 1u);
    Trigger(Command::EditUndo);
    EXPECT_EQ(Slot().Records, Disk);
    EXPECT_FALSE(Slot().Modified);
    // Undone back to clean: its file goes at the next check; a normal exit leaves none.
    form.Recovery().SyncRecovery();
    EXPECT_TRUE(RecoveryFiles().empty());
}

TEST_F(RecoveryWindowTest, NoDeletesTheFileAndAnUnreadableOneIsKeptUnlessTheUserSaysSo)
{
    EditAndCrash();
    StartFiles.clear();
    Messages.Answers = {PromptAnswer::No};
    StartWindow(Device.Link()).OfferLeftRecovery();
    // The crashed run's tab comes back as its file has it, beside the untitled one.
    ASSERT_EQ(Form->Ws().OpenCount(), 2);
    EXPECT_EQ(Slot().FilePath, File);
    EXPECT_EQ(Slot().Records, Disk);
    EXPECT_FALSE(Slot().Modified);
    EXPECT_TRUE(RecoveryFiles().empty());
    Form->close();
    Form.reset();
    Config = Settings();

    // A file cut short: said so, and Yes (the default) keeps it for the next start.
    EditAndCrash();
    const std::string left = RecoveryFiles().at(0);
    std::filesystem::resize_file(left, 100);
    StartFiles.clear();
    for (const PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No}) {
        SCOPED_TRACE(answer == PromptAnswer::Yes ? "keep" : "delete");
        Messages.History.clear();
        Messages.Answers = {answer};
        StartWindow(Device.Link()).OfferLeftRecovery();
        ASSERT_EQ(Messages.History.size(), 1u);
        EXPECT_TRUE(Messages.History[0].Text.contains(QStringLiteral("cannot be restored")));
        EXPECT_EQ(Messages.History[0].Icon, PromptIcon::Warning);
        EXPECT_EQ(Form->Ws().OpenCount(), 1);
        EXPECT_EQ(std::filesystem::exists(left), answer == PromptAnswer::Yes);
        Form.reset(); // as a crash: nothing of this editor is left either
        Config = Settings();
    }
}

} // namespace
} // namespace tessaly
