#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "DeviceSimulator.h"
#include "SimulatorBackend.h"
#include "device/DeviceRecord.h"
#include "device/Protocol.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"
#include "support/Child.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingReporter.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/TestSeed.h"
#include "support/WorkspaceEdits.h"
#include "ui/device/KeyOperationDialog.h"
#include "ui/device/TransferDialog.h"
#include "ui/grid/KeyGrid.h"
#include "ui/window/MainWindow.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly {
namespace {

using test::Child;

using CodeArea = std::array<std::uint8_t, CodeAreaSize>;

// The simulator, plus reports that reach the editor before anything the device sends, and a look at
// every command on its way out.
class StrayBackend : public DeviceBackend {
public:
    explicit StrayBackend(DeviceSimulator& sim) : Inner(sim) {}

    bool FindDevicePath(std::string& path) override { return Inner.FindDevicePath(path); }
    bool Open(const std::string& path) override { return Inner.Open(path); }
    void Close() override { Inner.Close(); }
    bool Write(const Report& report, int timeoutMs) override
    {
        if (BeforeWrite) {
            BeforeWrite(report);
        }
        return Inner.Write(report, timeoutMs);
    }
    bool Read(Report& report, int timeoutMs) override
    {
        if (!Stray.empty()) {
            report = Stray.front();
            Stray.pop_front();
            return true;
        }
        return Inner.Read(report, timeoutMs);
    }
    bool HandleLost() override { return Inner.HandleLost(); }

    SimulatorBackend Inner;
    std::deque<Report> Stray;
    std::function<void(const Report&)> BeforeWrite;
};

Report DeviceMessage(std::uint8_t status, std::uint8_t byte1 = 0, const CodeArea& code = {}, bool sealed = true)
{
    Report report{};
    report[1] = status;
    report[2] = byte1;
    std::copy(code.begin(), code.end(), report.begin() + 3);
    report[ChecksumIndex] = static_cast<std::uint8_t>(ReportChecksum(report) + (sealed ? 0 : 1));
    return report;
}

CodeArea Code(std::uint8_t first, std::uint8_t last = 0)
{
    CodeArea code{};
    code[0] = first;
    code[1] = 0x5A;
    code[CodeAreaSize - 1] = last;
    return code;
}

KeyRecord Key(std::uint8_t type, const CodeArea& code, const char* comment = "")
{
    KeyRecord record;
    record.Type = type;
    record.Code = code;
    SetCommentBytes(record, comment);
    return record;
}

// The editor over the in-process simulator; waits are answered at once.
class KeyOperationDialogTest : public test::MainWindowFixture {
protected:
    KeyOperationDialogTest() { CloseWithoutSavingAtEnd = true; }

    MainWindow& Start()
    {
        Link.ShutdownFlag = false; // raised by the last window's close
        Link.Hooks().Sleep = [this](unsigned) {
            if (OnPause) {
                OnPause();
            }
        };
        return StartWindow(Link);
    }

    KeyOperationDialog& Dialog() { return Form->KeyOperations(); }
    TransferDialog& Transfers() { return Form->Transfers(); }
    const FileSlot& Slot() { return *Form->Ws().Current(); }
    QString Panel0() { return Form->StatusPanel(0).text(); }

    std::vector<std::uint8_t> CommandsSince(std::size_t mark) const
    {
        return {Sim.Commands.begin() + static_cast<std::ptrdiff_t>(mark), Sim.Commands.end()};
    }
    long CountSince(std::size_t mark, std::uint8_t command) const
    {
        return std::count(Sim.Commands.begin() + static_cast<std::ptrdiff_t>(mark), Sim.Commands.end(), command);
    }

    void Select(int first, int last)
    {
        Form->Grid().SelectRecords(first, last);
        Form->UpdateCommandStates();
    }

    DeviceSimulator Sim;
    StrayBackend Backend{Sim};
    Device Transport{Backend};
    DeviceLink Link{Transport};
    std::function<void()> OnPause;
};

TEST_F(KeyOperationDialogTest, KeyReadingFillsTheSelectedRowsOneKeyPerCommand)
{
    MainWindow& form = Start();
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 3, Key(3, Code(0x77), "kept"));
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 5, Key(1, Code(0x55), "after"));
    const KeyRecord before5 = Slot().Records[5];
    Sim.Keys = {{1, Code(0x01, 0xA1)}, {128, Code(0x02, 0xA2)}, {140, Code(0x03, 0xA3)}};
    Select(2, 4); // grid rows 3 to 5
    const std::size_t mark = Sim.Commands.size();
    form.Action(Command::KeysRead)->trigger();

    KeyOperationDialog& dialog = Dialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Keys reading");
    EXPECT_EQ(Child<QLabel>(dialog, "InfoPanel").text(), "Waiting...");
    EXPECT_TRUE(Child<QPushButton>(dialog, "NextButton").isEnabled());
    EXPECT_TRUE(dialog.PollTimer->isActive());
    EXPECT_EQ(dialog.PollTimer->interval(), 100);
    EXPECT_EQ(CountSince(mark, CommandReadKey), 1);

    for (int row = 2; row <= 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(dialog.CurrentRow, row);
        EXPECT_EQ(dialog.AwaitedReply, KeyOperationDialog::AwaitKey);
        dialog.EventReadFunc();
        const KeyRecord& stored = Slot().Records[static_cast<std::size_t>(row)];
        EXPECT_EQ(stored.Code, Code(static_cast<std::uint8_t>(row - 1), static_cast<std::uint8_t>(0xA0 + row - 1)));
        EXPECT_EQ(CountSince(mark, CommandReadKey), std::min(row - 1, 2) + 1);
        EXPECT_EQ(form.Grid().model()->index(row, KeyGridModel::TypeColumn).data().toString(),
                  QString::fromLatin1(KeyTypeName(stored.Type).data()));
    }
    EXPECT_EQ(Slot().Records[2].Type, 1);
    EXPECT_EQ(Slot().Records[3].Type, 128);
    EXPECT_EQ(CommentBytes(Slot().Records[3]), "kept"); // the comment stays
    EXPECT_EQ(Slot().Records[4].Type, 140);
    EXPECT_EQ(Slot().Records[5], before5);
    EXPECT_TRUE(Slot().Modified);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.PollTimer->isActive());
    EXPECT_TRUE(dialog.ClosingFlag);
    EXPECT_EQ(Sim.Commands.back(), CommandStop);
    EXPECT_EQ(CountSince(mark, CommandReadKey), 3);
}

