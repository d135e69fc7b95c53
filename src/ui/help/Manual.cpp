#include "ui/help/Manual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

#include "ui/look/Catalogues.h"

namespace tessaly {

namespace {

bool HoldsManual(const QString& folder)
{
    return QFileInfo::exists(folder + QStringLiteral("/en/index.md"));
}

} // namespace

const QStringList& ManualPages()
{
    static const QStringList pages{
        QStringLiteral("index"),           QStringLiteral("getting-started"), QStringLiteral("grid"),
        QStringLiteral("key-editor"),      QStringLiteral("files"),           QStringLiteral("device"),
        QStringLiteral("undo-recovery"),   QStringLiteral("options"),         QStringLiteral("command-line"),
        QStringLiteral("troubleshooting"),
    };
    return pages;
}

QString ManualFolder()
{
    const QString program = QCoreApplication::applicationDirPath();
    const QString candidates[] = {
        QDir::cleanPath(program + QStringLiteral("/../share/doc/tessaly/manual")),
        program + QStringLiteral("/manual"),
#ifdef TESSALY_MANUAL_SOURCE
        QStringLiteral(TESSALY_MANUAL_SOURCE),
#endif
    };
    for (const QString& folder : candidates) {
        if (HoldsManual(folder)) {
            return folder;
        }
    }
    return {};
}

QString ManualLanguageFolder(const QString& manual, Language language)
{
    const QString own = manual + QLatin1Char('/') + QLatin1String(LanguageCode(language));
    if (QFileInfo::exists(own + QStringLiteral("/index.md"))) {
        return own;
    }
    return manual + QStringLiteral("/en");
}

QString HelpPageFor(const QString& objectName)
{
    static const std::pair<const char*, const char*> pages[] = {
        {"KeyEditorDialog", "key-editor"}, {"OptionsDialog", "options"},       {"SearchDialog", "grid"},
        {"FindAllDialog", "grid"},         {"KeyOperationDialog", "device"},   {"TransferDialog", "device"},
        {"CompareDialog", "device"},       {"MessageList", "troubleshooting"},
    };
    for (const auto& [name, page] : pages) {
        if (objectName == QLatin1String(name)) {
            return QString::fromLatin1(page);
        }
    }
    return ManualPages().front();
}

} // namespace tessaly
