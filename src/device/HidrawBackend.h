#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "device/DeviceBackend.h"

namespace tessaly {

inline constexpr unsigned DeviceVendorId = 0x04D8;
inline constexpr unsigned DeviceProductId = 0x003F;

// True when a HID device's uevent text has a HID_ID line naming our vendor and product (bus:vendor:product,
// hexadecimal digits in either case).
bool HidIdMatches(std::string_view ueventText);

// The Linux hidraw interface: looks for the device under <sysfsRoot>/class/hidraw and opens
// <devRoot>/hidrawN exclusively (flock), so a node held by another program fails to open.
//
// The same backend opens a pseudo-terminal, the simulator's side of the link. A terminal carries a
// byte stream rather than reports, so there each write sends the 65-byte report as it is (report
// ID included) and each reply is exactly 64 bytes (report bytes 1..64), gathered across reads; the
// serving side keeps the terminal in raw mode so that every byte value passes unchanged. A reply
// torn by a time limit is flushed so the next one starts on its first byte.
class HidrawBackend : public DeviceBackend {
public:
    explicit HidrawBackend(std::string sysfsRoot = "/sys", std::string devRoot = "/dev");
    ~HidrawBackend() override;
    HidrawBackend(const HidrawBackend&) = delete;
    HidrawBackend& operator=(const HidrawBackend&) = delete;

    // Uses this node instead of searching; it counts as present while it exists.
    void SetFixedPath(std::string path) { FixedPath = std::move(path); }

    bool FindDevicePath(std::string& path) override;
    bool Open(const std::string& path) override;
    void Close() override;
    bool Write(const Report& report, int timeoutMs) override;
    bool Read(Report& report, int timeoutMs) override;
    bool HandleLost() override;
    void SetWakeDescriptor(int fd) override { WakeFd = fd; }
    void SetIdleHook(std::function<bool()> hook) override { Idle = std::move(hook); }

    static constexpr int WakeGraceMs = 50;
    static constexpr int IdleSliceMs = 20;

private:
    // Waits for `events` on the device until `deadline`, which a readable wake descriptor brings
    // forward to the grace; the device's revents, 0 when the time ran out, POLLERR on failure.
    short WaitForDevice(short events, std::chrono::steady_clock::time_point& deadline, bool& woken) const;

    std::string SysfsRoot;
    std::string DevRoot;
    std::string FixedPath;
    int Fd = -1;
    int WakeFd = -1;
    std::function<bool()> Idle;
    bool Stream = false;
};

} // namespace tessaly
