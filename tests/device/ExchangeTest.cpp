#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "SimulatedLink.h"
#include "device/Protocol.h"

namespace tessaly {
namespace {

using test::SimulatedLink;

std::vector<std::string> RetryTexts()
{
    std::vector<std::string> texts;
    for (int n = 1; n <= 9; ++n) {
        texts.push_back(RetryStatusText(n).English());
    }
    texts.push_back(RetryStatusText(0).English());
    return texts;
}

TEST(FramingTest, PacketsCarryTheirChecksums)
{
    SimulatedLink link;
    link.Transport.ProbeDevice();
    const struct {
        std::uint8_t Command;
        std::uint8_t Checksum;
    } cases[] = {{CommandProbe, 0x56}, {CommandIdentify, 0x57}, {CommandStop, 0x58}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Command));
        ASSERT_TRUE(link.Link.SendPacket(c.Command, Payload{}));
        EXPECT_EQ(link.Sim.LastReport[0], 0);
        EXPECT_EQ(link.Sim.LastReport[1], c.Command);
        EXPECT_EQ(link.Sim.LastReport[64], c.Checksum);
    }

    Payload payload{};
    payload[0] = 0x2C; // record 300
    payload[1] = 0x01;
    ASSERT_TRUE(link.Link.SendPacket(CommandReadRecord, payload));
    Report expected{};
    expected[1] = 0x20;
    expected[2] = 0x2C;
    expected[3] = 0x01;
    expected[64] = 0xA2;
    EXPECT_EQ(link.Sim.LastReport, expected);
    // The payload's last byte lands in report byte 63, below the checksum.
    payload[61] = 0x01;
    EXPECT_EQ(FrameCommand(CommandReadRecord, payload)[63], 0x01);
    EXPECT_EQ(FrameCommand(CommandReadRecord, payload)[64], 0xA3);
}

TEST(ExchangeTest, ReplyOffByOneIsRejectedAndRetried)
{
    SimulatedLink link;
    link.Connect();
    link.Sim.Faults.BadChecksumNext = 1;
    ASSERT_TRUE(link.Link.SendPacket(CommandStop, Payload{}));
    EXPECT_FALSE(link.Link.ReceiveReply());
    EXPECT_FALSE(link.Link.LastReplyAccepted());

    link.Sim.Faults.BadChecksumNext = 1;
    const int before = link.Sim.CommandCount;
    EXPECT_TRUE(link.Link.Execute(CommandStop).Accepted);
    EXPECT_EQ(link.Sim.CommandCount - before, 2);
    EXPECT_EQ(link.Statuses, std::vector<std::string>{"Repeating data transfer: 1"});
    EXPECT_EQ(link.SleptMs, 100u);
}

TEST(ExchangeTest, AlwaysRejectingDeviceFailsAfterNineAttempts)
{
    SimulatedLink link;
    link.Connect();
    link.Sim.Faults.RejectNext = 1000;
    const int before = link.Sim.CommandCount;
    EXPECT_FALSE(link.Link.Execute(CommandStop).Accepted);
    EXPECT_EQ(link.Sim.CommandCount - before, 9);
    EXPECT_EQ(link.Statuses, RetryTexts());
    EXPECT_EQ(link.SleptMs, 900u);
    EXPECT_EQ(RetryStatusText(0).English(), "Data transfer error.");
    EXPECT_EQ(RetryStatusText(3).English(), "Repeating data transfer: 3");
}

TEST(ExchangeTest, ShutdownDuringThePauseEndsTheCommand)
{
    SimulatedLink link;
    link.Connect();
    link.Sim.Faults.RejectNext = 1000;
    link.OnSleep = [&link] { link.Link.ShutdownFlag = true; };
    const int before = link.Sim.CommandCount;
    EXPECT_FALSE(link.Link.Execute(CommandStop).Accepted);
    EXPECT_EQ(link.Sim.CommandCount - before, 1);
    EXPECT_EQ(link.SleptMs, 10u);
    EXPECT_EQ(link.Statuses, std::vector<std::string>{"Repeating data transfer: 1"});
}

