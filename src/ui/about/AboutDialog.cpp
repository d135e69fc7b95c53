#include "ui/about/AboutDialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "ui/look/Texts.h"
#include "ui/seams/Dialogs.h"

namespace tessaly {

namespace {

constexpr SourceText AboutTitle = TESSALY_TEXT("AboutDialog", "About");
constexpr SourceText RightsLine = TESSALY_TEXT("AboutDialog", "© Tarvo. All rights reserved.");
constexpr SourceText WebSite = TESSALY_TEXT("AboutDialog", "Web site:");
// Where the link starts: after the English caption, or after the longer one of the other languages.
constexpr int LinkLeftRussian = 112;
constexpr int LinkLeftEnglish = 67;
constexpr int LinkTop = 112;

} // namespace

UrlOpener DesktopUrlOpener()
{
    return [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

AboutDialog::AboutDialog(AboutDialogContext context, QWidget* parent) : QDialog(parent), Ctx(std::move(context))
{
    PrepareDialog(*this, "AboutDialog");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(296, 202);

    InfoFrame = new QFrame(this);
    InfoFrame->setObjectName(QStringLiteral("InfoFrame"));
    InfoFrame->setFrameShape(QFrame::StyledPanel);
    InfoFrame->setFrameShadow(QFrame::Raised);
    InfoFrame->setGeometry(16, 16, 265, 137);

    // The application's icon, once it has one, beside the brand word.
    IconLabel = new QLabel(InfoFrame);
    IconLabel->setObjectName(QStringLiteral("IconLabel"));
    IconLabel->setGeometry(265 - 48 - 10, 10, 48, 48);

    LogoLabel = new QLabel(InfoFrame);
    LogoLabel->setObjectName(QStringLiteral("LogoLabel"));
    QFont logo(QStringLiteral("Palatino Linotype"));
    logo.setStyleHint(QFont::Serif);
    logo.setBold(true);
    logo.setPixelSize(35);
    LogoLabel->setFont(logo);
    LogoLabel->move(10, 2);
    auto* shadow = new QGraphicsDropShadowEffect(LogoLabel);
    shadow->setBlurRadius(8);
    shadow->setOffset(2, 2);
    shadow->setColor(QColor(0, 0, 0, 110));
    LogoLabel->setGraphicsEffect(shadow);

    CopyrightLabel = new QLabel(InfoFrame);
    CopyrightLabel->setObjectName(QStringLiteral("CopyrightLabel"));
    QFont small(QStringLiteral("MS Sans Serif"));
    small.setStyleHint(QFont::SansSerif);
    small.setPixelSize(11);
    CopyrightLabel->setFont(small);
    CopyrightLabel->move(16, 59);

    WebLabel = new QLabel(InfoFrame);
    WebLabel->setObjectName(QStringLiteral("WebLabel"));
    WebLabel->move(16, LinkTop);

    WebLink = new QLabel(InfoFrame);
    WebLink->setObjectName(QStringLiteral("WebLink"));
    QFont link(QStringLiteral("Tahoma"));
    link.setPixelSize(11);
    WebLink->setFont(link);
    WebLink->setCursor(Qt::PointingHandCursor);
    WebLink->setAttribute(Qt::WA_Hover);
    WebLink->installEventFilter(this);

    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setGeometry(112, 168, 75, 25);
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &AboutDialog::OkButtonClick);
}

void AboutDialog::ShowAbout()
{
    ShowOverWindow();
    ShowOverParent(*this);
}

void AboutDialog::ShowOverWindow()
{
    const Language lang = Ctx.InterfaceLanguage ? Ctx.InterfaceLanguage() : Language::English;
    const QIcon icon = QApplication::windowIcon();
    IconLabel->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(48, 48));
    LogoLabel->setText(QStringLiteral("Tarvo"));
    LogoLabel->adjustSize();
    WebLink->setText(QString::fromLatin1(MakerWebAddress));
    setWindowTitle(Tr(AboutTitle, lang));
    CopyrightLabel->setText(QString::fromLatin1(WindowTitle) + QStringLiteral("\n\n") + Tr(RightsLine, lang));
    CopyrightLabel->adjustSize();
    WebLabel->setText(Tr(WebSite, lang));
    const int linkLeft = lang == Language::English ? LinkLeftEnglish : LinkLeftRussian;
    // The link's place is fixed; the caption before it gets a smaller font rather than run under it.
    QFont caption = CopyrightLabel->font();
    while (caption.pixelSize() > 7 && QFontMetrics(caption).horizontalAdvance(WebLabel->text()) > linkLeft - 16 - 4) {
        caption.setPixelSize(caption.pixelSize() - 1);
    }
    WebLabel->setFont(caption);
    WebLabel->adjustSize();
    SetLinkHover(false);
    WebLink->adjustSize();
    WebLink->move(linkLeft, LinkTop);
}

void AboutDialog::SetLinkHover(bool hover)
{
    // The skin's link and text colours keep the link readable on dark skins too.
    QPalette palette = WebLink->palette();
    palette.setColor(QPalette::WindowText,
                     hover ? this->palette().color(QPalette::WindowText) : this->palette().color(QPalette::Link));
    WebLink->setPalette(palette);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == WebLink) {
        switch (event->type()) {
        case QEvent::Enter:
            SetLinkHover(true);
            break;
        case QEvent::Leave:
            SetLinkHover(false);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                WebLabel1Click();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::WebLabel1Click()
{
    if (Ctx.OpenUrl) {
        Ctx.OpenUrl(QUrl(QString::fromLatin1(MakerWebAddress)));
    }
}

void AboutDialog::OkButtonClick()
{
    hide();
}

} // namespace tessaly
