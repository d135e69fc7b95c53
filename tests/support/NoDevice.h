#pragma once

#include <string>

#include "device/Device.h"
#include "device/DeviceBackend.h"
#include "device/DeviceLink.h"

namespace tessaly::test {

// A device link on which no device is ever present, for windows whose tests do not talk to one.
class NoDevice {
public:
    DeviceLink& Link() { return DeviceLink_; }

private:
    class AbsentBackend : public DeviceBackend {
    public:
        bool FindDevicePath(std::string&) override { return false; }
        bool Open(const std::string&) override { return false; }
        void Close() override {}
        bool Write(const Report&, int) override { return false; }
        bool Read(Report&, int) override { return false; }
    };

    AbsentBackend Backend;
    Device Transport{Backend};
    DeviceLink DeviceLink_{Transport};
};

} // namespace tessaly::test
