#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "database/DatabaseFile.h"
#include "database/Recovery.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/TempDir.h"
#include "ui/compare/CompareCommands.h"
#include "ui/compare/CompareDialog.h"
#include "ui/files/FileWatch.h"
#include "ui/grid/KeyGrid.h"
#include "ui/history/RecoveryFiles.h"
#include "ui/window/MainWindow.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// A database of `records` records whose first `keys` rows hold DS1990A keys numbered from `first`.
std::vector<std::uint8_t> Keys(int keys, int first, int records = MaxRecords)
{
    std::vector<std::uint8_t> image(static_cast<std::size_t>(records) * KeyRecordSize, 0);
    for (int row = 0; row < keys; ++row) {
        const auto at = static_cast<std::size_t>(row) * KeyRecordSize;
        image[at] = 1;
        image[at + 27] = 1;
        image[at + 28] = static_cast<std::uint8_t>(first + row);
    }
    return image;
}

SlotRecords RowsOf(const std::vector<std::uint8_t>& bytes)
{
    SlotRecords records{};
    ReadDatabaseImage(bytes, MaxRecords, records);
    return records;
}

// Another program replaces the file, as editors and tessaly-cli do: a new file renamed over it.
void ReplaceFromOutside(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    test::WriteBytes(path + ".other", bytes);
    fs::rename(path + ".other", path);
}

class FileWatchTest : public test::MainWindowFixture {
public:
    FileWatchTest() { CloseWithoutSavingAtEnd = true; }

    MainWindow& StartWithFile()
    {
        File = Dir.File("work.db");
        test::WriteBytes(File, Keys(6, 0));
        StartFiles = {File};
        return StartWatching();
    }
    // The window started and painted once: as in the program, the watch begins after the first paint.
    MainWindow& StartWatching()
    {
        MainWindow& form = StartWindow(Device.Link());
        EXPECT_TRUE(QTest::qWaitFor([&form] { return form.DiskFiles().Watching(); }));
        return form;
    }
    const FileSlot& Slot() { return *Form->Ws().Current(); }
    void Trigger(Command command) { Form->Action(command)->trigger(); }
    // Clears a row: the tab has unsaved edits.
    SlotRecords Edit(int row = 1)
    {
        Form->Grid().SelectRecords(row, row);
        Form->UpdateCommandStates();
        Trigger(Command::EditClear);
        EXPECT_TRUE(Slot().Modified);
        return Slot().Records;
    }
    QString Status() { return Form->StatusPanel(0).text(); }
    QString Question() const { return ChangedOnDiskQuestion(QString::fromStdString(File), Language::English); }

    test::NoDevice Device;
    std::string File;
};

