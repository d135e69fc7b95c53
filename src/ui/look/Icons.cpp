#include "ui/look/Icons.h"

#include <QString>

namespace tessaly {

QIcon OwnIcon(const char* name)
{
    return QIcon(QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg"));
}

QIcon ThemeIcon(const char* name)
{
    return QIcon::fromTheme(QString::fromLatin1(name), OwnIcon(name));
}

} // namespace tessaly
