#pragma once

#include <string>

#include "database/Workspace.h"
#include "device/DeviceBackup.h"
#include "device/Transfers.h"

namespace tessaly {

struct CliDeviceOptions;

// The tool's folder of device copies: the options' own, else the user's data folder's.
std::string CliBackupFolder(const CliDeviceOptions& options);

// upload and clear-log behind their copy of the device (`kind` is one of the two). The copy's path, or
// why nothing was written, goes to the observer's Status.
GuardedWriteResult RunGuardedTransfer(TransferKind kind, DeviceLink& link, const FileSlot& slot,
                                      TransferObserver& observer, const CliDeviceOptions& options);

} // namespace tessaly
