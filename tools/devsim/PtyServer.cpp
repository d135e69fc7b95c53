#include "PtyServer.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace tessaly {

namespace {

constexpr int SendTimeoutMs = 1000;
constexpr int StopCheckMs = 20;

int MsUntil(std::chrono::steady_clock::time_point at)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(at - std::chrono::steady_clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000000));
}

} // namespace

bool PtyServer::Open()
{
    Close();
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) {
        return false;
    }
    char name[256];
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        return false;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (slave < 0 || tcgetattr(slave, &settings) != 0) {
        if (slave >= 0) {
            ::close(slave);
        }
        ::close(master);
        return false;
    }
    // Every byte value must pass unchanged: no echo, no line editing, no flow control, no CR/LF mapping.
    cfmakeraw(&settings);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    const int flags = fcntl(master, F_GETFL);
    if (tcsetattr(slave, TCSANOW, &settings) != 0 || flags < 0 || fcntl(master, F_SETFL, flags | O_NONBLOCK) != 0) {
        ::close(slave);
        ::close(master);
        return false;
    }
    Master = master;
    OwnSlave = slave;
    Path = name;
    Filled = 0;
    Messages.clear();
    return true;
}

void PtyServer::Close()
{
    if (Master >= 0) {
        ::close(OwnSlave);
        ::close(Master);
    }
    Master = -1;
    OwnSlave = -1;
    Filled = 0;
    Messages.clear();
}

bool PtyServer::ServeFor(int timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Master >= 0) {
        SendDueMessages();
        int wait = MsUntil(deadline);
        if (!Messages.empty()) {
            wait = std::min(wait, MsUntil(Messages.front().At));
        }
        pollfd entry{Master, POLLIN, 0};
        const int ready = poll(&entry, 1, wait);
        if (ready < 0 && errno != EINTR) {
            return false;
        }
        bool received = false;
        if (ready > 0 && (entry.revents & POLLIN) != 0) {
            const ssize_t count = ::read(Master, Incoming.data() + Filled, ReportSize - Filled);
            if (count > 0) {
                received = true;
                Filled += static_cast<std::size_t>(count);
                if (Filled == ReportSize) {
                    Filled = 0;
                    HandleCommand();
                }
            }
        }
        if (ready > 0 && !received) {
            // Readable without data, or an error: do not spin on it.
            poll(nullptr, 0, std::min(wait, StopCheckMs));
        }
        if (ready < 0 || Clock::now() >= deadline) {
            // A signal or the end of the time: let the caller look at its flags.
            SendDueMessages();
            return Master >= 0;
        }
    }
    return false;
}

void PtyServer::HandleCommand()
{
    const SimulatorOutput output = Sim.HandleReport(Incoming);
    if (Sim.Unplugged) {
        Close();
        return;
    }
    if (output.CancelMessages) {
        Messages.clear();
    }
    if (output.Reply) {
        Send(*output.Reply);
    }
    if (output.Message) {
        Messages.push_back({Clock::now() + std::chrono::milliseconds(MessageDelayMs), *output.Message});
    }
}

void PtyServer::SendDueMessages()
{
    while (Master >= 0 && !Messages.empty() && Messages.front().At <= Clock::now()) {
        const Report message = Messages.front().Bytes;
        Messages.pop_front();
        Send(message);
    }
}

bool PtyServer::Send(const Report& report)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(SendTimeoutMs);
    std::size_t done = 1; // the report ID does not travel back
    while (done < ReportSize) {
        const ssize_t written = ::write(Master, report.data() + done, ReportSize - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        pollfd entry{Master, POLLOUT, 0};
        if (poll(&entry, 1, MsUntil(deadline)) <= 0 && Clock::now() >= deadline) {
            return false;
        }
    }
    return true;
}

PtyServerThread::PtyServerThread(PtyServer& server)
    : Worker([this, &server] {
          while (!Stop.load()) {
              if (!server.ServeFor(StopCheckMs)) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(StopCheckMs));
              }
          }
      })
{
}

PtyServerThread::~PtyServerThread()
{
    Stop = true;
    Worker.join();
}

} // namespace tessaly
