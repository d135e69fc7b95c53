#include "ui/look/Catalogues.h"

#include <QTranslator>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tessaly {

namespace {

struct Catalogue {
    std::once_flag Loaded;
    std::unique_ptr<QTranslator> Translator;
};

constexpr std::size_t LanguageCount = std::size(LanguageRows);

std::array<Catalogue, LanguageCount>& Catalogues()
{
    static std::array<Catalogue, LanguageCount> catalogues;
    return catalogues;
}

std::size_t IndexOf(Language language)
{
    for (std::size_t index = 0; index < LanguageCount; ++index) {
        if (LanguageRows[index].Id == language) {
            return index;
        }
    }
    return 0;
}

// The catalogue of a language, loaded at its first use; null when the program has none.
const QTranslator* CatalogueOf(Language language)
{
    const std::size_t index = IndexOf(language);
    Catalogue& catalogue = Catalogues()[index];
    std::call_once(catalogue.Loaded, [&catalogue, index] {
        auto translator = std::make_unique<QTranslator>();
        const QString file = QStringLiteral(":/i18n/tessaly_%1.qm").arg(QLatin1String(LanguageRows[index].Code));
        if (translator->load(file)) {
            catalogue.Translator = std::move(translator);
        }
    });
    return catalogue.Translator.get();
}

QString Translated(const SourceText& text, Language language, long long count)
{
    QString translated;
    if (const QTranslator* catalogue = CatalogueOf(language)) {
        translated = catalogue->translate(text.Context, text.Source, text.Disambiguation,
                                          count < 0 ? -1 : static_cast<int>(std::min<long long>(count, 1 << 30)));
    }
    return translated.isEmpty() ? QString::fromUtf8(text.Source) : translated;
}

} // namespace

const LanguageRow& RowOf(Language language)
{
    return LanguageRows[IndexOf(language)];
}

const char* LanguageCode(Language language)
{
    return RowOf(language).Code;
}

QLocale LocaleOf(Language language)
{
    const LanguageRow& row = RowOf(language);
    return QLocale(row.Locale, row.Territory);
}

QString DateTimeText(const QDateTime& when, Language language)
{
    const QLocale locale = LocaleOf(language);
    QString format = locale.dateTimeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return locale.toString(when, format);
}

QString Tr(const SourceText& text, Language language)
{
    return Translated(text, language, -1);
}

QString Tr(const SourceText& text, Language language, long long count)
{
    return QString::fromStdString(FillText(Translated(text, language, count).toStdString(), {}, count));
}

QString Tr(const Message& message, Language language)
{
    return QString::fromStdString(message.Render([language](const SourceText& text, long long count) {
        return Translated(text, language, count).toStdString();
    }));
}

} // namespace tessaly
