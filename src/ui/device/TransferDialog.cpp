#include "ui/device/TransferDialog.h"

#include <QLabel>
#include <QProgressBar>

#include <utility>

namespace tessaly {

namespace {

// A step of the gauge costs a third of a millisecond to paint (the style draws its stripes line by
// line), as much as four exchanges over a fast link; 25 paints a second still move smoothly.
constexpr qint64 GaugeFrameMs = 40;

} // namespace

TransferDialog::TransferDialog(DialogContext context, DeviceLink& link, QWidget* parent)
    : DeviceDialog(std::move(context), link, "TransferDialog", parent), Gauge(new QProgressBar(InfoPanel))
{
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setGeometry(0, 0, 273, 28);
    Gauge->setTextVisible(true);
    Gauge->setFormat(QStringLiteral("%p%"));
    Gauge->hide();
    CompactLayout();
    SetDialogCaptions();
}

void TransferDialog::LinkStatusShown()
{
    // The gauge may have skipped painting its last step; while the link retries it stays put.
    Gauge->setUpdatesEnabled(true);
}

void TransferDialog::Begin(const std::string& caption, int minimum, int maximum)
{
    ClosingFlag = false;
    CompactLayout();
    InfoPanel->clear();
    GaugeClock.invalidate();
    Gauge->setUpdatesEnabled(true);
    Gauge->setRange(minimum, maximum);
    Gauge->setValue(minimum);
    Gauge->show();
    ShowWithTitle(QString::fromStdString(caption));
}

void TransferDialog::Progress(int value)
{
    // The gauge repaints itself at once on every visible step, which costs more than an exchange over
    // a fast link; it keeps every value but is painted at most once a frame. Its last step is not
    // painted for itself: the dialog closes one exchange later.
    const bool paint = !GaugeClock.isValid() || GaugeClock.elapsed() >= GaugeFrameMs;
    Gauge->setUpdatesEnabled(paint);
    Gauge->setValue(value);
    if (paint) {
        GaugeClock.restart();
    }
}

bool TransferDialog::Cancelled()
{
    return ClosingFlag;
}

void TransferDialog::Status(const std::string& text)
{
    emit StatusText(QString::fromStdString(text));
}

void TransferDialog::End()
{
    InfoPanel->hide();
    Gauge->setUpdatesEnabled(true);
    Gauge->hide();
    CloseOperation();
}

} // namespace tessaly