TEST(ExchangeTest, CancelDuringThePauseEndsTheCommandAndLeavesOneTryForTheNext)
{
    SimulatedLink link;
    link.Connect();
    link.Sim.Faults.RejectNext = 1000;
    int nestedCommands = 0;
    bool stopAccepted = true;
    // The dialog closing in the pause: it cancels, then sends its Stop, which the device rejects too.
    link.OnSleep = [&] {
        if (nestedCommands++ == 0) {
            link.Link.CancelRequested = true;
            stopAccepted = link.Link.Execute(CommandStop).Accepted;
        }
    };
    const int before = link.Sim.CommandCount;
    EXPECT_FALSE(link.Link.Execute(CommandReadRecord).Accepted);
    EXPECT_FALSE(stopAccepted);
    EXPECT_EQ(link.Sim.CommandCount - before, 2); // the record once, the Stop once
    EXPECT_TRUE(link.Statuses.empty());           // no retry text after the cancel
    EXPECT_FALSE(link.Link.CancelRequested);      // over with the outermost command

    link.Sim.Faults.RejectNext = 0;
    EXPECT_TRUE(link.Link.Execute(CommandStop).Accepted);
}

TEST(ExchangeTest, ClosedOrClosingLinkFailsAtOnceWithoutText)
{
    SimulatedLink closed;
    EXPECT_FALSE(closed.Link.Execute(CommandStop).Accepted);
    closed.Link.ConnectDevice();
    EXPECT_FALSE(closed.Link.DeviceOnline);
    EXPECT_EQ(closed.Link.LastConnect, ConnectResult::NotOpen);
    EXPECT_EQ(closed.Backend.Writes, 0);

    SimulatedLink closing;
    closing.Connect();
    closing.Link.ShutdownFlag = true;
    const int before = closing.Sim.CommandCount;
    EXPECT_FALSE(closing.Link.Execute(CommandStop).Accepted);
    EXPECT_EQ(closing.Sim.CommandCount, before);

    for (const SimulatedLink* link : {&closed, &closing}) {
        EXPECT_TRUE(link->Statuses.empty());
        EXPECT_EQ(link->SleptMs, 0u);
    }
}

TEST(ExchangeTest, UnplugDuringRetriesEndsTheCommand)
{
    SimulatedLink link;
    link.Connect();
    link.Sim.Faults.RejectNext = 1000;
    link.OnSleep = [&link] {
        link.Sim.Unplug();
        link.Transport.ProbeDevice(); // what the removal event's handler does
    };
    EXPECT_FALSE(link.Link.Execute(CommandStop).Accepted);
    EXPECT_FALSE(link.Transport.DeviceOpen());
    EXPECT_EQ(link.Statuses, std::vector<std::string>{"Repeating data transfer: 1"});
}

TEST(ExchangeTest, RetrySendsThePayloadItWasCalledWith)
{
    SimulatedLink link;
    link.Connect();
    DeviceRecord record{};
    for (std::size_t i = 0; i < record.size(); ++i) {
        record[i] = static_cast<std::uint8_t>(i + 1);
    }
    Payload payload{};
    payload[0] = 5;
    std::copy(record.begin(), record.end(), payload.begin() + 2);

    // A device event during the pause runs its own exchange, with payloads of its own.
    bool reconnected = false;
    link.OnPump = [&] {
        if (!reconnected) {
            reconnected = true;
            link.Link.ConnectDevice();
        }
    };
    link.Sim.Faults.RejectNext = 1;
    link.Sim.Commands.clear();
    EXPECT_TRUE(link.Link.Execute(CommandWriteRecord, payload).Accepted);
    EXPECT_TRUE(reconnected);
    EXPECT_EQ(link.Sim.Commands, (std::vector<std::uint8_t>{0x21, 0x01, 0x02, 0x21}));
    EXPECT_EQ(link.Sim.Database[5], record);
    EXPECT_EQ(link.Sim.Database[0], DeviceRecord{});
    EXPECT_TRUE(link.Link.DeviceOnline);
}

TEST(ExchangeTest, ACommandRunDuringAnothersPausesKeepsItsReplyToItself)
{
    SimulatedLink link;
    link.Connect();
    DeviceRecord stored{};
    stored.fill(0x5A);
    link.Sim.Database[7] = stored;
    Payload missing{};
    missing[0] = 0xF4; // position 500, which the device lacks
    missing[1] = 0x01;
    Payload seventh{};
    seventh[0] = 7;

    // The event comes while the error text of the outer command's last attempt is shown.
    std::optional<CommandReply> nested;
    link.OnPump = [&] {
        if (!nested && !link.Statuses.empty() && link.Statuses.back() == RetryStatusText(0).English()) {
            nested = link.Link.Execute(CommandReadRecord, seventh);
        }
    };
    const CommandReply outer = link.Link.Execute(CommandReadRecord, missing);
    ASSERT_TRUE(nested);
    EXPECT_FALSE(outer.Accepted);
    EXPECT_EQ(outer.Bytes, ReplyBytes{});
    EXPECT_TRUE(nested->Accepted);
    EXPECT_EQ(nested->Bytes[1], 7);
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), nested->Bytes.begin() + 3));
}

