#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <numeric>
#include <optional>

#include "DevsimOptions.h"
#include "SimulatedLink.h"
#include "database/Workspace.h"
#include "device/Protocol.h"
#include "device/Transfers.h"
#include "support/TempDir.h"

namespace tessaly {
namespace {

using test::SimulatedLink;

DeviceRecord PatternRecord(std::uint8_t seed)
{
    DeviceRecord record{};
    std::iota(record.begin(), record.end(), seed);
    return record;
}

// A record command's payload: the index, then the record.
Payload RecordPayload(std::size_t index, const DeviceRecord& record = {})
{
    Payload payload{};
    payload[0] = static_cast<std::uint8_t>(index & 0xFF);
    payload[1] = static_cast<std::uint8_t>(index >> 8);
    std::copy(record.begin(), record.end(), payload.begin() + 2);
    return payload;
}

bool ReadRecord(DeviceLink& link, std::uint8_t command, std::size_t index, DeviceRecord& record)
{
    const Payload payload = RecordPayload(index);
    const CommandReply reply = link.Execute(command, payload);
    if (!reply.Accepted || reply.Bytes[1] != payload[0] || reply.Bytes[2] != payload[1]) {
        return false;
    }
    std::copy_n(reply.Bytes.begin() + 3, DeviceRecordSize, record.begin());
    return true;
}

bool WriteRecord(DeviceLink& link, std::size_t index, const DeviceRecord& record)
{
    return link.Execute(CommandWriteRecord, RecordPayload(index, record)).Accepted;
}

TEST(SimulatorTest, DatabaseOldDatabaseAndLog)
{
    SimulatedLink link;
    link.Connect();
    link.Sim.OldDatabase[499] = PatternRecord(9);
    link.Sim.Log[3] = PatternRecord(40);

    ASSERT_TRUE(WriteRecord(link.Link, 300, PatternRecord(1)));
    DeviceRecord record{};
    ASSERT_TRUE(ReadRecord(link.Link, CommandReadRecord, 300, record));
    EXPECT_EQ(record, PatternRecord(1));
    ASSERT_TRUE(ReadRecord(link.Link, CommandReadOldRecord, 499, record));
    EXPECT_EQ(record, PatternRecord(9));
    ASSERT_TRUE(ReadRecord(link.Link, CommandReadLogRecord, 3, record));
    EXPECT_EQ(record, PatternRecord(40));

    ASSERT_TRUE(link.Link.Execute(CommandClearLog).Accepted);
    ASSERT_TRUE(ReadRecord(link.Link, CommandReadLogRecord, 3, record));
    EXPECT_EQ(record, DeviceRecord{});

    // Position 500 does not exist.
    ASSERT_TRUE(link.Link.SendPacket(CommandReadRecord, RecordPayload(500)));
    const std::optional<ReplyBytes> nothing = link.Link.ReceiveReply();
    ASSERT_TRUE(nothing);
    EXPECT_EQ((*nothing)[0], StatusNothing);
    EXPECT_TRUE(link.Statuses.empty());
}

TEST(SimulatorTest, FramesTheDeviceCannotTrustAreRefused)
{
    const struct {
        const char* Name;
        std::function<void(Report&)> Spoil;
        std::uint8_t Status;
    } cases[] = {
        {"sound", [](Report&) {}, StatusAccepted},
        {"checksum off by one", [](Report& r) { ++r[ChecksumIndex]; }, StatusNothing},
        {"report ID 1", [](Report& r) { r[0] = 1; }, StatusNothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DeviceSimulator sim;
        Report command = FrameCommand(CommandStop, Payload{});
        c.Spoil(command);
        const SimulatorOutput output = sim.HandleReport(command);
        ASSERT_TRUE(output.Reply);
        EXPECT_EQ((*output.Reply)[1], c.Status);
        EXPECT_TRUE(ReportChecksumOk(*output.Reply));
    }
}

TEST(SimulatorTest, KeysAreHandedOutAsLaterMessages)
{
    SimulatedLink link;
    link.Connect();
    SimulatedKey first{1, {0x01, 0x23, 0x45}};
    SimulatedKey second{131, {0xFF}};
    link.Sim.Keys = {first, second};
    link.Backend.HoldMessages = true;

    ASSERT_TRUE(link.Link.Execute(CommandReadKey).Accepted);
    EXPECT_FALSE(link.Link.PollReply()); // the key has not been presented yet
    link.Backend.ReleaseMessages();
    const std::optional<ReplyBytes> read = link.Link.PollReply();
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[0], StatusKeyRead);
    EXPECT_EQ((*read)[1], 1);
    EXPECT_TRUE(std::equal(first.Code.begin(), first.Code.end(), read->begin() + 2));

    // Stop drops the message of an operation that has not finished.
    ASSERT_TRUE(link.Link.Execute(CommandReadKey).Accepted);
    ASSERT_TRUE(link.Link.Execute(CommandStop).Accepted);
    link.Backend.ReleaseMessages();
    EXPECT_FALSE(link.Link.PollReply());

    link.Backend.HoldMessages = false;
    ASSERT_TRUE(link.Link.Execute(CommandReadKey).Accepted); // no key left
    const std::optional<ReplyBytes> cancelled = link.Link.PollReply();
    ASSERT_TRUE(cancelled);
    EXPECT_EQ((*cancelled)[0], StatusCancelled);
}

TEST(SimulatorTest, BlankWritesEndWithTheChosenResult)
{
    const struct {
        int Result;
        std::uint8_t Status;
        std::uint8_t Code;
    } cases[] = {{0, StatusWriteFinished, 0}, {6, StatusWriteFinished, 6}, {WriteResultCancel, StatusCancelled, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Result);
        SimulatedLink link;
        link.Connect();
        link.Sim.WriteResult = c.Result;
        Payload blank{};
        blank[0] = 2;
        blank[1] = 0xAB;
        blank[34] = 0xCD;
        ASSERT_TRUE(link.Link.Execute(CommandWriteBlank, blank).Accepted);
        const std::optional<ReplyBytes> result = link.Link.PollReply();
        ASSERT_TRUE(result);
        EXPECT_EQ((*result)[0], c.Status);
        EXPECT_EQ((*result)[1], c.Code);
        ASSERT_EQ(link.Sim.WrittenBlanks.size(), 1u);
        EXPECT_EQ(link.Sim.WrittenBlanks[0].Type, 2);
        EXPECT_EQ(link.Sim.WrittenBlanks[0].Code[0], 0xAB);
        EXPECT_EQ(link.Sim.WrittenBlanks[0].Code[33], 0xCD);
    }
}

TEST(SimulatorTest, FaultsOnDemand)
{
    SimulatedLink echo;
    echo.Connect();
    echo.Sim.Faults.WrongEchoAt = 7;
    DeviceRecord record{};
    EXPECT_TRUE(ReadRecord(echo.Link, CommandReadRecord, 6, record));
    const CommandReply wrongEcho = echo.Link.Execute(CommandReadRecord, RecordPayload(7));
    EXPECT_TRUE(wrongEcho.Accepted); // so no retries
    EXPECT_EQ(wrongEcho.Bytes[1], 8);
    EXPECT_FALSE(ReadRecord(echo.Link, CommandReadRecord, 7, record));
    EXPECT_TRUE(echo.Statuses.empty());

    SimulatedLink silent;
    silent.Sim.Faults.SilentFrom = 4; // probe, identify, one more
    silent.Connect();
    EXPECT_TRUE(silent.Link.Execute(CommandStop).Accepted);
    EXPECT_FALSE(silent.Link.Execute(CommandStop).Accepted);
    EXPECT_EQ(silent.Statuses.size(), 10u);
    EXPECT_EQ(silent.Backend.WaitedMs, 9 * 3000);

    SimulatedLink unplug;
    unplug.Sim.Faults.UnplugAt = 3;
    unplug.Connect();
    EXPECT_FALSE(unplug.Link.Execute(CommandStop).Accepted);
    EXPECT_FALSE(unplug.Link.Execute(CommandStop).Accepted);
    EXPECT_EQ(unplug.Sim.CommandCount, 3);
    unplug.Transport.ProbeDevice();
    EXPECT_FALSE(unplug.Transport.DeviceOpen());

    SimulatedLink reject;
    reject.Sim.Faults.RejectNext = 2;
    reject.Connect();
    EXPECT_FALSE(reject.Link.DeviceOnline);
    reject.Link.ConnectDevice();
    EXPECT_FALSE(reject.Link.DeviceOnline);
    reject.Link.ConnectDevice();
    EXPECT_TRUE(reject.Link.DeviceOnline);
    EXPECT_EQ(reject.Sim.Commands, (std::vector<std::uint8_t>{0x01, 0x01, 0x01, 0x02}));
}

// A record that fails its first N attempts in each transfer, as given on the command line: 8 failed
// attempts leave the ninth to succeed, 9 fail the transfer.
TEST(SimulatorTest, RecordFaultsFailTheFirstAttemptsOfARecordInEveryTransfer)
{
    const auto retries = [](int count) {
        std::vector<std::string> texts;
        for (int n = 1; n <= count; ++n) {
            texts.push_back("Repeating data transfer: " + std::to_string(n));
        }
        return texts;
    };
    std::vector<std::string> nineFailed = retries(9);
    nineFailed.push_back("Data transfer error.");
    const struct {
        std::vector<std::string> Args;
        bool Upload;
        bool Completes;
        std::size_t Commands; // Stop, records, attempts repeated
        bool RecordStored;    // the failing record was written on the device
    } cases[] = {
        {{"--reject", "8@7"}, false, true, 1 + 500 + 8, false},
        {{"--bad-checksum", "8@7"}, false, true, 1 + 500 + 8, false},
        {{"--reject", "9@7"}, false, false, 1 + 7 + 9, false},
        {{"--bad-checksum", "9@7"}, false, false, 1 + 7 + 9, false},
        {{"--reject", "8@499"}, true, true, 1 + 500 + 8, true},
        {{"--reject", "9@7"}, true, false, 1 + 7 + 9, false},
        {{"--bad-checksum", "9@7"}, true, false, 1 + 7 + 9, true}, // stored, but the answer was spoiled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args[0] + " " + c.Args[1] + (c.Upload ? " upload" : " download"));
        SimulatedLink link;
        DevsimOptions options;
        std::string error;
        ASSERT_TRUE(ParseDevsimArgs(c.Args, options, link.Sim, error)) << error;
        link.Connect();
        ASSERT_TRUE(link.Link.DeviceOnline);
        // Code byte 0 tells where a record came from: its position on the device, plus 100 in the file.
        for (std::size_t i = 0; i < DeviceRecordCount; ++i) {
            link.Sim.Database[i] = DeviceRecord{1};
            link.Sim.Database[i][26] = static_cast<std::uint8_t>(i);
        }
        FileSlot slot;
        for (std::size_t i = 0; i < MaxRecords; ++i) {
            slot.Records[i].Type = 1;
            slot.Records[i].Code[0] = static_cast<std::uint8_t>(i + 100);
        }
        const auto record = static_cast<std::size_t>(std::stoi(c.Args[1].substr(c.Args[1].find('@') + 1)));
        const DeviceRecord before = link.Sim.Database[record];
        for (int transfer = 1; transfer <= 2; ++transfer) {
            SCOPED_TRACE(transfer);
            link.Statuses.clear();
            link.Sim.Commands.clear();
            TransferObserver observer;
            const TransferResult result = c.Upload ? UploadDatabase(link.Link, slot, MaxRecords, observer)
                                                   : DownloadDatabase(link.Link, slot, MaxRecords, observer);
            EXPECT_EQ(result, c.Completes ? TransferResult::Completed : TransferResult::Failed);
            EXPECT_EQ(link.Statuses, c.Completes ? retries(8) : nineFailed);
            EXPECT_EQ(link.Sim.Commands.size(), c.Commands);
            if (!c.Upload) {
                EXPECT_EQ(slot.Records[record].Code[0], static_cast<std::uint8_t>(c.Completes ? record : record + 100));
            }
            EXPECT_EQ(link.Sim.Database[record][26] == static_cast<std::uint8_t>(record + 100), c.RecordStored);
            link.Sim.Database[record] = before;
        }
    }
}

TEST(SimulatorTest, KeepsOnlyTheLatestCommands)
{
    DeviceSimulator sim;
    constexpr std::size_t Limit = DeviceSimulator::CommandHistoryLimit;
    Report command{};
    for (std::size_t i = 0; i < Limit + 300; ++i) {
        command[1] = static_cast<std::uint8_t>(i % 251);
        sim.HandleReport(command);
    }
    EXPECT_EQ(sim.CommandCount, static_cast<int>(Limit + 300));
    ASSERT_EQ(sim.Commands.size(), Limit);
    EXPECT_EQ(sim.Commands.front(), 300 % 251);
    EXPECT_EQ(sim.Commands.back(), (Limit + 299) % 251);
}

TEST(DevsimOptionsTest, CommandLines)
{
    DeviceSimulator sim;
    DevsimOptions options;
    std::string error;
    ASSERT_TRUE(ParseDevsimArgs({"--pty",
                                 "--model",
                                 "f",
                                 "--firmware",
                                 "1.19",
                                 "--key",
                                 "1:0123456789ABCD5E",
                                 "--key",
                                 "131:",
                                 "--write-result",
                                 "cancel",
                                 "--reject",
                                 "2",
                                 "--bad-checksum",
                                 "3",
                                 "--wrong-echo",
                                 "0",
                                 "--silent-from",
                                 "9",
                                 "--unplug-at",
                                 "12",
                                 "--db",
                                 "a.db",
                                 "--out",
                                 "o.bin",
                                 "--message-delay",
                                 "0"},
                                options, sim, error))
        << error;
    EXPECT_TRUE(options.Pty);
    EXPECT_EQ(sim.ModelLetter, 'f');
    EXPECT_EQ(sim.FirmwareText, "1.19");
    ASSERT_EQ(sim.Keys.size(), 2u);
    EXPECT_EQ(sim.Keys[0].Type, 1);
    EXPECT_EQ(sim.Keys[0].Code[7], 0x5E);
    EXPECT_EQ(sim.Keys[1], (SimulatedKey{131, {}}));
    EXPECT_EQ(sim.WriteResult, WriteResultCancel);
    EXPECT_EQ(sim.Faults.RejectNext, 2);
    EXPECT_EQ(sim.Faults.BadChecksumNext, 3);
    EXPECT_EQ(sim.Faults.WrongEchoAt, 0);
    EXPECT_EQ(sim.Faults.SilentFrom, 9);
    EXPECT_EQ(sim.Faults.UnplugAt, 12);
    EXPECT_EQ(options.DatabaseFile, "a.db");
    EXPECT_EQ(options.OutFile, "o.bin");
    EXPECT_EQ(options.MessageDelayMs, 0);

    const std::vector<std::vector<std::string>> bad = {
        {"--model"},
        {"--model", "Uf"},
        {"--key", "1"},
        {"--key", "1:ABC"},
        {"--key", "256:00"},
        {"--key", "x:00"},
        {"--key", "1:GG"},
        {"--key", "1:" + std::string(70, '0')},
        {"--write-result", "256"},
        {"--reject", "-1"},
        {"--reject", "8@500"},
        {"--reject", "8@"},
        {"--reject", "@7"},
        {"--bad-checksum", "1@2@3"},
        {"--silent-from", "0"},
        {"--wrong-echo", "500"},
        {"--frobnicate", "1"},
        {"stray"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.back());
        DeviceSimulator fresh;
        DevsimOptions freshOptions;
        error.clear();
        EXPECT_FALSE(ParseDevsimArgs(args, freshOptions, fresh, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_NE(DevsimHelpText().find("--unplug-at K"), std::string_view::npos);
}

TEST(DevsimOptionsTest, FilesInAndOut)
{
    test::TempDir dir;
    std::vector<std::uint8_t> image(100 * KeyRecordSize, 0);
    const auto put = [&image](std::size_t row, std::uint8_t type, std::string_view comment, std::uint8_t code) {
        std::uint8_t* record = image.data() + row * KeyRecordSize;
        record[0] = type;
        record[1] = static_cast<std::uint8_t>(comment.size());
        std::copy(comment.begin(), comment.end(), record + 2);
        record[27] = code;
        record[60] = 0xEE;
    };
    put(0, 1, "front door", 0x01);
    put(1, 0, "comment of an empty row", 0x02); // type 0: an all-zero device record
    put(2, 200, std::string(25, 'z'), 0x03);    // any non-zero type goes as it is; 25 characters, no zero
    test::WriteBytes(dir.File("in.db"), image);
    std::vector<std::uint8_t> log(2 * DeviceRecordSize + 7, 0x11);
    test::WriteBytes(dir.File("log.bin"), log);

    DevsimOptions options;
    options.DatabaseFile = dir.File("in.db");
    options.LogFile = dir.File("log.bin");
    options.OutFile = dir.File("out.bin");
    SimulatedLink link;
    std::string error;
    ASSERT_TRUE(SetUpSimulatorFiles(options, link.Sim, error)) << error;

    DeviceRecord expected{};
    expected[0] = 1;
    std::copy_n("front door", 10, expected.begin() + 1);
    expected[26] = 0x01;
    expected[59] = 0xEE;
    EXPECT_EQ(link.Sim.Database[0], expected);
    EXPECT_EQ(link.Sim.Database[1], DeviceRecord{});
    EXPECT_EQ(link.Sim.Database[2][0], 200);
    EXPECT_EQ(link.Sim.Database[2][25], 'z');
    EXPECT_EQ(link.Sim.Database[2][26], 0x03);
    EXPECT_EQ(link.Sim.OldDatabase[0], expected);
    EXPECT_EQ(link.Sim.Log[2][6], 0x11);
    EXPECT_EQ(link.Sim.Log[2][7], 0x00);
    EXPECT_FALSE(std::filesystem::exists(options.OutFile));

    // The output file is written once a transfer that wrote records ends with its Stop, not per record.
    int saves = 0;
    link.Sim.PersistDatabase = [&saves, save = link.Sim.PersistDatabase] {
        ++saves;
        save();
    };
    link.Connect();
    FileSlot slot;
    slot.Records[499].Type = 1;
    TransferObserver observer;
    ASSERT_EQ(UploadDatabase(link.Link, slot, MaxRecords, observer), TransferResult::Completed);
    EXPECT_FALSE(std::filesystem::exists(options.OutFile));
    SendStopCommand(link.Link);
    EXPECT_EQ(saves, 1);
    std::vector<std::uint8_t> out = test::ReadBytes(options.OutFile);
    ASSERT_EQ(out.size(), DeviceRecordCount * DeviceRecordSize);
    std::vector<std::uint8_t> uploaded(DeviceRecordCount * DeviceRecordSize, 0);
    uploaded[499 * DeviceRecordSize] = 1;
    EXPECT_EQ(out, uploaded);

    // A download writes nothing; records left without a closing Stop are written when the program ends.
    ASSERT_EQ(DownloadDatabase(link.Link, slot, MaxRecords, observer), TransferResult::Completed);
    SendStopCommand(link.Link);
    link.Sim.FlushDatabase();
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(WriteRecord(link.Link, 0, expected));
    link.Sim.FlushDatabase();
    EXPECT_EQ(saves, 2);
    out = test::ReadBytes(options.OutFile);
    ASSERT_EQ(out.size(), DeviceRecordCount * DeviceRecordSize);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));

    options.DatabaseFile = dir.File("missing.db");
    EXPECT_FALSE(SetUpSimulatorFiles(options, link.Sim, error));
    EXPECT_NE(error.find("missing.db"), std::string::npos);
}

} // namespace
} // namespace tessaly
