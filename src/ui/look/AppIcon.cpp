#include "ui/look/AppIcon.h"

#include <QApplication>

#include "ui/seams/FirstPaint.h"

namespace tessaly {

QIcon AppIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1/tessaly.png").arg(size), QSize(size, size));
    }
    return icon;
}

void SetUpDesktopIdentity()
{
    QApplication::setWindowIcon(AppIcon());
    SetUpDesktopEntry();
}

void SetUpDesktopEntry()
{
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileName));
}

void SetUpWindowIconAfterFirstPaint(QWidget& window)
{
    AfterFirstPaint(window, [] { QApplication::setWindowIcon(AppIcon()); });
}

} // namespace tessaly
