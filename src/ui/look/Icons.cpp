#include "ui/look/Icons.h"

#include <QString>

namespace tessaly {

QIcon OwnIcon(const char* name)
{
    // Each size is read only when something shows it; other sizes are scaled from the nearest.
    QIcon icon;
    for (const int size : {16, 24, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(QString::fromLatin1(name)), QSize(size, size));
    }
    return icon;
}

QIcon ThemeIcon(const char* name)
{
    return QIcon::fromTheme(QString::fromLatin1(name), OwnIcon(name));
}

} // namespace tessaly
