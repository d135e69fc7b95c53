#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "device/KeyOperations.h"
#include "ui/device/DeviceDialog.h"
#include "ui/look/Texts.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace tessaly {

// Key reading and blank writing from the grid's selection, one row after another as the device
// answers. Shown over the main window without a modal loop of its own.
class KeyOperationDialog : public DeviceDialog {
    Q_OBJECT

public:
    enum Mode { ModeNone = 0, ModeReading = 1, ModeWriting = 2, ModeLookup = 3 };
    enum Awaited { AwaitNothing = 0, AwaitKey = 1, AwaitWriteResult = 2 };
    static constexpr int PollIntervalMs = 100;
    static constexpr int FullHeight = 245;

    KeyOperationDialog(DialogContext context, DeviceLink& link, QWidget* parent = nullptr);

    void StartKeyRead();
    void StartBlankWrite();
    // Reads one key for a search, into no row: KeyForLookup brings it once the dialog has closed.
    void StartKeyLookup();
    // "Lock key": nothing is sent to the device.
    void LockKey();

    void RequestKey();
    void StoreReadKey(const KeyMessage& message);
    void WriteCurrentBlank();
    void ShowWriteResult(std::uint8_t code);
    void FailStep();
    void EventReadFunc();

    void NextButtonClick();
    void RepeatButtonClick();

    int DialogMode = ModeNone;
    int AwaitedReply = AwaitNothing;
    // Record indices of the row in work and of the selection's last row.
    int CurrentRow = 0;
    int LastRow = 0;
    QTimer* PollTimer;

signals:
    // A key read from the device was stored into a row of the current file.
    void KeyStored(int row);
    // The device ended the write of a blank from a row with this result byte.
    void BlankWritten(int row, int result);
    // The key StartKeyLookup read.
    void KeyForLookup(std::uint8_t type, const std::array<std::uint8_t, CodeAreaSize>& code);

protected:
    void StopWork() override;
    void SetDialogCaptions() override;

private:
    void KeyReadLayout();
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
    void ShowFor(int mode, const SourceText& title);
    // Sends a step's request once pending events ran, then polls for the awaited message.
    void SendStep(const std::function<bool()>& request, int awaited);
    bool StepOvertaken(unsigned step) const { return ClosingFlag || step != StepSerial; }

    unsigned StepSerial = 0;

    QGroupBox* KeyFrame;
    QLabel* KeyTypeLabel;
    QLabel* KeyCodeLabel;
    QGroupBox* ResultFrame;
    QPushButton* RepeatButton;
    QPushButton* NextButton;
    QPushButton* EndButton;
};

} // namespace tessaly
