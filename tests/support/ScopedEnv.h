#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace tessaly::test {

// Sets an environment variable for one scope, or removes it; the old value comes back afterwards, so
// no later test sees what this one set.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : Name(name)
    {
        if (const char* old = std::getenv(name)) {
            Old = old;
        }
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { Old ? ::setenv(Name, Old->c_str(), 1) : ::unsetenv(Name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* Name;
    std::optional<std::string> Old;
};

} // namespace tessaly::test
