#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "keys/Language.h"

class QTranslator;

namespace tessaly {

// Reads one variable of the environment; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The desktop's language, as gettext programs find it: the first language of LANGUAGE (a list
// separated by colons), LC_ALL, LC_MESSAGES and LANG that the program speaks, else English. A
// locale of C or POSIX ends the search in English, and LANGUAGE counts only when a locale is set
// that is not C, as gettext has it.
Language DesktopLanguage(const EnvironmentLookup& lookup);
Language DesktopLanguage();
// The setting (0 automatic, 1 English, 2 Russian, 3 Ukrainian; any other number automatic) over
// the desktop's language.
Language ChooseInterfaceLanguage(std::int32_t languageSetting, Language desktop);

// Qt's own texts (message box buttons, the file dialogs and their questions) in the interface
// language, from the translations the system's Qt installed (Debian: qt6-translations-l10n).
class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Installs Qt's catalogue of the language (none for English). False when it cannot be loaded;
    // Qt then speaks English.
    bool Apply(Language language);

    // Where the catalogue is looked for.
    static QString CatalogueFolder();

private:
    std::unique_ptr<QTranslator> Catalogue;
    Language Loaded = Language::English;
};

} // namespace tessaly
