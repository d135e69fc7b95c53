#pragma once

#include "device/Device.h"
#include "device/DeviceRecord.h"
#include "device/HidrawBackend.h"
#include "device/Protocol.h"

namespace tessaly::bench {

// The floor of a whole-database transfer: the reports of 500 record reads written and read through
// the hidraw backend, with no checksum test, retries or conversions. False when an exchange failed.
inline bool BareRecordReads(HidrawBackend& backend, Report& reply)
{
    Payload payload{};
    for (std::size_t index = 0; index < DeviceRecordCount; ++index) {
        payload[0] = static_cast<std::uint8_t>(index & 0xFF);
        payload[1] = static_cast<std::uint8_t>(index >> 8);
        if (!backend.Write(FrameCommand(CommandReadRecord, payload), WriteTimeoutMs) ||
            !backend.Read(reply, ReadTimeoutMs)) {
            return false;
        }
    }
    return true;
}

} // namespace tessaly::bench
