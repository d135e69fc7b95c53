#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tessaly {

// One HID report as the transport moves it: byte 0 is the report ID (0 when written), bytes 1..64
// the packet.
inline constexpr std::size_t ReportSize = 65;
using Report = std::array<std::uint8_t, ReportSize>;

// What the transport needs of the system. Every call returns at once or within its time limit;
// Write and Read succeed only when the whole report moved.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;

    // The path of the first matching device; false when none is present.
    virtual bool FindDevicePath(std::string& path) = 0;
    // Exclusive open; false when the device cannot be opened or another program holds it.
    virtual bool Open(const std::string& path) = 0;
    virtual void Close() = 0;
    virtual bool Write(const Report& report, int timeoutMs) = 0;
    // Fills report bytes 1..64 and sets byte 0 to 0.
    virtual bool Read(Report& report, int timeoutMs) = 0;
    // The open handle no longer reaches a device (it was unplugged after the open).
    virtual bool HandleLost() { return false; }
    // Once `fd` is readable, a Write or Read still waiting for the device gives it only a short
    // grace: enough for a device that answers, not the whole time limit. -1: none. Backends that
    // never wait ignore it.
    virtual void SetWakeDescriptor(int fd) { static_cast<void>(fd); }
    // Called every few milliseconds while a Write or Read waits for the device, so the caller can
    // keep its window alive; when it returns true the wait gets only the short grace, as after the
    // wake descriptor. Empty: none.
    virtual void SetIdleHook(std::function<bool()> hook) { static_cast<void>(hook); }
};

} // namespace tessaly
