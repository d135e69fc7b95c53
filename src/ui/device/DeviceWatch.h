#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "keys/Language.h"
#include "keys/WorkMode.h"

class QSocketNotifier;
class QTimer;

namespace tessaly {

class DeviceLink;
class Prompts;
class UdevMonitor;

// Devices coming and going: the udev monitor, the hang-up check of the open node where udev tells
// nothing, and the link's hooks into the window. A change is handled once at a time; one that
// arrives meanwhile (the exchange pumps events) runs right after it.
class DeviceWatch : public QObject {
    Q_OBJECT

public:
    DeviceWatch(DeviceLink& link, Prompts& messages, std::function<Language()> language,
                std::function<void(WorkMode)> storeWorkMode, QObject* parent);
    ~DeviceWatch() override;

    // Listens to udev when `withUdev` and udev answers; without it the link stays as start-up found it.
    void ListenForDevices(bool withUdev);
    // Starts the hang-up check of the open node.
    void WatchHandle();
    // Probe, connect and identify, then announce Changed().
    void HandleChange();
    // The device node named on the command line: while the link is offline it is looked at every
    // second, and a node that appeared (or was replaced) is connected as udev's arrival would be.
    void WatchNode(std::string path);
    static constexpr int NodeWatchMs = 1000;

signals:
    // The device was probed and connected anew; the window brings itself up to date.
    void Changed();
    // A status text of the link, for the status bar and the device dialogs.
    void LinkStatus(const QString& text);
    void ModeStatusNeeded();

private:
    void ConnectLinkHooks();
    void CheckDeviceHandle();
    void CheckNode();
    // The node's identity (device and inode of what the path names), nothing while it is missing.
    std::optional<std::pair<unsigned long, unsigned long>> NodeIdentity() const;

    DeviceLink& Link;
    Prompts& Messages;
    std::function<Language()> InterfaceLanguage;
    std::function<void(WorkMode)> StoreWorkMode;
    std::unique_ptr<UdevMonitor> Monitor;
    QSocketNotifier* MonitorNotifier = nullptr;
    // Watches the open device node for a hang-up: the removal notice where udev tells nothing.
    QTimer* HandleWatch = nullptr;
    std::string NodePath;
    QTimer* NodeWatch = nullptr;
    // The node the last connection was tried on: a node that does not answer is not tried again
    // until it goes away or another takes its path.
    std::optional<std::pair<unsigned long, unsigned long>> TriedNode;
    bool InDeviceChange = false;
    bool DeviceChangePending = false;
};

} // namespace tessaly
