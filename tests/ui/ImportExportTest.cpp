#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QTest>

#include <filesystem>
#include <memory>

#include "database/ForeignImport.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/WorkspaceEdits.h"
#include "ui/compare/CompareCommands.h"
#include "ui/compare/CompareDialog.h"
#include "ui/device/DeviceCommands.h"
#include "ui/window/MainWindow.h"

namespace tessaly {
namespace {

std::string LarkFile(const std::string& comment)
{
    std::string text;
    for (int row = 0; row < 100; ++row) {
        if (row < 10) {
            text += '0';
        }
        text += std::to_string(row);
        if (row == 7) {
            text += " DALLAS,01,0000012345AB,7C,";
            text += comment;
        } else {
            text += " ,,,,";
        }
        text += "\r\n";
    }
    return text;
}

class ImportExportTest : public test::MainWindowFixture {
protected:
    MainWindow& Start(WorkMode workMode = WorkMode::Heron)
    {
        Config.SetWorkMode(workMode);
        SaveSettings(Config, SettingsPath(), Ignored);
        return StartWindow(Device.Link());
    }

    void Choose(const std::string& path) { Dialogs.Paths.push_back(QString::fromStdString(path)); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = Dir.File(name);
        test::WriteBytes(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        return path;
    }

    void TearDown() override
    {
        if (Form) {
            for (int slot = 0; slot < Form->Ws().OpenCount(); ++slot) {
                Form->Ws().SetModified(slot, false);
            }
            Form->close();
        }
        MainWindowFixture::TearDown();
    }

    class NoReports : public FileErrorReporter {
    public:
        void ReportFileError(int, const std::string&) override {}
    } Ignored;
    test::NoDevice Device;
};

TEST_F(ImportExportTest, ForeignImportOpensAnUnsavedTabAndSwitchesToItAgain)
{
    MainWindow& form = Start();
    const std::string lark = Write("lark.db", LarkFile("Front door"));
    Choose(lark);
    form.Action(Command::ImportZorraLark)->trigger();
    ASSERT_EQ(form.Ws().OpenCount(), 2);
    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_FALSE(Dialogs.Requests[0].Save);
    EXPECT_EQ(Dialogs.Requests[0].Filter, "DataBase (*.db)|*.db");
    EXPECT_EQ(Dialogs.Requests[0].DefaultExtension, ".db");
    EXPECT_EQ(Config.ImportDirectory(), Dir.Path());
    const FileSlot& slot = *form.Ws().Current();
    EXPECT_EQ(slot.DisplayName, "lark");
    EXPECT_EQ(slot.FilePath, "");
    EXPECT_TRUE(slot.Modified); // no file holds these rows yet
    EXPECT_EQ(slot.Records[7].Type, 1);
    EXPECT_EQ(form.Tabs().tabText(1), "lark");
    EXPECT_EQ(form.windowTitle(), "Tessaly V1.4 - lark");

    // Importing it again only brings its tab forward, edits and all.
    test::PutType(form.Ws(), form.Ws().CurrentSlot(), 7, 3);
    form.Ws().SelectSlot(0);
    Choose(lark);
    form.Action(Command::ImportZorraLark)->trigger();
    EXPECT_EQ(form.Ws().OpenCount(), 2);
    EXPECT_EQ(form.Ws().CurrentSlot(), 1);
    EXPECT_EQ(form.Tabs().currentIndex(), 1);
    EXPECT_EQ(form.Ws().Current()->Records[7].Type, 3);
    EXPECT_EQ(Dialogs.Requests.back().InitialDir, QString::fromStdString(Dir.Path()));

    // Save asks for a database name: the foreign file is never replaced.
    Dialogs.Paths.push_back(std::nullopt);
    form.Action(Command::SaveFile)->trigger();
    EXPECT_TRUE(Dialogs.Requests.back().Save);
    EXPECT_EQ(Dialogs.Requests.back().Filter, "DataBase|*.db");
    EXPECT_EQ(Dialogs.Requests.back().FileName, "lark");
    Choose(Dir.File("saved.db"));
    form.Action(Command::SaveFile)->trigger();
    EXPECT_EQ(form.Ws().Current()->FilePath, Dir.File("saved.db"));
    EXPECT_FALSE(form.Ws().Current()->Modified);
    EXPECT_EQ(test::ReadBytes(lark).size(), LarkFile("Front door").size());
    EXPECT_EQ(test::ReadBytes(Dir.File("saved.db")).size(), 500 * KeyRecordSize);
}

TEST_F(ImportExportTest, LimitFailuresAndLeftOutKeys)
{
    MainWindow& form = Start(WorkMode::Lark);
    // A V1.00-1.03 file of 99 records fails; nothing opens and the folder is still remembered.
    const std::string shortFile = Write("old.db", std::string(99 * V103RecordSize, '\0'));
    Messages.Answers = {PromptAnswer::Ok};
    Choose(shortFile);
    form.Action(Command::ImportV103)->trigger();
    EXPECT_EQ(form.Ws().OpenCount(), 1);
    EXPECT_EQ(form.Tabs().count(), 1);
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_EQ(Messages.History[0].Text, "File read error:\"" + QString::fromStdString(shortFile) + "\"");
    EXPECT_EQ(Config.ImportDirectory(), Dir.Path());

    // 2401 keys into the 100 rows of work mode 0: one box tells how many were left out.
    const std::string viz = Write("keys.viz", std::string(2401 * VizitEntrySize, '\0'));
    Messages.Answers = {PromptAnswer::Ok};
    Choose(viz);
    form.Action(Command::ImportVizitDM)->trigger();
    EXPECT_EQ(Dialogs.Requests.back().Filter, "DataBase (*.viz)|*.viz");
    EXPECT_EQ(Dialogs.Requests.back().DefaultExtension, ".viz");
    ASSERT_EQ(form.Ws().OpenCount(), 2);
    EXPECT_EQ(form.Ws().CountUsed(1), 100);
    ASSERT_EQ(Messages.History.size(), 2u);
    EXPECT_EQ(Messages.History[1].Text,
              "Keys that did not fit into the database of 100 records and were left out: 2301.");
    EXPECT_EQ(Messages.History[1].Icon, PromptIcon::Information);

    // With 32 files open the limit box comes before any dialog, even for a file already open.
    while (form.Ws().OpenCount() < SlotCount) {
        form.Action(Command::NewFile)->trigger();
    }
    const std::size_t requests = Dialogs.Requests.size();
    for (const Command command : {Command::ImportText, Command::ImportExcel, Command::ImportZorraLark,
                                  Command::ImportV103, Command::ImportVizitDM}) {
        Messages.Answers = {PromptAnswer::Ok};
        form.Action(command)->trigger();
        EXPECT_EQ(Messages.History.back().Text, "The maximum quantity simultaneously active files is exceeded.");
    }
    EXPECT_EQ(Dialogs.Requests.size(), requests);

    // An imported tab is not remembered at exit as a database file; being unsaved, it asks first.
    Messages.Answers = {PromptAnswer::No};
    form.close();
    EXPECT_EQ(Messages.History.back().Text, "Save changes in \"keys\" ?");
    for (std::size_t i = 0; i < SettingsLayout::OpenFileCount; ++i) {
        EXPECT_EQ(Config.OpenFile(i), "") << i;
    }
    Form.reset();
}

TEST_F(ImportExportTest, ExportsAndImportsBackThroughTheMenus)
{
    MainWindow& form = Start();
    EXPECT_EQ(form.Action(Command::ImportExcel)->text(), "Excel (.xlsx)");
    EXPECT_EQ(form.Action(Command::ExportExcel)->text(), "Excel (.xlsx)");
    test::ChangeRecord(form.Ws(), form.Ws().CurrentSlot(), 3, [](KeyRecord& record) {
        record.Type = 131;
        record.Code[7] = 0x80;
        SetCommentBytes(record, "gate");
    });
    test::PutComment(form.Ws(), form.Ws().CurrentSlot(), 4, "free");
    Config.SetExportDirectory(Dir.Path());

    for (const auto& [exportCommand, importCommand, name, extension] :
         {std::tuple{Command::ExportText, Command::ImportText, "export.txt", ".txt"},
          std::tuple{Command::ExportExcel, Command::ImportExcel, "export.xlsx", ".xlsx"}}) {
        SCOPED_TRACE(name);
        form.Ws().SelectSlot(0);
        Choose(Dir.File(name));
        form.Action(exportCommand)->trigger();
        const FileDialogRequest request = Dialogs.Requests.back();
        EXPECT_TRUE(request.Save);
        EXPECT_EQ(request.FileName, QStringLiteral("Data Base 1") + extension); // the tab's own name
        EXPECT_EQ(request.DefaultExtension, extension);
        EXPECT_EQ(request.InitialDir, QString::fromStdString(Dir.Path()));
        EXPECT_TRUE(request.OverwritePrompt);
        EXPECT_FALSE(test::ReadBytes(Dir.File(name)).empty());
        // Rows 3 and 4: a key, and a comment alone.
        EXPECT_EQ(form.StatusPanel(0).text(), QStringLiteral("Exported 2 rows to ") + name + ".");
        form.SetInterfaceLanguage(Language::Russian);
        form.ApplyMainCaptions();
        EXPECT_EQ(form.StatusPanel(0).text(), QStringLiteral("Выгружено строк: 2 в «") + name + "».");
        form.SetInterfaceLanguage(Language::English);
        form.ApplyMainCaptions();

        Choose(Dir.File(name));
        form.Action(importCommand)->trigger();
        const FileSlot& back = *form.Ws().Current();
        EXPECT_EQ(back.Records[3], form.Ws().Slot(0).Records[3]);
        EXPECT_EQ(back.Records[4], form.Ws().Slot(0).Records[4]);
        EXPECT_EQ(back.FilePath, "");
    }
    EXPECT_EQ(form.Ws().OpenCount(), 3);
    EXPECT_TRUE(Messages.History.empty());

    // The database dialog of Save As is untouched by the exports.
    form.Ws().SelectSlot(0);
    Dialogs.Paths.push_back(std::nullopt);
    form.Action(Command::SaveFileAs)->trigger();
    EXPECT_EQ(Dialogs.Requests.back().Filter, "DataBase|*.db");
    EXPECT_EQ(Dialogs.Requests.back().DefaultExtension, ".db");

    // A refused text names its line; no tab opens.
    const std::string bad = Write("bad.csv", "Row;Comment\n1;ok\n1;twice\n");
    Messages.Answers = {PromptAnswer::Ok};
    Choose(bad);
    form.Action(Command::ImportText)->trigger();
    EXPECT_EQ(form.Ws().OpenCount(), 3);
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_EQ(Messages.History[0].Text,
              "Can not import the file \"" + QString::fromStdString(bad) + "\": line 3: the row number occurs twice.");
}

// A Dallas key whose CRC does not match is imported as typed, with a box naming its row; a key
// type no type has is refused with the name meant.
TEST_F(ImportExportTest, ImportsWarnOfDallasCrcsAndNameTheTypeMeant)
{
    MainWindow& form = Start();
    const std::string crc =
        Write("crc.txt", "Row\tKey type\tKey code\n007\tDS1990A (Dallas)\t01 - CDAB89674523 - 00\n");
    Messages.Answers = {PromptAnswer::Ok};
    Choose(crc);
    form.Action(Command::ImportText)->trigger();
    EXPECT_EQ(form.Ws().OpenCount(), 2);
    EXPECT_EQ(form.Ws().Current()->Records[7].Code[7], 0x00);
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_EQ(Messages.History[0].Text,
              "Row 007 holds a Dallas key whose CRC does not match its code; it is kept as typed.");
    EXPECT_EQ(Messages.History[0].Icon, PromptIcon::Warning);

    // The same file again only brings its tab forward: nothing is read, nothing said.
    Choose(crc);
    form.Action(Command::ImportText)->trigger();
    EXPECT_EQ(Messages.History.size(), 1u);

    const std::string typo = Write("typo.txt", "Key type\tKey code\nDS1990\t01 - CDAB89674523 - E9\n");
    Messages.Answers = {PromptAnswer::Ok};
    Choose(typo);
    form.Action(Command::ImportText)->trigger();
    EXPECT_EQ(form.Ws().OpenCount(), 2);
    ASSERT_EQ(Messages.History.size(), 2u);
    EXPECT_EQ(Messages.History[1].Text, "Can not import the file \"" + QString::fromStdString(typo) +
                                            "\": line 2: unknown key type \"DS1990\": did you mean \"DS1990A "
                                            "(Dallas)\"?");
}

// Every file and folder dialog starts in the folder of the tab's file, else where that kind of file
// was last taken from; Device backups… keeps to the copies.
TEST_F(ImportExportTest, DialogsStartInTheFolderOfTheTabsFile)
{
    MainWindow& form = Start();
    const auto folder = [this](const char* name) { return QString::fromStdString(Dir.File(name)); };
    Config.SetLastOpenDirectory(Dir.File("opened"));
    Config.SetLastSaveDirectory(Dir.File("saved"));
    Config.SetImportDirectory(Dir.File("imported"));
    Config.SetExportDirectory(Dir.File("exported"));
    struct Case {
        Command Run;
        const char* LastUsed;
        bool Many;
    };
    const Case cases[] = {
        {Command::OpenFile, "opened", false},          {Command::SaveFileAs, "saved", false},
        {Command::ImportText, "imported", false},      {Command::ImportExcel, "imported", false},
        {Command::ImportZorraLark, "imported", false}, {Command::ImportV103, "imported", false},
        {Command::ImportVizitDM, "imported", false},   {Command::ImportFlipper, "imported", true},
        {Command::ExportText, "exported", false},      {Command::ExportExcel, "exported", false},
        {Command::ExportFlipper, "exported", false},
    };
    // Each dialog cancelled: where it started, and for a save, the name it proposed.
    const auto cancelEach = [&](const std::function<void(const Case&, const FileDialogRequest&)>& check) {
        for (const Case& run : cases) {
            SCOPED_TRACE(form.Action(run.Run)->objectName().toStdString());
            if (run.Many) {
                Dialogs.Selections.push_back(std::nullopt);
            } else {
                Dialogs.Paths.push_back(std::nullopt);
            }
            form.Action(run.Run)->trigger();
            check(run, Dialogs.Requests.back());
        }
    };
    const auto compareStart = [&] {
        Dialogs.Paths.push_back(std::nullopt);
        form.Comparisons().CompareWithFile();
        return Dialogs.Requests.back().InitialDir;
    };

    cancelEach([&](const Case& run, const FileDialogRequest& request) {
        EXPECT_EQ(request.InitialDir, folder(run.LastUsed));
    });
    EXPECT_EQ(Dialogs.Requests[8].FileName, "Data Base 1.txt");

    // Compare with… remembers its own folder, which Device backups… does not move.
    std::filesystem::create_directories(Dir.File("other"));
    const std::string other = Dir.File("other") + "/other.db";
    test::WriteBytes(other, std::vector<std::uint8_t>(MaxRecords * KeyRecordSize, 0));
    Choose(other);
    form.Comparisons().CompareWithFile();
    form.Comparisons().Dialog().close();
    Dialogs.Paths.push_back(std::nullopt);
    form.Action(Command::DeviceBackups)->trigger();
    EXPECT_EQ(Dialogs.Requests.back().InitialDir, QString::fromStdString(DeviceCommands::BackupFolder()));
    EXPECT_EQ(compareStart(), folder("other"));

    // An imported tab starts in the folder of the file it was read from.
    std::filesystem::create_directories(Dir.File("lark"));
    const std::string lark = Write("lark/keys.db", LarkFile("Gate"));
    Choose(lark);
    form.Action(Command::ImportZorraLark)->trigger();
    ASSERT_EQ(form.Ws().Current()->ImportedFrom, lark);
    Dialogs.Paths.push_back(std::nullopt);
    form.Action(Command::OpenFile)->trigger();
    EXPECT_EQ(Dialogs.Requests.back().InitialDir, folder("lark"));

    // Saved as work/building.db: every dialog starts in work/, and the exports propose building.*.
    std::filesystem::create_directories(Dir.File("work"));
    const std::string building = Dir.File("work") + "/building.db";
    Choose(building);
    form.Action(Command::SaveFileAs)->trigger();
    ASSERT_EQ(form.Ws().Current()->FilePath, building);
    const std::size_t before = Dialogs.Requests.size();
    cancelEach(
        [&](const Case& /*run*/, const FileDialogRequest& request) { EXPECT_EQ(request.InitialDir, folder("work")); });
    EXPECT_EQ(Dialogs.Requests[before + 8].FileName, "building.txt");
    EXPECT_EQ(Dialogs.Requests[before + 9].FileName, "building.xlsx");
    EXPECT_EQ(compareStart(), folder("work"));
    Dialogs.Paths.push_back(std::nullopt);
    form.Action(Command::DeviceBackups)->trigger();
    EXPECT_EQ(Dialogs.Requests.back().InitialDir, QString::fromStdString(DeviceCommands::BackupFolder()));
    EXPECT_TRUE(Messages.History.empty());
}

} // namespace
} // namespace tessaly
