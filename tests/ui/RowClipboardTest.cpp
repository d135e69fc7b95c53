#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>

#include "keys/KeyCodes.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/WorkspaceEdits.h"
#include "ui/exchange/RowClipboard.h"
#include "ui/grid/KeyGrid.h"
#include "ui/window/MainWindow.h"

namespace tessaly {
namespace {

constexpr const char* Header = "Row\tType code\tKey type\tKey code\tComment\tCode area\n";

class RowClipboardTest : public test::MainWindowFixture {
protected:
    MainWindow& Start()
    {
        QGuiApplication::clipboard()->clear();
        Config.SetWorkMode(WorkMode::Heron);
        MainWindow& form = StartWindow(Device.Link());
        const int slot = form.Ws().CurrentSlot();
        test::ChangeRecord(form.Ws(), slot, 3, [](KeyRecord& record) {
            record.Type = 1;
            record.Code = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
            SetCommentBytes(record, "Door");
        });
        test::PutComment(form.Ws(), slot, 5, "only a note");
        return form;
    }

    void Run(MainWindow& form, Command command, int first, int last)
    {
        form.Grid().SelectRecords(first, last);
        form.Action(command)->trigger();
    }

    // What another program put on the clipboard.
    static void PutElsewhere(const QString& text) { QGuiApplication::clipboard()->setText(text); }

    void TearDown() override
    {
        if (Form) {
            Form->Ws().SetModified(Form->Ws().CurrentSlot(), false);
        }
        CloseWithoutSavingAtEnd = true;
        MainWindowFixture::TearDown();
        QGuiApplication::clipboard()->clear();
    }

    test::NoDevice Device;
};

// Asking the desktop's clipboard may wait on another program: the window does it once it is on
// screen (LookAtDesktop), and until then only the editor's own rows count for Paste.
TEST(RowClipboardStart, TextAlreadyOnTheDesktopCountsOnceLookedAt)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Row,Comment\n007,first\n"));
    Workspace files;
    QObject owner;
    RowClipboard rows(files, &owner);
    int changes = 0;
    QObject::connect(&rows, &RowClipboard::Changed, [&changes] { ++changes; });
    EXPECT_FALSE(rows.CanPaste());
    rows.LookAtDesktop();
    EXPECT_TRUE(rows.CanPaste());
    EXPECT_EQ(changes, 1);
    QGuiApplication::clipboard()->clear();
}

TEST_F(RowClipboardTest, CopyAndCutPutTheRowsOnTheDesktopAsTheTextExportWritesThem)
{
    MainWindow& form = Start();
    const KeyRecord door = form.Ws().Current()->Records[3];
    Run(form, Command::EditCopy, 3, 6);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text, QString(Header) + "003\t1\tDS1990A (Dallas)\t01 - CDAB89674523 - EF\tDoor\t0123456789ABCDEF" +
                        QString(52, '0') + "\n005\t0\t\t\tonly a note\t" + QString(68, '0') + "\n");

    Run(form, Command::EditCut, 3, 3);
    EXPECT_EQ(form.Ws().Current()->Records[3], KeyRecord{});
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QString(Header) + "003\t1\t"));
    EXPECT_EQ(QGuiApplication::clipboard()->text().count('\n'), 2);

    // The editor's own rows paste as they were, byte for byte.
    Run(form, Command::EditPaste, 20, 20);
    EXPECT_EQ(form.Ws().Current()->Records[20], door);
}

TEST_F(RowClipboardTest, TextCopiedElsewherePastesAtTheSelection)
{
    MainWindow& form = Start();
    EXPECT_FALSE(form.Action(Command::EditPaste)->isEnabled());
    // A spreadsheet's rows: tab-separated with a header, no row numbers, EM Marin without its rate.
    PutElsewhere("Key type\tKey code\tComment\nEM Marin 410x\t1122334455\tGate\nDS1990A (Dallas)\t01 - "
                 "0000012345AB - 7C\tLift\n");
    EXPECT_TRUE(form.Action(Command::EditPaste)->isEnabled());
    Run(form, Command::EditPaste, 10, 10);
    const FileSlot& slot = *form.Ws().Current();
    EXPECT_EQ(slot.Records[10].Type, 128);
    EXPECT_EQ(KeyCodeText(128, slot.Records[10].Code), " 1122334455 - RF64");
    EXPECT_EQ(CommentBytes(slot.Records[10]), "Gate");
    EXPECT_EQ(slot.Records[11].Type, 1);
    EXPECT_EQ(CommentBytes(slot.Records[11]), "Lift");
    EXPECT_EQ(slot.Records[12], KeyRecord{});
    EXPECT_TRUE(slot.Modified);

    // A CSV with row numbers: the rows keep their distances, the first at the selection.
    PutElsewhere("Row,Comment\n007,first\n009,third\n");
    Run(form, Command::EditPaste, 30, 30);
    EXPECT_EQ(CommentBytes(slot.Records[30]), "first");
    EXPECT_EQ(slot.Records[31], KeyRecord{});
    EXPECT_EQ(CommentBytes(slot.Records[32]), "third");

    // Copying rows in the editor again makes its own rows the newer ones.
    Run(form, Command::EditCopy, 3, 3);
    Run(form, Command::EditPaste, 40, 40);
    EXPECT_EQ(slot.Records[40], slot.Records[3]);
}

