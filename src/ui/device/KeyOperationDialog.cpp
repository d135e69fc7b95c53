#include "ui/device/KeyOperationDialog.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

#include "database/Workspace.h"
#include "device/DeviceLink.h"
#include "device/KeyOperations.h"
#include "device/Transfers.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"
#include "ui/grid/KeyGrid.h"
#include "ui/look/Texts.h"
#include "ui/seams/Dialogs.h"

namespace tessaly {

namespace {

constexpr SourceText WritingCaption = TESSALY_TEXT("KeyOperationDialog", "Writing:");
constexpr SourceText ResultCaption = TESSALY_TEXT("KeyOperationDialog", "Operation result:");
constexpr SourceText RepeatCaption = TESSALY_TEXT("KeyOperationDialog", "Repeat");
constexpr SourceText NextCaption = TESSALY_TEXT("KeyOperationDialog", "Next");
constexpr SourceText EndCaption = TESSALY_TEXT("KeyOperationDialog", "Exit");
constexpr SourceText ReadingTitle = TESSALY_TEXT("KeyOperationDialog", "Keys reading");
constexpr SourceText WritingTitle = TESSALY_TEXT("KeyOperationDialog", "Keys writing");
constexpr SourceText WaitingText = TESSALY_TEXT("KeyOperationDialog", "Waiting...");
// The key being written: its type's name, then its code.
constexpr SourceText KeyLabel = TESSALY_TEXT("KeyOperationDialog", " Key: %1");
constexpr SourceText CodeLabel = TESSALY_TEXT("KeyOperationDialog", " Code: %1");

constexpr int FullPanelTop = 119;

} // namespace

KeyOperationDialog::KeyOperationDialog(DialogContext context, DeviceLink& link, QWidget* parent)
    : DeviceDialog(std::move(context), link, "KeyOperationDialog", parent), PollTimer(new QTimer(this)),
      KeyFrame(new QGroupBox(this)), KeyTypeLabel(new QLabel(KeyFrame)), KeyCodeLabel(new QLabel(KeyFrame)),
      ResultFrame(new QGroupBox(this)), RepeatButton(MakeDeviceDialogButton(this, "RepeatButton", 16, 174)),
      NextButton(MakeDeviceDialogButton(this, "NextButton", 133, 174)),
      EndButton(MakeDeviceDialogButton(this, "EndButton", 246, 174))
{
    KeyFrame->setObjectName(QStringLiteral("KeyFrame"));
    KeyTypeLabel->setObjectName(QStringLiteral("KeyTypeLabel"));
    KeyCodeLabel->setObjectName(QStringLiteral("KeyCodeLabel"));
    ResultFrame->setObjectName(QStringLiteral("ResultFrame"));
    PollTimer->setObjectName(QStringLiteral("PollTimer"));

    KeyFrame->setGeometry(16, 8, 305, 81);
    KeyTypeLabel->setGeometry(13, 24, 280, 17);
    KeyCodeLabel->setGeometry(13, 52, 280, 17);
    ResultFrame->setGeometry(16, 95, 305, 66);
    // The panel lies over the result frame, not under it.
    InfoPanel->raise();
    RetryLabel->raise();

    PollTimer->setInterval(PollIntervalMs);
    connect(PollTimer, &QTimer::timeout, this, &KeyOperationDialog::EventReadFunc);
    connect(NextButton, &QPushButton::clicked, this, &KeyOperationDialog::NextButtonClick);
    connect(RepeatButton, &QPushButton::clicked, this, &KeyOperationDialog::RepeatButtonClick);
    connect(EndButton, &QPushButton::clicked, this, &KeyOperationDialog::CloseOperation);
    KeyReadLayout();
    SetDialogCaptions();
}

void KeyOperationDialog::SetDialogCaptions()
{
    DeviceDialog::SetDialogCaptions();
    const Language language = Ctx.InterfaceLanguage();
    KeyFrame->setTitle(Tr(WritingCaption, language));
    ResultFrame->setTitle(Tr(ResultCaption, language));
    RepeatButton->setText(Tr(RepeatCaption, language));
    NextButton->setText(Tr(NextCaption, language));
    EndButton->setText(Tr(EndCaption, language));
}

// Key reading. The lower buttons stay below the visible area, where only the keyboard reaches them.
void KeyOperationDialog::KeyReadLayout()
{
    CompactLayout();
    KeyFrame->hide();
    ResultFrame->hide();
    RepeatButton->setEnabled(false);
    NextButton->setEnabled(false);
    EndButton->setEnabled(false);
}

void KeyOperationDialog::FullLayout()
{
    setFixedSize(ClientWidth, FullHeight);
    RetryLabel->setGeometry(16, 210, 305, 17);
    RetryLabel->clear();
    InfoPanel->move(InfoPanel->x(), FullPanelTop);
    InfoPanel->show();
    KeyFrame->show();
    ResultFrame->show();
    CancelButton->hide();
    CancelButton->setEnabled(false);
    RepeatButton->setEnabled(true);
    NextButton->setEnabled(true);
    EndButton->setEnabled(true);
}

void KeyOperationDialog::StopPolling()
{
    PollTimer->stop();
    AwaitedReply = AwaitNothing;
}

// The rows of the selection, within the records the current file has.
bool KeyOperationDialog::TakeSelection()
{
    const std::optional<std::pair<int, int>> selected = Ctx.Grid.SelectedRecords();
    const int rows = std::clamp(Ctx.Ws.Capacity(), 0, MaxRecords);
    if (Ctx.Ws.Current() == nullptr || !selected || rows == 0) {
        return false;
    }
    CurrentRow = std::clamp(selected->first, 0, rows - 1);
    LastRow = std::clamp(selected->second, CurrentRow, rows - 1);
    return true;
}

bool KeyOperationDialog::RowIsUsed(int row) const
{
    const FileSlot* slot = Ctx.Ws.Current();
    return slot != nullptr && row >= 0 && row < MaxRecords &&
           IsUsedType(slot->Records[static_cast<std::size_t>(row)].Type);
}

bool KeyOperationDialog::UsedRowAfter(int row) const
{
    for (int next = row + 1; next <= LastRow; ++next) {
        if (RowIsUsed(next)) {
            return true;
        }
    }
    return false;
}

bool KeyOperationDialog::PumpKeepsStep(unsigned step)
{
    QCoreApplication::processEvents();
    return !StepOvertaken(step);
}

void KeyOperationDialog::StartKeyRead()
{
    ClosingFlag = false;
    if (!TakeSelection()) {
        return;
    }
    KeyReadLayout();
    ShowFor(ModeReading, ReadingTitle);
    RequestKey();
}

void KeyOperationDialog::RequestKey()
{
    ShowWaiting();
    KeyTypeLabel->setText(QStringLiteral("-"));
    KeyCodeLabel->setText(QStringLiteral("-"));
    NextButton->setEnabled(CurrentRow < LastRow);
    SendStep([this] { return tessaly::RequestKey(Link); }, AwaitKey);
}

void KeyOperationDialog::StartKeyLookup()
{
    ClosingFlag = false;
    CurrentRow = 0;
    LastRow = 0;
    KeyReadLayout();
    ShowFor(ModeLookup, ReadingTitle);
    RequestKey();
}

void KeyOperationDialog::StoreReadKey(const KeyMessage& message)
{
    if (DialogMode == ModeLookup) {
        // A key of a type no record can hold is not looked for: the device is asked for another.
        if (!IsUsedType(message.Type)) {
            RequestKey();
            return;
        }
        CloseOperation();
        emit KeyForLookup(message.Type, message.Code);
        return;
    }
    const FileSlot* slot = Ctx.Ws.Current();
    if (slot != nullptr && CurrentRow >= 0 && CurrentRow < MaxRecords) {
        if (const std::optional<KeyRecord> record =
                RecordWithReadKey(slot->Records[static_cast<std::size_t>(CurrentRow)], message)) {
            auto step = Ctx.Grid.BeginStep(StepKind::KeyRead, {CurrentRow, 1});
            Ctx.Grid.Model().SetRecord(CurrentRow, *record);
            step.reset();
            emit KeyStored(CurrentRow);
        }
    }
    emit RefreshNeeded();
    if (CurrentRow < LastRow) {
        ++CurrentRow;
        RequestKey();
    } else {
        CloseOperation();
    }
}

void KeyOperationDialog::StartBlankWrite()
{
    ClosingFlag = false;
    if (!TakeSelection()) {
        return;
    }
    FullLayout();
    if (!RowIsUsed(CurrentRow) && !UsedRowAfter(CurrentRow)) {
        return;
    }
    ShowFor(ModeWriting, WritingTitle);
    WriteCurrentBlank();
}

void KeyOperationDialog::WriteCurrentBlank()
{
    ShowWaiting();
    const Language language = Ctx.InterfaceLanguage();
    while (!RowIsUsed(CurrentRow) && CurrentRow < LastRow) {
        ++CurrentRow;
    }
    NextButton->setEnabled(UsedRowAfter(CurrentRow));
    const FileSlot* slot = Ctx.Ws.Current();
    if (slot == nullptr || CurrentRow < 0 || CurrentRow >= MaxRecords) {
        return;
    }
    const KeyRecord record = slot->Records[static_cast<std::size_t>(CurrentRow)];
    KeyTypeLabel->setText(Tr(KeyLabel, language).arg(FromUtf8(KeyTypeName(record.Type))));
    KeyCodeLabel->setText(Tr(CodeLabel, language).arg(FromUtf8(KeyCodeText(record.Type, record.Code))));
    SendStep([this, record] { return RequestBlankWrite(Link, record); }, AwaitWriteResult);
}

void KeyOperationDialog::ShowWaiting()
{
    StopPolling();
    RetryLabel->clear();
    InfoPanel->setText(Tr(WaitingText, Ctx.InterfaceLanguage()));
}

void KeyOperationDialog::ShowFor(int mode, const SourceText& title)
{
    DialogMode = mode;
    ShowWithTitle(Tr(title, Ctx.InterfaceLanguage()));
}

void KeyOperationDialog::SendStep(const std::function<bool()>& request, int awaited)
{
    const unsigned step = ++StepSerial;
    if (!PumpKeepsStep(step)) {
        return;
    }
    const bool accepted = request();
    // The exchange processes events while it retries: the user may have closed the dialog or moved on.
    if (StepOvertaken(step)) {
        return;
    }
    if (!accepted) {
        FailStep();
        return;
    }
    AwaitedReply = awaited;
    PollTimer->start();
}

void KeyOperationDialog::ShowWriteResult(std::uint8_t code)
{
    InfoPanel->setText(QString::fromStdString(Link.WriteResultText(code)));
    StopPolling();
    emit BlankWritten(CurrentRow, code);
}

void KeyOperationDialog::FailStep()
{
    emit StatusText(Tr(TransferErrorText(), Ctx.InterfaceLanguage()));
    CloseOperation();
}

void KeyOperationDialog::StopWork()
{
    ++StepSerial;
    StopPolling();
}

void KeyOperationDialog::EventReadFunc()
{
    const std::optional<ReplyBytes> reply = Link.PollReply();
    if (!reply) {
        return;
    }
    const KeyMessage message = ParseKeyMessage(*reply);
    switch (message.What) {
    case KeyMessage::Cancelled:
        if (AwaitedReply == AwaitKey) {
            CloseOperation();
        } else if (AwaitedReply == AwaitWriteResult) {
            ShowWriteResult(WriteCancelledResult);
        }
        break;
    case KeyMessage::KeyRead:
        if (AwaitedReply == AwaitKey) {
            StoreReadKey(message);
        }
        break;
    case KeyMessage::WriteFinished:
        if (AwaitedReply == AwaitWriteResult) {
            ShowWriteResult(message.WriteResult);
        }
        break;
    case KeyMessage::None:
        break;
    }
}

void KeyOperationDialog::NextButtonClick()
{
    // Next is enabled only while a row follows; the check keeps the work inside the selection anyway.
    if (CurrentRow >= LastRow) {
        return;
    }
    if (DialogMode == ModeReading) {
        ++CurrentRow;
        RequestKey();
    } else if (DialogMode == ModeWriting) {
        ++CurrentRow;
        WriteCurrentBlank();
    }
}

void KeyOperationDialog::RepeatButtonClick()
{
    if (DialogMode == ModeReading || DialogMode == ModeLookup) {
        RequestKey();
    } else if (DialogMode == ModeWriting) {
        WriteCurrentBlank();
    }
}

void KeyOperationDialog::LockKey()
{
    ClosingFlag = false;
}

} // namespace tessaly
