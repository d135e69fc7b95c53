#include "device/DeviceLink.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "keys/KeyWriteResult.h"

namespace tessaly {

namespace {

constexpr unsigned PumpStepMs = 10;
constexpr std::size_t FirmwareTextStart = 2;
constexpr std::size_t SecondTextStart = 7;

// The text from `start` up to its zero byte, never past the reply, cut to 15 characters.
std::string VersionTextAt(const ReplyBytes& reply, std::size_t start)
{
    std::string text;
    for (std::size_t i = start; i < reply.size() && reply[i] != 0 && text.size() < VersionTextLimit; ++i) {
        text.push_back(static_cast<char>(reply[i]));
    }
    return text;
}

} // namespace

DeviceLink::DeviceLink(Device& device, DeviceLinkHooks hooks) : Link(device), Callbacks(std::move(hooks))
{
}

bool DeviceLink::SendPacket(std::uint8_t command, const Payload& payload)
{
    return Link.WriteReport(FrameCommand(command, payload));
}

std::optional<ReplyBytes> DeviceLink::Receive(bool poll)
{
    LatestAccepted = false;
    Report report{};
    if (!(poll ? Link.PollReport(report) : Link.ReadReport(report)) || !ReportChecksumOk(report)) {
        return std::nullopt;
    }
    ReplyBytes reply{};
    std::copy(report.begin() + 1, report.begin() + 1 + static_cast<std::ptrdiff_t>(ReplyDataSize), reply.begin());
    LatestAccepted = reply[0] == StatusAccepted;
    return reply;
}

std::optional<ReplyBytes> DeviceLink::ReceiveReply()
{
    return Receive(false);
}

std::optional<ReplyBytes> DeviceLink::PollReply()
{
    return Receive(true);
}

CommandReply DeviceLink::Execute(std::uint8_t command, Payload payload)
{
    ++Depth;
    const CommandReply reply = Attempt(command, payload);
    if (--Depth == 0) {
        CancelRequested = false;
    }
    return reply;
}

CommandReply DeviceLink::Attempt(std::uint8_t command, const Payload& payload)
{
    CommandReply reply;
    for (int attempt = 1;; ++attempt) {
        if (!Link.DeviceOpen() || ShutdownFlag || (CancelRequested && attempt > 1)) {
            return reply;
        }
        reply.Bytes = SendPacket(command, payload) ? ReceiveReply().value_or(ReplyBytes{}) : ReplyBytes{};
        if (reply.Bytes[0] == StatusAccepted) {
            reply.Accepted = true;
            return reply;
        }
        PumpWait(RetryPauseMs);
        if (CancelRequested) {
            return reply; // the user gave up on it during the pause: no retry text
        }
        ShowRetryStatus(attempt);
        if (attempt >= CommandAttempts) {
            ShowRetryStatus(0);
            return reply;
        }
    }
}

void DeviceLink::PumpWait(unsigned ms)
{
    Pump();
    for (unsigned step = 0; step < ms / PumpStepMs; ++step) {
        if (Callbacks.Sleep) {
            Callbacks.Sleep(PumpStepMs);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(PumpStepMs));
        }
        Pump();
        if (ShutdownFlag || CancelRequested) {
            break;
        }
    }
}

void DeviceLink::ShowRetryStatus(int attempt)
{
    if (Callbacks.ShowStatus) {
        Callbacks.ShowStatus(Words(RetryStatusText(attempt)));
    }
    Pump();
}

void DeviceLink::ConnectDevice()
{
    DeviceOnline = false;
    LastConnect = ConnectResult::NotOpen;
    if (!Link.DeviceOpen()) {
        return;
    }
    SendPacket(CommandProbe, Payload{});
    const std::optional<ReplyBytes> probe = ReceiveReply(); // even when the send failed, as the device expects
    if (!probe || (*probe)[0] != StatusAccepted) {
        LastConnect = ConnectResult::NoAnswer;
        return;
    }
    DeviceOnline = true;
    if (!IdentifyDevice()) {
        DeviceOnline = false;
        return;
    }
    LastConnect = ConnectResult::Online;
}

