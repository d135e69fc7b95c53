#pragma once

#include <string_view>

namespace tessaly {

// The interface language in force. Russian and English keep their old numbers; the settings file
// numbers its choices differently (see LanguageSetting).
enum class Language : int { Russian = 1, English = 2, Ukrainian = 3 };

// A text of the program in both languages (UTF-8), as every layer words its messages.
struct BiText {
    std::string_view Russian;
    std::string_view English;

    constexpr std::string_view Pick(Language language) const
    {
        return language == Language::Russian ? Russian : English;
    }
};

} // namespace tessaly
