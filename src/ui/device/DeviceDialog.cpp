#include "ui/device/DeviceDialog.h"

#include <QLabel>
#include <QPushButton>

#include <utility>

#include "device/DeviceLink.h"
#include "device/Transfers.h"
#include "ui/look/Texts.h"

namespace tessaly {

namespace {

constexpr SourceText CancelCaption = TESSALY_TEXT("DeviceDialog", "Cancel");

constexpr int CompactPanelTop = 19;

} // namespace

QPushButton* MakeDeviceDialogButton(QWidget* parent, const char* name, int left, int top)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, top, 75, 25);
    // Enter presses the button that has the focus, never one chosen by the dialog.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

DeviceDialog::DeviceDialog(DialogContext context, DeviceLink& link, const char* name, QWidget* parent)
    : QDialog(parent), Ctx(std::move(context)), Link(link), InfoPanel(new QLabel(this)),
      CancelButton(MakeDeviceDialogButton(this, "CancelButton", 133, 58)), RetryLabel(new QLabel(this))
{
    PrepareDialog(*this, name);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    RetryLabel->setObjectName(QStringLiteral("RetryLabel"));
    RetryLabel->setAlignment(Qt::AlignCenter);
    InfoPanel->setGeometry(32, CompactPanelTop, 273, 27);
    InfoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    InfoPanel->setAlignment(Qt::AlignCenter);
    connect(CancelButton, &QPushButton::clicked, this, &DeviceDialog::CloseOperation);
}

void DeviceDialog::SetDialogCaptions()
{
    CancelButton->setText(Tr(CancelCaption, Ctx.InterfaceLanguage()));
}

void DeviceDialog::CompactLayout()
{
    setFixedSize(ClientWidth, CompactHeight);
    RetryLabel->setGeometry(16, 92, 305, 17);
    RetryLabel->clear();
    InfoPanel->move(InfoPanel->x(), CompactPanelTop);
    InfoPanel->show();
    CancelButton->show();
    CancelButton->setEnabled(true);
}

void DeviceDialog::ShowWithTitle(const QString& title)
{
    setWindowTitle(title);
    SetDialogCaptions();
    ShowOverParent(*this);
}

void DeviceDialog::CloseOperation()
{
    // A second close while the Stop command of the first one retries would only send Stop again.
    if (InClose) {
        return;
    }
    InClose = true;
    ClosingFlag = true;
    StopWork();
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
    InClose = false;
    emit RefreshNeeded();
}

void DeviceDialog::reject()
{
    CloseOperation();
}

void DeviceDialog::ShowLinkStatus(const QString& text)
{
    if (isVisible()) {
        RetryLabel->setText(text);
        LinkStatusShown();
    }
}

} // namespace tessaly