TEST_F(KeyOperationDialogTest, ASingleRowIsReadByThePollTimerAndNextStaysDisabled)
{
    MainWindow& form = Start();
    Sim.Keys = {{131, Code(0x42)}};
    Select(7, 7);
    form.Action(Command::KeysRead)->trigger();
    KeyOperationDialog& dialog = Dialog();
    EXPECT_FALSE(Child<QPushButton>(dialog, "NextButton").isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 3000);
    EXPECT_EQ(Slot().Records[7].Type, 131);
    EXPECT_EQ(Slot().Records[7].Code, Code(0x42));
    EXPECT_EQ(form.StatusPanel(1).text(), "Used cells: 1");
}

TEST_F(KeyOperationDialogTest, KeysOfAnUnusedTypeLeaveTheirRowAndReadingGoesOn)
{
    MainWindow& form = Start();
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 0, Key(2, Code(0x10), "zero"));
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 1, Key(2, Code(0x11), "five"));
    const KeyRecord before0 = Slot().Records[0];
    const KeyRecord before1 = Slot().Records[1];
    Sim.Keys = {{0, Code(0xEE)}, {141, Code(0xEF)}, {4, Code(0x01)}};
    Select(0, 2);
    form.Action(Command::KeysRead)->trigger();
    for (int i = 0; i < 3; ++i) {
        Dialog().EventReadFunc();
    }
    EXPECT_EQ(Slot().Records[0], before0);
    EXPECT_EQ(Slot().Records[1], before1);
    EXPECT_EQ(Slot().Records[2].Type, 4);
    EXPECT_FALSE(Dialog().isVisible());
}

TEST_F(KeyOperationDialogTest, TheDeviceCancellingAReadClosesTheDialog)
{
    MainWindow& form = Start();
    Sim.Keys = {{1, Code(0x01)}}; // the second request finds no key: message 5
    Select(0, 2);
    form.Action(Command::KeysRead)->trigger();
    Dialog().EventReadFunc();
    ASSERT_TRUE(Dialog().isVisible());
    Dialog().EventReadFunc();
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_EQ(Slot().Records[0].Type, 1);
    EXPECT_EQ(Slot().Records[1], KeyRecord{});
    EXPECT_EQ(Slot().Records[2], KeyRecord{});
    EXPECT_EQ(Sim.Commands.back(), CommandStop);
}

TEST_F(KeyOperationDialogTest, CancelAndTheCloseBoxEndReadingWithTheStopCommand)
{
    Start();
    Backend.Inner.HoldMessages = true;
    Sim.Keys = {{1, Code(0x01)}};
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        Select(0, 1);
        Form->Action(Command::KeysRead)->trigger();
        ASSERT_TRUE(Dialog().isVisible());
        const std::size_t mark = Sim.Commands.size();
        if (closeBox) {
            Dialog().close();
        } else {
            QTest::mouseClick(&Child<QPushButton>(Dialog(), "CancelButton"), Qt::LeftButton);
        }
        EXPECT_FALSE(Dialog().isVisible());
        EXPECT_FALSE(Dialog().PollTimer->isActive());
        EXPECT_EQ(CommandsSince(mark), std::vector<std::uint8_t>{CommandStop});
        Backend.Inner.ReleaseMessages();
        Dialog().EventReadFunc();
        EXPECT_EQ(Slot().Records[0], KeyRecord{});
    }
}

