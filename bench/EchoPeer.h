#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tessaly::bench {

// The transport's peer for the pty figures: a raw pseudo-terminal whose master side is served by a
// second process that answers every 65-byte command with a 64-byte accepted reply (report bytes
// 1..64): status 1, the command's payload echoed (so a record read gets its index back), the same
// used record for every record read, a Heron's identity, and the checksum. The peer is none of the program's code, so
// the floor and the program talk to the same device.
class EchoPeer {
public:
    static constexpr std::size_t CommandSize = 65;
    static constexpr std::size_t ReplySize = 64;

    EchoPeer()
    {
        Master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[256];
        if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0 || ptsname_r(Master, name, sizeof name) != 0) {
            return;
        }
        // Held open so the master never sees a hang-up while no client has the terminal open.
        OwnSlave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios settings{};
        if (OwnSlave < 0 || tcgetattr(OwnSlave, &settings) != 0) {
            return;
        }
        cfmakeraw(&settings);
        if (tcsetattr(OwnSlave, TCSANOW, &settings) != 0) {
            return;
        }
        const pid_t parent = getpid();
        Child = fork();
        if (Child == 0) {
            Serve(parent);
        }
        if (Child > 0) {
            Path = name;
        }
    }
    ~EchoPeer()
    {
        if (Child > 0) {
            kill(Child, SIGKILL);
            waitpid(Child, nullptr, 0);
        }
        if (OwnSlave >= 0) {
            close(OwnSlave);
        }
        if (Master >= 0) {
            close(Master);
        }
    }
    EchoPeer(const EchoPeer&) = delete;
    EchoPeer& operator=(const EchoPeer&) = delete;

    bool Ready() const { return !Path.empty(); }
    const std::string& SlavePath() const { return Path; }

private:
    // The child: only system calls from here on, it shares the parent's memory image.
    [[noreturn]] void Serve(pid_t parent) const
    {
        std::array<std::uint8_t, CommandSize> command{};
        std::array<std::uint8_t, ReplySize> reply{};
        std::size_t got = 0;
        for (;;) {
            pollfd entry{Master, POLLIN, 0};
            if (poll(&entry, 1, 200) <= 0) {
                if (getppid() != parent) {
                    _exit(0);
                }
                continue;
            }
            const ssize_t count = read(Master, command.data() + got, CommandSize - got);
            if (count <= 0) {
                continue;
            }
            got += static_cast<std::size_t>(count);
            if (got < CommandSize) {
                continue;
            }
            got = 0;
            reply.fill(0);
            reply[0] = 1;
            for (std::size_t i = 1; i < 63; ++i) {
                reply[i] = command[i + 1];
            }
            if (command[1] == 0x02) {
                reply[1] = 'U'; // a Heron with firmware 1.49
                reply[2] = '1';
                reply[3] = '.';
                reply[4] = '4';
                reply[5] = '9';
            }
            if (command[1] == 0x20) {
                reply[3] = 131;    // Indala
                reply[4] = 'k';    // comment
                reply[3 + 26] = 3; // code bytes
                reply[3 + 33] = 1;
            }
            unsigned sum = 0x55;
            for (std::size_t i = 0; i < 63; ++i) {
                sum += reply[i];
            }
            reply[63] = static_cast<std::uint8_t>(sum);
            for (std::size_t done = 0; done < ReplySize;) {
                const ssize_t written = write(Master, reply.data() + done, ReplySize - done);
                if (written <= 0) {
                    break;
                }
                done += static_cast<std::size_t>(written);
            }
        }
    }

    int Master = -1;
    int OwnSlave = -1;
    pid_t Child = -1;
    std::string Path;
};

// The floor's side of the link: plain system calls on the terminal, no code of the program.
class RawTerminal {
public:
    explicit RawTerminal(const std::string& path) : Fd(open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {}
    ~RawTerminal()
    {
        if (Fd >= 0) {
            close(Fd);
        }
    }
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

    bool IsOpen() const { return Fd >= 0; }
    int Descriptor() const { return Fd; }

    // One command with a record index and its checksum written, its reply read; nothing checked.
    bool Exchange(std::uint8_t code, std::size_t index, std::array<std::uint8_t, EchoPeer::ReplySize>& reply)
    {
        std::array<std::uint8_t, EchoPeer::CommandSize> command{};
        command[1] = code;
        command[2] = static_cast<std::uint8_t>(index & 0xFF);
        command[3] = static_cast<std::uint8_t>(index >> 8);
        unsigned sum = 0x55;
        for (std::size_t i = 1; i < 64; ++i) {
            sum += command[i];
        }
        command[64] = static_cast<std::uint8_t>(sum);
        for (std::size_t done = 0; done < command.size();) {
            const ssize_t written = write(Fd, command.data() + done, command.size() - done);
            if (written <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(written);
        }
        for (std::size_t got = 0; got < reply.size();) {
            pollfd entry{Fd, POLLIN, 0};
            if (poll(&entry, 1, 3000) <= 0) {
                return false;
            }
            const ssize_t count = read(Fd, reply.data() + got, reply.size() - got);
            if (count <= 0) {
                return false;
            }
            got += static_cast<std::size_t>(count);
        }
        return true;
    }

private:
    int Fd;
};

} // namespace tessaly::bench
