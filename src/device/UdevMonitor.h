#pragma once

#include <string_view>

struct udev;
struct udev_monitor;

namespace tessaly {

// Whether a udev event tells that a device may have come or gone: add, remove or change of a hidraw node.
bool IsHidrawChange(std::string_view subsystem, std::string_view action);

// Tells that hidraw devices came, went or changed, through udev's netlink source. Creation may fail
// (no udev on the machine); the monitor is then simply not valid and never reports anything.
class UdevMonitor {
public:
    UdevMonitor();
    ~UdevMonitor();
    UdevMonitor(const UdevMonitor&) = delete;
    UdevMonitor& operator=(const UdevMonitor&) = delete;

    bool Valid() const { return Monitor != nullptr; }
    // Readable when events are pending; -1 when not valid.
    int FileDescriptor() const { return Fd; }
    // Takes every pending event without waiting; true when a hidraw add, remove or change was among them.
    bool DrainEvents();

private:
    udev* Context = nullptr;
    udev_monitor* Monitor = nullptr;
    int Fd = -1;
};

} // namespace tessaly
