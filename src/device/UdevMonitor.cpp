#include "device/UdevMonitor.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <libudev.h>

#include <type_traits>

namespace tessaly {

namespace {

// libudev is loaded when the first monitor is made, not with the program: the editor's window comes
// up without it, and a machine without it simply has no monitor.
struct UdevCalls {
    decltype(&udev_new) New = nullptr;
    decltype(&udev_unref) Unref = nullptr;
    decltype(&udev_monitor_new_from_netlink) MonitorNew = nullptr;
    decltype(&udev_monitor_filter_add_match_subsystem_devtype) MonitorMatch = nullptr;
    decltype(&udev_monitor_enable_receiving) MonitorEnable = nullptr;
    decltype(&udev_monitor_get_fd) MonitorFd = nullptr;
    decltype(&udev_monitor_receive_device) MonitorReceive = nullptr;
    decltype(&udev_monitor_unref) MonitorUnref = nullptr;
    decltype(&udev_device_get_action) DeviceAction = nullptr;
    decltype(&udev_device_get_subsystem) DeviceSubsystem = nullptr;
    decltype(&udev_device_unref) DeviceUnref = nullptr;
};

const UdevCalls* Udev()
{
    static const UdevCalls* const calls = []() -> const UdevCalls* {
        void* library = ::dlopen("libudev.so.1", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        static UdevCalls loaded;
        bool found = true;
        const auto bind = [library, &found](auto& call, const char* name) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(::dlsym(library, name));
            found = found && call != nullptr;
        };
        bind(loaded.New, "udev_new");
        bind(loaded.Unref, "udev_unref");
        bind(loaded.MonitorNew, "udev_monitor_new_from_netlink");
        bind(loaded.MonitorMatch, "udev_monitor_filter_add_match_subsystem_devtype");
        bind(loaded.MonitorEnable, "udev_monitor_enable_receiving");
        bind(loaded.MonitorFd, "udev_monitor_get_fd");
        bind(loaded.MonitorReceive, "udev_monitor_receive_device");
        bind(loaded.MonitorUnref, "udev_monitor_unref");
        bind(loaded.DeviceAction, "udev_device_get_action");
        bind(loaded.DeviceSubsystem, "udev_device_get_subsystem");
        bind(loaded.DeviceUnref, "udev_device_unref");
        return found ? &loaded : nullptr;
    }();
    return calls;
}

} // namespace

bool IsHidrawChange(std::string_view subsystem, std::string_view action)
{
    return subsystem == "hidraw" && (action == "add" || action == "remove" || action == "change");
}

UdevMonitor::UdevMonitor()
{
    const UdevCalls* udev = Udev();
    Context = udev != nullptr ? udev->New() : nullptr;
    if (Context == nullptr) {
        return;
    }
    udev_monitor* monitor = udev->MonitorNew(Context, "udev");
    if (monitor == nullptr || udev->MonitorMatch(monitor, "hidraw", nullptr) < 0 || udev->MonitorEnable(monitor) < 0) {
        udev->MonitorUnref(monitor);
        return;
    }
    const int fd = udev->MonitorFd(monitor);
    // The drain must never block the event loop.
    const int flags = fd < 0 ? -1 : fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        udev->MonitorUnref(monitor);
        return;
    }
    Monitor = monitor;
    Fd = fd;
}

UdevMonitor::~UdevMonitor()
{
    // A context exists only when libudev was loaded.
    if (Context != nullptr) {
        Udev()->MonitorUnref(Monitor);
        Udev()->Unref(Context);
    }
}

bool UdevMonitor::DrainEvents()
{
    if (Monitor == nullptr) {
        return false;
    }
    const UdevCalls& udev = *Udev();
    bool relevant = false;
    while (udev_device* device = udev.MonitorReceive(Monitor)) {
        const char* action = udev.DeviceAction(device);
        const char* subsystem = udev.DeviceSubsystem(device);
        if (action != nullptr && subsystem != nullptr && IsHidrawChange(subsystem, action)) {
            relevant = true;
        }
        udev.DeviceUnref(device);
    }
    return relevant;
}

} // namespace tessaly
