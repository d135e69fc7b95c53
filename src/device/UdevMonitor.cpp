#include "device/UdevMonitor.h"

#include <fcntl.h>
#include <libudev.h>

namespace tessaly {

bool IsHidrawChange(std::string_view subsystem, std::string_view action)
{
    return subsystem == "hidraw" && (action == "add" || action == "remove" || action == "change");
}

UdevMonitor::UdevMonitor()
{
    Context = udev_new();
    if (Context == nullptr) {
        return;
    }
    udev_monitor* monitor = udev_monitor_new_from_netlink(Context, "udev");
    if (monitor == nullptr || udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        udev_monitor_unref(monitor);
        return;
    }
    const int fd = udev_monitor_get_fd(monitor);
    // The drain must never block the event loop.
    const int flags = fd < 0 ? -1 : fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        udev_monitor_unref(monitor);
        return;
    }
    Monitor = monitor;
    Fd = fd;
}

UdevMonitor::~UdevMonitor()
{
    udev_monitor_unref(Monitor);
    udev_unref(Context);
}

bool UdevMonitor::DrainEvents()
{
    if (Monitor == nullptr) {
        return false;
    }
    bool relevant = false;
    while (udev_device* device = udev_monitor_receive_device(Monitor)) {
        const char* action = udev_device_get_action(device);
        const char* subsystem = udev_device_get_subsystem(device);
        if (action != nullptr && subsystem != nullptr && IsHidrawChange(subsystem, action)) {
            relevant = true;
        }
        udev_device_unref(device);
    }
    return relevant;
}

} // namespace tessaly