// Pasted text keeps a Dallas key as typed even when its CRC does not match; the status bar names
// the rows where such keys landed. The editor's own rows paste without a word.
TEST_F(RowClipboardTest, DallasKeysWithAWrongCrcArePastedAndNamed)
{
    MainWindow& form = Start();
    PutElsewhere("Key type\tKey code\tComment\n"
                 "DS1990A (Dallas)\t01 - CDAB89674523 - E9\tright\n"
                 "DS1990B (Dallas)\t01 - CDAB89674523 - 00\twrong\n"
                 "Cyfral (DC-2000)\t1234\tno CRC typed\n"
                 "DS1990A (Dallas)\t01 - 000000000001 - 00\twrong too\n");
    Run(form, Command::EditPaste, 60, 60);
    const FileSlot& slot = *form.Ws().Current();
    EXPECT_EQ(slot.Records[61].Type, 4);
    EXPECT_EQ(slot.Records[61].Code[7], 0x00);
    EXPECT_EQ(CommentBytes(slot.Records[63]), "wrong too");
    EXPECT_EQ(form.StatusPanel(0).text(),
              "Rows 061 and 063 hold Dallas keys whose CRC does not match their code; they are kept as typed.");
    EXPECT_TRUE(Messages.History.empty());

    // Rows past the end of the file are not pasted, and not named (once the paste is confirmed).
    Messages.Answers = {PromptAnswer::Yes};
    Run(form, Command::EditPaste, 498, 498);
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_EQ(form.StatusPanel(0).text(),
              "Row 499 holds a Dallas key whose CRC does not match its code; it is kept as typed.");

    form.StatusPanel(0).clear();
    Run(form, Command::EditCopy, 61, 61);
    Run(form, Command::EditPaste, 70, 70);
    EXPECT_EQ(slot.Records[70], slot.Records[61]);
    EXPECT_EQ(form.StatusPanel(0).text(), "");
}

TEST_F(RowClipboardTest, TextThatHoldsNoRowsPastesNothingAndSaysWhy)
{
    MainWindow& form = Start();
    Run(form, Command::EditCopy, 3, 3);
    const SlotRecords before = form.Ws().Current()->Records;
    const struct {
        QString Text;
        QString Note;
    } cases[] = {
        {"Dear all, the door code changed.", "Nothing pasted from the clipboard: line 1: no header line with the "
                                             "column names (Key type, Key code, Comment, ...)"},
        {"Key type\tKey code\nEM Marin 410x\t11 22 GG 44 55\n",
         "Nothing pasted from the clipboard: line 2: the key code of EM Marin 410x is 10 hexadecimal digits, for "
         "example 1122334455 - RF64"},
        {"Key type\tComment\n", "Nothing pasted from the clipboard: its table has no rows of keys."},
        {QString(2 << 20, 'x'), "Nothing pasted from the clipboard: its text is larger than 1 MiB."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Note.toStdString());
        PutElsewhere(c.Text);
        QElapsedTimer timer;
        timer.start();
        Run(form, Command::EditPaste, 50, 50);
        EXPECT_LT(timer.elapsed(), 2000);
        EXPECT_EQ(form.StatusPanel(0).text(), c.Note);
        EXPECT_TRUE(form.Ws().Current()->Records == before);
    }
    // The note is said again in the language the window turns to.
    form.SetInterfaceLanguage(Language::Ukrainian);
    form.ApplyMainCaptions();
    EXPECT_EQ(form.StatusPanel(0).text(), "Нічого не вставлено з буфера обміну: його текст більший за 1 МіБ.");
    EXPECT_TRUE(Messages.History.empty());
}

} // namespace
} // namespace tessaly