TEST(ConnectTest, ProbeIsSentOnceAndShowsNothing)
{
    SimulatedLink link;
    link.Sim.Faults.SilentFrom = 1;
    link.Connect();
    EXPECT_TRUE(link.Transport.DeviceOpen());
    EXPECT_FALSE(link.Link.DeviceOnline);
    EXPECT_EQ(link.Link.LastConnect, ConnectResult::NoAnswer);
    EXPECT_EQ(link.Sim.CommandCount, 1);
    EXPECT_TRUE(link.Statuses.empty());

    // An identify that never gets through is retried like every command.
    SimulatedLink mute;
    mute.Sim.Faults.SilentFrom = 2;
    mute.Connect();
    EXPECT_FALSE(mute.Link.DeviceOnline);
    EXPECT_EQ(mute.Link.LastConnect, ConnectResult::NoAnswer);
    EXPECT_EQ(mute.Statuses, RetryTexts());
    EXPECT_EQ(mute.Link.FirmwareVersionText, "-");
    EXPECT_TRUE(mute.StoredModes.empty());
}

TEST(IdentifyTest, ModelLettersAndFirmwareVersions)
{
    const struct {
        char Letter;
        const char* Firmware;
        bool Online;
        int StoredMode; // -1: none stored
        bool Message;
    } cases[] = {
        {'B', "3.86", true, 0, false},   {'C', "3.86", true, 0, false},   {'f', "1.19", true, 1, false},
        {'U', "1.49", true, 2, false},   {'U', "9.99", true, 2, false},   {'B', "3.85", false, 0, true},
        {'C', "1.49", false, 0, true},   {'f', "1.18", false, 1, true},   {'U', "1.48", false, 2, true},
        {'U', "a.bc", false, 2, true},   {'U', "1.4", false, 2, true},    {'U', "", false, 2, true},
        {'b', "3.86", false, -1, false}, {'c', "3.86", false, -1, false}, {'F', "1.19", false, -1, false},
        {'u', "1.49", false, -1, false}, {'X', "9.99", false, -1, false}, {'\0', "9.99", false, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.Letter) + " " + c.Firmware);
        SimulatedLink link;
        link.Sim.ModelLetter = static_cast<std::uint8_t>(c.Letter);
        link.Sim.FirmwareText = c.Firmware;
        link.Connect();
        EXPECT_EQ(link.Link.DeviceOnline, c.Online);
        EXPECT_EQ(link.StoredModes, c.StoredMode < 0 ? std::vector<int>{} : std::vector<int>{c.StoredMode});
        EXPECT_EQ(link.Link.IdentifiedMode,
                  c.StoredMode < 0 ? std::nullopt : std::optional<WorkMode>(static_cast<WorkMode>(c.StoredMode)));
        EXPECT_EQ(link.Errors.size(), c.Message ? 1u : 0u);
        EXPECT_EQ(link.Link.FirmwareVersionText, c.StoredMode < 0 ? "-" : c.Firmware);
        EXPECT_TRUE(link.Statuses.empty());
        // The mode text is shown while the device still counts as online.
        EXPECT_EQ(link.OnlineAtModeStatus, c.StoredMode < 0 ? std::vector<bool>{} : std::vector<bool>{true});
    }
}

TEST(IdentifyTest, FirmwareRefusalTexts)
{
    SimulatedLink lark;
    lark.Sim.ModelLetter = 'B';
    lark.Sim.FirmwareText = "3.85";
    lark.Connect();
    ASSERT_EQ(lark.Errors.size(), 1u);
    EXPECT_EQ(lark.Errors[0].first, "Requires Tarvo Lark version 3.86 and above.");
    EXPECT_EQ(lark.Errors[0].second, "Connection is not possible.");
    EXPECT_EQ(lark.Link.LastConnect, ConnectResult::OldFirmware);

    SimulatedLink wren;
    wren.Sim.ModelLetter = 'f';
    wren.Sim.FirmwareText = "1.18";
    wren.Connect();
    ASSERT_EQ(wren.Errors.size(), 1u);
    EXPECT_EQ(wren.Errors[0].first, "Requires Tarvo Wren version 1.19 and above.");
    EXPECT_EQ(wren.Errors[0].second, "Connection is not possible.");
}

