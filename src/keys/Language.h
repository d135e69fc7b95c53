#pragma once

namespace tessaly {

// The interface language in force. Russian and English keep their old numbers; the settings file
// numbers its choices differently (see LanguageSetting).
enum class Language : int { Russian = 1, English = 2, Ukrainian = 3 };

} // namespace tessaly
