#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <cstdint>
#include <functional>
#include <string>

#include "device/KeyOperations.h"
#include "device/Transfers.h"
#include "keys/Language.h"
#include "ui/look/Texts.h"
#include "ui/seams/Dialogs.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tessaly {

class DeviceLink;

// The operation dialog: key reading and blank writing from the grid's selection, and the window of
// the database and log transfers. Shown over the main window without a modal loop of its own.
class KeyOperationDialog : public QDialog, public TransferObserver {
    Q_OBJECT

public:
    enum Mode { ModeNone = 0, ModeReading = 1, ModeWriting = 2 };
    enum Awaited { AwaitNothing = 0, AwaitKey = 1, AwaitWriteResult = 2 };
    static constexpr int PollIntervalMs = 100;
    static constexpr int ClientWidth = 337;
    static constexpr int CompactHeight = 135;
    static constexpr int FullHeight = 245;

    KeyOperationDialog(DialogContext context, DeviceLink& link, QWidget* parent = nullptr);

    void StartKeyRead();
    void StartBlankWrite();
    // "Lock key": nothing is sent to the device.
    void LockKey();

    void RequestKey();
    void StoreReadKey(const KeyMessage& message);
    void WriteCurrentBlank();
    void ShowWriteResult(std::uint8_t code);
    void FailStep();
    void FormClose();
    void EventReadFunc();

    void NextButtonClick();
    void RepeatButtonClick();
    void EndButtonClick();
    void CancelButtonClick();

    // The transfers' window.
    void Begin(const std::string& caption, int minimum, int maximum) override;
    void Progress(int value) override;
    bool Cancelled() override;
    void Status(const std::string& text) override;
    void End() override;

    // Escape and the close box end here.
    void reject() override;

    // The exchange's retry and error texts, shown in the dialog as well while it is open.
    void ShowLinkStatus(const QString& text);
    QLabel& LinkStatus() { return *RetryLabel; }

    int DialogMode = ModeNone;
    int AwaitedReply = AwaitNothing;
    // Raised by FormClose, lowered when an operation starts; the running operation stops when it sees it.
    bool ClosingFlag = true;
    // Record indices of the row in work and of the selection's last row.
    int CurrentRow = 0;
    int LastRow = 0;
    QTimer* PollTimer;

signals:
    // The workspace or the window's state changed: the main window refreshes.
    void RefreshNeeded();
    // A text for status panel 0.
    void StatusText(const QString& text);
    // A key read from the device was stored into a row of the current file.
    void KeyStored(int row);
    // The device ended the write of a blank from a row with this result byte.
    void BlankWritten(int row, int result);

private:
    void SetDialogCaptions();
    void FormShow();
    void CompactLayout();
    void FullLayout();
    void StopPolling();
    bool TakeSelection();
    bool RowIsUsed(int row) const;
    bool UsedRowAfter(int row) const;
    // Processes pending events; false when the step that called it was overtaken meanwhile (the
    // dialog closed, or Next or Repeat started another step).
    bool PumpKeepsStep(unsigned step);
    // A new step waits for the device.
    void ShowWaiting();
    // Shows the dialog for reading or writing with its title.
    void ShowFor(int mode, const BiText& title);
    // Sends a step's request once pending events ran, then polls for the awaited message.
    void SendStep(const std::function<bool()>& request, int awaited);
    bool StepOvertaken(unsigned step) const { return ClosingFlag || step != StepSerial; }

    DialogContext Ctx;
    DeviceLink& Link;
    unsigned StepSerial = 0;
    bool InFormClose = false;
    QElapsedTimer GaugeClock;

    QGroupBox* KeyFrame;
    QLabel* KeyTypeLabel;
    QLabel* KeyCodeLabel;
    QPushButton* CancelButton;
    QGroupBox* ResultFrame;
    QLabel* InfoPanel;
    QProgressBar* Gauge;
    QPushButton* RepeatButton;
    QPushButton* NextButton;
    QPushButton* EndButton;
    QLabel* RetryLabel;
};

} // namespace tessaly
