#include "device/Protocol.h"

#include <algorithm>

namespace tessaly {

namespace {

constexpr std::array<DeviceModel, 4> Models{{
    {'B', WorkMode::Lark, 386},
    {'C', WorkMode::Lark, 386},
    {'f', WorkMode::Wren, 119},
    {'U', WorkMode::Heron, 149},
}};

constexpr std::array<std::string_view, 3> ModelTexts{" Lark", " Wren", " Heron"};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::uint8_t ReportChecksum(const Report& report)
{
    unsigned sum = 0x55;
    for (std::size_t i = 1; i < ChecksumIndex; ++i) {
        sum += report[i];
    }
    return static_cast<std::uint8_t>(sum & 0xFF);
}

bool ReportChecksumOk(const Report& report)
{
    return report[ChecksumIndex] == ReportChecksum(report);
}

Report FrameCommand(std::uint8_t command, const Payload& payload)
{
    Report report{};
    report[1] = command;
    std::copy(payload.begin(), payload.end(), report.begin() + 2);
    report[ChecksumIndex] = ReportChecksum(report);
    return report;
}

const DeviceModel* FindDeviceModel(std::uint8_t letter)
{
    const auto found = std::find_if(Models.begin(), Models.end(),
                                    [letter](const DeviceModel& model) { return model.Letter == letter; });
    return found == Models.end() ? nullptr : &*found;
}

std::string_view ModelText(WorkMode workMode)
{
    const int number = ModeNumber(workMode);
    return number >= 0 && number < static_cast<int>(ModelTexts.size()) ? ModelTexts[static_cast<std::size_t>(number)]
                                                                       : std::string_view();
}

std::string DeviceModelName(WorkMode workMode)
{
    return "Tarvo" + std::string(ModelText(workMode));
}

std::string VersionNumberText(int version)
{
    const std::string digits = std::to_string(version);
    return digits.size() < 2 ? digits : digits.substr(0, 1) + "." + digits.substr(1);
}

int FirmwareVersionNumber(std::string_view text)
{
    if (text.size() < 4 || !IsDigit(text[0]) || !IsDigit(text[2]) || !IsDigit(text[3])) {
        return 0;
    }
    return (text[0] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
}

} // namespace tessaly
