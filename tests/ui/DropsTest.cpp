#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTabBar>
#include <QUrl>

#include "database/DatabaseFile.h"
#include "database/ForeignImport.h"
#include "exchange/Exchange.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/RecordingReporter.h"
#include "ui/window/MainWindow.h"

namespace tessaly {
namespace {

class DropsTest : public test::MainWindowFixture {
protected:
    MainWindow& Start()
    {
        Config.SetWorkMode(WorkMode::Heron);
        return StartWindow(Device.Link());
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = Dir.File(name);
        test::WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
        return path;
    }

    // A database file with a comment in row 2.
    std::string Database(const std::string& name, const char* comment)
    {
        FileSlot slot;
        SetCommentBytes(slot.Records[2], comment);
        const std::string path = Dir.File(name);
        test::RecordingReporter reporter;
        EXPECT_TRUE(SaveDatabase(path, slot, 500, reporter));
        return path;
    }

    // What a file manager sends: the enter, then the drop; true when the window took the drag.
    bool Drop(MainWindow& form, const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at(form.width() / 2, form.height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &drop);
        QCoreApplication::processEvents(); // the files open once the drop has ended
        return drop.isAccepted();
    }

    static QUrl File(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }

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

TEST_F(DropsTest, DatabasesOpenAndForeignFilesGoThroughTheirImports)
{
    MainWindow& form = Start();
    const std::string db = Database("keys.db", "from the db");
    FileSlot table;
    SetCommentBytes(table.Records[4], "from the workbook");
    table.Records[4].Type = 0;
    test::RecordingReporter reporter;
    ASSERT_TRUE(ExportRecords(ExchangeFormat::Workbook, Dir.File("sheet.xlsx"), table.Records, 500, Language::English,
                              reporter));
    const std::string door =
        Write("Door.ibtn", "Filetype: Flipper iButton key\nVersion: 1\nKey type: Cyfral\nData: 34 12\n");
    const std::string gate =
        Write("Gate.rfid", "Filetype: Flipper RFID key\nVersion: 1\nKey type: EM4100\nData: 01 23 45 67 89\n");

    // A mix: the database opens, the workbook is imported, the key files go together into one tab.
    EXPECT_TRUE(Drop(form, {File(door), File(db), File(Dir.File("sheet.xlsx")), File(gate)}));
    ASSERT_EQ(form.Ws().OpenCount(), 4);
    EXPECT_EQ(form.Ws().Slot(1).FilePath, db);
    EXPECT_EQ(CommentBytes(form.Ws().Slot(1).Records[2]), "from the db");
    EXPECT_EQ(form.Ws().Slot(2).FilePath, "");
    EXPECT_EQ(CommentBytes(form.Ws().Slot(2).Records[4]), "from the workbook");
    EXPECT_EQ(form.Ws().Slot(3).Records[0].Type, 3);
    EXPECT_EQ(CommentBytes(form.Ws().Slot(3).Records[0]), "Door");
    EXPECT_EQ(form.Ws().Slot(3).Records[1].Type, 128);
    EXPECT_EQ(form.Ws().CurrentSlot(), 3);
    EXPECT_EQ(form.Tabs().count(), 4);
    EXPECT_TRUE(Messages.History.empty());

    // The open database again: Open's question, answered Cancel, only switches to it.
    Messages.Answers = {PromptAnswer::Cancel};
    EXPECT_TRUE(Drop(form, {File(db)}));
    EXPECT_EQ(form.Ws().OpenCount(), 4);
    EXPECT_EQ(form.Ws().CurrentSlot(), 1);
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_EQ(Messages.History[0].Text,
              "File \"" + QString::fromStdString(db) + "\" is already opened. Open file again ?");

    // A file that is nothing the editor reads: Open's message.
    const std::string junk = Write("junk.bin", "not a database");
    Messages.Answers = {PromptAnswer::Ok};
    EXPECT_TRUE(Drop(form, {File(junk)}));
    EXPECT_EQ(form.Ws().OpenCount(), 4);
    EXPECT_EQ(Messages.History.back().Text, "Can not load a file \"" + QString::fromStdString(junk) + "\".");
}

TEST_F(DropsTest, TheOlderEditorsFilesAreToldApartByTheirContent)
{
    MainWindow& form = Start();
    std::string lark;
    for (int row = 0; row < 100; ++row) {
        // Appended piece by piece: GCC 12's optimiser warns about "literal" + std::string (-Wrestrict).
        lark += row < 10 ? "0" : "";
        lark += std::to_string(row);
        lark += row == 7 ? " DALLAS,01,0000012345AB,7C,Lark\r\n" : " ,,,,\r\n";
    }
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"lark.db", lark},
        {"old.db", std::string(500 * V103RecordSize, '\0')},
        {"flats.viz", std::string(VizitEntryCount * VizitEntrySize, '\0')},
    };
    int tabs = 1;
    Messages.Answers = {PromptAnswer::Ok}; // the VIZIT import's own box
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Write(c.Name, c.Bytes);
        EXPECT_TRUE(Drop(form, {File(path)}));
        ASSERT_EQ(form.Ws().OpenCount(), ++tabs);
        EXPECT_EQ(form.Ws().Current()->FilePath, "");
        EXPECT_EQ(form.Ws().Current()->ImportedFrom, path);
    }
    EXPECT_EQ(CommentBytes(form.Ws().Slot(1).Records[7]), "Lark");
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_EQ(Messages.History[0].Text,
              "Keys that did not fit into the database of 500 records and were left out: 1901.");
}

TEST_F(DropsTest, OnlyLocalFilesAreTaken)
{
    MainWindow& form = Start();
    EXPECT_FALSE(Drop(form, {QUrl("https://example.org/keys.db")}));
    EXPECT_FALSE(Drop(form, {}));
    EXPECT_EQ(form.Ws().OpenCount(), 1);
    EXPECT_TRUE(Messages.History.empty());
}

} // namespace
} // namespace tessaly
