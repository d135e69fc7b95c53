// The device's replies as the connection and the transfers read them: each read hands out the next
// 64 bytes of the input as report bytes 1..64, until the input ends and the device falls silent.
// The first byte picks the operation after connecting; the second lets the fuzzer skip the parts
// of a reply it rarely guesses (the checksum, a record's index echo, the accepted status), so that whole
// transfers run. Whatever arrives: a download fills the slot only with what the records hold, a
// failed one leaves the slot's rows alone, and the version texts stay within their limit.

#include <algorithm>
#include <memory>

#include "FuzzSupport.h"
#include "database/Workspace.h"
#include "device/Device.h"
#include "device/DeviceLink.h"
#include "device/DeviceRecord.h"
#include "device/Protocol.h"
#include "device/Transfers.h"

namespace {

using namespace tessaly;

constexpr std::size_t ReplyBytesPerRead = ReportSize - 1;

enum Fixes : std::uint8_t { FixChecksum = 1, FixEcho = 2, FixStatus = 4 };

class ScriptedBackend : public DeviceBackend {
public:
    ScriptedBackend(fuzz::InputReader& replies, std::uint8_t fixes) : Replies(replies), Fixes(fixes) {}

    bool FindDevicePath(std::string& path) override
    {
        path = "scripted";
        return true;
    }
    bool Open(const std::string&) override { return true; }
    void Close() override {}
    bool Write(const Report& report, int) override
    {
        LastCommand = report;
        return true;
    }
    bool Read(Report& report, int) override
    {
        if (Replies.Left() < ReplyBytesPerRead) {
            return false;
        }
        const std::span<const std::uint8_t> bytes = Replies.Take(ReplyBytesPerRead);
        report[0] = 0;
        std::copy(bytes.begin(), bytes.end(), report.begin() + 1);
        if ((Fixes & FixStatus) != 0) {
            report[1] = StatusAccepted;
        }
        const std::uint8_t command = LastCommand[1];
        const bool readsRecord =
            command == CommandReadRecord || command == CommandReadLogRecord || command == CommandReadOldRecord;
        if ((Fixes & FixEcho) != 0 && readsRecord) {
            report[2] = LastCommand[2];
            report[3] = LastCommand[3];
        }
        if ((Fixes & FixChecksum) != 0) {
            report[ChecksumIndex] = ReportChecksum(report);
        }
        return true;
    }

private:
    fuzz::InputReader& Replies;
    std::uint8_t Fixes;
    Report LastCommand{};
};

bool IsEmpty(const KeyRecord& record)
{
    return record == KeyRecord{};
}

// A row as a download may leave it: empty, or a used type with a comment of at most 25 characters
// and nothing after it.
void CheckRow(const KeyRecord& row, bool log)
{
    if (IsEmpty(row)) {
        return;
    }
    FUZZ_CHECK(IsUsedType(row.Type));
    FUZZ_CHECK(row.CommentLength <= CommentCapacity);
    FUZZ_CHECK(std::all_of(row.CommentChars.begin() + row.CommentLength, row.CommentChars.end(),
                           [](std::uint8_t b) { return b == 0; }));
    const std::string comment = CommentBytes(row);
    FUZZ_CHECK(comment.find('\0') == std::string::npos);
    if (log) {
        FUZZ_CHECK(comment.size() == 21 && comment.substr(2, 1) == "/" && comment.substr(5, 3) == "/20");
    }
}

void CheckDownload(TransferResult result, const FileSlot& slot, const SlotRecords& before, int capacity, bool log)
{
    if (result != TransferResult::Completed) {
        FUZZ_CHECK(slot.Records == before);
        return;
    }
    for (std::size_t i = 0; i < slot.Records.size(); ++i) {
        if (i >= static_cast<std::size_t>(capacity)) {
            FUZZ_CHECK(IsEmpty(slot.Records[i]));
        } else {
            CheckRow(slot.Records[i], log);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::InputReader input(data, size);
    const std::uint8_t operation = input.Byte();
    const std::uint8_t fixes = input.Byte();
    ScriptedBackend backend(input, fixes);
    Device device(backend);
    DeviceLinkHooks hooks;
    hooks.Sleep = [](unsigned) {};
    DeviceLink link(device, hooks);
    device.ProbeDevice();
    FUZZ_CHECK(device.DeviceOpen());

    link.ConnectDevice();
    FUZZ_CHECK(link.FirmwareVersionText.size() <= VersionTextLimit);
    FUZZ_CHECK(link.SecondVersionText.size() <= VersionTextLimit);
    FUZZ_CHECK(!link.DeviceOnline || (link.IdentifiedMode && !ModelText(*link.IdentifiedMode).empty()));

    // A slot that no download could produce, so an untouched one shows.
    const auto slot = std::make_unique<FileSlot>();
    for (KeyRecord& record : slot->Records) {
        record.Type = 5;
        record.Code.fill(0xA5);
    }
    const SlotRecords before = slot->Records;
    TransferObserver observer;
    const int capacity = TransferCapacity(link);
    switch (operation % 6) {
    case 0:
        break;
    case 1:
        CheckDownload(DownloadDatabase(link, *slot, capacity, observer), *slot, before, capacity, false);
        break;
    case 2:
        CheckDownload(DownloadLog(link, *slot, capacity, observer), *slot, before, capacity, true);
        break;
    case 3:
        CheckDownload(ImportOldDatabase(link, *slot, capacity, observer), *slot, before, capacity, false);
        break;
    case 4:
        UploadDatabase(link, *slot, capacity, observer);
        FUZZ_CHECK(slot->Records == before);
        break;
    case 5:
        ClearLog(link, observer);
        break;
    }
    return 0;
}
