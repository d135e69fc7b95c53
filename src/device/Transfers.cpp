#include "device/Transfers.h"

#include <algorithm>
#include <memory>

#include "device/Protocol.h"
#include "keys/KeyCodes.h"

namespace tessaly {

namespace {

constexpr unsigned ClearLogPauseMs = 400;
constexpr std::size_t IndexLow = 0;
constexpr std::size_t IndexHigh = 1;
constexpr std::size_t RecordInPayload = 2;
constexpr std::size_t RecordInReply = 3;

void Pump(DeviceLink& link)
{
    if (link.Hooks().PumpMessages) {
        link.Hooks().PumpMessages();
    }
}

Payload IndexPayload(int index)
{
    Payload payload{};
    payload[IndexLow] = static_cast<std::uint8_t>(index & 0xFF);
    payload[IndexHigh] = static_cast<std::uint8_t>((index >> 8) & 0xFF);
    return payload;
}

void Prepare(DeviceLink& link, TransferObserver& observer, TransferKind kind, int minimum, int maximum)
{
    observer.Begin(link.Words(TransferCaption(kind)), minimum, maximum);
    SendStopCommand(link);
}

// Before each record: the gauge, pending events, then the user's Cancel. False when cancelled.
bool BeginRecord(DeviceLink& link, TransferObserver& observer, int index)
{
    observer.Progress(index);
    Pump(link);
    return !observer.Cancelled();
}

TransferResult Finish(DeviceLink& link, TransferObserver& observer, bool failed)
{
    if (failed) {
        observer.Status(link.Words(TransferErrorText()));
    }
    observer.End();
    return failed ? TransferResult::Failed : TransferResult::Completed;
}

struct DownloadKind {
    TransferKind Kind;
    std::uint8_t Command;
    KeyRecord (*Convert)(const DeviceRecord&);
    bool AdjustIndala;
};

int ClampedCapacity(int capacity)
{
    return std::clamp(capacity, 1, MaxRecords);
}

TransferResult Download(DeviceLink& link, FileSlot& slot, int records, TransferObserver& observer,
                        const DownloadKind& how)
{
    const int capacity = ClampedCapacity(records);
    Prepare(link, observer, how.Kind, 0, capacity - 1);
    const auto image = std::make_unique<SlotRecords>();
    bool failed = false;
    for (int i = 0; i < capacity; ++i) {
        if (!BeginRecord(link, observer, i)) {
            return TransferResult::Cancelled;
        }
        DeviceRecord record{};
        const bool arrived = ReadDeviceRecord(link, how.Command, i, record);
        KeyRecord& row = (*image)[static_cast<std::size_t>(i)];
        row = how.Convert(record);
        if (how.AdjustIndala) {
            AdjustIndalaCode(row);
        }
        slot.Modified = true;
        if (!arrived && observer.Cancelled()) {
            return TransferResult::Cancelled; // closed while the record's command retried
        }
        if (!arrived) {
            failed = true;
            break;
        }
    }
    if (!failed) {
        slot.Records = *image;
    }
    return Finish(link, observer, failed);
}

} // namespace

void TransferObserver::Begin(const std::string&, int, int)
{
}
void TransferObserver::Progress(int)
{
}
bool TransferObserver::Cancelled()
{
    return false;
}
void TransferObserver::Status(const std::string&)
{
}
void TransferObserver::End()
{
}

Message TransferCaption(TransferKind kind)
{
    switch (kind) {
    case TransferKind::UploadDatabase:
        return Message(TESSALY_TEXT("Transfers", "Uploading database."));
    case TransferKind::DownloadLog:
        return Message(TESSALY_TEXT("Transfers", "Downloading log."));
    case TransferKind::ClearLog:
        return Message(TESSALY_TEXT("Transfers", "Clearing log."));
    case TransferKind::DownloadDatabase:
    case TransferKind::ImportOldDatabase:
        break;
    }
    return Message(TESSALY_TEXT("Transfers", "Downloading database."));
}

Message TransferErrorText()
{
    // The text the retries end with.
    return RetryStatusText(0);
}

int TransferCapacity(const DeviceLink& link)
{
    return link.IdentifiedMode == WorkMode::Lark ? *CapacityForMode(WorkMode::Lark) : MaxRecords;
}

bool ReadDeviceRecord(DeviceLink& link, std::uint8_t command, int index, DeviceRecord& record)
{
    record.fill(0);
    const Payload payload = IndexPayload(index);
    const CommandReply reply = link.Execute(command, payload);
    if (!reply.Accepted || reply.Bytes[1] != payload[IndexLow] || reply.Bytes[2] != payload[IndexHigh]) {
        return false;
    }
    static_assert(RecordInReply + DeviceRecordSize == ReplyDataSize);
    std::copy_n(reply.Bytes.begin() + RecordInReply, DeviceRecordSize, record.begin());
    return true;
}

bool WriteDeviceRecord(DeviceLink& link, int index, const DeviceRecord& record)
{
    Payload payload = IndexPayload(index);
    static_assert(RecordInPayload + DeviceRecordSize == PayloadSize);
    std::copy(record.begin(), record.end(), payload.begin() + RecordInPayload);
    return link.Execute(CommandWriteRecord, payload).Accepted;
}

void SendStopCommand(DeviceLink& link)
{
    link.Execute(CommandStop);
}

TransferResult DownloadDatabase(DeviceLink& link, FileSlot& slot, int capacity, TransferObserver& observer)
{
    return Download(link, slot, capacity, observer,
                    {TransferKind::DownloadDatabase, CommandReadRecord, KeyRecordFromDeviceRecord, true});
}

TransferResult DownloadLog(DeviceLink& link, FileSlot& slot, int capacity, TransferObserver& observer)
{
    return Download(link, slot, capacity, observer,
                    {TransferKind::DownloadLog, CommandReadLogRecord, KeyRecordFromLogRecord, true});
}

TransferResult ImportOldDatabase(DeviceLink& link, FileSlot& slot, int capacity, TransferObserver& observer)
{
    return Download(link, slot, capacity, observer,
                    {TransferKind::ImportOldDatabase, CommandReadOldRecord, KeyRecordFromDeviceRecord, false});
}

TransferResult UploadDatabase(DeviceLink& link, const FileSlot& slot, int records, TransferObserver& observer)
{
    const int capacity = ClampedCapacity(records);
    Prepare(link, observer, TransferKind::UploadDatabase, 0, capacity);
    bool failed = false;
    for (int i = 0; i < capacity; ++i) {
        if (!BeginRecord(link, observer, i)) {
            return TransferResult::Cancelled;
        }
        if (!WriteDeviceRecord(link, i, DeviceRecordFromKeyRecord(slot.Records[static_cast<std::size_t>(i)]))) {
            if (observer.Cancelled()) {
                return TransferResult::Cancelled;
            }
            failed = true;
            break;
        }
    }
    return Finish(link, observer, failed);
}

TransferResult ClearLog(DeviceLink& link, TransferObserver& observer)
{
    Prepare(link, observer, TransferKind::ClearLog, 0, 1);
    link.PumpWait(ClearLogPauseMs);
    const bool cleared = link.Execute(CommandClearLog).Accepted;
    if (cleared) {
        observer.Progress(1);
    } else {
        observer.Status(link.Words(TransferErrorText()));
    }
    link.PumpWait(ClearLogPauseMs);
    observer.End();
    return cleared ? TransferResult::Completed : TransferResult::Failed;
}

std::vector<int> CommentsWithoutKey(const FileSlot& slot, int capacity)
{
    std::vector<int> rows;
    const int count = ClampedCapacity(capacity);
    for (int i = 0; i < count; ++i) {
        const KeyRecord& record = slot.Records[static_cast<std::size_t>(i)];
        if (record.Type == 0 && !CommentBytes(record).empty()) {
            rows.push_back(i);
        }
    }
    return rows;
}

Message CommentsWithoutKeyText(const std::vector<int>& rows)
{
    if (rows.empty()) {
        return {};
    }
    constexpr std::size_t Listed = 10;
    const std::size_t count = rows.size();
    std::string list;
    for (std::size_t i = 0; i < std::min(count, Listed); ++i) {
        if (i > 0) {
            list += ", ";
        }
        list += PadLeftZeros(std::to_string(rows[i]), 3);
    }
    list += count > Listed ? ", \u2026" : ".";
    return Message(TESSALY_PLURAL("Transfers", "%n rows have a comment but no key; the device keeps no comment "
                                               "without a key: %1"),
                   static_cast<long long>(count))
        .Arg(list);
}

} // namespace tessaly
