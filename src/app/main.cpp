#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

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

// "--device PATH" (or "--device=PATH"): the node to use instead of looking for the device, as in
// tessaly-cli. Empty when not given; false when the option lacks its path.
bool DeviceOption(const QStringList& arguments, QString& path)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--device")) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                return false;
            }
            path = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--device="))) {
            path = argument.mid(9);
            if (path.isEmpty()) {
                return false;
            }
        }
    }
    return true;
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
    QString devicePath;
    if (!DeviceOption(QCoreApplication::arguments(), devicePath)) {
        std::fputs("Usage: tessaly [--device PATH]\n", stderr);
        return 2;
    }
    tessaly::HidrawBackend backend;
    if (!devicePath.isEmpty()) {
        backend.SetFixedPath(QFile::encodeName(devicePath).toStdString());
    }
    tessaly::Device device(backend);
    tessaly::DeviceLink link(device);
    tessaly::TForm1 form({settings, settingsPath, prompts, dialogs, tessaly::SystemLanguageIsRussian(), link, true});
    prompts.SetParent(&form);
    dialogs.SetParent(&form);
    form.FormCreate(false);
    form.CreateDialogs();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        form.move(area.center() - form.rect().center());
    }
    form.show();
    // The device comes last, once the window is on screen: a firmware message then stands over it.
    QTimer::singleShot(0, &form, &tessaly::TForm1::StartDevice);
    return QApplication::exec();
}