TEST_F(KeyOperationDialogTest, BlankWritingSkipsEmptyRowsAndStaysOpenAfterTheLast)
{
    MainWindow& form = Start();
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 2, Key(1, Code(0x01, 0x21), "two"));
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 4, Key(128, Code(0x02, 0x24)));
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 6, Key(3, Code(0x03))); // below the selection
    const SlotRecords before = Slot().Records;
    Select(0, 5);
    EXPECT_FALSE(form.Action(Command::KeysWrite)->isEnabled()); // the top row is empty
    KeyOperationDialog& dialog = Dialog();
    dialog.StartBlankWrite();

    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Keys writing");
    EXPECT_EQ(dialog.CurrentRow, 2);
    EXPECT_EQ(Child<QLabel>(dialog, "KeyTypeLabel").text(), " Key: DS1990A (Dallas)");
    EXPECT_EQ(Child<QLabel>(dialog, "KeyCodeLabel").text(),
              QStringLiteral(" Code: ") + QString::fromStdString(KeyCodeText(1, Code(0x01, 0x21))));
    ASSERT_EQ(Sim.WrittenBlanks.size(), 1u);
    EXPECT_EQ(Sim.WrittenBlanks[0], (SimulatedKey{1, Code(0x01, 0x21)}));
    QPushButton& next = Child<QPushButton>(dialog, "NextButton");
    EXPECT_TRUE(next.isEnabled());
    dialog.EventReadFunc();
    EXPECT_EQ(Child<QLabel>(dialog, "InfoPanel").text(), "The key is successfully written.");
    EXPECT_FALSE(dialog.PollTimer->isActive());

    QTest::mouseClick(&next, Qt::LeftButton);
    EXPECT_EQ(dialog.CurrentRow, 4);
    EXPECT_FALSE(next.isEnabled()); // record 5 is empty and record 6 lies outside the selection
    dialog.EventReadFunc();
    EXPECT_TRUE(dialog.isVisible());

    QTest::mouseClick(&Child<QPushButton>(dialog, "RepeatButton"), Qt::LeftButton);
    ASSERT_EQ(Sim.WrittenBlanks.size(), 3u);
    EXPECT_EQ(Sim.WrittenBlanks[1], (SimulatedKey{128, Code(0x02, 0x24)}));
    EXPECT_EQ(Sim.WrittenBlanks[2], Sim.WrittenBlanks[1]);

    QTest::mouseClick(&Child<QPushButton>(dialog, "EndButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Sim.Commands.back(), CommandStop);
    EXPECT_EQ(Slot().Records, before);
    EXPECT_FALSE(Slot().Modified);
}

TEST_F(KeyOperationDialogTest, BlankWritingFromTheMenuNeedsAUsedTopRowAndAllEmptyRowsShowNothing)
{
    MainWindow& form = Start();
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 9, Key(1, Code(0x01)));
    Select(0, 3);
    const std::size_t mark = Sim.Commands.size();
    Dialog().StartBlankWrite();
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_TRUE(CommandsSince(mark).empty());

    Select(9, 9);
    ASSERT_TRUE(form.Action(Command::KeysWrite)->isEnabled());
    form.GridPopup().findChild<QAction*>(QStringLiteral("PopUpWriteKey"))->trigger();
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(Sim.WrittenBlanks.size(), 1u);
}

struct ResultCase {
    Language Lang;
    int WriteResult;
    const char* Result;
    const char* KeyLabel;
    const char* CodeLabel;
};

TEST_F(KeyOperationDialogTest, WriteResultsAndLabelsInBothLanguages)
{
    const ResultCase cases[] = {
        {Language::English, 6, "Write error.", " Key: ", " Code: "},
        {Language::English, WriteResultCancel, "Write operation is cancelled.", " Key: ", " Code: "},
        {Language::Russian, 6, "Ошибка записи.", "Ключ: ", "  Код: "},
        {Language::Russian, WriteResultCancel, "Операция записи отменена.", "Ключ: ", "  Код: "},
    };
    MainWindow& form = Start();
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 0, Key(140, Code(0x31, 0x02)));
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.Result);
        form.SetInterfaceLanguage(c.Lang);
        Sim.WriteResult = c.WriteResult;
        Select(0, 0);
        form.Action(Command::KeysWrite)->trigger();
        KeyOperationDialog& dialog = Dialog();
        EXPECT_EQ(Child<QLabel>(dialog, "KeyTypeLabel").text(), QString::fromUtf8(c.KeyLabel) + "Texcom");
        EXPECT_EQ(Child<QLabel>(dialog, "KeyCodeLabel").text(),
                  QString::fromUtf8(c.CodeLabel) + QString::fromStdString(KeyCodeText(140, Code(0x31, 0x02))));
        dialog.EventReadFunc();
        EXPECT_EQ(Child<QLabel>(dialog, "InfoPanel").text(), QString::fromUtf8(c.Result));
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();
    }
}

TEST_F(KeyOperationDialogTest, LayoutsAndCaptions)
{
    MainWindow& form = Start();
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 0, Key(1, Code(0x01)));
    Backend.Inner.HoldMessages = true;
    KeyOperationDialog& dialog = Dialog();
    const auto visible = [&dialog](const char* name) { return Child<QWidget>(dialog, name).isVisible(); };
    const auto enabled = [&dialog](const char* name) { return Child<QWidget>(dialog, name).isEnabled(); };

    Select(0, 0);
    form.Action(Command::KeysRead)->trigger();
    EXPECT_EQ(dialog.size(), QSize(337, 135));
    EXPECT_EQ(Child<QWidget>(dialog, "InfoPanel").geometry(), QRect(32, 19, 273, 27));
    EXPECT_TRUE(visible("CancelButton") && enabled("CancelButton"));
    EXPECT_FALSE(visible("KeyFrame") || visible("ResultFrame"));
    EXPECT_FALSE(enabled("RepeatButton") || enabled("NextButton") || enabled("EndButton"));
    const QPoint centre = dialog.frameGeometry().center();
    EXPECT_LE((centre - form.frameGeometry().center()).manhattanLength(), 2);
    dialog.close();

    form.SetInterfaceLanguage(Language::Russian);
    form.Action(Command::KeysWrite)->trigger();
    EXPECT_EQ(dialog.size(), QSize(337, 245));
    EXPECT_EQ(Child<QWidget>(dialog, "InfoPanel").geometry(), QRect(32, 119, 273, 27));
    EXPECT_TRUE(visible("KeyFrame") && visible("ResultFrame") && visible("RepeatButton"));
    EXPECT_FALSE(visible("CancelButton") || enabled("CancelButton"));
    EXPECT_TRUE(enabled("RepeatButton") && enabled("EndButton"));
    dialog.close();

    const struct {
        Language Lang;
        const char* ReadingTitle;
        const char* WritingTitle;
        const char* KeyFrame;
        const char* ResultFrame;
        const char* Repeat;
        const char* Next;
        const char* End;
        const char* Cancel;
        const char* Waiting;
        const char* KeyLabel;
        const char* CodeLabel;
    } captions[] = {
        {Language::Russian, "Чтение ключей", "Запись заготовок", "Записывается:", "Результат операции:", "Повторить",
         "Следующий", "Завершить", "Отмена", "Ожидание...", "Ключ: ", "  Код: "},
        {Language::Ukrainian, "Читання ключів", "Запис заготовок", "Записується:", "Результат операції:", "Повторити",
         "Наступний", "Завершити", "Скасувати", "Очікування...", "Ключ: ", "  Код: "},
    };
    for (const auto& c : captions) {
        SCOPED_TRACE(c.WritingTitle);
        form.SetInterfaceLanguage(c.Lang);
        form.Action(Command::KeysRead)->trigger();
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.ReadingTitle));
        EXPECT_EQ(Child<QPushButton>(dialog, "CancelButton").text(), QString::fromUtf8(c.Cancel));
        EXPECT_EQ(Child<QLabel>(dialog, "InfoPanel").text(), QString::fromUtf8(c.Waiting));
        dialog.close();

        form.Action(Command::KeysWrite)->trigger();
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.WritingTitle));
        EXPECT_EQ(Child<QGroupBox>(dialog, "KeyFrame").title(), QString::fromUtf8(c.KeyFrame));
        EXPECT_EQ(Child<QGroupBox>(dialog, "ResultFrame").title(), QString::fromUtf8(c.ResultFrame));
        EXPECT_EQ(Child<QPushButton>(dialog, "RepeatButton").text(), QString::fromUtf8(c.Repeat));
        EXPECT_EQ(Child<QPushButton>(dialog, "NextButton").text(), QString::fromUtf8(c.Next));
        EXPECT_EQ(Child<QPushButton>(dialog, "EndButton").text(), QString::fromUtf8(c.End));
        EXPECT_EQ(Child<QPushButton>(dialog, "CancelButton").text(), QString::fromUtf8(c.Cancel));
        EXPECT_EQ(Child<QLabel>(dialog, "InfoPanel").text(), QString::fromUtf8(c.Waiting));
        EXPECT_EQ(Child<QLabel>(dialog, "KeyTypeLabel").text(),
                  QString::fromUtf8(c.KeyLabel) + QString::fromStdString(std::string(KeyTypeName(1))));
        EXPECT_EQ(Child<QLabel>(dialog, "KeyCodeLabel").text(),
                  QString::fromUtf8(c.CodeLabel) + QString::fromStdString(KeyCodeText(1, Code(0x01))));
        dialog.close();
    }
}

