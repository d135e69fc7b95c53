#pragma once

#include <QString>

#include <cstdint>
#include <memory>

#include "keys/Language.h"

class QTranslator;

namespace tessaly {

// The system's language: Russian when the desktop speaks Russian.
bool SystemLanguageIsRussian();
// The setting (0 automatic, 1 English, 2 Russian) over the system's language.
Language ChooseInterfaceLanguage(std::int32_t languageSetting, bool systemIsRussian);

// Qt's own texts (message box buttons, the file dialogs and their questions) in the interface
// language, from the translations the system's Qt installed (Debian: qt6-translations-l10n).
class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Installs the Russian catalogue for Russian and removes it for English. False when Russian was
    // asked for and the catalogue cannot be loaded; Qt then speaks English.
    bool Apply(Language language);

    // Where the catalogue is looked for.
    static QString CatalogueFolder();

private:
    std::unique_ptr<QTranslator> Russian;
    bool Installed = false;
};

} // namespace tessaly
