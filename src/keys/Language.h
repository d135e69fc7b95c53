#pragma once

namespace tessaly {

// Numbering of the interface language in force; the settings file numbers them the other way round.
enum class Language : int { Russian = 1, English = 2 };

} // namespace tessaly
