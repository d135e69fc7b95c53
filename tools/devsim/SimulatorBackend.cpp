#include "SimulatorBackend.h"

#include <algorithm>

namespace tessaly {

bool SimulatorBackend::FindDevicePath(std::string& path)
{
    if (Sim.Unplugged) {
        return false;
    }
    path = DevicePath;
    return true;
}

bool SimulatorBackend::Open(const std::string& path)
{
    Close();
    if (Sim.Unplugged || HeldElsewhere || path != DevicePath) {
        return false;
    }
    ++Opens;
    IsOpen = true;
    OpenGeneration = Sim.PlugGeneration;
    return true;
}

void SimulatorBackend::Close()
{
    IsOpen = false;
    Output.clear();
    Held.clear();
}

bool SimulatorBackend::Write(const Report& report, int)
{
    if (!IsOpen || HandleLost()) {
        return false;
    }
    ++Writes;
    const SimulatorOutput output = Sim.HandleReport(report);
    if (Sim.Unplugged) {
        return false;
    }
    if (output.CancelMessages) {
        std::erase_if(Output, [](const Pending& pending) { return pending.IsMessage; });
        Held.clear();
    }
    if (output.Reply) {
        Output.push_back({*output.Reply, false});
    }
    if (output.Message) {
        if (HoldMessages) {
            Held.push_back(*output.Message);
        } else {
            Output.push_back({*output.Message, true});
        }
    }
    return true;
}

bool SimulatorBackend::Read(Report& report, int timeoutMs)
{
    if (!IsOpen || HandleLost()) {
        return false;
    }
    if (Output.empty()) {
        ++EmptyReads;
        WaitedMs += timeoutMs;
        return false;
    }
    report = Output.front().Bytes;
    report[0] = 0;
    Output.pop_front();
    return true;
}

bool SimulatorBackend::HandleLost()
{
    return IsOpen && (Sim.Unplugged || OpenGeneration != Sim.PlugGeneration);
}

void SimulatorBackend::ReleaseMessages()
{
    for (const Report& message : Held) {
        Output.push_back({message, true});
    }
    Held.clear();
}

} // namespace tessaly
