#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "database/FileError.h"
#include "keys/Language.h"
#include "support/TempDir.h"

namespace tessaly::test {

// What a reader may be handed instead of a file: a FIFO nobody writes to, a folder, a device that
// never ends and a unix socket, each in a fresh folder (the device is /dev/zero itself).
class NonRegularFiles {
public:
    struct Node {
        const char* Kind;
        std::string Path;
    };

    NonRegularFiles()
    {
        ::mkfifo(Dir.File("fifo").c_str(), 0600);
        ::mkdir(Dir.File("folder").c_str(), 0700);
        Socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string socketPath = Dir.File("socket");
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        ::bind(Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::listen(Socket, 1);
    }
    ~NonRegularFiles() { ::close(Socket); }
    NonRegularFiles(const NonRegularFiles&) = delete;
    NonRegularFiles& operator=(const NonRegularFiles&) = delete;

    std::string Fifo() const { return Dir.File("fifo"); }
    std::vector<Node> All() const
    {
        return {
            {"FIFO", Fifo()}, {"folder", Dir.File("folder")}, {"device", "/dev/zero"}, {"socket", Dir.File("socket")}};
    }
    // A file of the same folder, for what a reader writes.
    std::string File(const std::string& name) const { return Dir.File(name); }

private:
    TempDir Dir;
    int Socket = -1;
};

// How long `read` takes. A reader still waiting on the FIFO after `limit` is fed bytes and an end
// through the FIFO's other side until it returns, so a reader that blocks fails the test instead of
// holding it for ever.
template <typename Read>
std::chrono::milliseconds TimeGuarded(const std::string& fifo, Read read,
                                      std::chrono::milliseconds limit = std::chrono::seconds(1))
{
    std::atomic<bool> done{false};
    std::thread guard([&] {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        while (!done) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                const std::vector<char> zeros(1 << 16);
                [[maybe_unused]] const ssize_t written = ::write(fd, zeros.data(), zeros.size());
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const auto start = std::chrono::steady_clock::now();
    read();
    const auto took = std::chrono::steady_clock::now() - start;
    done = true;
    guard.join();
    return std::chrono::duration_cast<std::chrono::milliseconds>(took);
}

// Keeps the whole message of every reported file error, as the user would read it.
class MessageReporter : public FileErrorReporter {
public:
    void ReportFileError(int code, const std::string& path) override { ReportFileFailure(code, path, 0); }
    void ReportFileFailure(int code, const std::string& path, int systemError) override
    {
        Messages.push_back(FileErrorMessage(code, path, systemError).English());
    }
    std::vector<std::string> Messages;
};

} // namespace tessaly::test
