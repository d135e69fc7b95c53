#include "device/HidrawBackend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace tessaly {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t DataSize = ReportSize - 1;
constexpr std::size_t UeventLimit = 65536;

int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000000));
}

bool ParseHex(std::string_view text, unsigned long& value)
{
    if (text.empty()) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size();
}

// hidraw2 before hidraw10: names compare by their text before the trailing digits, then by number.
bool NaturalLess(const std::string& a, const std::string& b)
{
    const auto split = [](const std::string& name) {
        std::size_t digits = name.size();
        while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') {
            --digits;
        }
        std::string_view number(name.data() + digits, name.size() - digits);
        while (number.size() > 1 && number.front() == '0') {
            number.remove_prefix(1);
        }
        return std::make_pair(std::string_view(name.data(), digits), number);
    };
    const auto [prefixA, numberA] = split(a);
    const auto [prefixB, numberB] = split(b);
    if (prefixA != prefixB) {
        return prefixA < prefixB;
    }
    if (numberA.size() != numberB.size()) {
        return numberA.size() < numberB.size();
    }
    if (numberA != numberB) {
        return numberA < numberB;
    }
    return a < b;
}

std::string ReadSmallFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char buffer[4096];
    while (in && text.size() < UeventLimit) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    return text;
}

} // namespace

bool HidIdMatches(std::string_view ueventText)
{
    constexpr std::string_view Key = "HID_ID=";
    while (!ueventText.empty()) {
        const std::size_t end = std::min(ueventText.find('\n'), ueventText.size());
        std::string_view line = ueventText.substr(0, end);
        ueventText.remove_prefix(std::min(end + 1, ueventText.size()));
        if (!line.starts_with(Key)) {
            continue;
        }
        line.remove_prefix(Key.size());
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) {
            return false;
        }
        unsigned long bus = 0;
        unsigned long vendor = 0;
        unsigned long product = 0;
        return ParseHex(line.substr(0, first), bus) && ParseHex(line.substr(first + 1, second - first - 1), vendor) &&
               ParseHex(line.substr(second + 1), product) && vendor == DeviceVendorId && product == DeviceProductId;
    }
    return false;
}

HidrawBackend::HidrawBackend(std::string sysfsRoot, std::string devRoot)
    : SysfsRoot(std::move(sysfsRoot)), DevRoot(std::move(devRoot))
{
}

HidrawBackend::~HidrawBackend()
{
    Close();
}

bool HidrawBackend::FindDevicePath(std::string& path)
{
    path.clear();
    if (!FixedPath.empty()) {
        if (access(FixedPath.c_str(), F_OK) != 0) {
            return false;
        }
        path = FixedPath;
        return true;
    }
    const std::filesystem::path classDir = std::filesystem::path(SysfsRoot) / "class" / "hidraw";
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(classDir, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    for (const std::string& name : names) {
        if (HidIdMatches(ReadSmallFile(classDir / name / "device" / "uevent"))) {
            path = (std::filesystem::path(DevRoot) / name).string();
            return true;
        }
    }
    return false;
}

bool HidrawBackend::Open(const std::string& path)
{
    Close();
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    Fd = fd;
    Stream = isatty(fd) == 1;
    if (Stream) {
        tcflush(Fd, TCIFLUSH); // whatever an earlier user left unread
    }
    return true;
}

void HidrawBackend::Close()
{
    if (Fd >= 0) {
        ::close(Fd);
        Fd = -1;
    }
}

short HidrawBackend::WaitForDevice(short events, Clock::time_point& deadline, bool& woken) const
{
    for (;;) {
        pollfd entries[2] = {{Fd, events, 0}, {WakeFd, POLLIN, 0}};
        const nfds_t watched = WakeFd >= 0 && !woken ? 2 : 1;
        const int left = RemainingMs(deadline);
        const bool sliced = Idle && !woken;
        const int ready = poll(entries, watched, sliced ? std::min(left, IdleSliceMs) : left);
        if (ready < 0 && errno == EINTR) {
            continue; // the signal that interrupted may have made the wake descriptor readable
        }
        if (ready < 0) {
            return POLLERR;
        }
        if (watched == 2 && entries[1].revents != 0) {
            woken = true; // it stays readable: watch the device alone from now on
            deadline = std::min(deadline, Clock::now() + std::chrono::milliseconds(WakeGraceMs));
        }
        if (entries[0].revents != 0) {
            return entries[0].revents;
        }
        if (Clock::now() >= deadline) {
            return 0;
        }
        if (ready == 0 && sliced && Idle()) {
            woken = true;
            deadline = std::min(deadline, Clock::now() + std::chrono::milliseconds(WakeGraceMs));
        } else if (ready == 0 && !sliced) {
            return 0;
        }
    }
}

bool HidrawBackend::Write(const Report& report, int timeoutMs)
{
    if (Fd < 0) {
        return false;
    }
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool woken = false;
    std::size_t done = 0;
    // The descriptor does not block: the write is tried first, and only a device that cannot take the
    // report now is waited for. It almost always can, and a poll before every write cost as much as
    // the write itself.
    for (;;) {
        const ssize_t written = ::write(Fd, report.data() + done, ReportSize - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EAGAIN) {
                return false;
            }
            const short revents = WaitForDevice(POLLOUT, deadline, woken);
            if (revents == 0 || (revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
                return false;
            }
            continue;
        }
        if (!Stream && static_cast<std::size_t>(written) != ReportSize) {
            return false;
        }
        done += static_cast<std::size_t>(written);
        if (done == ReportSize) {
            return true;
        }
    }
}

bool HidrawBackend::Read(Report& report, int timeoutMs)
{
    if (Fd < 0) {
        return false;
    }
    report[0] = 0;
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool woken = false;
    std::size_t got = 0;
    for (;;) {
        const short revents = WaitForDevice(POLLIN, deadline, woken);
        if ((revents & (POLLERR | POLLNVAL)) != 0 || (revents & POLLIN) == 0) {
            break;
        }
        // One read is one report on a hidraw node; on a terminal only what this reply still lacks.
        const std::size_t wanted = Stream ? DataSize - got : DataSize;
        const ssize_t count = ::read(Fd, report.data() + 1 + got, wanted);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (count <= 0 || (!Stream && static_cast<std::size_t>(count) != DataSize)) {
            break;
        }
        got += static_cast<std::size_t>(count);
        if (got == DataSize) {
            return true;
        }
    }
    if (Stream && got > 0) {
        tcflush(Fd, TCIFLUSH);
    }
    return false;
}

bool HidrawBackend::HandleLost()
{
    if (Fd < 0) {
        return false;
    }
    pollfd entry{Fd, POLLIN, 0};
    return poll(&entry, 1, 0) > 0 && (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
}

} // namespace tessaly