TEST_F(FileWatchTest, AnUnmodifiedTabTakesTheChangeAsOneUndoableStep)
{
    struct Case {
        const char* Name;
        void (*Change)(const std::string&, const std::vector<std::uint8_t>&);
    };
    const Case cases[] = {
        {"replaced", ReplaceFromOutside},
        // Rewritten in place, shorter: the same file, another size.
        {"rewritten",
         [](const std::string& path, const std::vector<std::uint8_t>& bytes) {
             test::WriteBytes(path, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 100 * KeyRecordSize));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartWithFile();
        const SlotRecords before = Slot().Records;
        c.Change(File, Keys(3, 40));
        Form->DiskFiles().CheckFiles();
        EXPECT_EQ(Slot().Records, RowsOf(Keys(3, 40)));
        EXPECT_FALSE(Slot().Modified);
        EXPECT_TRUE(Status().contains(QStringLiteral("was changed by another program and has been reloaded")));
        EXPECT_TRUE(Messages.History.empty());
        EXPECT_EQ(Form->Action(Command::EditUndo)->text(), "Undo Reload");
        Trigger(Command::EditUndo);
        EXPECT_EQ(Slot().Records, before);
        EXPECT_TRUE(Slot().Modified); // the old rows are no longer what the file holds
        // Looked at again: the same change is not taken twice.
        Form->DiskFiles().CheckFiles();
        EXPECT_EQ(Slot().Records, before);
        Form.reset();
    }
}

TEST_F(FileWatchTest, TheWatchNoticesWithoutTheFocusAndOwnSavesAskNothing)
{
    StartWithFile();
    Edit();
    Trigger(Command::SaveFile);
    EXPECT_FALSE(Slot().Modified);
    // Our own replace reaches the watch too; whenever it is looked at, it asks nothing.
    QTimer* settle = Form->findChild<QTimer*>(QStringLiteral("FileWatchSettle"));
    ASSERT_NE(settle, nullptr);
    (void)QTest::qWaitFor([settle] { return settle->isActive(); }, 1000);
    EXPECT_TRUE(QTest::qWaitFor([settle] { return !settle->isActive(); }, 2000));
    Form->DiskFiles().CheckFiles();
    Edit(2);
    Trigger(Command::SaveFile); // twice: the watch follows the replaced file
    EXPECT_TRUE(Messages.History.empty());
    const SlotRecords saved = Slot().Records;

    ReplaceFromOutside(File, Keys(2, 90));
    EXPECT_TRUE(QTest::qWaitFor([this] { return Slot().Records == RowsOf(Keys(2, 90)); }, 5000));
    EXPECT_TRUE(Messages.History.empty());
    Trigger(Command::EditUndo);
    EXPECT_EQ(Slot().Records, saved);
}

TEST_F(FileWatchTest, ATabWithEditsAsksAndEachAnswerDoesWhatItSays)
{
    struct Case {
        const char* Name;
        int Choice; // -1: Escape
        bool Reloaded;
    };
    for (const Case& c : {Case{"reload", 0, true}, Case{"keep", 1, false}, Case{"escape", -1, false}}) {
        SCOPED_TRACE(c.Name);
        StartWithFile();
        const SlotRecords edited = Edit();
        ReplaceFromOutside(File, Keys(4, 20));
        Messages.Choices = {c.Choice};
        Form->DiskFiles().CheckFiles();
        ASSERT_EQ(Messages.History.size(), 1u);
        EXPECT_EQ(Messages.History[0].Text, Question());
        EXPECT_EQ(Messages.History[0].Choices, (QStringList{"Reload", "Keep", "Compare"}));
        EXPECT_EQ(Messages.History[0].Escape, 1); // Escape keeps
        EXPECT_EQ(Slot().Records, c.Reloaded ? RowsOf(Keys(4, 20)) : edited);
        EXPECT_EQ(Slot().Modified, !c.Reloaded);
        // Asked once per change.
        Form->DiskFiles().CheckFiles();
        EXPECT_EQ(Messages.History.size(), 1u);
        if (c.Reloaded) {
            Trigger(Command::EditUndo);
            EXPECT_EQ(Slot().Records, edited);
        } else {
            // Undoing the edit is no way back to what the file holds now.
            Trigger(Command::EditUndo);
            EXPECT_TRUE(Slot().Modified);
        }
        Messages.History.clear();
        Form.reset();
    }
}

TEST_F(FileWatchTest, CompareShowsTheFileOnDiskAndAsksAgainAfterwards)
{
    StartWithFile();
    const SlotRecords edited = Edit();
    ReplaceFromOutside(File, Keys(6, 0, MaxRecords)); // the rows as they were before the edit
    Messages.Choices = {2};
    Form->DiskFiles().CheckFiles();
    CompareDialog& compare = Form->Comparisons().Dialog();
    EXPECT_TRUE(compare.isVisible());
    ASSERT_EQ(compare.List().rowCount(), 1); // row 1, the edit
    EXPECT_EQ(compare.List().item(0, 0)->text(), "001");
    EXPECT_EQ(Slot().Records, edited);
    compare.close();

    Messages.Choices = {0};
    Form->DiskFiles().CheckFiles();
    ASSERT_EQ(Messages.History.size(), 2u);
    EXPECT_EQ(Messages.History[1].Text, Question());
    EXPECT_EQ(Slot().Records, RowsOf(Keys(6, 0)));
}

TEST_F(FileWatchTest, ASaveOverAChangedFileAsksFirst)
{
    struct Case {
        const char* Name;
        int Choice; // -1: Escape
    };
    for (const Case& c : {Case{"overwrite", 0}, Case{"save as", 1}, Case{"cancel", 2}, Case{"escape", -1}}) {
        SCOPED_TRACE(c.Name);
        StartWithFile();
        const SlotRecords edited = Edit();
        // Changed while the window was elsewhere, and nothing looked yet.
        const std::vector<std::uint8_t> theirs = Keys(5, 60);
        ReplaceFromOutside(File, theirs);
        const std::string copy = Dir.File("copy.db");
        fs::remove(copy);
        if (c.Choice == 1) {
            Dialogs.Paths = {QString::fromStdString(copy)};
        }
        Messages.Choices = {c.Choice};
        Trigger(Command::SaveFile);
        ASSERT_EQ(Messages.History.size(), 1u);
        EXPECT_TRUE(Messages.History[0].Text.startsWith(QStringLiteral("\u201c%1\u201d was changed by another program "
                                                                       "since it was read.")
                                                            .arg(QString::fromStdString(File))));
        EXPECT_EQ(Messages.History[0].Choices, (QStringList{"Overwrite", "Save As…", "Cancel"}));
        EXPECT_EQ(Messages.History[0].Escape, 2);
        const bool overwritten = c.Choice == 0;
        EXPECT_EQ(RowsOf(test::ReadBytes(File)), overwritten ? edited : RowsOf(theirs));
        EXPECT_EQ(fs::exists(copy), c.Choice == 1);
        if (c.Choice == 1) {
            EXPECT_EQ(RowsOf(test::ReadBytes(copy)), edited);
            EXPECT_EQ(Slot().FilePath, copy);
        }
        EXPECT_EQ(Slot().Modified, c.Choice >= 2 || c.Choice < 0);
        if (overwritten) {
            Trigger(Command::SaveFile); // what was written is ours: no question again
            EXPECT_EQ(Messages.History.size(), 1u);
        }
        Messages.History.clear();
        Form.reset();
    }
}

TEST_F(FileWatchTest, ADeletedFileKeepsItsRowsAndTheTabCountsAsModified)
{
    StartWithFile();
    const SlotRecords rows = Slot().Records;
    fs::rename(File, Dir.File("moved.db"));
    Form->DiskFiles().CheckFiles();
    EXPECT_EQ(Slot().Records, rows);
    EXPECT_TRUE(Slot().Modified);
    EXPECT_FALSE(Form->Tabs().tabIcon(0).isNull());
    EXPECT_TRUE(Status().contains(QStringLiteral("was deleted or moved by another program")));
    EXPECT_TRUE(Messages.History.empty());
    // Saved back without a question: nothing of another program's is there to lose.
    Trigger(Command::SaveFile);
    EXPECT_TRUE(Messages.History.empty());
    EXPECT_EQ(RowsOf(test::ReadBytes(File)), rows);
    EXPECT_FALSE(Slot().Modified);
}

// The questions' buttons and the notes speak the window's language.
TEST_F(FileWatchTest, QuestionsAndNotesInEachLanguage)
{
    const struct {
        Language In;
        QStringList Changed;
        QStringList SaveOver;
        const char* Gone;
    } cases[] = {
        {Language::Russian,
         {"Загрузить заново", "Оставить мой", "Сравнить"},
         {"Перезаписать", "Сохранить как…", "Отмена"},
         "Файл «work.db» удалён или перемещён другой программой. Его строки остались во вкладке: сохраните их, чтобы "
         "не потерять."},
        {Language::Ukrainian,
         {"Завантажити знову", "Залишити мій", "Порівняти"},
         {"Перезаписати", "Зберегти як…", "Скасувати"},
         "Файл «work.db» видалено або переміщено іншою програмою. Його рядки залишилися у вкладці: збережіть їх, щоб "
         "не втратити."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LanguageCode(c.In));
        StartWithFile().SetInterfaceLanguage(c.In);
        Edit();
        ReplaceFromOutside(File, Keys(4, 20));
        Messages.Choices = {1, 2}; // keep, then cancel the save
        Form->DiskFiles().CheckFiles();
        Trigger(Command::SaveFile);
        ASSERT_EQ(Messages.History.size(), 2u);
        EXPECT_EQ(Messages.History[0].Text, ChangedOnDiskQuestion(QString::fromStdString(File), c.In));
        EXPECT_EQ(Messages.History[0].Choices, c.Changed);
        EXPECT_EQ(Messages.History[1].Choices, c.SaveOver);
        fs::remove(File);
        Form->DiskFiles().CheckFiles();
        EXPECT_EQ(Status(), QString::fromUtf8(c.Gone));
        Messages.History.clear();
        Form.reset();
    }
}

class OtherEditorTest : public FileWatchTest {
public:
    OtherEditorTest() { RecoveryFolder = Dir.File("recovery"); }

    std::vector<OpenFileEntry> OwnList()
    {
        const std::string list = RecoveryFolder + "/" + Form->Recovery().Session()->Id() + ".open";
        if (!fs::exists(list)) {
            return {};
        }
        return ReadOpenList(test::ReadBytes(list)).value_or(std::vector<OpenFileEntry>{});
    }
};

TEST_F(OtherEditorTest, AFileOpenInAnotherRunningEditorAsksBeforeItOpens)
{
    const std::string shared = Dir.File("shared.db");
    test::WriteBytes(shared, Keys(2, 7));
    StartWatching();
    EXPECT_TRUE(OwnList().empty());
    // Another editor, with its lock taken as every editor takes it.
    const std::time_t since = std::time(nullptr);
    auto other = RecoverySession::Start(RecoveryFolder);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->WriteOpenList({{shared, since}}), 0);

    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        Dialogs.Paths = {QString::fromStdString(shared)};
        Messages.Answers = {answer};
        Trigger(Command::OpenFile);
        ASSERT_EQ(Messages.History.size(), 1u);
        EXPECT_EQ(Messages.History[0].Text,
                  OpenElsewhereQuestion(QString::fromStdString(shared), since, Language::English));
        EXPECT_EQ(Messages.History[0].Buttons, PromptButtons::YesNo);
        EXPECT_EQ(Form->Ws().FindSlotByPath(shared).has_value(), answer == PromptAnswer::Yes);
        Messages.History.clear();
    }
    char clock[8];
    std::strftime(clock, sizeof clock, "%H:%M", std::localtime(&since));
    EXPECT_TRUE(OpenElsewhereQuestion(QStringLiteral("f"), since, Language::Russian)
                    .contains(QStringLiteral("открыт в другом окне Tessaly с %1").arg(QString::fromLatin1(clock))));
    // This editor's own list names the file from now on, for the other one.
    ASSERT_EQ(OwnList().size(), 1u);
    EXPECT_EQ(OwnList()[0].Path, shared);
    EXPECT_EQ(other->OpenElsewhere(shared), OwnList()[0].Since);

    // An editor that no longer runs is no other window, and closed files leave the list.
    other.reset();
    Trigger(Command::CloseFile);
    EXPECT_TRUE(OwnList().empty());
    Dialogs.Paths = {QString::fromStdString(shared)};
    Trigger(Command::OpenFile);
    EXPECT_TRUE(Messages.History.empty());
    EXPECT_TRUE(Form->Ws().FindSlotByPath(shared).has_value());
    // A normal exit leaves no list.
    const std::string list = RecoveryFolder + "/" + Form->Recovery().Session()->Id() + ".open";
    EXPECT_TRUE(fs::exists(list));
    Config.SetSavePolicy(SaveDiscard);
    Form->close();
    EXPECT_FALSE(fs::exists(list));
}