TEST_F(KeyOperationDialogTest, AFailedStartCommandShowsTheErrorAndCloses)
{
    for (const Command command : {Command::KeysRead, Command::KeysWrite}) {
        SCOPED_TRACE(static_cast<int>(command));
        Start();
        test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 0, Key(1, Code(0x01)));
        Select(0, 0);
        Sim.Faults.RejectNext = CommandAttempts;
        const std::size_t mark = Sim.Commands.size();
        Form->Action(command)->trigger();
        EXPECT_FALSE(Dialog().isVisible());
        EXPECT_FALSE(Dialog().PollTimer->isActive());
        EXPECT_EQ(Panel0(), "Data transfer error.");
        EXPECT_EQ(CountSince(mark, command == Command::KeysRead ? CommandReadKey : CommandWriteBlank), 9);
        EXPECT_EQ(Sim.Commands.back(), CommandStop);
        TearDown();
        Form.reset();
    }
}

TEST_F(KeyOperationDialogTest, ClosingWhileTheStartCommandRetriesStartsNoPolling)
{
    MainWindow& form = Start();
    Select(0, 1);
    Sim.Keys = {{1, Code(0x01)}, {2, Code(0x02)}};
    Sim.Faults.RejectNext = 1; // the first Read key is answered on its second attempt
    bool clicked = false;
    OnPause = [&] {
        if (!clicked) {
            clicked = true;
            QTest::mouseClick(&Child<QPushButton>(Dialog(), "CancelButton"), Qt::LeftButton);
        }
    };
    form.Action(Command::KeysRead)->trigger();
    ASSERT_TRUE(clicked);
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_FALSE(Dialog().PollTimer->isActive());
    EXPECT_EQ(Dialog().AwaitedReply, KeyOperationDialog::AwaitNothing);
    Dialog().EventReadFunc(); // the key the device still sends
    EXPECT_EQ(Slot().Records[0], KeyRecord{});
    EXPECT_FALSE(Slot().Modified);
}

