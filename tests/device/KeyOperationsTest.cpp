#include <gtest/gtest.h>

#include <optional>

#include "SimulatedLink.h"
#include "device/KeyOperations.h"
#include "device/Protocol.h"

namespace tessaly {
namespace {

using test::SimulatedLink;

SimulatedKey SampleKey()
{
    SimulatedKey key;
    key.Type = 128;
    for (std::size_t i = 0; i < key.Code.size(); ++i) {
        key.Code[i] = static_cast<std::uint8_t>(0xC0 + i);
    }
    return key;
}

TEST(KeyOperationsTest, AReadKeyLandsInTheRowAndKeepsItsComment)
{
    SimulatedLink device;
    device.Connect();
    device.Sim.Keys.push_back(SampleKey());
    ASSERT_TRUE(RequestKey(device.Link));
    EXPECT_EQ(device.Sim.Commands.back(), CommandReadKey);
    const std::optional<ReplyBytes> read = device.Link.PollReply();
    ASSERT_TRUE(read);
    const KeyMessage message = ParseKeyMessage(*read);
    ASSERT_EQ(message.What, KeyMessage::KeyRead);

    KeyRecord row;
    row.Type = 2;
    row.Code.fill(0x11);
    SetCommentBytes(row, "porch");
    const std::optional<KeyRecord> stored = RecordWithReadKey(row, message);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Type, 128);
    EXPECT_EQ(stored->Code, SampleKey().Code);
    EXPECT_EQ(CommentBytes(*stored), "porch");

    // No key left: the device gives up on the read.
    ASSERT_TRUE(RequestKey(device.Link));
    const std::optional<ReplyBytes> none = device.Link.PollReply();
    ASSERT_TRUE(none);
    EXPECT_EQ(ParseKeyMessage(*none).What, KeyMessage::Cancelled);
}

TEST(KeyOperationsTest, ABlankGetsTheRecordsTypeAndCodeAndReportsItsResult)
{
    struct Case {
        int DeviceResult;
        KeyMessage::Kind Expected;
        std::uint8_t Result;
    };
    const Case cases[] = {{0, KeyMessage::WriteFinished, 0},
                          {1, KeyMessage::WriteFinished, 1},
                          {WriteResultCancel, KeyMessage::Cancelled, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DeviceResult);
        SimulatedLink device;
        device.Connect();
        device.Sim.WriteResult = c.DeviceResult;
        KeyRecord record;
        record.Type = SampleKey().Type;
        record.Code = SampleKey().Code;
        SetCommentBytes(record, "not sent");
        ASSERT_TRUE(RequestBlankWrite(device.Link, record));
        ASSERT_EQ(device.Sim.WrittenBlanks.size(), 1u);
        EXPECT_EQ(device.Sim.WrittenBlanks[0], SampleKey());
        const std::optional<ReplyBytes> result = device.Link.PollReply();
        ASSERT_TRUE(result);
        const KeyMessage message = ParseKeyMessage(*result);
        EXPECT_EQ(message.What, c.Expected);
        EXPECT_EQ(message.WriteResult, c.Result);
    }
}

TEST(KeyOperationsTest, RefusedRequestsAndMessagesWithoutAKey)
{
    SimulatedLink device;
    device.Connect();
    device.Sim.Faults.RejectNext = 100;
    EXPECT_FALSE(RequestKey(device.Link));
    EXPECT_FALSE(RequestBlankWrite(device.Link, KeyRecord{.Type = 1}));

    ReplyBytes reply{};
    for (const int status : {0, 1, 9}) {
        reply[0] = static_cast<std::uint8_t>(status);
        EXPECT_EQ(ParseKeyMessage(reply).What, KeyMessage::None);
    }
    reply[0] = StatusKeyRead;
    for (const int type : {0, 5, 127, 141, 255}) {
        SCOPED_TRACE(type);
        reply[1] = static_cast<std::uint8_t>(type);
        EXPECT_FALSE(RecordWithReadKey(KeyRecord{}, ParseKeyMessage(reply)));
    }
}

} // namespace
} // namespace tessaly
