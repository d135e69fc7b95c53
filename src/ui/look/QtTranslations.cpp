#include "ui/look/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdlib>
#include <string_view>

#include "ui/look/Catalogues.h"

namespace tessaly {

namespace {

// The language a locale name ("uk_UA.UTF-8", "ru", "en@quot") names, if the program speaks it.
bool SpokenLanguage(std::string_view locale, Language& language)
{
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    for (const LanguageRow& spoken : LanguageRows) {
        if (code == spoken.Code) {
            language = spoken.Id;
            return true;
        }
    }
    return false;
}

bool IsPlainLocale(std::string_view locale)
{
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    return name == "C" || name == "POSIX";
}

} // namespace

Language DesktopLanguage(const EnvironmentLookup& lookup)
{
    const auto value = [&lookup](const char* name) {
        const char* text = lookup(name);
        return std::string_view(text != nullptr ? text : "");
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!value(name).empty()) {
            locale = value(name);
            break;
        }
    }
    if (locale.empty() || IsPlainLocale(locale)) {
        return Language::English;
    }
    Language language = Language::English;
    std::string_view list = value("LANGUAGE");
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (SpokenLanguage(list.substr(0, colon), language)) {
            return language;
        }
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (IsPlainLocale(value(name)) && !value(name).empty()) {
            return Language::English;
        }
        if (SpokenLanguage(value(name), language)) {
            return language;
        }
    }
    return Language::English;
}

Language DesktopLanguage()
{
    return DesktopLanguage([](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

Language ChooseInterfaceLanguage(std::int32_t languageSetting, Language desktop)
{
    for (const LanguageRow& row : LanguageRows) {
        if (row.Setting == languageSetting) {
            return row.Id;
        }
    }
    return desktop;
}

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations()
{
    if (Catalogue) {
        QCoreApplication::removeTranslator(Catalogue.get());
    }
}

QString QtTranslations::CatalogueFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool QtTranslations::Apply(Language language)
{
    if (Catalogue && Loaded == language) {
        return true;
    }
    if (Catalogue) {
        QCoreApplication::removeTranslator(Catalogue.get());
        Catalogue.reset();
    }
    Loaded = language;
    if (language == Language::English) {
        return true;
    }
    auto catalogue = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("qtbase_%1").arg(QLatin1String(LanguageCode(language)));
    if (!catalogue->load(name, CatalogueFolder()) || !QCoreApplication::installTranslator(catalogue.get())) {
        return false;
    }
    Catalogue = std::move(catalogue);
    return true;
}

} // namespace tessaly