TEST_F(KeyOperationDialogTest, MessagesThatDoNotFitWhatIsAwaitedAreIgnored)
{
    MainWindow& form = Start();
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 0, Key(1, Code(0x01)));
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 1, Key(1, Code(0x02)));
    const SlotRecords before = Slot().Records;
    KeyOperationDialog& dialog = Dialog();
    QLabel& panel = Child<QLabel>(dialog, "InfoPanel");

    // Nothing awaited, before any operation.
    Backend.Stray = {DeviceMessage(StatusKeyRead, 1, Code(0xEE)), DeviceMessage(StatusCancelled),
                     DeviceMessage(StatusWriteFinished, 0)};
    for (int i = 0; i < 3; ++i) {
        dialog.EventReadFunc();
    }
    EXPECT_EQ(Slot().Records, before);

    // Writing: a key message, a bad checksum, a reply status and an unknown status change nothing.
    Backend.Inner.HoldMessages = true;
    Select(0, 1);
    form.Action(Command::KeysWrite)->trigger();
    Backend.Stray = {DeviceMessage(StatusKeyRead, 1, Code(0xEE)), DeviceMessage(StatusCancelled, 0, {}, false),
                     DeviceMessage(StatusAccepted), DeviceMessage(0xFF, 1)};
    for (int i = 0; i < 4; ++i) {
        dialog.EventReadFunc();
    }
    EXPECT_EQ(panel.text(), "Waiting...");
    EXPECT_EQ(dialog.AwaitedReply, KeyOperationDialog::AwaitWriteResult);
    Backend.Stray = {DeviceMessage(StatusWriteFinished, 4)};
    dialog.EventReadFunc();
    EXPECT_EQ(panel.text(), "Error - The code is already written.");
    // The result is shown: later messages leave it.
    Backend.Stray = {DeviceMessage(StatusCancelled), DeviceMessage(StatusWriteFinished, 0),
                     DeviceMessage(StatusKeyRead, 1, Code(0xEE))};
    for (int i = 0; i < 3; ++i) {
        dialog.EventReadFunc();
    }
    EXPECT_EQ(panel.text(), "Error - The code is already written.");
    dialog.close();
    EXPECT_EQ(Slot().Records, before);

    // Reading: a write result is no key; after the last row a late key lands nowhere.
    Select(2, 2);
    form.Action(Command::KeysRead)->trigger();
    Backend.Stray = {DeviceMessage(StatusWriteFinished, 0)};
    dialog.EventReadFunc();
    EXPECT_TRUE(dialog.isVisible());
    Backend.Stray = {DeviceMessage(StatusKeyRead, 129, Code(0x33)), DeviceMessage(StatusKeyRead, 130, Code(0x44))};
    dialog.EventReadFunc();
    EXPECT_FALSE(dialog.isVisible());
    dialog.EventReadFunc();
    EXPECT_EQ(Slot().Records[2].Type, 129);
    EXPECT_EQ(Slot().Records[2].Code, Code(0x33));
    EXPECT_EQ(Slot().Records[3], KeyRecord{});
}

// Messages of every kind at random moments, between random button presses and new operations:
// only rows of the running operation's selection change, only their type and code, and polling
// runs exactly while the dialog waits for the device.
TEST_F(KeyOperationDialogTest, MessagesInAnyOrderAndAtAnyTimeStayInsideTheSelection)
{
    Start();
    std::mt19937 random(test::TestSeed(20240605));
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto byte = [&] { return static_cast<std::uint8_t>(pick(0, 255)); };
    for (int row = 0; row < MaxRecords; row += 3) {
        test::PutRecord(
            Form->Ws(), Form->Ws().CurrentSlot(), row,
            Key(static_cast<std::uint8_t>(row % 2 == 0 ? 1 : 128), Code(static_cast<std::uint8_t>(row)), "note"));
    }
    KeyOperationDialog& dialog = Dialog();
    // Presses also land while a command waits between its attempts.
    OnPause = [&] {
        if (dialog.isVisible() && pick(0, 3) == 0) {
            const char* buttons[] = {"CancelButton", "EndButton", "NextButton", "RepeatButton"};
            QTest::mouseClick(&Child<QPushButton>(dialog, buttons[pick(0, 3)]), Qt::LeftButton);
        }
    };
    SlotRecords snapshot = Slot().Records;
    int first = 0;
    int last = -1;
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        Backend.Inner.HoldMessages = pick(0, 1) == 1;
        switch (pick(0, 7)) {
        case 0:
            if (!dialog.isVisible()) {
                snapshot = Slot().Records;
                first = pick(0, MaxRecords - 1);
                last = std::min(MaxRecords - 1, first + pick(0, 4));
                Select(first, last);
                for (int k = 0; k < 3; ++k) {
                    Sim.Keys.push_back({byte(), Code(byte(), byte())});
                }
                Sim.WriteResult = pick(-1, 8);
                if (pick(0, 1) == 0) {
                    dialog.StartKeyRead();
                } else {
                    dialog.StartBlankWrite();
                }
            }
            break;
        case 1:
            Backend.Stray.push_back(
                DeviceMessage(static_cast<std::uint8_t>(pick(0, 6)), byte(), Code(byte(), byte()), pick(0, 5) != 0));
            break;
        case 2:
            Backend.Inner.ReleaseMessages();
            break;
        case 3:
        case 4:
            dialog.EventReadFunc();
            break;
        case 5:
            if (dialog.isVisible()) {
                QTest::mouseClick(&Child<QPushButton>(dialog, pick(0, 1) == 0 ? "NextButton" : "RepeatButton"),
                                  Qt::LeftButton);
            }
            break;
        case 6:
            if (pick(0, 3) == 0) {
                dialog.close();
            }
            break;
        default:
            Sim.Faults.RejectNext = pick(0, 1) == 0 ? 0 : pick(1, 9);
            break;
        }
        ASSERT_EQ(dialog.PollTimer->isActive(), dialog.AwaitedReply != KeyOperationDialog::AwaitNothing);
        ASSERT_TRUE(dialog.isVisible() || !dialog.PollTimer->isActive());
        ASSERT_TRUE(dialog.CurrentRow >= 0 && dialog.CurrentRow < MaxRecords);
        for (int row = 0; row < MaxRecords; ++row) {
            const KeyRecord& now = Slot().Records[static_cast<std::size_t>(row)];
            const KeyRecord& was = snapshot[static_cast<std::size_t>(row)];
            if (now == was) {
                continue;
            }
            ASSERT_TRUE(row >= first && row <= last) << "row " << row;
            ASSERT_TRUE(IsUsedType(now.Type)) << "row " << row;
            ASSERT_EQ(CommentBytes(now), CommentBytes(was)) << "row " << row;
        }
    }
}

TEST_F(KeyOperationDialogTest, LockKeyLowersTheClosingFlagAndSendsNothing)
{
    MainWindow& form = Start();
    ASSERT_TRUE(Dialog().ClosingFlag);
    const std::size_t mark = Sim.Commands.size();
    form.Action(Command::KeysFinal)->trigger();
    EXPECT_FALSE(Dialog().ClosingFlag);
    EXPECT_TRUE(CommandsSince(mark).empty());
    EXPECT_FALSE(Dialog().isVisible());
}

