#pragma once

#include <functional>
#include <string>

#include "device/DeviceBackend.h"

namespace tessaly {

inline constexpr int WriteTimeoutMs = 3000;
inline constexpr int ReadTimeoutMs = 3000;
inline constexpr int PollTimeoutMs = 10;

// The link to the one device: finds it, holds it open and moves reports with time limits.
// It shows nothing; every failure is a false result.
class Device {
public:
    explicit Device(DeviceBackend& backend) : Backend(backend) {}
    ~Device() { CloseDevice(); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    bool FindDevicePath(std::string& path);
    // Opens the device when it is present and the link is not open; closes the link when it is gone.
    void ProbeDevice();
    void CloseDevice();

    bool WriteReport(const Report& report);
    bool ReadReport(Report& report);
    bool PollReport(Report& report);

    bool DeviceOpen() const { return Open; }
    // The open handle no longer reaches a device: it hung up or failed since it was opened.
    bool HandleLost() { return Open && Backend.HandleLost(); }
    // A report transfer is waiting for the device (the backend's idle hook runs inside it).
    bool Busy() const { return Transfers > 0; }
    void SetIdleHook(std::function<bool()> hook) { Backend.SetIdleHook(std::move(hook)); }
    // The last open attempt failed; cleared by a successful open or a close.
    bool OpenFailed() const { return Failed; }
    // The path the open handle belongs to; empty while closed.
    const std::string& OpenPath() const { return HeldPath; }

private:
    DeviceBackend& Backend;
    bool Open = false;
    bool Failed = false;
    int Transfers = 0;
    std::string HeldPath;
};

} // namespace tessaly
