#include "ui/look/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "database/Settings.h"

namespace tessaly {

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations()
{
    if (Installed) {
        QCoreApplication::removeTranslator(Russian.get());
    }
}

QString QtTranslations::CatalogueFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool QtTranslations::Apply(Language language)
{
    if (language != Language::Russian) {
        if (Installed) {
            QCoreApplication::removeTranslator(Russian.get());
            Installed = false;
        }
        return true;
    }
    if (Installed) {
        return true;
    }
    if (!Russian) {
        auto catalogue = std::make_unique<QTranslator>();
        if (!catalogue->load(QStringLiteral("qtbase_ru"), CatalogueFolder())) {
            return false;
        }
        Russian = std::move(catalogue);
    }
    Installed = QCoreApplication::installTranslator(Russian.get());
    return Installed;
}

bool SystemLanguageIsRussian()
{
    return QLocale::system().language() == QLocale::Russian;
}

Language ChooseInterfaceLanguage(std::int32_t languageSetting, bool systemIsRussian)
{
    Language language = systemIsRussian ? Language::Russian : Language::English;
    if (languageSetting == LanguageSettingEnglish) {
        language = Language::English;
    } else if (languageSetting == LanguageSettingRussian) {
        language = Language::Russian;
    }
    return language;
}

} // namespace tessaly
