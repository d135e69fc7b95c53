#include "ui/seams/FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace tessaly {

namespace {

constexpr int LatestMilliseconds = 500;

class WorkAfterPaint : public QObject {
public:
    WorkAfterPaint(QWidget& window, std::function<void()> work)
        : QObject(&window), Window(&window), Work(std::move(work))
    {
        QTimer::singleShot(LatestMilliseconds, this, [this] { Run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == Window) {
            QCoreApplication::instance()->removeEventFilter(this);
            // After the paint pass this event belongs to.
            QTimer::singleShot(0, this, [this] { Run(); });
        }
        return false;
    }

private:
    void Run()
    {
        if (!Work) {
            return;
        }
        QCoreApplication::instance()->removeEventFilter(this);
        const std::function<void()> work = std::exchange(Work, nullptr);
        deleteLater();
        work();
    }

    QPointer<QWidget> Window;
    std::function<void()> Work;
};

} // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> work)
{
    QCoreApplication::instance()->installEventFilter(new WorkAfterPaint(window, std::move(work)));
}

} // namespace tessaly
