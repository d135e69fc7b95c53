#pragma once

#include <QElapsedTimer>

#include <string>

#include "device/Transfers.h"
#include "ui/device/DeviceDialog.h"

class QProgressBar;

namespace tessaly {

// The window of the database and log transfers: the caption of the transfer, a gauge of its records
// and Cancel. Shown over the main window without a modal loop of its own.
class TransferDialog : public DeviceDialog, public TransferObserver {
    Q_OBJECT

public:
    TransferDialog(DialogContext context, DeviceLink& link, QWidget* parent = nullptr);

    void Begin(const std::string& caption, int minimum, int maximum) override;
    void Progress(int value) override;
    bool Cancelled() override;
    void Status(const std::string& text) override;
    void End() override;

protected:
    void LinkStatusShown() override;

private:
    QElapsedTimer GaugeClock;
    QProgressBar* Gauge;
};

} // namespace tessaly
