#include "ui/device/KeyOperationDialog.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

#include "database/Workspace.h"
#include "device/DeviceLink.h"
#include "device/KeyOperations.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"
#include "ui/grid/KeyGrid.h"
#include "ui/look/Texts.h"
#include "ui/seams/Dialogs.h"

namespace tessaly {

namespace {

constexpr BiText WritingCaption{"Записывается:", "Writing:"};
constexpr BiText ResultCaption{"Результат операции:", "Operation result:"};
constexpr BiText RepeatCaption{"Повторить", "Repeat"};
constexpr BiText NextCaption{"Следующий", "Next"};
constexpr BiText EndCaption{"Завершить", "Exit"};
constexpr BiText CancelCaption{"Отмена", "Cancel"};
constexpr BiText ReadingTitle{"Чтение ключей", "Keys reading"};
constexpr BiText WritingTitle{"Запись заготовок", "Keys writing"};
constexpr BiText WaitingText{"Ожидание...", "Waiting..."};
constexpr BiText KeyPrefix{"Ключ: ", " Key: "};
constexpr BiText CodePrefix{"  Код: ", " Code: "};

constexpr int CompactPanelTop = 19;
constexpr int FullPanelTop = 119;
constexpr qint64 GaugeFrameMs = 16;

QPushButton* MakeButton(QWidget* parent, const char* name, int left, int top)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, top, 75, 25);
    return button;
}

} // namespace

