#include "ui/look/AppIcon.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tessaly {

namespace {

// Sets the application icon after the first paint of a window or of a child of it, then goes.
class IconAfterPaint : public QObject {
public:
    explicit IconAfterPaint(QWidget& window) : QObject(&window), Window(&window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == Window) {
            qApp->removeEventFilter(this);
            // After the paint pass this event belongs to.
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(AppIcon());
                deleteLater();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> Window;
};

} // namespace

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
    qApp->installEventFilter(new IconAfterPaint(window));
}

} // namespace tessaly