TEST_F(OtherEditorTest, AfterACrashTheRestOfItsTabsComeBackInTheirOrder)
{
    const std::string first = Dir.File("first.db");
    const std::string second = Dir.File("second.db");
    test::WriteBytes(first, Keys(1, 1));
    test::WriteBytes(second, Keys(2, 2));
    const std::string named = Dir.File("named.db");
    test::WriteBytes(named, Keys(3, 3));
    // What a crashed editor leaves: its lock file, free, and its list.
    fs::create_directories(RecoveryFolder);
    test::WriteBytes(RecoveryFolder + "/77-dead.lock", {});
    test::WriteBytes(RecoveryFolder + "/77-dead.open",
                     OpenListBytes({{second, 1}, {Dir.File("gone.db"), 2}, {named, 3}, {first, 4}}));
    StartFiles = {named};
    StartWindow(Device.Link());
    Form->OfferLeftRecovery();
    EXPECT_TRUE(Messages.History.empty());
    ASSERT_EQ(Form->Ws().OpenCount(), 3);
    EXPECT_EQ(Form->Tabs().count(), 3);
    EXPECT_EQ(Form->Ws().Slot(0).FilePath, named);
    EXPECT_EQ(Form->Ws().Slot(1).FilePath, second);
    EXPECT_EQ(Form->Ws().Slot(2).FilePath, first);
    EXPECT_FALSE(fs::exists(RecoveryFolder + "/77-dead.open"));
    EXPECT_FALSE(fs::exists(RecoveryFolder + "/77-dead.lock"));
}

} // namespace
} // namespace tessaly
