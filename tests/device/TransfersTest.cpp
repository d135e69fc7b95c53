#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <random>

#include "SimulatedLink.h"
#include "device/Protocol.h"
#include "device/Transfers.h"

namespace tessaly {
namespace {

using test::SimulatedLink;

// What the operation dialog would have shown, and a Cancel button pressed by a test.
class RecordingObserver : public TransferObserver {
public:
    std::string Caption;
    int Minimum = -1;
    int Maximum = -1;
    std::vector<int> Values;
    std::vector<std::string> Texts;
    int Ends = 0;
    bool Closed = false;
    std::function<void(int)> OnProgress;

    void Begin(const std::string& caption, int minimum, int maximum) override
    {
        Caption = caption;
        Minimum = minimum;
        Maximum = maximum;
    }
    void Progress(int value) override
    {
        Values.push_back(value);
        if (OnProgress) {
            OnProgress(value);
        }
    }
    bool Cancelled() override { return Closed; }
    void Status(const std::string& text) override { Texts.push_back(text); }
    void End() override { ++Ends; }
};

void Connected(SimulatedLink& link, std::uint8_t letter = 'U', const char* firmware = "1.49")
{
    link.Sim.ModelLetter = letter;
    link.Sim.FirmwareText = firmware;
    link.Connect();
    EXPECT_TRUE(link.Link.DeviceOnline);
    link.Sim.Commands.clear();
}

// Stands in for the editor's device notification: an unplugged device is closed.
void CloseWhenUnplugged(SimulatedLink& link)
{
    link.OnPump = [&link] {
        if (link.Transport.DeviceOpen() && link.Backend.HandleLost()) {
            link.Transport.CloseDevice();
        }
    };
}

DeviceRecord UsedRecord(std::uint8_t type, std::string_view comment, std::vector<std::uint8_t> code)
{
    DeviceRecord record{};
    record[0] = type;
    std::copy(comment.begin(), comment.end(), record.begin() + 1);
    std::copy(code.begin(), code.end(), record.begin() + 26);
    return record;
}

KeyRecord Row(std::uint8_t type, std::string_view comment, std::vector<std::uint8_t> code)
{
    KeyRecord record;
    record.Type = type;
    SetCommentBytes(record, comment);
    std::copy(code.begin(), code.end(), record.Code.begin());
    return record;
}

// A slot whose rows a test can recognise afterwards.
FileSlot MarkedSlot()
{
    FileSlot slot;
    for (std::size_t i = 0; i < slot.Records.size(); i += 7) {
        slot.Records[i] = Row(2, "kept " + std::to_string(i), {0x01, static_cast<std::uint8_t>(i)});
    }
    return slot;
}

std::vector<std::uint8_t> Repeated(std::uint8_t command, std::size_t count)
{
    return std::vector<std::uint8_t>(count, command);
}

std::vector<std::uint8_t> Joined(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(DeviceRecordTest, ReceivedRecordsBecomeRows)
{
    const std::string full(25, 'W');
    DeviceRecord noZero = UsedRecord(1, full, {0x11, 0x22});
    const struct {
        const char* Name;
        DeviceRecord Record;
        KeyRecord Expected;
    } cases[] = {
        {"used", UsedRecord(140, "gate", {0xAA, 0xBB}), Row(140, "gate", {0xAA, 0xBB})},
        {"25 characters run into the code", noZero, Row(1, full, {0x11, 0x22})},
        {"text ends at its zero byte", UsedRecord(3, std::string_view("ab\0cd", 5), {0x01}), Row(3, "ab", {0x01})},
        {"type 5", UsedRecord(5, "x", {0x01}), KeyRecord{}},
        {"type 141", UsedRecord(141, "x", {0x01}), KeyRecord{}},
        {"type 0", UsedRecord(0, "x", {0x01}), KeyRecord{}},
        {"type 255", UsedRecord(255, full, {0xFF}), KeyRecord{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(KeyRecordFromDeviceRecord(c.Record), c.Expected);
    }

    DeviceRecord log{};
    log[0] = 131;
    const std::uint8_t stamp[] = {0x12, 0x34, 0x56, 0x07, 0x08, 0x09};
    std::copy(std::begin(stamp), std::end(stamp), log.begin() + 1);
    log[7] = 0x5A;
    log[40] = 0xA5;
    log[41] = 0xEE; // ignored tail
    const KeyRecord row = KeyRecordFromLogRecord(log);
    EXPECT_EQ(row.Type, 131);
    EXPECT_EQ(CommentBytes(row), "07/08/2009   12:34:56");
    EXPECT_EQ(row.Code[0], 0x5A);
    EXPECT_EQ(row.Code[33], 0xA5);
    log[0] = 141;
    EXPECT_EQ(KeyRecordFromLogRecord(log), KeyRecord{});
}

TEST(DeviceRecordTest, IndalaCodesAreRotatedRightByOneBit)
{
    using Bytes = std::vector<std::uint8_t>;
    const struct {
        std::uint8_t Type;
        Bytes Code;
        Bytes Expected;
    } cases[] = {
        {131, {0x01, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0x80}},
        {131, {0x03, 0, 0, 0, 0, 0, 0, 0x01}, {0x01, 0, 0, 0, 0, 0, 0x80, 0x80}},
        {131, {0x03, 0, 0, 0, 0, 0, 0, 0x80}, {0x03, 0, 0, 0, 0, 0, 0, 0x80}},
        {131, {0x02, 0x01, 0, 0, 0, 0, 0, 0, 0x77}, {0x81, 0, 0, 0, 0, 0, 0, 0, 0x77}}, // byte 8 stays
        {129, {0x01, 0, 0, 0, 0, 0, 0, 0}, {0x01, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Code));
        KeyRecord record = Row(c.Type, "", c.Code);
        AdjustIndalaCode(record);
        EXPECT_EQ(record, Row(c.Type, "", c.Expected));
    }
}

TEST(TransfersTest, DownloadReadsEveryPositionOfTheWorkMode)
{
    // The workspace's capacity counts, whichever model answers (the options may set another mode).
    const struct {
        std::uint8_t Letter;
        const char* Firmware;
        int Capacity;
    } cases[] = {{'B', "3.86", 100}, {'f', "1.19", 500}, {'U', "1.49", 500}, {'U', "1.49", 100}, {'B', "3.86", 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Letter << " " << c.Capacity);
        SimulatedLink link;
        Connected(link, c.Letter, c.Firmware);
        for (std::size_t i = 0; i < DeviceRecordCount; ++i) {
            link.Sim.Database[i] = UsedRecord(1, "key " + std::to_string(i), {0x01, static_cast<std::uint8_t>(i)});
        }
        FileSlot slot = MarkedSlot();
        RecordingObserver observer;
        EXPECT_EQ(DownloadDatabase(link.Link, slot, c.Capacity, observer), TransferResult::Completed);

        const auto capacity = static_cast<std::size_t>(c.Capacity);
        EXPECT_EQ(link.Sim.Commands, Joined({CommandStop}, Repeated(CommandReadRecord, capacity)));
        EXPECT_EQ(observer.Caption, "Downloading database.");
        EXPECT_EQ(observer.Minimum, 0);
        EXPECT_EQ(observer.Maximum, c.Capacity - 1);
        std::vector<int> gauge(capacity);
        std::iota(gauge.begin(), gauge.end(), 0);
        EXPECT_EQ(observer.Values, gauge);
        EXPECT_EQ(observer.Ends, 1);
        EXPECT_TRUE(observer.Texts.empty());
        EXPECT_TRUE(slot.Modified);
        for (std::size_t i = 0; i < slot.Records.size(); ++i) {
            const KeyRecord expected =
                i < capacity ? Row(1, "key " + std::to_string(i), {0x01, static_cast<std::uint8_t>(i)}) : KeyRecord{};
            ASSERT_EQ(slot.Records[i], expected) << i;
        }
    }
}

TEST(TransfersTest, EachDownloadReadsItsOwnRecordsAndOnlyTwoAdjustIndala)
{
    const DeviceRecord indala = UsedRecord(131, "door", {0x01, 0, 0, 0, 0, 0, 0, 0});
    DeviceRecord logIndala{};
    logIndala[0] = 131;
    logIndala[7] = 0x01; // the log's code area starts at 7
    const struct {
        TransferResult (*Run)(DeviceLink&, FileSlot&, int, TransferObserver&);
        std::uint8_t Command;
        const char* Caption;
        std::uint8_t FirstCodeByte;
        std::uint8_t EighthCodeByte;
    } cases[] = {
        {DownloadDatabase, CommandReadRecord, "Downloading database.", 0x00, 0x80},
        {DownloadLog, CommandReadLogRecord, "Downloading log.", 0x00, 0x80},
        {ImportOldDatabase, CommandReadOldRecord, "Downloading database.", 0x01, 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption + std::to_string(c.Command));
        SimulatedLink link;
        Connected(link);
        link.Sim.Database[3] = c.Command == CommandReadRecord ? indala : DeviceRecord{};
        link.Sim.OldDatabase[3] = c.Command == CommandReadOldRecord ? indala : DeviceRecord{};
        link.Sim.Log[3] = c.Command == CommandReadLogRecord ? logIndala : DeviceRecord{};
        FileSlot slot;
        RecordingObserver observer;
        ASSERT_EQ(c.Run(link.Link, slot, 500, observer), TransferResult::Completed);
        EXPECT_EQ(observer.Caption, c.Caption);
        EXPECT_EQ(std::count(link.Sim.Commands.begin(), link.Sim.Commands.end(), c.Command), 500);
        EXPECT_EQ(slot.Records[3].Type, 131);
        EXPECT_EQ(slot.Records[3].Code[0], c.FirstCodeByte);
        EXPECT_EQ(slot.Records[3].Code[7], c.EighthCodeByte);
        EXPECT_EQ(CommentBytes(slot.Records[3]), c.Command == CommandReadLogRecord ? "00/00/2000   00:00:00" : "door");
    }
}

TEST(TransfersTest, UploadWritesEveryPositionAsTheGridShowsIt)
{
    SimulatedLink link;
    Connected(link);
    for (DeviceRecord& record : link.Sim.Database) {
        record.fill(0xEE);
    }
    FileSlot slot;
    slot.Records[0] = Row(1, std::string(25, 'a'), {0x01, 0x02});
    slot.Records[1] = Row(128, std::string(24, 'b'), {0x03});
    slot.Records[2] = Row(0, "empty row", {0x04}); // a comment on an empty row is not sent
    slot.Records[3] = Row(5, "odd type", {0x05});  // any non-zero type goes as it is
    slot.Records[4] = Row(2, std::string(25, 'c'), {0x06});
    slot.Records[4].CommentLength = 200;
    slot.Records[499] = Row(140, "last", {0xFF});
    const FileSlot before = slot;
    RecordingObserver observer;
    ASSERT_EQ(UploadDatabase(link.Link, slot, 500, observer), TransferResult::Completed);

    EXPECT_EQ(link.Sim.Commands, Joined({CommandStop}, Repeated(CommandWriteRecord, 500)));
    EXPECT_EQ(observer.Caption, "Uploading database.");
    EXPECT_EQ(observer.Maximum, 500);
    EXPECT_EQ(observer.Values.size(), 500u);
    EXPECT_EQ(observer.Values.back(), 499);
    EXPECT_EQ(observer.Ends, 1);
    EXPECT_EQ(slot.Records, before.Records);
    EXPECT_FALSE(slot.Modified);

    const std::vector<DeviceRecord>& device = link.Sim.Database;
    EXPECT_EQ(device[0], UsedRecord(1, std::string(25, 'a'), {0x01, 0x02})); // no zero byte after 25
    EXPECT_EQ(device[0][25], 'a');
    EXPECT_EQ(device[1], UsedRecord(128, std::string(24, 'b'), {0x03}));
    EXPECT_EQ(device[1][25], 0);
    EXPECT_EQ(device[2], DeviceRecord{});
    EXPECT_EQ(device[3], UsedRecord(5, "odd type", {0x05}));
    EXPECT_EQ(device[4], UsedRecord(2, std::string(25, 'c'), {0x06}));
    EXPECT_EQ(device[499], UsedRecord(140, "last", {0xFF}));
    EXPECT_EQ(std::count(device.begin(), device.end(), DeviceRecord{}), 500 - 5);

    // Work mode 0 sends 100 positions, to a Lark or to a Heron; the rest of what the device keeps
    // is not touched.
    for (const char letter : {'B', 'U'}) {
        SimulatedLink small;
        Connected(small, static_cast<std::uint8_t>(letter), letter == 'B' ? "3.86" : "1.49");
        small.Sim.Database[100].fill(0xEE);
        ASSERT_EQ(UploadDatabase(small.Link, slot, 100, observer), TransferResult::Completed);
        EXPECT_EQ(std::count(small.Sim.Commands.begin(), small.Sim.Commands.end(), CommandWriteRecord), 100);
        EXPECT_EQ(small.Sim.Database[100][0], 0xEE);
        EXPECT_EQ(observer.Maximum, 100);
    }
}

// A comment on a row without a key is lost by an upload; the rows are named before it, within the
// positions the upload sends.
TEST(TransfersTest, CommentsWithoutAKeyAreNamed)
{
    FileSlot slot;
    slot.Records[4] = Row(0, "note", {});
    slot.Records[5] = Row(0, "", {0x01});         // no comment: nothing is lost
    slot.Records[6] = Row(5, "odd type", {0x05}); // sent as it is
    slot.Records[17] = Row(0, "x", {});
    slot.Records[230] = Row(0, "far", {});
    EXPECT_EQ(CommentsWithoutKey(slot, 500), (std::vector<int>{4, 17, 230}));
    EXPECT_EQ(CommentsWithoutKey(slot, 100), (std::vector<int>{4, 17}));
    EXPECT_TRUE(CommentsWithoutKey(FileSlot{}, 500).empty());

    const auto rows = [](int count) {
        std::vector<int> numbers(static_cast<std::size_t>(count));
        std::iota(numbers.begin(), numbers.end(), 0);
        return numbers;
    };
    const struct {
        std::vector<int> Rows;
        const char* Says;
    } cases[] = {
        {{}, ""},
        {{4}, "1 row has a comment but no key; the device keeps no comment without a key: 004."},
        {{4, 17, 230}, "3 rows have a comment but no key; the device keeps no comment without a key: 004, 017, 230."},
        {rows(12), "12 rows have a comment but no key; the device keeps no comment without a key: 000, 001, 002, 003, "
                   "004, 005, 006, 007, 008, 009, \u2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rows.size());
        // The command-line tool's English, the form for one from the English catalogue.
        EXPECT_EQ(CommentsWithoutKeyText(c.Rows).English(), c.Says);
    }
}

// Failures at record K: the slot keeps its rows, and no later position is asked for.
TEST(TransfersTest, DownloadFailingAtRecordKLeavesTheRows)
{
    constexpr int FirstRead = 4; // probe, identify and Stop come first
    const std::string error = "Data transfer error.";
    std::vector<std::string> retries;
    for (int n = 1; n <= 9; ++n) {
        retries.push_back(RetryStatusText(n).English());
    }
    retries.push_back(error);
    // Texts: what the exchange itself showed before the transfer's own error text.
    const struct {
        const char* Name;
        int K;
        std::function<void(SimulatedLink&)> Fault;
        int ReadsOfK;
        std::vector<std::string> Texts;
    } cases[] = {
        {"rejected nine times", 3, [](SimulatedLink& l) { l.Sim.Faults.RejectNext = 9; }, 9, retries},
        {"bad checksums", 0, [](SimulatedLink& l) { l.Sim.Faults.BadChecksumNext = 9; }, 9, retries},
        {"wrong echo at 7", 7, [](SimulatedLink& l) { l.Sim.Faults.WrongEchoAt = 7; }, 1, {}},
        {"silent", 20, [](SimulatedLink& l) { l.Sim.Faults.SilentFrom = FirstRead + 20; }, 9, retries},
        {"unplugged, then closed",
         250,
         [](SimulatedLink& l) {
             l.Sim.Faults.UnplugAt = FirstRead + 250;
             CloseWhenUnplugged(l);
         },
         1,
         {RetryStatusText(1).English()}},
        {"unplugged, never closed", 499, [](SimulatedLink& l) { l.Sim.Faults.UnplugAt = FirstRead + 499; }, 1, retries},
    };
    const struct {
        TransferResult (*Run)(DeviceLink&, FileSlot&, int, TransferObserver&);
        std::uint8_t Command;
    } kinds[] = {{DownloadDatabase, CommandReadRecord},
                 {DownloadLog, CommandReadLogRecord},
                 {ImportOldDatabase, CommandReadOldRecord}};
    for (const auto& kind : kinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(kind.Command));
            SimulatedLink link;
            Connected(link);
            for (DeviceRecord& record : link.Sim.Database) {
                record = UsedRecord(1, "device", {0x01});
            }
            link.Sim.OldDatabase = link.Sim.Log = link.Sim.Database;
            const FileSlot before = MarkedSlot();
            FileSlot slot = before;
            RecordingObserver observer;
            observer.OnProgress = [&](int value) {
                if (value == c.K) {
                    c.Fault(link);
                }
            };
            EXPECT_EQ(kind.Run(link.Link, slot, 500, observer), TransferResult::Failed);
            EXPECT_EQ(slot.Records, before.Records);
            EXPECT_TRUE(slot.Modified);
            EXPECT_EQ(observer.Values.back(), c.K);
            EXPECT_EQ(observer.Ends, 1);
            EXPECT_EQ(observer.Texts, std::vector<std::string>{error});
            EXPECT_EQ(link.Statuses, c.Texts);
            EXPECT_EQ(link.Sim.Commands,
                      Joined({CommandStop}, Repeated(kind.Command, static_cast<std::size_t>(c.K + c.ReadsOfK))));
        }
    }
}

// The caption and the error reach the observer through the link's translation.
TEST(TransfersTest, TextsGoThroughTheLinksTranslation)
{
    SimulatedLink link;
    link.Link.Hooks().Translate = [](const Message& message) { return "[" + message.English() + "]"; };
    Connected(link);
    link.Sim.Faults.WrongEchoAt = 0;
    FileSlot slot;
    RecordingObserver observer;
    EXPECT_EQ(DownloadLog(link.Link, slot, 500, observer), TransferResult::Failed);
    EXPECT_EQ(observer.Caption, "[Downloading log.]");
    EXPECT_EQ(observer.Texts, std::vector<std::string>{"[Data transfer error.]"});
    EXPECT_EQ(TransferCaption(TransferKind::UploadDatabase).English(), "Uploading database.");
    EXPECT_EQ(TransferCaption(TransferKind::ClearLog).English(), "Clearing log.");
    EXPECT_EQ(TransferCaption(TransferKind::ImportOldDatabase).English(), "Downloading database.");
}

TEST(TransfersTest, FailedStopAtTheStartDoesNotStopTheTransfer)
{
    SimulatedLink link;
    Connected(link);
    link.Sim.Faults.RejectNext = 9;
    FileSlot slot;
    RecordingObserver observer;
    EXPECT_EQ(UploadDatabase(link.Link, slot, 500, observer), TransferResult::Completed);
    EXPECT_EQ(link.Sim.Commands, Joined(Repeated(CommandStop, 9), Repeated(CommandWriteRecord, 500)));
    EXPECT_TRUE(observer.Texts.empty());
}

// A device notification handled during a retry pause connects again with the shared buffers.
TEST(TransfersTest, ReconnectDuringARecordDoesNotSpoilIt)
{
    SimulatedLink link;
    Connected(link);
    link.Sim.Database[5] = UsedRecord(1, "five", {0x05});
    FileSlot slot;
    RecordingObserver observer;
    observer.OnProgress = [&](int value) {
        if (value == 5) {
            link.Sim.Faults.RejectNext = 1;
        }
    };
    bool reconnected = false;
    link.OnSleep = [&] {
        if (!reconnected) {
            reconnected = true;
            link.Link.ConnectDevice();
        }
    };
    EXPECT_EQ(DownloadDatabase(link.Link, slot, 500, observer), TransferResult::Completed);
    EXPECT_TRUE(reconnected);
    EXPECT_EQ(slot.Records[5], Row(1, "five", {0x05}));
}

TEST(TransfersTest, UploadFailingAtRecordKKeepsTheDevicesOlderRecords)
{
    SimulatedLink link;
    Connected(link);
    for (DeviceRecord& record : link.Sim.Database) {
        record = UsedRecord(2, "old", {0x02});
    }
    FileSlot slot;
    for (KeyRecord& row : slot.Records) {
        row = Row(1, "new", {0x01});
    }
    RecordingObserver observer;
    observer.OnProgress = [&](int value) {
        if (value == 5) {
            link.Sim.Faults.RejectNext = 9;
        }
    };
    EXPECT_EQ(UploadDatabase(link.Link, slot, 500, observer), TransferResult::Failed);
    EXPECT_EQ(observer.Texts, std::vector<std::string>{"Data transfer error."});
    EXPECT_EQ(observer.Ends, 1);
    EXPECT_EQ(link.Sim.Commands.size(), 1u + 5u + 9u);
    for (std::size_t i = 0; i < DeviceRecordCount; ++i) {
        ASSERT_EQ(link.Sim.Database[i][0], i < 5 ? 1 : 2) << i;
    }
}

// The dialog's closing runs inside the events processed between records and sends its own Stop;
// the loop sees the closed dialog right after.
TEST(TransfersTest, CancelDiscardsTheDownloadAndKeepsTheUpload)
{
    // During the first record: the read of record 0 is retried after the dialog closed.
    SimulatedLink link;
    Connected(link);
    link.Sim.Database[0] = UsedRecord(1, "device", {0x01});
    FileSlot slot = MarkedSlot();
    const FileSlot before = slot;
    RecordingObserver observer;
    observer.OnProgress = [&](int value) {
        if (value == 0) {
            link.Sim.Faults.RejectNext = 1;
        }
    };
    link.OnSleep = [&] {
        if (!observer.Closed) {
            observer.Closed = true;
            SendStopCommand(link.Link);
        }
    };
    EXPECT_EQ(DownloadDatabase(link.Link, slot, 500, observer), TransferResult::Cancelled);
    EXPECT_EQ(slot.Records, before.Records);
    EXPECT_TRUE(slot.Modified);
    EXPECT_EQ(observer.Ends, 0);
    EXPECT_TRUE(observer.Texts.empty());
    EXPECT_EQ(link.Sim.Commands,
              (std::vector<std::uint8_t>{CommandStop, CommandReadRecord, CommandStop, CommandReadRecord}));

    // Before the first record was asked for: the slot is not even marked.
    SimulatedLink early;
    Connected(early);
    FileSlot untouched = before;
    RecordingObserver closed;
    closed.Closed = true;
    EXPECT_EQ(ImportOldDatabase(early.Link, untouched, 500, closed), TransferResult::Cancelled);
    EXPECT_FALSE(untouched.Modified);
    EXPECT_EQ(early.Sim.Commands, std::vector<std::uint8_t>{CommandStop});

    // During an upload the records sent stay on the device.
    SimulatedLink upload;
    Connected(upload);
    FileSlot rows;
    for (KeyRecord& row : rows.Records) {
        row = Row(1, "new", {0x01});
    }
    RecordingObserver uploading;
    uploading.OnProgress = [&](int value) { uploading.Closed = value == 10; };
    EXPECT_EQ(UploadDatabase(upload.Link, rows, 500, uploading), TransferResult::Cancelled);
    EXPECT_EQ(uploading.Ends, 0);
    for (std::size_t i = 0; i < DeviceRecordCount; ++i) {
        ASSERT_EQ(upload.Sim.Database[i][0], i < 10 ? 1 : 0) << i;
    }
}

TEST(TransfersTest, ClearLogRunsToItsEndEvenWhenTheDialogCloses)
{
    SimulatedLink link;
    Connected(link);
    link.Sim.Log[0] = UsedRecord(1, "", {0x01});
    RecordingObserver observer;
    observer.Closed = true;
    EXPECT_EQ(ClearLog(link.Link, observer), TransferResult::Completed);
    EXPECT_EQ(link.Sim.Commands, (std::vector<std::uint8_t>{CommandStop, CommandClearLog}));
    EXPECT_EQ(link.Sim.Log[0], DeviceRecord{});
    EXPECT_EQ(observer.Caption, "Clearing log.");
    EXPECT_EQ(observer.Maximum, 1);
    EXPECT_EQ(observer.Values, std::vector<int>{1});
    EXPECT_EQ(observer.Ends, 1);
    EXPECT_EQ(link.SleptMs, 800u); // 400 ms before and after the command

    SimulatedLink refusing;
    Connected(refusing);
    refusing.OnSleep = [&] { refusing.Sim.Faults.RejectNext = 9; }; // from the pause after Stop on
    RecordingObserver failed;
    EXPECT_EQ(ClearLog(refusing.Link, failed), TransferResult::Failed);
    EXPECT_TRUE(failed.Values.empty());
    EXPECT_EQ(failed.Texts, std::vector<std::string>{"Data transfer error."});
    EXPECT_EQ(failed.Ends, 1);
}

// Any reply from a misbehaving device. The backend answers every command with a random report
// (any status, echo, type, bytes and checksum), sometimes with nothing, sometimes with an extra one
// nobody asked for, and keeps the records it answered each position with last.
class ChaosBackend : public DeviceBackend {
public:
    ChaosBackend(unsigned seed, unsigned faultsPerMille) : Random(seed), FaultsPerMille(faultsPerMille) {}

    bool FindDevicePath(std::string& path) override
    {
        path = "chaos";
        return true;
    }
    bool Open(const std::string&) override { return true; }
    void Close() override {}
    bool Write(const Report& command, int) override
    {
        if (Fault()) {
            Queue.push_back(RandomReport());
        }
        if (Fault()) {
            return Roll(2) == 0;
        }
        Report reply = RandomReport();
        if (!Fault()) {
            reply[1] = StatusAccepted;
            reply[2] = command[2];
            reply[3] = command[3];
            reply[4] = Roll(3) == 0 ? IndalaType : static_cast<std::uint8_t>(Roll(256));
            reply[64] = ReportChecksum(reply);
        }
        Queue.push_back(reply);
        return true;
    }
    bool Read(Report& report, int) override
    {
        if (Queue.empty()) {
            return false;
        }
        report = Queue.front();
        report[0] = 0;
        Queue.pop_front();
        const std::size_t echo = static_cast<std::size_t>(report[2] | report[3] << 8);
        if (report[1] == StatusAccepted && ReportChecksumOk(report) && echo < MaxRecords) {
            std::copy_n(report.begin() + 4, DeviceRecordSize, Delivered[echo].begin());
        }
        return true;
    }

    // The last record the link could have accepted for each position.
    std::array<DeviceRecord, MaxRecords> Delivered{};

private:
    unsigned Roll(unsigned range) { return std::uniform_int_distribution<unsigned>(0, range - 1)(Random); }
    bool Fault() { return Roll(1000) < FaultsPerMille; }
    Report RandomReport()
    {
        Report report;
        for (std::uint8_t& byte : report) {
            byte = static_cast<std::uint8_t>(Roll(256));
        }
        report[1] = static_cast<std::uint8_t>(Roll(7));
        if (Roll(4) != 0) {
            report[64] = ReportChecksum(report);
        }
        return report;
    }

    std::mt19937 Random;
    unsigned FaultsPerMille;
    std::deque<Report> Queue;
};

TEST(TransfersTest, MisbehavingDeviceNeverCorruptsTheSlot)
{
    const struct {
        TransferResult (*Run)(DeviceLink&, FileSlot&, int, TransferObserver&);
        KeyRecord (*Convert)(const DeviceRecord&);
        bool Indala;
    } kinds[] = {{DownloadDatabase, KeyRecordFromDeviceRecord, true},
                 {DownloadLog, KeyRecordFromLogRecord, true},
                 {ImportOldDatabase, KeyRecordFromDeviceRecord, false}};
    int completed = 0;
    int failed = 0;
    for (unsigned seed = 0; seed < 90; ++seed) {
        const auto& kind = kinds[seed % 3];
        SCOPED_TRACE(seed);
        ChaosBackend backend(seed, seed % 2 == 0 ? 1 : 50);
        Device device(backend);
        DeviceLinkHooks hooks;
        hooks.Sleep = [](unsigned) {};
        DeviceLink link(device, hooks);
        device.ProbeDevice();
        const FileSlot before = MarkedSlot();
        FileSlot slot = before;
        RecordingObserver observer;
        const TransferResult result = kind.Run(link, slot, 500, observer);
        const auto delivered = backend.Delivered;
        FileSlot untouched;
        EXPECT_NE(UploadDatabase(link, untouched, 500, observer), TransferResult::Cancelled);
        EXPECT_EQ(untouched.Records, FileSlot{}.Records);
        ASSERT_NE(result, TransferResult::Cancelled);
        if (result == TransferResult::Failed) {
            ++failed;
            ASSERT_EQ(slot.Records, before.Records);
            continue;
        }
        ++completed;
        for (std::size_t i = 0; i < slot.Records.size(); ++i) {
            KeyRecord expected = kind.Convert(delivered[i]);
            if (kind.Indala) {
                AdjustIndalaCode(expected);
            }
            ASSERT_EQ(slot.Records[i], expected) << i;
            ASSERT_TRUE(slot.Records[i].Type == 0 || IsUsedType(slot.Records[i].Type));
            ASSERT_LE(slot.Records[i].CommentLength, CommentCapacity);
        }
    }
    EXPECT_GT(completed, 0);
    EXPECT_GT(failed, 0);
}

} // namespace
} // namespace tessaly
