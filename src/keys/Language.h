#pragma once

#include <string_view>

namespace tessaly {

// Numbering of the interface language in force; the settings file numbers them the other way round.
enum class Language : int { Russian = 1, English = 2 };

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
