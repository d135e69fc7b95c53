#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DeviceSimulator.h"
#include "SimulatorBackend.h"
#include "device/Device.h"
#include "device/DeviceLink.h"

namespace tessaly::test {

// The whole exchange over the in-process simulator, with hooks that record what the editor would show.
struct SimulatedLink {
    DeviceSimulator Sim;
    SimulatorBackend Backend{Sim};
    Device Transport{Backend};

    std::vector<std::string> Statuses;
    std::vector<std::pair<std::string, std::string>> Errors;
    std::vector<int> StoredModes;
    std::vector<bool> OnlineAtModeStatus;
    unsigned SleptMs = 0;
    std::function<void()> OnPump;
    std::function<void()> OnSleep;

    DeviceLink Link{Transport, MakeHooks()};

    DeviceLinkHooks MakeHooks()
    {
        DeviceLinkHooks hooks;
        hooks.PumpMessages = [this] {
            if (OnPump) {
                OnPump();
            }
        };
        hooks.Sleep = [this](unsigned ms) {
            SleptMs += ms;
            if (OnSleep) {
                OnSleep();
            }
        };
        hooks.ShowStatus = [this](const std::string& text) { Statuses.push_back(text); };
        hooks.ShowModeStatus = [this] { OnlineAtModeStatus.push_back(Link.DeviceOnline); };
        hooks.ShowError = [this](const std::string& text, const std::string& caption) {
            Errors.emplace_back(text, caption);
        };
        hooks.StoreWorkMode = [this](WorkMode mode) { StoredModes.push_back(ModeNumber(mode)); };
        return hooks;
    }

    void Connect()
    {
        Transport.ProbeDevice();
        Link.ConnectDevice();
    }
};

} // namespace tessaly::test