bool DeviceLink::IdentifyDevice()
{
    // Not `= "-"`: GCC 12 gives a false -Wrestrict warning for it in optimised builds.
    FirmwareVersionText.assign(1, '-');
    SecondVersionText.assign(1, '-');
    const CommandReply identity = Execute(CommandIdentify);
    if (!identity.Accepted) {
        LastConnect = ConnectResult::NoAnswer;
        return false;
    }
    const DeviceModel* model = FindDeviceModel(identity.Bytes[1]);
    if (model == nullptr) {
        LastConnect = ConnectResult::UnknownModel;
        return false;
    }
    IdentifiedMode = model->WorkMode;
    if (Callbacks.StoreWorkMode) {
        Callbacks.StoreWorkMode(model->WorkMode);
    }
    FirmwareVersionText = VersionTextAt(identity.Bytes, FirmwareTextStart);
    SecondVersionText = VersionTextAt(identity.Bytes, SecondTextStart);
    if (Callbacks.ShowModeStatus) {
        Callbacks.ShowModeStatus();
    }
    if (FirmwareVersionNumber(FirmwareVersionText) >= model->LowestVersion) {
        return true;
    }
    LastConnect = ConnectResult::OldFirmware;
    if (Callbacks.ShowError) {
        const FirmwareMessage message = FirmwareRefusalMessage(model->WorkMode, model->LowestVersion);
        Callbacks.ShowError(Words(message.Text), Words(message.Caption));
    }
    return false;
}

std::string DeviceLink::WriteResultText(std::uint8_t code) const
{
    return Words(tessaly::WriteResultText(code));
}

std::string DeviceLink::Words(const Message& message) const
{
    return Callbacks.Translate ? Callbacks.Translate(message) : message.English();
}

void DeviceLink::Pump()
{
    if (Callbacks.PumpMessages) {
        Callbacks.PumpMessages();
    }
}

Message RetryStatusText(int attempt)
{
    if (attempt == 0) {
        return Message(TESSALY_TEXT("DeviceLink", "Data transfer error."));
    }
    return Message(TESSALY_TEXT("DeviceLink", "Repeating data transfer: %1")).Arg(std::to_string(attempt));
}

Message ModeStatusText(WorkMode workMode, bool online)
{
    if (ModelText(workMode).empty()) {
        return {};
    }
    return Message(online ? TESSALY_TEXT("DeviceLink", "Work mode: %1 (OnLine)")
                          : TESSALY_TEXT("DeviceLink", "Work mode: %1 (OffLine)"))
        .Arg(DeviceModelName(workMode));
}

Message WriteResultText(std::uint8_t code)
{
    switch (static_cast<KeyWriteResult>(code)) {
    case KeyWriteResult::Written:
        return Message(TESSALY_TEXT("DeviceLink", "The key is successfully written."));
    case KeyWriteResult::Interrupted:
        return Message(TESSALY_TEXT("DeviceLink", "Error - Data transfer is interrupted."));
    case KeyWriteResult::Cancelled:
        return Message(TESSALY_TEXT("DeviceLink", "Write operation is cancelled."));
    case KeyWriteResult::AlreadyWritten:
        return Message(TESSALY_TEXT("DeviceLink", "Error - The code is already written."));
    case KeyWriteResult::Impossible:
        return Message(TESSALY_TEXT("DeviceLink", "Error - It is impossible to complete operation."));
    case KeyWriteResult::WrongBlank:
        return Message(TESSALY_TEXT("DeviceLink", "Error - Wrong type device."));
    }
    return Message(TESSALY_TEXT("DeviceLink", "Write error."));
}

FirmwareMessage FirmwareRefusalMessage(WorkMode workMode, int lowestVersion)
{
    return {Message(TESSALY_TEXT("DeviceLink", "Requires %1 version %2 and above."))
                .Arg(DeviceModelName(workMode))
                .Arg(VersionNumberText(lowestVersion)),
            Message(TESSALY_TEXT("DeviceLink", "Connection is not possible."))};
}

} // namespace tessaly