TEST_F(KeyOperationDialogTest, DownloadFillsTheSlotWithTheGaugeFollowingEachRecord)
{
    Sim.ModelLetter = 'B'; // a Lark: 100 records
    Sim.FirmwareText = "3.86";
    Sim.Database[0] = DeviceRecordFromKeyRecord(Key(1, Code(0x01), "first"));
    Sim.Database[99] = DeviceRecordFromKeyRecord(Key(128, Code(0x63), "last"));
    Sim.Database[100] = DeviceRecordFromKeyRecord(Key(3, Code(0x64))); // beyond the capacity
    MainWindow& form = Start();
    ASSERT_EQ(form.Ws().Capacity(), 100);
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 50, Key(2, Code(0x32)));
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 300,
                    Key(2, Code(0x32))); // a hidden row: the download empties it too
    QProgressBar& gauge = Child<QProgressBar>(Transfers(), "Gauge");
    std::vector<int> gaugeAtRecord;
    Backend.BeforeWrite = [&](const Report& report) {
        if (report[1] == CommandReadRecord) {
            EXPECT_TRUE(Transfers().isVisible());
            EXPECT_TRUE(gauge.isVisible());
            gaugeAtRecord.push_back(gauge.value());
        }
    };
    const std::size_t mark = Sim.Commands.size();
    form.Action(Command::DataBaseRead)->trigger();

    EXPECT_EQ(Transfers().windowTitle(), "Downloading database.");
    EXPECT_EQ(gauge.minimum(), 0);
    EXPECT_EQ(gauge.maximum(), 99);
    ASSERT_EQ(gaugeAtRecord.size(), 100u);
    for (std::size_t i = 0; i < gaugeAtRecord.size(); ++i) {
        EXPECT_EQ(gaugeAtRecord[i], static_cast<int>(i));
    }
    EXPECT_EQ(Slot().Records[0], Key(1, Code(0x01), "first"));
    EXPECT_EQ(Slot().Records[99], Key(128, Code(0x63), "last"));
    EXPECT_EQ(Slot().Records[50], KeyRecord{});
    EXPECT_EQ(Slot().Records[100], KeyRecord{});
    EXPECT_EQ(Slot().Records[300], KeyRecord{});
    EXPECT_TRUE(Slot().Modified);
    EXPECT_FALSE(Transfers().isVisible());
    EXPECT_EQ(form.StatusPanel(1).text(), "Used cells: 2");
    const std::vector<std::uint8_t> sent = CommandsSince(mark);
    EXPECT_EQ(sent.front(), CommandStop);
    EXPECT_EQ(sent.back(), CommandStop);
    EXPECT_EQ(CountSince(mark, CommandReadRecord), 100);
}

TEST_F(KeyOperationDialogTest, TransfersCountTheWorkspaceCapacityNotTheModel)
{
    MainWindow& form = Start();         // a Heron
    Config.SetWorkMode(WorkMode::Lark); // as the options dialog may set after the identification
    form.RefreshView();
    ASSERT_EQ(form.Ws().Capacity(), 100);
    for (const Command menu : {Command::DataBaseRead, Command::DataBaseWrite}) {
        const std::uint8_t command = menu == Command::DataBaseRead ? CommandReadRecord : CommandWriteRecord;
        SCOPED_TRACE(command);
        const std::size_t mark = Sim.Commands.size();
        form.Action(menu)->trigger();
        EXPECT_EQ(CountSince(mark, command), 100);
        EXPECT_EQ(Child<QProgressBar>(Transfers(), "Gauge").maximum(), menu == Command::DataBaseRead ? 99 : 100);
    }
}

TEST_F(KeyOperationDialogTest, AHeronIdentifiedAfterAWorkMode0StartKeepsEveryRecordOfTheOpenFile)
{
    const std::string path = Dir.File("house.db");
    std::vector<std::uint8_t> image(DeviceRecordCount * KeyRecordSize);
    for (std::size_t i = 0; i < DeviceRecordCount; ++i) {
        const KeyRecord key = Key(1, Code(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8)));
        KeyRecordToBytes(key, std::span(image).subspan(i * KeyRecordSize).first<KeyRecordSize>());
    }
    test::WriteBytes(path, image);
    Config.SetWorkMode(WorkMode::Lark);
    Config.SetOpenFile(0, path);
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(Config, Dir.File("Tessaly.cfg"), reporter));

    MainWindow& form = Start(); // the file opens in work mode 0, then the Heron answers
    ASSERT_EQ(form.Ws().Capacity(), 500);
    EXPECT_EQ(form.StatusPanel(1).text(), "Used cells: 500");
    EXPECT_FALSE(form.Grid().model()->index(499, 2).data().toString().isEmpty());
    form.Action(Command::SaveFile)->trigger();
    EXPECT_EQ(test::ReadBytes(path), image);
    EXPECT_TRUE(reporter.Errors.empty());
}

TEST_F(KeyOperationDialogTest, EachDownloadCommandReadsItsOwnRecords)
{
    struct Case {
        Command Menu;
        std::uint8_t DeviceCommand;
        const char* Caption;
    };
    const Case cases[] = {
        {Command::LogDownload, CommandReadLogRecord, "Downloading log."},
        {Command::ImportOldDB, CommandReadOldRecord, "Downloading database."},
    };
    Sim.Log[0][0] = 1;
    Sim.OldDatabase[0][0] = 3;
    MainWindow& form = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        Form->Ws().SetModified(Form->Ws().CurrentSlot(), false);
        const std::size_t mark = Sim.Commands.size();
        form.Action(c.Menu)->trigger();
        EXPECT_EQ(Transfers().windowTitle(), c.Caption);
        EXPECT_EQ(CountSince(mark, c.DeviceCommand), MaxRecords);
        EXPECT_EQ(Slot().Records[0].Type, c.DeviceCommand == CommandReadLogRecord ? 1 : 3);
        EXPECT_TRUE(Slot().Modified);
        EXPECT_FALSE(Transfers().isVisible());
    }
}

