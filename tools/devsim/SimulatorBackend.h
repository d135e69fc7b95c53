#pragma once

#include <deque>
#include <string>
#include <vector>

#include "DeviceSimulator.h"
#include "device/DeviceBackend.h"

namespace tessaly {

// The simulator as a transport backend inside the process. Nothing waits: a read with nothing to
// read fails at once, and what its time limit would have cost is only counted.
class SimulatorBackend : public DeviceBackend {
public:
    static constexpr const char* DevicePath = "simulator";

    explicit SimulatorBackend(DeviceSimulator& simulator) : Sim(simulator) {}

    bool FindDevicePath(std::string& path) override;
    bool Open(const std::string& path) override;
    void Close() override;
    bool Write(const Report& report, int timeoutMs) override;
    bool Read(Report& report, int timeoutMs) override;
    bool HandleLost() override;

    // Another program holds the device: opens fail.
    bool HeldElsewhere = false;
    // Device messages wait for ReleaseMessages(), as if the key or the blank came later.
    bool HoldMessages = false;
    void ReleaseMessages();

    int Opens = 0;
    int Writes = 0;
    int EmptyReads = 0;
    long long WaitedMs = 0; // the time limits of the reads that found nothing

private:
    struct Pending {
        Report Bytes;
        bool IsMessage;
    };

    DeviceSimulator& Sim;
    std::deque<Pending> Output;
    std::vector<Report> Held;
    bool IsOpen = false;
    int OpenGeneration = 0;
};

} // namespace tessaly
