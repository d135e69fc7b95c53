#include <poll.h>
#include <signal.h>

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
    std::cout << server.SlavePath() << std::endl;

    while (StopRequested == 0) {
        if (!server.ServeFor(200)) {
            // Unplugged: nothing more to serve, but stay until stopped like a running device would.
            poll(nullptr, 0, 200);
        }
    }
    simulator.FlushDatabase(); // records of a transfer that never sent its closing Stop
    return 0;
}
