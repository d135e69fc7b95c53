#include "modules/PrivateModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace tessaly {

PrivateModule LoadPrivateModule(const char* fileName)
{
    PrivateModule module;
    // The kernel's link names the program's own file even when it was started through a symbolic
    // link or by a bare name from PATH; the current folder never takes part.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        module.Path = fileName;
        module.Error = "/proc/self/exe: " + error.message();
        return module;
    }
    const std::filesystem::path folder = self.parent_path();
    const std::filesystem::path candidates[] = {(folder / TESSALY_MODULE_DIR / fileName).lexically_normal(),
                                                folder / fileName};
    module.Path = candidates[0].string();
    for (const std::filesystem::path& candidate : candidates) {
        if (!std::filesystem::is_regular_file(candidate, error)) {
            continue;
        }
        // Never unloaded: objects it made and libraries it pulled in (with their exit handlers)
        // live until the process ends.
        module.Handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (module.Handle != nullptr) {
            module.Path = candidate.string();
            module.Error.clear();
            return module;
        }
        const char* reason = ::dlerror();
        module.Path = candidate.string();
        module.Error = reason != nullptr ? reason : "cannot be loaded";
        return module;
    }
    module.Error = "not found";
    return module;
}

void* PrivateModuleSymbol(const PrivateModule& module, const char* name)
{
    return module.Handle != nullptr ? ::dlsym(module.Handle, name) : nullptr;
}

} // namespace tessaly