KeyOperationDialog::KeyOperationDialog(DialogContext context, DeviceLink& link, QWidget* parent)
    : QDialog(parent), PollTimer(new QTimer(this)), Ctx(std::move(context)), Link(link), KeyFrame(new QGroupBox(this)),
      KeyTypeLabel(new QLabel(KeyFrame)), KeyCodeLabel(new QLabel(KeyFrame)),
      CancelButton(MakeButton(this, "CancelButton", 133, 58)), ResultFrame(new QGroupBox(this)),
      InfoPanel(new QLabel(this)), Gauge(new QProgressBar(InfoPanel)),
      RepeatButton(MakeButton(this, "RepeatButton", 16, 174)), NextButton(MakeButton(this, "NextButton", 133, 174)),
      EndButton(MakeButton(this, "EndButton", 246, 174)), RetryLabel(new QLabel(this))
{
    PrepareDialog(*this, "KeyOperationDialog");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    KeyFrame->setObjectName(QStringLiteral("KeyFrame"));
    KeyTypeLabel->setObjectName(QStringLiteral("KeyTypeLabel"));
    KeyCodeLabel->setObjectName(QStringLiteral("KeyCodeLabel"));
    ResultFrame->setObjectName(QStringLiteral("ResultFrame"));
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    Gauge->setObjectName(QStringLiteral("Gauge"));
    PollTimer->setObjectName(QStringLiteral("PollTimer"));
    RetryLabel->setObjectName(QStringLiteral("RetryLabel"));
    RetryLabel->setAlignment(Qt::AlignCenter);

    KeyFrame->setGeometry(16, 8, 305, 81);
    KeyTypeLabel->setGeometry(13, 24, 280, 17);
    KeyCodeLabel->setGeometry(13, 52, 280, 17);
    ResultFrame->setGeometry(16, 95, 305, 66);
    InfoPanel->setGeometry(32, CompactPanelTop, 273, 27);
    InfoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    InfoPanel->setAlignment(Qt::AlignCenter);
    // The panel lies over the result frame, not under it.
    InfoPanel->raise();
    Gauge->setGeometry(0, 0, 273, 28);
    Gauge->setTextVisible(true);
    Gauge->setFormat(QStringLiteral("%p%"));
    Gauge->hide();

    // Enter presses the button that has the focus, never one chosen by the dialog.
    for (QPushButton* button : {CancelButton, RepeatButton, NextButton, EndButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    PollTimer->setInterval(PollIntervalMs);
    connect(PollTimer, &QTimer::timeout, this, &KeyOperationDialog::EventReadFunc);
    connect(NextButton, &QPushButton::clicked, this, &KeyOperationDialog::NextButtonClick);
    connect(RepeatButton, &QPushButton::clicked, this, &KeyOperationDialog::RepeatButtonClick);
    connect(EndButton, &QPushButton::clicked, this, &KeyOperationDialog::EndButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &KeyOperationDialog::CancelButtonClick);
    CompactLayout();
    SetDialogCaptions();
}

void KeyOperationDialog::SetDialogCaptions()
{
    const Language language = Ctx.InterfaceLanguage();
    KeyFrame->setTitle(Tr(WritingCaption, language));
    ResultFrame->setTitle(Tr(ResultCaption, language));
    RepeatButton->setText(Tr(RepeatCaption, language));
    NextButton->setText(Tr(NextCaption, language));
    EndButton->setText(Tr(EndCaption, language));
    CancelButton->setText(Tr(CancelCaption, language));
}

void KeyOperationDialog::FormShow()
{
    SetDialogCaptions();
    ShowOverParent(*this);
}

// Key reading and the transfers. The lower buttons stay below the visible area, where only the
// keyboard reaches them.
void KeyOperationDialog::CompactLayout()
{
    setFixedSize(ClientWidth, CompactHeight);
    RetryLabel->setGeometry(16, 92, 305, 17);
    RetryLabel->clear();
    InfoPanel->move(InfoPanel->x(), CompactPanelTop);
    InfoPanel->show();
    KeyFrame->hide();
    ResultFrame->hide();
    CancelButton->show();
    CancelButton->setEnabled(true);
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
    Gauge->hide();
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
    CompactLayout();
    Gauge->hide();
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

void KeyOperationDialog::StoreReadKey(const KeyMessage& message)
{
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
        FormClose();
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
    KeyTypeLabel->setText(Tr(KeyPrefix, language) + FromUtf8(KeyTypeName(record.Type)));
    KeyCodeLabel->setText(Tr(CodePrefix, language) + FromUtf8(KeyCodeText(record.Type, record.Code)));
    SendStep([this, record] { return RequestBlankWrite(Link, record); }, AwaitWriteResult);
}

void KeyOperationDialog::ShowWaiting()
{
    StopPolling();
    RetryLabel->clear();
    InfoPanel->setText(Tr(WaitingText, Ctx.InterfaceLanguage()));
}

void KeyOperationDialog::ShowFor(int mode, const BiText& title)
{
    DialogMode = mode;
    setWindowTitle(Tr(title, Ctx.InterfaceLanguage()));
    FormShow();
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
    emit StatusText(QString::fromStdString(TransferErrorText(Ctx.InterfaceLanguage())));
    FormClose();
}

void KeyOperationDialog::FormClose()
{
    // A second close while the Stop command of the first one retries would only send Stop again.
    if (InFormClose) {
        return;
    }
    InFormClose = true;
    ClosingFlag = true;
    ++StepSerial;
    StopPolling();
    // Closed while a command retries (Cancel, Escape, the close box): that command gives up, and the
    // Stop command below is tried once, so the dialog goes at once even when the device is silent.
    if (Link.CommandRunning()) {
        Link.CancelRequested = true;
    }
    SendStopCommand(Link);
    hide();
    if (QWidget* main = parentWidget()) {
        main->activateWindow();
    }
    InFormClose = false;
    emit RefreshNeeded();
}

void KeyOperationDialog::EventReadFunc()
{
    if (!Link.PollReply()) {
        return;
    }
    const KeyMessage message = ParseKeyMessage(Link.ReplyData);
    switch (message.What) {
    case KeyMessage::Cancelled:
        if (AwaitedReply == AwaitKey) {
            FormClose();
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
    if (DialogMode == ModeReading) {
        RequestKey();
    } else if (DialogMode == ModeWriting) {
        WriteCurrentBlank();
    }
}

void KeyOperationDialog::EndButtonClick()
{
    FormClose();
}

void KeyOperationDialog::CancelButtonClick()
{
    FormClose();
}

void KeyOperationDialog::LockKey()
{
    ClosingFlag = false;
}

void KeyOperationDialog::reject()
{
    FormClose();
}

void KeyOperationDialog::ShowLinkStatus(const QString& text)
{
    if (isVisible()) {
        RetryLabel->setText(text);
        // The gauge may have skipped painting its last step; while the link retries it stays put.
        Gauge->setUpdatesEnabled(true);
    }
}

void KeyOperationDialog::Begin(const std::string& caption, int minimum, int maximum)
{
    ClosingFlag = false;
    CompactLayout();
    InfoPanel->clear();
    GaugeClock.invalidate();
    Gauge->setUpdatesEnabled(true);
    Gauge->setRange(minimum, maximum);
    Gauge->setValue(minimum);
    Gauge->show();
    setWindowTitle(QString::fromStdString(caption));
    FormShow();
}

void KeyOperationDialog::Progress(int value)
{
    // The gauge repaints itself at once on every visible step, which costs more than an exchange over
    // a fast link; it keeps every value but is painted at most once a frame.
    const bool paint = !GaugeClock.isValid() || GaugeClock.elapsed() >= GaugeFrameMs || value == Gauge->maximum();
    Gauge->setUpdatesEnabled(paint);
    Gauge->setValue(value);
    if (paint) {
        GaugeClock.restart();
    }
}

bool KeyOperationDialog::Cancelled()
{
    return ClosingFlag;
}

void KeyOperationDialog::Status(const std::string& text)
{
    emit StatusText(QString::fromStdString(text));
}

void KeyOperationDialog::End()
{
    InfoPanel->hide();
    Gauge->setUpdatesEnabled(true);
    Gauge->hide();
    FormClose();
}

} // namespace tessaly
