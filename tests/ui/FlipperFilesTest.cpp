#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTabBar>

#include <filesystem>
#include <string>

#include "keys/KeyCodes.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/WorkspaceEdits.h"
#include "ui/window/MainWindow.h"

namespace tessaly {
namespace {

class FlipperFilesTest : public test::MainWindowFixture {
protected:
    MainWindow& Start()
    {
        Config.SetWorkMode(WorkMode::Heron);
        return StartWindow(Device.Link());
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = Dir.File(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        test::WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
        return path;
    }

    std::string Read(const std::string& path)
    {
        const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
        return {bytes.begin(), bytes.end()};
    }

    void Select(std::initializer_list<std::string> paths)
    {
        QStringList list;
        for (const std::string& path : paths) {
            list << QString::fromStdString(path);
        }
        Dialogs.Selections.push_back(list);
    }

    void TearDown() override
    {
        if (Form) {
            for (int slot = 0; slot < Form->Ws().OpenCount(); ++slot) {
                Form->Ws().SetModified(slot, false);
            }
        }
        CloseWithoutSavingAtEnd = true;
        MainWindowFixture::TearDown();
    }

    test::NoDevice Device;
};

constexpr const char* DallasFile =
    "Filetype: Flipper iButton key\nVersion: 2\nProtocol: DS1990\nRom Data: 01 23 45 67 89 AB CD EF\n";
constexpr const char* EmFile = "Filetype: Flipper RFID key\nVersion: 1\nKey type: EM4100\nData: 01 23 45 67 89\n";
constexpr const char* PyramidFile = "Filetype: Flipper RFID key\nVersion: 1\nKey type: Pyramid\nData: 00 01\n";

TEST_F(FlipperFilesTest, FilesAndFoldersImportIntoNewTabsNamingTheFilesLeftOut)
{
    MainWindow& form = Start();
    const std::string door = Write("keys/Front door.ibtn", DallasFile);
    const std::string tag = Write("keys/garage.rfid", EmFile);
    const std::string strange = Write("keys/Strange.rfid", PyramidFile);

    // Several files: one row per key in file-name order, the comment from the name, one box for the rest.
    Select({tag, strange, door});
    Messages.Answers = {PromptAnswer::Ok};
    form.Action(Command::ImportFlipper)->trigger();
    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_EQ(Dialogs.Requests[0].Pick, FileDialogPick::FilesOrFolder);
    EXPECT_EQ(Dialogs.Requests[0].Filter, "Flipper Zero keys (*.ibtn *.rfid)|*.ibtn *.rfid");
    EXPECT_EQ(Dialogs.Requests[0].FolderButton, "&Whole folder");
    ASSERT_EQ(form.Ws().OpenCount(), 2);
    const FileSlot& slot = *form.Ws().Current();
    EXPECT_EQ(slot.FilePath, "");
    EXPECT_EQ(slot.DisplayName, "keys");
    EXPECT_EQ(form.Tabs().tabText(1), "keys");
    EXPECT_EQ(slot.Records[0].Type, 1);
    EXPECT_EQ(CommentBytes(slot.Records[0]), "Front door");
    EXPECT_EQ(slot.Records[1].Type, 128);
    EXPECT_EQ(KeyCodeText(slot.Records[1].Type, slot.Records[1].Code), " 0123456789 - RF64");
    EXPECT_EQ(CommentBytes(slot.Records[1]), "garage");
    EXPECT_EQ(form.Ws().CountUsed(1), 2);
    EXPECT_EQ(Config.ImportDirectory(), Dir.File("keys"));
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_EQ(Messages.History[0].Text, "Left out: Strange.rfid (key type Pyramid).");
    EXPECT_EQ(Messages.History[0].Icon, PromptIcon::Information);

    // The folder: its key files, read afresh into a tab of their own; nothing else in it counts.
    Write("keys/notes.txt", "not a key");
    Write("keys/inner/deep.ibtn", DallasFile);
    Select({Dir.File("keys")});
    Messages.Answers = {PromptAnswer::Ok};
    form.Action(Command::ImportFlipper)->trigger();
    ASSERT_EQ(form.Ws().OpenCount(), 3);
    EXPECT_EQ(form.Ws().CountUsed(2), 2);
    EXPECT_EQ(Messages.History.back().Text, "Left out: Strange.rfid (key type Pyramid).");

    // Nothing read: no tab, and the box says so.
    const std::string empty = Dir.File("empty");
    std::filesystem::create_directory(empty);
    for (const auto& [paths, text] :
         {std::pair{QStringList{QString::fromStdString(empty)},
                    QString("No key was imported. What was chosen holds no .ibtn or .rfid files.")},
          std::pair{QStringList{QString::fromStdString(strange)},
                    QString("No key was imported. Left out: Strange.rfid (key type Pyramid).")}}) {
        Dialogs.Selections.push_back(paths);
        Messages.Answers = {PromptAnswer::Ok};
        form.Action(Command::ImportFlipper)->trigger();
        EXPECT_EQ(form.Ws().OpenCount(), 3);
        EXPECT_EQ(Messages.History.back().Text, text);
        EXPECT_EQ(Messages.History.back().Icon, PromptIcon::Error);
    }
    form.SetInterfaceLanguage(Language::Ukrainian);
    Dialogs.Selections.push_back(QStringList{QString::fromStdString(empty)});
    Messages.Answers = {PromptAnswer::Ok};
    form.Action(Command::ImportFlipper)->trigger();
    EXPECT_EQ(Dialogs.Requests.back().Filter, "Ключі Flipper Zero (*.ibtn *.rfid)|*.ibtn *.rfid");
    EXPECT_EQ(Dialogs.Requests.back().FolderButton, "Уся &тека");
    EXPECT_EQ(Messages.History.back().Text, "Жоден ключ не імпортовано. У вибраному немає файлів .ibtn і .rfid.");

    // Cancelled: nothing happens.
    Dialogs.Selections.push_back(std::nullopt);
    form.Action(Command::ImportFlipper)->trigger();
    EXPECT_EQ(form.Ws().OpenCount(), 3);
}

TEST_F(FlipperFilesTest, ExportWritesOneFilePerKeyWithoutReplacingAndComesBack)
{
    MainWindow& form = Start();
    const int slot = form.Ws().CurrentSlot();
    test::ChangeRecord(form.Ws(), slot, 0, [](KeyRecord& record) {
        record.Type = 1;
        record.Code = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
        SetCommentBytes(record, "Door");
    });
    test::ChangeRecord(form.Ws(), slot, 4, [](KeyRecord& record) {
        record.Type = 128;
        record.Code = {0, 0x89, 0x67, 0x45, 0x23, 0x01, 6};
    });
    test::ChangeRecord(form.Ws(), slot, 5, [](KeyRecord& record) {
        record.Type = 131; // Indala: no Flipper form
        SetCommentBytes(record, "Office");
    });
    const std::string folder = Dir.File("card");
    Write("card/door.ibtn", "a file that was there");

    Dialogs.Paths.push_back(QString::fromStdString(folder));
    Messages.Answers = {PromptAnswer::Ok};
    form.Action(Command::ExportFlipper)->trigger();
    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_EQ(Dialogs.Requests[0].Pick, FileDialogPick::Folder);
    EXPECT_EQ(Config.ExportDirectory(), folder);
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_EQ(Messages.History[0].Text, "Key files written: 2. Rows with no Flipper form: 1.");
    EXPECT_EQ(Messages.History[0].Icon, PromptIcon::Information);
    EXPECT_EQ(form.StatusPanel(0).text(), "Exported 2 key files to card.");
    // The name taken (letter case aside) gets a number; what was there stays.
    EXPECT_EQ(Read(folder + "/door.ibtn"), "a file that was there");
    const std::string dallas = Read(folder + "/Door (2).ibtn");
    EXPECT_NE(dallas.find("Filetype: Flipper iButton key\n"), std::string::npos) << dallas;
    EXPECT_NE(dallas.find("Protocol: DS1990\n"), std::string::npos) << dallas;
    EXPECT_NE(dallas.find("Rom Data: 01 23 45 67 89 AB CD EF\n"), std::string::npos) << dallas;
    const std::string em = Read(folder + "/Key 004.rfid");
    EXPECT_NE(em.find("Key type: EM4100\n"), std::string::npos) << em;
    EXPECT_NE(em.find("Data: 01 23 45 67 89\n"), std::string::npos) << em;

    // Back through the import: the same types and code areas.
    std::filesystem::remove(folder + "/door.ibtn");
    Select({folder});
    form.Action(Command::ImportFlipper)->trigger();
    ASSERT_EQ(form.Ws().OpenCount(), 2);
    const FileSlot& back = *form.Ws().Current();
    EXPECT_EQ(back.Records[0].Type, 1);
    EXPECT_EQ(back.Records[0].Code, form.Ws().Slot(slot).Records[0].Code);
    EXPECT_EQ(CommentBytes(back.Records[0]), "Door (2)");
    EXPECT_EQ(back.Records[1].Type, 128);
    EXPECT_EQ(back.Records[1].Code, form.Ws().Slot(slot).Records[4].Code);
    EXPECT_EQ(Messages.History.size(), 1u);

    // A folder that is not there yet is made, with its parent.
    Dialogs.Paths.push_back(QString::fromStdString(Dir.File("missing/deeper")));
    form.Ws().SelectSlot(slot);
    Messages.Answers = {PromptAnswer::Ok};
    form.Action(Command::ExportFlipper)->trigger();
    ASSERT_EQ(Messages.History.size(), 2u);
    EXPECT_EQ(Messages.History[1].Text, "Key files written: 2. Rows with no Flipper form: 1.");
    EXPECT_TRUE(std::filesystem::exists(Dir.File("missing/deeper/Door.ibtn")));

    // A folder that cannot be made (a file stands in its way): the file error, no count.
    Dialogs.Paths.push_back(QString::fromStdString(folder + "/Key 004.rfid/deeper"));
    Messages.Answers = {PromptAnswer::Ok};
    form.Action(Command::ExportFlipper)->trigger();
    ASSERT_EQ(Messages.History.size(), 3u);
    EXPECT_EQ(Messages.History[2].Icon, PromptIcon::Error);
}

} // namespace
} // namespace tessaly