// The transfers' own tests go through every fault; the window shows one of them as it shows them all.
TEST_F(KeyOperationDialogTest, AFailedDownloadLeavesTheRows)
{
    Sim.Database[0] = DeviceRecordFromKeyRecord(Key(1, Code(0x01)));
    MainWindow& form = Start();
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 5, Key(2, Code(0x05), "mine"));
    const SlotRecords before = Slot().Records;
    // Record 120 is rejected on every attempt.
    Backend.BeforeWrite = [&](const Report& report) {
        if (report[1] == CommandReadRecord && report[2] == 120 && report[3] == 0 && Sim.Faults.RejectNext == 0) {
            Sim.Faults.RejectNext = CommandAttempts;
        }
    };
    form.Action(Command::DataBaseRead)->trigger();
    EXPECT_EQ(Slot().Records, before);
    EXPECT_FALSE(Slot().Modified);                                                       // the tab as it was
    EXPECT_EQ(form.Steps().History().UndoKind(form.Ws().CurrentSlot()), StepKind::Edit); // the set-up's, no other
    EXPECT_EQ(Panel0(), "Data transfer error.");
    EXPECT_FALSE(Transfers().isVisible());
    Backend.BeforeWrite = nullptr;
}

TEST_F(KeyOperationDialogTest, CancelDuringTheFirstRecordKeepsTheRows)
{
    MainWindow& form = Start();
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 0, Key(1, Code(0x01), "mine"));
    Sim.Database[0] = DeviceRecordFromKeyRecord(Key(3, Code(0x03)));
    const SlotRecords before = Slot().Records;
    // Record 0 needs a second attempt; Cancel is pressed in the pause between the two.
    bool rejected = false;
    Backend.BeforeWrite = [&](const Report& report) {
        if (report[1] == CommandReadRecord && !rejected) {
            rejected = true;
            Sim.Faults.RejectNext = 1;
        }
    };
    bool clicked = false;
    OnPause = [&] {
        if (rejected && !clicked) {
            clicked = true;
            QTest::mouseClick(&Child<QPushButton>(Transfers(), "CancelButton"), Qt::LeftButton);
        }
    };
    const std::size_t mark = Sim.Commands.size();
    form.Action(Command::DataBaseRead)->trigger();
    ASSERT_TRUE(clicked);
    EXPECT_EQ(Slot().Records, before);
    EXPECT_FALSE(Slot().Modified);
    EXPECT_FALSE(Transfers().isVisible());
    EXPECT_EQ(CountSince(mark, CommandReadRecord), 1); // Cancel ended the retries of record 0
    EXPECT_NE(Panel0(), "Data transfer error.");
}

TEST_F(KeyOperationDialogTest, UploadWritesEveryPositionAndLeavesTheSlot)
{
    MainWindow& form = Start();
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 0, Key(1, Code(0x01), "one"));
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 499, Key(140, Code(0x02), "last"));
    test::PutRecord(Form->Ws(), Form->Ws().CurrentSlot(), 7, Key(0, Code(0x07), "typeless"));
    for (DeviceRecord& record : Sim.Database) {
        record.fill(0xCC);
    }
    Messages.Answers.push_back(PromptAnswer::Yes); // the comment of row 7 is not kept
    form.Action(Command::DataBaseWrite)->trigger();
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_EQ(Messages.History[0].Text, "1 row has a comment but no key; the device keeps no comment without a key: "
                                        "007. Upload anyway?");
    EXPECT_EQ(Transfers().windowTitle(), "Uploading database.");
    EXPECT_EQ(Child<QProgressBar>(Transfers(), "Gauge").maximum(), 500);
    for (std::size_t i = 0; i < DeviceRecordCount; ++i) {
        ASSERT_EQ(Sim.Database[i], DeviceRecordFromKeyRecord(Slot().Records[i])) << i;
    }
    EXPECT_EQ(Sim.Database[7], DeviceRecord{});
    EXPECT_FALSE(Slot().Modified);
    EXPECT_FALSE(Transfers().isVisible());
}

TEST_F(KeyOperationDialogTest, ClosingTheDialogDoesNotStopTheLogClear)
{
    Sim.Log[3][0] = 1;
    MainWindow& form = Start();
    bool clicked = false;
    // Closed once the log's copy is made and the clear itself runs.
    OnPause = [&] {
        if (!clicked && Transfers().windowTitle() == "Clearing log.") {
            clicked = true;
            QTest::mouseClick(&Child<QPushButton>(Transfers(), "CancelButton"), Qt::LeftButton);
        }
    };
    const std::size_t mark = Sim.Commands.size();
    form.Action(Command::ClearLog)->trigger();
    ASSERT_TRUE(clicked);
    // Stop to start, Stop from the close, the clear, and Stop from the closing at the end.
    const std::vector<std::uint8_t> commands = CommandsSince(mark);
    ASSERT_GE(commands.size(), 4u);
    EXPECT_EQ(std::vector<std::uint8_t>(commands.end() - 4, commands.end()),
              (std::vector<std::uint8_t>{CommandStop, CommandStop, CommandClearLog, CommandStop}));
    EXPECT_EQ(Sim.Log[3], DeviceRecord{});
    EXPECT_EQ(Transfers().windowTitle(), "Clearing log.");
    EXPECT_EQ(Child<QProgressBar>(Transfers(), "Gauge").value(), 1);
    EXPECT_FALSE(Transfers().isVisible());
}

