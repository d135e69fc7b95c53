#pragma once

#include <array>
#include <cstdint>

namespace tessaly {

// The device model the editor works for: it sets the record count and the key types offered. The
// settings file and the command line keep it as its number.
enum class WorkMode : std::int32_t { Lark = 0, Wren = 1, Heron = 2 };

inline constexpr WorkMode DefaultWorkMode = WorkMode::Heron;
inline constexpr std::array<WorkMode, 3> WorkModes{WorkMode::Lark, WorkMode::Wren, WorkMode::Heron};

constexpr int ModeNumber(WorkMode mode)
{
    return static_cast<int>(mode);
}

} // namespace tessaly
