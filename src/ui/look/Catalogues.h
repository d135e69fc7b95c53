#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <cstdint>

#include "keys/Language.h"
#include "keys/Text.h"

namespace tessaly {

// The editor's texts in one language, from the catalogues built from translations/*.ts into the
// program. A text without a translation is shown as its English source.
QString Tr(const SourceText& text, Language language);
// A text with a count: the language's plural form for `count`, which takes the place of %n.
QString Tr(const SourceText& text, Language language, long long count);
// A message of the core in the language, its nested messages translated as well.
QString Tr(const Message& message, Language language);

// A language the program speaks.
struct LanguageRow {
    Language Id;
    // Its number in the settings file, and its place in the options dialog's list after "Auto".
    std::int32_t Setting;
    // Its catalogues: translations/tessaly_<Code>.ts, and Qt's own qtbase_<Code>.
    const char* Code;
    // Its name in itself, as the options dialog lists it in every language.
    const char* OwnName;
    QLocale::Language Locale;
    QLocale::Territory Territory;
};

// Every language of the program, in the order of their setting numbers. A language is one more
// row here and its catalogue in translations/ (README, Translating).
inline constexpr LanguageRow LanguageRows[] = {
    {Language::English, 1, "en", "English", QLocale::English, QLocale::UnitedStates},
    {Language::Russian, 2, "ru", "Русский", QLocale::Russian, QLocale::Russia},
    {Language::Ukrainian, 3, "uk", "Українська", QLocale::Ukrainian, QLocale::Ukraine},
};

// The row of a language; English's for one the program does not speak.
const LanguageRow& RowOf(Language language);
// "en", "ru", "uk": the name of the language's catalogues.
const char* LanguageCode(Language language);
QLocale LocaleOf(Language language);
// A date and time as the language writes them, short but with the year in four digits.
QString DateTimeText(const QDateTime& when, Language language);

} // namespace tessaly
