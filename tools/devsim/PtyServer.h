#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <thread>

#include "DeviceSimulator.h"

namespace tessaly {

// Plays the simulator on the master side of a pseudo-terminal in raw mode; the host opens the slave
// path like a device node. Framing, as the hidraw backend expects it on a terminal: each command is
// the 65-byte report as written (report ID first), each reply or message 64 bytes (report bytes 1..64).
class PtyServer {
public:
    explicit PtyServer(DeviceSimulator& simulator) : Sim(simulator) {}
    ~PtyServer() { Close(); }
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Creates the pseudo-terminal; false (errno set) when the system refuses.
    bool Open();
    const std::string& SlavePath() const { return Path; }
    bool IsOpen() const { return Master >= 0; }

    // Answers whatever arrives for up to `timeoutMs`, and sends device messages when due; false once
    // the terminal is closed (the device was unplugged).
    bool ServeFor(int timeoutMs);
    // The device disappears: the host's next transfer fails.
    void Close();

    int MessageDelayMs = 200; // between the answer to Read key or Write blank and the device message

private:
    using Clock = std::chrono::steady_clock;
    struct DueMessage {
        Clock::time_point At;
        Report Bytes;
    };

    void HandleCommand();
    void SendDueMessages();
    bool Send(const Report& report);

    DeviceSimulator& Sim;
    int Master = -1;
    int OwnSlave = -1; // keeps the master from seeing a hang-up while no host has the slave open
    std::string Path;
    Report Incoming{};
    std::size_t Filled = 0;
    std::deque<DueMessage> Messages;
};

// Serves a PtyServer on a thread of its own until destroyed. The simulator belongs to that thread
// meanwhile.
class PtyServerThread {
public:
    explicit PtyServerThread(PtyServer& server);
    ~PtyServerThread();
    PtyServerThread(const PtyServerThread&) = delete;
    PtyServerThread& operator=(const PtyServerThread&) = delete;

private:
    std::atomic<bool> Stop{false};
    std::thread Worker;
};

} // namespace tessaly
