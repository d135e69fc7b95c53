#pragma once

#include <string>

namespace tessaly {

// The shared objects that hold the parts only some runs need (the workbook libraries, the network
// fetcher), so that a start-up maps none of them. Installed in the program's private folder
// (libexec/tessaly, with the update program); in a build tree and a portable copy, beside the executable.
struct PrivateModule {
    void* Handle = nullptr; // stays loaded for the rest of the run
    std::string Path;       // where it was looked for first, for messages
    std::string Error;      // the loader's reason when it could not be loaded
};

// Loads `fileName` ("tessaly_workbook.so") from the running executable's place. The first load maps
// it; later ones find it mapped already.
PrivateModule LoadPrivateModule(const char* fileName);

// The entry point `name` of a loaded module, null when it has none.
void* PrivateModuleSymbol(const PrivateModule& module, const char* name);

} // namespace tessaly
