#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "device/Device.h"
#include "device/Protocol.h"
#include "keys/Text.h"

namespace tessaly {

inline constexpr int CommandAttempts = 9;
inline constexpr unsigned RetryPauseMs = 100;
inline constexpr std::size_t VersionTextLimit = 15;

// What the exchange needs of its surroundings. Unset hooks do nothing, except Sleep, which then
// really sleeps, and Translate, which then gives a message's English. Texts are UTF-8.
struct DeviceLinkHooks {
    std::function<void()> PumpMessages; // process pending events once
    std::function<void(unsigned ms)> Sleep;
    std::function<void(const std::string&)> ShowStatus; // status panel 0
    std::function<void()> ShowModeStatus;               // status panel 4, from the work mode and DeviceOnline
    // The firmware refusal: an error box with an OK button.
    std::function<void(const std::string& text, const std::string& caption)> ShowError;
    // A message in the interface language of the moment: the words of the status and error texts.
    std::function<std::string(const Message&)> Translate;
    // Identification found this work mode (0, 1 or 2); the caller applies it at its next refresh.
    std::function<void(WorkMode workMode)> StoreWorkMode;
};

// What a command brought back: whether the device accepted it, and the reply of its last attempt
// (report bytes 1..63; all zero when that attempt received nothing intact, or none was made).
struct CommandReply {
    bool Accepted = false;
    ReplyBytes Bytes{};
};

// How the last ConnectDevice ended.
enum class ConnectResult { NotOpen, NoAnswer, UnknownModel, OldFirmware, Online };

// The command exchange with the device over the transport: framing, checksums, retries and the
// connection procedure. One per program; long waits pump events, so every member allows re-entry: each
// command keeps its payload and its reply to itself, and a command run by an event during another's
// pauses leaves the other's alone.
class DeviceLink {
public:
    explicit DeviceLink(Device& device, DeviceLinkHooks hooks = {});

    Device& Transport() { return Link; }
    DeviceLinkHooks& Hooks() { return Callbacks; }

    bool DeviceOnline = false;
    // Raised once when the program closes: waits end early and commands give up.
    bool ShutdownFlag = false;
    // Raised when the user ends the operation in flight (its dialog closed): the pauses of the
    // command running end early and it makes no further attempt; a command started afterwards, such
    // as the Stop command of the closing, is tried once. Lowered when the outermost command returns.
    bool CancelRequested = false;
    // A command is running (possibly paused, with events being processed).
    bool CommandRunning() const { return Depth > 0; }
    std::string FirmwareVersionText = "-";
    std::string SecondVersionText = "-";
    // The work mode of the last recognised model; nothing before one was.
    std::optional<WorkMode> IdentifiedMode;
    ConnectResult LastConnect = ConnectResult::NotOpen;

    // One frame, no retry; true when the transport took it.
    bool SendPacket(std::uint8_t command, const Payload& payload);
    // The next reply, waited for or only looked for; nothing when none arrived or its checksum was wrong.
    std::optional<ReplyBytes> ReceiveReply();
    std::optional<ReplyBytes> PollReply();
    // Up to 9 attempts with the retry texts in panel 0, every one sending this copy of the payload.
    CommandReply Execute(std::uint8_t command, Payload payload = {});
    // Whether the latest reply the link received, to whichever command, was an acceptance: the device
    // still takes commands. False after a failed receive and before the first.
    bool LastReplyAccepted() const { return LatestAccepted; }
    void PumpWait(unsigned ms);
    // Attempt n after a failure; 0 when all attempts failed.
    void ShowRetryStatus(int attempt);
    void ConnectDevice();
    bool IdentifyDevice();
    std::string WriteResultText(std::uint8_t code) const;
    // The message as the hooks translate it, its English without them.
    std::string Words(const Message& message) const;

private:
    CommandReply Attempt(std::uint8_t command, const Payload& payload);
    std::optional<ReplyBytes> Receive(bool poll);
    void Pump();

    Device& Link;
    DeviceLinkHooks Callbacks;
    int Depth = 0;
    bool LatestAccepted = false;
};

// "Repeating data transfer: 3"; "Data transfer error." for attempt 0.
Message RetryStatusText(int attempt);
// "Work mode: Tarvo Heron (OnLine)"; empty for a work mode outside 0..2 (the panel is then left alone).
Message ModeStatusText(WorkMode workMode, bool online);
Message WriteResultText(std::uint8_t code);

struct FirmwareMessage {
    Message Text;
    Message Caption;
};
FirmwareMessage FirmwareRefusalMessage(WorkMode workMode, int lowestVersion);

} // namespace tessaly
