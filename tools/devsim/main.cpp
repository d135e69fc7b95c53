#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "DevsimOptions.h"
#include "PtyServer.h"

namespace {

volatile std::sig_atomic_t StopRequested = 0;

extern "C" void RequestStop(int)
{
    StopRequested = 1;
}

void InstallStopHandlers()
{
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a signal must end the wait in poll()
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// The link names the slave side; a link a killed simulator left behind is replaced, anything else
// at the path is left alone.
bool MakeLink(const std::string& target, const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        ::unlink(path.c_str());
    }
    return ::symlink(target.c_str(), path.c_str()) == 0;
}

// Removed only while it still names this simulator's slave side: another one may have taken it.
void RemoveLink(const std::string& target, const std::string& path)
{
    std::string named(4096, '\0');
    const ssize_t length = ::readlink(path.c_str(), named.data(), named.size());
    if (length > 0 && static_cast<std::size_t>(length) == target.size() &&
        named.compare(0, target.size(), target) == 0) {
        ::unlink(path.c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tessaly;
    const std::vector<std::string> args(argv + 1, argv + argc);
    DevsimOptions options;
    DeviceSimulator simulator;
    std::string error;
    if (!ParseDevsimArgs(args, options, simulator, error)) {
        std::cerr << "tessaly-devsim: " << error << "\n" << DevsimHelpText();
        return 2;
    }
    if (options.Help) {
        std::cout << DevsimHelpText();
        return 0;
    }
    if (options.Version) {
        std::cout << "tessaly-devsim " TESSALY_VERSION "\n";
        return 0;
    }
    if (!options.Pty) {
        std::cerr << "tessaly-devsim: --pty is required\n" << DevsimHelpText();
        return 2;
    }
    if (!SetUpSimulatorFiles(options, simulator, error)) {
        std::cerr << "tessaly-devsim: " << error << "\n";
        return 1;
    }

    InstallStopHandlers();
    PtyServer server(simulator);
    server.MessageDelayMs = options.MessageDelayMs;
    if (!server.Open()) {
        std::perror("tessaly-devsim: cannot open a pseudo-terminal");
        return 1;
    }
    if (!options.LinkPath.empty() && !MakeLink(server.SlavePath(), options.LinkPath)) {
        std::perror(("tessaly-devsim: cannot make the link " + options.LinkPath).c_str());
        return 1;
    }
    std::cout << server.SlavePath() << std::endl;

    while (StopRequested == 0) {
        if (!server.ServeFor(200)) {
            // Unplugged: nothing more to serve, but stay until stopped like a running device would.
            poll(nullptr, 0, 200);
        }
    }
    simulator.FlushDatabase(); // records of a transfer that never sent its closing Stop
    if (!options.LinkPath.empty()) {
        RemoveLink(server.SlavePath(), options.LinkPath);
    }
    return 0;
}
