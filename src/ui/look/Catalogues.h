#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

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

// The languages the program speaks, in the order the options dialog lists them after "Auto".
inline constexpr Language ProgramLanguages[] = {Language::English, Language::Russian, Language::Ukrainian};

// "en", "ru", "uk": the name of the language's catalogues.
const char* LanguageCode(Language language);
QLocale LocaleOf(Language language);
// A date and time as the language writes them, short but with the year in four digits.
QString DateTimeText(const QDateTime& when, Language language);

} // namespace tessaly
