#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

#include "database/Settings.h"
#include "device/Device.h"
#include "device/DeviceLink.h"
#include "device/HidrawBackend.h"
#include "ui/MainForm.h"
#include "ui/Prompts.h"

namespace {

// Qt aborts when it finds no display; say so in one line instead.
bool DisplayAvailable()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0') {
        return true;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

} // namespace

int main(int argc, char** argv)
{
    if (!DisplayAvailable()) {
        std::fputs("tessaly: no display found (set DISPLAY or WAYLAND_DISPLAY, or run under Xvfb)\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    // No display name: X11 and Wayland would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Tessaly"));

    tessaly::Settings settings;
    tessaly::MessageBoxPrompts prompts;
    tessaly::QtFileDialogBackend dialogs;
    const std::string settingsPath =
        (QCoreApplication::applicationDirPath() + QStringLiteral("/") + QString::fromLatin1(tessaly::SettingsFileName))
            .toStdString();
    tessaly::HidrawBackend backend;
    tessaly::Device device(backend);
    tessaly::DeviceLink link(device);
    tessaly::TForm1 form(
        {settings, settingsPath, prompts, dialogs, tessaly::SystemLanguageIsRussian(), &link, true, nullptr, true});
    prompts.SetParent(&form);
    dialogs.SetParent(&form);
    form.FormCreate();
    form.CreateDialogs();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        form.move(area.center() - form.rect().center());
    }
    form.show();
    return QApplication::exec();
}
