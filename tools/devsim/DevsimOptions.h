#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DeviceSimulator.h"

namespace tessaly {

struct DevsimOptions {
    bool Help = false;
    bool Version = false;
    bool Pty = false;
    std::string DatabaseFile; // key records, as the editor saves them
    std::string LogFile;      // 60-byte log records
    std::string OutFile;      // the device database, at the end of every transfer that wrote records
    std::string LinkPath;     // a symbolic link to the slave side, for as long as the simulator runs
    int MessageDelayMs = 200;
};

std::string_view DevsimHelpText();

// Reads a tessaly-devsim command line (without the program name): files and serving options into
// `options`, the device's settings and faults into `simulator`. False with the reason on bad usage.
bool ParseDevsimArgs(const std::vector<std::string>& args, DevsimOptions& options, DeviceSimulator& simulator,
                     std::string& error);

// Loads the initial database and log into the simulator and makes it keep the output file (see
// DeviceSimulator::PersistDatabase); false with the reason when a file cannot be read.
bool SetUpSimulatorFiles(const DevsimOptions& options, DeviceSimulator& simulator, std::string& error);

// "TYPE:HEX": a decimal type code and up to 34 code bytes in hexadecimal.
bool ParseSimulatedKey(std::string_view text, SimulatedKey& key);

} // namespace tessaly
