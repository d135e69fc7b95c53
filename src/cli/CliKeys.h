#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/CliCommon.h"

namespace tessaly {

class DeviceBackend;
class DeviceLink;

// What a command does once the device is online. `interrupted` turns true at Ctrl+C; the command's
// own waits must look at it. A command in its retries then makes no further attempt.
using ConnectedWork = std::function<int(DeviceLink& link, const std::function<bool()>& interrupted)>;

// Connects as the transfer commands do (a failure is printed and gives ExitFailure), then runs
// `work` with SIGINT caught.
int RunConnected(DeviceBackend& backend, std::ostream& err, const CliDeviceOptions& options, const ConnectedWork& work);

// read-key [--into FILE.db --row N] and write-blank FILE.db ROW (`args` starts with the command)
// over a given backend: the key reading and blank writing of the editor's Keys menu, for one row.
// read-key prints the key's type name and code as the grid shows them and, with --into, stores it
// into that row (comment kept) and saves the file atomically. write-blank prints the device's
// result. Exit status 0 on success, 1 on a reported failure, 2 on bad usage, ExitInterrupted after
// Ctrl+C, which ends the wait for the device at once.
int RunKeyCommand(const std::vector<std::string>& args, DeviceBackend& backend, std::ostream& out, std::ostream& err,
                  const CliDeviceOptions& options = {});

bool IsKeyCommand(const std::string& command);

struct KeyMessage;

// Connects and waits for one key at the device as read-key does, saying so on `err`. ExitSuccess
// with `key` holding a key of a used type, else read-key's status (the reason is printed).
int ReadKeyAtDevice(DeviceBackend& backend, std::ostream& err, const CliDeviceOptions& options, KeyMessage& key);

} // namespace tessaly
