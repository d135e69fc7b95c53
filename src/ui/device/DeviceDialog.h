#pragma once

#include <QDialog>

#include "ui/seams/Dialogs.h"

class QLabel;
class QPushButton;

namespace tessaly {

class DeviceLink;

// What the key operation dialog and the transfer dialog share: the window over the main window without
// a modal loop of its own, the panel in its middle, Cancel, the line of the link's retry texts, and the
// close that tells the device to stop.
class DeviceDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 337;
    static constexpr int CompactHeight = 135;

    // Raised by CloseOperation, lowered when an operation starts; the running operation stops when it
    // sees it.
    bool ClosingFlag = true;

    // Ends the operation: a command still retrying gives up, Stop is sent once, the dialog goes.
    void CloseOperation();
    // Escape and the close box end here.
    void reject() override;

    // The exchange's retry and error texts, shown in the dialog as well while it is open.
    void ShowLinkStatus(const QString& text);
    QLabel& LinkStatus() { return *RetryLabel; }

signals:
    // The workspace or the window's state changed: the main window refreshes.
    void RefreshNeeded();
    // A text for status panel 0.
    void StatusText(const QString& text);

protected:
    DeviceDialog(DialogContext context, DeviceLink& link, const char* name, QWidget* parent);

    // The panel, Cancel and the retry line where reading and the transfers show them; the lower parts
    // of a dialog stay below the visible area.
    void CompactLayout();
    // Shows the dialog over the main window with `title`.
    void ShowWithTitle(const QString& title);
    // What a dialog stops before the Stop command goes out.
    virtual void StopWork() {}
    // Called when the link's text is shown, while the dialog is visible.
    virtual void LinkStatusShown() {}
    virtual void SetDialogCaptions();

    DialogContext Ctx;
    DeviceLink& Link;
    QLabel* InfoPanel;
    QPushButton* CancelButton;
    QLabel* RetryLabel;

private:
    bool InClose = false;
};

// A push button of these dialogs, at its place.
QPushButton* MakeDeviceDialogButton(QWidget* parent, const char* name, int left, int top);

} // namespace tessaly
