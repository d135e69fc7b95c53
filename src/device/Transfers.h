#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/Workspace.h"
#include "device/DeviceLink.h"
#include "device/DeviceRecord.h"
#include "keys/Text.h"

namespace tessaly {

// How a transfer ended. Cancelled: the observer reported the dialog closed between two records, or while
// the command of a record was retrying.
enum class TransferResult { Completed, Failed, Cancelled };

// The window that shows a transfer: the operation dialog in the editor, a progress bar in the tool.
// Texts are UTF-8 in the link's interface language (DeviceLink::Words).
class TransferObserver {
public:
    virtual ~TransferObserver() = default;

    // Prepare and show the dialog (compact layout, ClosingFlag lowered) with this caption and gauge
    // range. Called before the Stop command that starts every transfer.
    virtual void Begin(const std::string& caption, int minimum, int maximum);
    virtual void Progress(int value);
    // The dialog's ClosingFlag: it was closed while events were processed, and its closing already
    // sent the Stop command. Read between records; the log clear never reads it.
    virtual bool Cancelled();
    // Status panel 0.
    virtual void Status(const std::string& text);
    // The transfer ran to its end or to its failure: hide the gauge and close the dialog, whose
    // closing sends the Stop command. Not called after a cancel.
    virtual void End();
};

enum class TransferKind { DownloadDatabase, UploadDatabase, DownloadLog, ClearLog, ImportOldDatabase };

Message TransferCaption(TransferKind kind);
// "Data transfer error."
Message TransferErrorText();

// Records per transfer for a caller that has no work mode of its own (the command-line tool): 100
// for a device in work mode 0, 500 otherwise. The editor transfers its workspace's Capacity.
int TransferCapacity(const DeviceLink& link);

// A record command with the index in payload bytes 0..1; true when the device accepted it and echoed
// the index, `record` then holding reply bytes 3..62. On failure `record` is all zero.
bool ReadDeviceRecord(DeviceLink& link, std::uint8_t command, int index, DeviceRecord& record);
bool WriteDeviceRecord(DeviceLink& link, int index, const DeviceRecord& record);
// Sends Stop with an empty payload; the result is not examined.
void SendStopCommand(DeviceLink& link);

// Transfers move positions 0..capacity-1 (capacity clamped to 1..500). The downloads read every
// position into a scratch image and replace all 500 rows of `slot` only when every record arrived;
// `slot.Modified` is set once the first record was requested.
TransferResult DownloadDatabase(DeviceLink& link, FileSlot& slot, int capacity, TransferObserver& observer);
TransferResult DownloadLog(DeviceLink& link, FileSlot& slot, int capacity, TransferObserver& observer);
TransferResult ImportOldDatabase(DeviceLink& link, FileSlot& slot, int capacity, TransferObserver& observer);
// Writes every position, empty rows as all-zero records; the slot is not touched.
TransferResult UploadDatabase(DeviceLink& link, const FileSlot& slot, int capacity, TransferObserver& observer);
// The rows among the first `capacity` that have a comment but no key: a device record keeps no comment
// without a type, so an upload sends them as empty records and their comments are lost.
std::vector<int> CommentsWithoutKey(const FileSlot& slot, int capacity);
// "3 rows have a comment but no key; the device keeps no comment without a key: 004, 017, 230." with
// the first ten rows and "…" after them. Empty for no rows.
Message CommentsWithoutKeyText(const std::vector<int>& rows);

// Runs to its end even when the dialog is closed meanwhile.
TransferResult ClearLog(DeviceLink& link, TransferObserver& observer);

} // namespace tessaly
