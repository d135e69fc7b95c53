#include "device/Device.h"

namespace tessaly {

bool Device::FindDevicePath(std::string& path)
{
    path.clear();
    return Backend.FindDevicePath(path) && !path.empty();
}

void Device::ProbeDevice()
{
    std::string path;
    if (!FindDevicePath(path)) {
        CloseDevice();
        return;
    }
    // A handle whose device went away while another matching one arrived (both events handled in one
    // go) would otherwise be kept for good; a handle that still works is kept as it is.
    if (Open && Backend.HandleLost()) {
        CloseDevice();
    }
    if (Open && !Failed) {
        return;
    }
    if (Backend.Open(path)) {
        Open = true;
        Failed = false;
        HeldPath = path;
    } else {
        Open = false;
        Failed = true;
        HeldPath.clear();
    }
}

void Device::CloseDevice()
{
    if (Open) {
        Backend.Close();
    }
    Open = false;
    Failed = false;
    HeldPath.clear();
}

namespace {

class TransferCount {
public:
    explicit TransferCount(int& count) : Count(count) { ++Count; }
    ~TransferCount() { --Count; }
    TransferCount(const TransferCount&) = delete;
    TransferCount& operator=(const TransferCount&) = delete;

private:
    int& Count;
};

} // namespace

bool Device::WriteReport(const Report& report)
{
    const TransferCount busy(Transfers);
    return Open && Backend.Write(report, WriteTimeoutMs);
}

bool Device::ReadReport(Report& report)
{
    const TransferCount busy(Transfers);
    return Open && Backend.Read(report, ReadTimeoutMs);
}

bool Device::PollReport(Report& report)
{
    const TransferCount busy(Transfers);
    return Open && Backend.Read(report, PollTimeoutMs);
}

} // namespace tessaly
