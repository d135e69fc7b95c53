#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

#include "keys/Language.h"

class QFrame;
class QLabel;
class QPushButton;

namespace tessaly {

// The maker's web page: the About dialog shows it, its link and the Help menu open it.
inline constexpr const char* MakerWebAddress = "https://tarvo.example/";

// Asks the desktop to open an address; the result is not examined. Tests put a recorder here.
using UrlOpener = std::function<void(const QUrl&)>;
UrlOpener DesktopUrlOpener();

struct AboutDialogContext {
    std::function<Language()> InterfaceLanguage;
    UrlOpener OpenUrl;
};

// The About dialog: brand word, program name and version, rights line, link to the web page.
class AboutDialog : public QDialog {
public:
    explicit AboutDialog(AboutDialogContext context, QWidget* parent = nullptr);

    // The Help menu's About command.
    void ShowAbout();
    void WebLabel1Click();
    void OkButtonClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowOverWindow();
    void SetLinkHover(bool hover);

    AboutDialogContext Ctx;
    QFrame* InfoFrame;
    QLabel* IconLabel;
    QLabel* LogoLabel;
    QLabel* CopyrightLabel;
    QLabel* WebLabel;
    QLabel* WebLink;
    QPushButton* OkButton;
};

} // namespace tessaly