TEST(IdentifyTest, VersionTextsStayInsideTheReply)
{
    SimulatedLink link;
    link.Sim.FirmwareText = std::string(80, '7'); // fills the reply to its last byte, no zero anywhere
    link.Sim.SecondText.clear();
    link.Connect();
    EXPECT_EQ(link.Link.FirmwareVersionText, std::string(15, '7'));
    EXPECT_EQ(link.Link.SecondVersionText, std::string(15, '7'));
    EXPECT_TRUE(link.Link.DeviceOnline);

    link.Sim.FirmwareText = "1.49";
    link.Sim.SecondText = "B7";
    link.Link.ConnectDevice();
    EXPECT_EQ(link.Link.FirmwareVersionText, "1.49");
    EXPECT_EQ(link.Link.SecondVersionText, "B7");
}

TEST(IdentifyTest, AnotherModelReplacesTheWorkMode)
{
    SimulatedLink link;
    link.Connect();
    link.Sim.ModelLetter = 'f';
    link.Sim.FirmwareText = "1.19";
    link.Transport.ProbeDevice();
    link.Link.ConnectDevice();
    EXPECT_EQ(link.StoredModes, (std::vector<int>{2, 1}));
    EXPECT_EQ(link.Link.IdentifiedMode, WorkMode::Wren);
    EXPECT_EQ(link.Backend.Opens, 1);
}

TEST(StatusTextTest, WorkModeAndWriteResults)
{
    EXPECT_EQ(ModeStatusText(WorkMode::Heron, true).English(), "Work mode: Tarvo Heron (OnLine)");
    EXPECT_EQ(ModeStatusText(WorkMode::Lark, false).English(), "Work mode: Tarvo Lark (OffLine)");
    EXPECT_TRUE(ModeStatusText(static_cast<WorkMode>(3), true).Empty());
    EXPECT_TRUE(ModeStatusText(static_cast<WorkMode>(-1), true).Empty());

    for (const int code : {2, 6, 8, 255}) {
        EXPECT_EQ(WriteResultText(static_cast<std::uint8_t>(code)).English(), "Write error.");
    }
    EXPECT_EQ(WriteResultText(3).English(), "Write operation is cancelled.");
    EXPECT_EQ(WriteResultText(7).English(), "Error - Wrong type device.");
}

TEST(TransportTest, ProbeFollowsTheDevice)
{
    SimulatedLink link;
    Device& device = link.Transport;
    Report report{};
    EXPECT_FALSE(device.WriteReport(report));
    EXPECT_FALSE(device.ReadReport(report));
    EXPECT_EQ(link.Backend.Writes, 0);

    device.ProbeDevice();
    EXPECT_TRUE(device.DeviceOpen());
    device.ProbeDevice(); // another device's event: the held handle stays
    EXPECT_EQ(link.Backend.Opens, 1);

    link.Sim.Unplug();
    device.ProbeDevice();
    EXPECT_FALSE(device.DeviceOpen());
    EXPECT_FALSE(device.OpenFailed());

    link.Sim.Plug();
    link.Backend.HeldElsewhere = true;
    device.ProbeDevice();
    EXPECT_FALSE(device.DeviceOpen());
    EXPECT_TRUE(device.OpenFailed());
    link.Backend.HeldElsewhere = false;
    device.ProbeDevice();
    EXPECT_TRUE(device.DeviceOpen());
    EXPECT_FALSE(device.OpenFailed());

    device.CloseDevice();
    EXPECT_FALSE(device.DeviceOpen());
    EXPECT_FALSE(device.OpenFailed());
}

TEST(TransportTest, HandleOfAReplacedDeviceIsReopened)
{
    SimulatedLink link;
    link.Connect();
    // Removal and arrival handled by one probe: the dead handle must not be kept.
    link.Sim.Unplug();
    link.Sim.Plug();
    link.Transport.ProbeDevice();
    EXPECT_EQ(link.Backend.Opens, 2);
    link.Link.ConnectDevice();
    EXPECT_TRUE(link.Link.DeviceOnline);
}

} // namespace
} // namespace tessaly
