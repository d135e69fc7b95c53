#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// What the editor was asked to do by its command line.
struct EditorArguments {
    enum class Action { Run, Help, Version, BadUsage };
    Action Do = Action::Run;
    std::vector<std::string> Files; // as given; "--" ends the options
    std::string DevicePath;         // --device PATH: this node instead of looking for the device
    std::string Error;              // for BadUsage
};

// Reads the arguments after the program name. --help wins over --version, either over a bad option.
EditorArguments ParseEditorArguments(const std::vector<std::string>& args);

// A file named on the command line as the editor keeps paths: absolute, without "." and "..".
std::string AbsoluteFilePath(const std::string& path);

extern const std::string_view EditorHelpText;

} // namespace tessaly