TEST_F(KeyOperationDialogTest, DownloadsAndKeyReadsIntoAModifiedTabAreStepsThatUndoGivesBack)
{
    struct Case {
        Command Menu;
        const char* Undo;
        const char* Done;
        const char* Russian;
        const char* Ukrainian;
    };
    const Case cases[] = {
        {Command::DataBaseRead, "Undo Database Download",
         "Downloaded 500 records into Data Base 1. Ctrl+Z restores the previous rows.",
         "Загружено записей: 500 в «Data Base 1». Ctrl+Z вернёт прежние строки.",
         "Завантажено записів: 500 у «Data Base 1». Ctrl+Z поверне попередні рядки."},
        {Command::LogDownload, "Undo Log Download",
         "Downloaded 500 log records into Data Base 1. Ctrl+Z restores the previous rows.",
         "Загружено записей журнала: 500 в «Data Base 1». Ctrl+Z вернёт прежние строки.",
         "Завантажено записів журналу: 500 у «Data Base 1». Ctrl+Z поверне попередні рядки."},
        {Command::ImportOldDB, "Undo Old-Format Download",
         "Downloaded 500 records into Data Base 1. Ctrl+Z restores the previous rows.",
         "Загружено записей: 500 в «Data Base 1». Ctrl+Z вернёт прежние строки.",
         "Завантажено записів: 500 у «Data Base 1». Ctrl+Z поверне попередні рядки."},
    };
    Sim.Database[0] = DeviceRecordFromKeyRecord(Key(1, Code(0x01), "device"));
    Sim.Log[0][0] = 1;
    Sim.OldDatabase[0][0] = 3;
    MainWindow& form = Start();
    Select(5, 5);
    form.Action(Command::EditClear)->trigger(); // an unsaved edit of its own first
    test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), 5, Key(2, Code(0x05), "mine"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Undo);
        const SlotRecords before = Slot().Records;
        form.Action(c.Menu)->trigger();
        const SlotRecords after = Slot().Records;
        ASSERT_TRUE(after != before);
        EXPECT_EQ(form.Action(Command::EditUndo)->text(), c.Undo);
        EXPECT_EQ(Panel0(), c.Done);
        for (const auto& [language, done] :
             {std::pair{Language::Russian, c.Russian}, std::pair{Language::Ukrainian, c.Ukrainian}}) {
            form.SetInterfaceLanguage(language);
            form.ApplyMainCaptions();
            EXPECT_EQ(Panel0(), QString::fromUtf8(done));
        }
        form.SetInterfaceLanguage(Language::English);
        form.ApplyMainCaptions();
        form.Action(Command::EditUndo)->trigger();
        EXPECT_TRUE(Slot().Records == before);
        EXPECT_TRUE(Slot().Modified); // the edit before the download is still unsaved
        form.Action(Command::EditRedo)->trigger();
        EXPECT_TRUE(Slot().Records == after);
        form.Action(Command::EditUndo)->trigger();
    }

    // F5 over a row that holds a key: one step per row read, the status says how to take it back.
    const SlotRecords before = Slot().Records;
    Sim.Keys = {{128, Code(0x02, 0xA2)}};
    Select(5, 5);
    form.Action(Command::KeysRead)->trigger();
    Dialog().EventReadFunc();
    EXPECT_EQ(Slot().Records[5].Type, 128);
    EXPECT_EQ(form.Action(Command::EditUndo)->text(), "Undo Key Read");
    EXPECT_EQ(Panel0(), "Key read into row 005. Ctrl+Z restores the previous row.");
    Select(0, 0);
    form.Action(Command::EditUndo)->trigger();
    EXPECT_TRUE(Slot().Records == before);
    EXPECT_EQ(form.Grid().SelectedRecords(), (std::pair{5, 5}));
}

TEST_F(KeyOperationDialogTest, UploadLogClearAndKeyWriteEndWithADoneLineThatFollowsTheLanguage)
{
    MainWindow& form = Start();
    test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), 2, Key(1, Code(0x01), "gate"));
    struct Case {
        Command Menu;
        const char* Done;
    };
    const Case cases[] = {
        {Command::DataBaseWrite,
         "Uploaded 500 records of Data Base 1 to the device. The device's database was copied to "},
        {Command::ClearLog, "The device's log is cleared. The device's log was copied to "},
        {Command::KeysWrite, "Row 002: The key is successfully written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Done);
        Sim.Faults.RejectNext = 2; // two retries show their texts first
        Select(2, 2);
        form.Action(c.Menu)->trigger();
        if (c.Menu == Command::KeysWrite) {
            Dialog().EventReadFunc();
        }
        EXPECT_TRUE(Panel0().startsWith(QString::fromUtf8(c.Done))) << Panel0().toStdString(); // and the copy's path
    }
    Dialog().close();

    // A key reading whose request needed retries, closed before any key came: no retry text stays.
    Sim.Faults.RejectNext = 2;
    form.Action(Command::KeysRead)->trigger();
    EXPECT_EQ(Panel0(), QString::fromStdString(RetryStatusText(2).English()));
    Dialog().close();
    EXPECT_EQ(Panel0(), "");

    Sim.WriteResult = 0;
    form.Action(Command::KeysWrite)->trigger();
    Dialog().EventReadFunc();
    Dialog().close();
    Config.SetLanguageSetting(LanguageSettingRussian);
    form.OptionsConfirmed(true);
    EXPECT_EQ(Panel0(), QStringLiteral("Строка 002: ") + Tr(WriteResultText(0), Language::Russian));
}

} // namespace
} // namespace tessaly
