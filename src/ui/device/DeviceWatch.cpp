#include "ui/device/DeviceWatch.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/stat.h>

#include "device/DeviceLink.h"
#include "device/UdevMonitor.h"
#include "ui/look/Catalogues.h"
#include "ui/seams/Prompts.h"

namespace tessaly {

namespace {

constexpr int HandleWatchMs = 250;

} // namespace

DeviceWatch::DeviceWatch(DeviceLink& link, Prompts& messages, std::function<Language()> language,
                         std::function<void(WorkMode)> storeWorkMode, QObject* parent)
    : QObject(parent), Link(link), Messages(messages), InterfaceLanguage(std::move(language)),
      StoreWorkMode(std::move(storeWorkMode))
{
    HandleWatch = new QTimer(this);
    HandleWatch->setInterval(HandleWatchMs);
    connect(HandleWatch, &QTimer::timeout, this, &DeviceWatch::CheckDeviceHandle);
    NodeWatch = new QTimer(this);
    NodeWatch->setInterval(NodeWatchMs);
    connect(NodeWatch, &QTimer::timeout, this, &DeviceWatch::CheckNode);
    ConnectLinkHooks();
}

DeviceWatch::~DeviceWatch()
{
    Link.Transport().SetIdleHook({});
}

void DeviceWatch::ConnectLinkHooks()
{
    DeviceLinkHooks& hooks = Link.Hooks();
    hooks.PumpMessages = [] { QCoreApplication::processEvents(); };
    // A sleep set by the owner (tests answer it at once) stays; otherwise the link sleeps for real.
    hooks.ShowStatus = [this](const std::string& text) { emit LinkStatus(QString::fromStdString(text)); };
    hooks.ShowModeStatus = [this] { emit ModeStatusNeeded(); };
    hooks.ShowError = [this](const std::string& text, const std::string& caption) {
        Messages.ShowMessage(QString::fromStdString(text), QString::fromStdString(caption), PromptIcon::Error,
                             PromptButtons::Ok);
    };
    hooks.Translate = [this](const Message& message) { return Tr(message, InterfaceLanguage()).toStdString(); };
    hooks.StoreWorkMode = [this](WorkMode mode) { StoreWorkMode(mode); };
    // A report transfer waiting for a silent device keeps the windows alive, so Cancel is seen at
    // once. Device notifications wait for the transfer's end: they would talk to the device in its
    // middle.
    Link.Transport().SetIdleHook([this] {
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        return Link.ShutdownFlag || Link.CancelRequested;
    });
}

void DeviceWatch::ListenForDevices(bool withUdev)
{
    if (!withUdev || Monitor) {
        return;
    }
    auto monitor = std::make_unique<UdevMonitor>();
    if (!monitor->Valid()) {
        return;
    }
    Monitor = std::move(monitor);
    MonitorNotifier = new QSocketNotifier(Monitor->FileDescriptor(), QSocketNotifier::Read, this);
    connect(MonitorNotifier, &QSocketNotifier::activated, this, [this] {
        if (Monitor->DrainEvents()) {
            HandleChange();
        }
    });
}

void DeviceWatch::WatchHandle()
{
    HandleWatch->start();
}

void DeviceWatch::CheckDeviceHandle()
{
    // Without udev (a container, the simulator's terminal) nobody announces a removal: a node that
    // hung up counts as one. Not inside a transfer or a notification being handled; the next tick
    // comes soon enough.
    if (InDeviceChange || Link.Transport().Busy() || !Link.Transport().HandleLost()) {
        return;
    }
    HandleChange();
}

void DeviceWatch::HandleChange()
{
    if (InDeviceChange) {
        DeviceChangePending = true;
        return;
    }
    InDeviceChange = true;
    do {
        DeviceChangePending = false;
        Link.Transport().ProbeDevice();
        Link.ConnectDevice();
        emit Changed();
    } while (DeviceChangePending && !Link.ShutdownFlag);
    InDeviceChange = false;
    if (!NodePath.empty()) {
        TriedNode = NodeIdentity();
    }
}

void DeviceWatch::WatchNode(std::string path)
{
    NodePath = std::move(path);
    TriedNode = NodeIdentity(); // start-up has just tried it
    NodeWatch->start();
}

std::optional<std::pair<unsigned long, unsigned long>> DeviceWatch::NodeIdentity() const
{
    struct stat info {};
    if (NodePath.empty() || ::stat(NodePath.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return std::pair<unsigned long, unsigned long>(info.st_rdev != 0 ? info.st_rdev : info.st_dev, info.st_ino);
}

void DeviceWatch::CheckNode()
{
    // Where udev tells nothing (a container, the simulator's terminal) a device that comes back on
    // the same path is only seen by looking.
    if (Link.DeviceOnline || Link.ShutdownFlag || InDeviceChange || Link.Transport().Busy()) {
        return;
    }
    const auto node = NodeIdentity();
    if (!node) {
        TriedNode.reset();
        return;
    }
    if (node != TriedNode) {
        HandleChange();
    }
}

} // namespace tessaly
