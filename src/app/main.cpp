#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

#include "CommandLine.h"
#include "database/AtomicFile.h"
#include "database/PrivateFolder.h"
#include "database/ReadAhead.h"
#include "database/Recovery.h"
#include "database/Settings.h"
#include "device/Device.h"
#include "device/DeviceLink.h"
#include "device/HidrawBackend.h"
#include "ui/history/LeftBackups.h"
#include "ui/look/AppIcon.h"
#include "ui/options/Skins.h"
#include "ui/seams/AppFolders.h"
#include "ui/seams/FirstPaint.h"
#include "ui/seams/NativePaths.h"
#include "ui/seams/Prompts.h"
#include "ui/window/MainWindow.h"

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

constexpr const char* NoDisplayText = "tessaly: no display found (set DISPLAY or WAYLAND_DISPLAY, or run under Xvfb)\n";

// A display that is named but cannot be reached (a stale DISPLAY, a closed Wayland socket) ends Qt
// with a fatal message while the application is made. During that time Qt's messages are held back:
// a fatal one gives the one line above and exit status 1; otherwise they go out as usual afterwards.
class DisplayProbe {
public:
    DisplayProbe() { Previous = qInstallMessageHandler(&DisplayProbe::Hold); }
    ~DisplayProbe()
    {
        qInstallMessageHandler(Previous);
        for (const Held& message : Messages) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.Category.constData());
            if (Previous != nullptr) {
                Previous(message.Type, context, message.Text);
            } else {
                std::fprintf(stderr, "%s\n", qPrintable(message.Text));
            }
        }
        Messages.clear();
    }
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

private:
    struct Held {
        QtMsgType Type;
        QByteArray Category;
        QString Text;
    };

    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtFatalMsg) {
            std::fputs(NoDisplayText, stderr);
            std::fflush(stderr);
            _exit(1);
        }
        Messages.push_back({type, QByteArray(context.category != nullptr ? context.category : "default"), text});
    }

    static inline QtMessageHandler Previous = nullptr;
    static inline std::vector<Held> Messages;
};

#ifdef TESSALY_EXIT_AFTER_FIRST_PAINT
// Only in the build that bench/ times start-up with: the process ends as soon as the main window has
// been painted once, writing nothing and saving nothing.
class ExitAfterFirstPaint : public QObject {
public:
    explicit ExitAfterFirstPaint(QWidget& window) : Window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == &Window) {
            // After the paint pass that this event belongs to.
            QTimer::singleShot(0, [] { _exit(0); });
        }
        return false;
    }

private:
    QWidget& Window;
};
#endif

} // namespace

int main(int argc, char** argv)
{
    // --help and --version answer without a display; Qt's own options are only known once Qt has read them.
    const tessaly::EditorArguments early = tessaly::ParseEditorArguments({argv + 1, argv + argc});
    if (early.Do == tessaly::EditorArguments::Action::Help) {
        std::cout << tessaly::EditorHelpText;
        return 0;
    }
    if (early.Do == tessaly::EditorArguments::Action::Version) {
        std::cout << "tessaly " TESSALY_VERSION "\n";
        return 0;
    }
    if (!DisplayAvailable()) {
        std::fputs(NoDisplayText, stderr);
        return 1;
    }
    std::optional<DisplayProbe> probe(std::in_place);
    QApplication app(argc, argv);
    probe.reset();
    // No display name: X11 and Wayland would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    if (QStyle* look = tessaly::MakeStartStyle(QApplication::style()->name())) {
        QApplication::setStyle(look);
    }
    tessaly::SetUpDesktopEntry();
    const tessaly::EditorArguments arguments = tessaly::ParseEditorArguments({argv + 1, argv + argc});
    if (arguments.Do == tessaly::EditorArguments::Action::BadUsage) {
        std::cerr << "tessaly: " << arguments.Error << "\n" << tessaly::EditorHelpText;
        return 2;
    }

    tessaly::Settings settings;
    tessaly::MessageBoxPrompts prompts;
    tessaly::QtFileDialogBackend dialogs;
    const std::string settingsPath =
        tessaly::ToNative(tessaly::SettingsFilePath(QCoreApplication::applicationDirPath()));
    tessaly::HidrawBackend backend;
    if (!arguments.DevicePath.empty()) {
        backend.SetFixedPath(arguments.DevicePath);
    }
    tessaly::Device device(backend);
    tessaly::DeviceLink link(device);
    tessaly::MainWindowContext context{settings, settingsPath, prompts, dialogs, tessaly::DesktopLanguage(),
                                       link,     true};
    context.StartupUpdateCheck = true;
    context.DevicePath = arguments.DevicePath;
    context.MenusLater = true;
    // Without HOME the password database names the home, so that a backup and recovery are still kept.
    const std::string home = tessaly::UserHomeFolder();
    context.BackupFolder = tessaly::BackupFolderFromEnvironment(std::getenv("XDG_STATE_HOME"), home.c_str());
    context.RecoveryFolder = tessaly::RecoveryFolder(std::getenv("XDG_STATE_HOME"), home.c_str());
    if (const std::string data = tessaly::UserBaseFolder(tessaly::UserFolderKind::Data); !data.empty()) {
        context.DesktopRecentFile = data + "/recently-used.xbel";
    }
#ifdef TESSALY_EXIT_AFTER_FIRST_PAINT
    // The build for the start-up figure leaves nothing behind: no settings, no recovery lock.
    context.WriteMissingSettings = false;
    context.RecoveryFolder.clear();
    context.KeepEditorState = false;
    context.DesktopRecentFile.clear();
#endif
    for (const std::string& file : arguments.Files) {
        context.StartFiles.push_back(tessaly::AbsoluteFilePath(file));
    }
    // The settings are read before the window is made, so that it is made in their skin and font: put
    // on afterwards, every widget would be polished and laid out again. Without a settings file the
    // window's start writes one, as it always did.
    tessaly::SkinEngine skins;
    context.SettingsRead = tessaly::ReadSettings(settings, settingsPath);
    tessaly::ApplySkinIndex(skins, settings.SkinIndex());
    context.Skins = &skins;
    // A save that was cut short is mended before any file is read, and named once the window is up.
    const std::vector<tessaly::LeftBackup> leftBackups = tessaly::RepairLeftBackups(context.BackupFolder);
    // The files the last run left open are read on a thread of their own while the window is made.
    std::vector<std::string> leftOpen;
    for (std::size_t i = 0; i < tessaly::SettingsLayout::OpenFileCount; ++i) {
        leftOpen.push_back(settings.OpenFile(i));
    }
    tessaly::DatabaseReadAhead readAhead(std::move(leftOpen),
                                         tessaly::CapacityForMode(settings.WorkMode()).value_or(tessaly::MaxRecords));
    context.ReadAhead = &readAhead;
    tessaly::MainWindow form(context);
    prompts.SetParent(&form);
    dialogs.SetParent(&form);
    form.StartUp(false);
    form.CreateDialogs();
    // A first start, or one whose place was not kept, opens in the middle of the screen.
    const QScreen* screen = form.PlaceRestored() ? nullptr : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        form.move(area.center() - form.rect().center());
    }
    tessaly::SetUpWindowIconAfterFirstPaint(form);
    // The menus' entries, the messages and the device come once the window is on screen, the device
    // last: a firmware message then stands over it.
    tessaly::AfterFirstPaint(form, [&form, &prompts, &leftBackups] {
        form.FillMenus();
        tessaly::NameLeftBackups(prompts, leftBackups, form.InterfaceLanguage());
        // Unsaved rows of an editor that did not end normally, one question each.
        form.OfferLeftRecovery();
        form.StartDevice();
    });
#ifdef TESSALY_EXIT_AFTER_FIRST_PAINT
    // Last, so that it is the first to hear of the paint.
    ExitAfterFirstPaint exitAfterPaint(form);
    app.installEventFilter(&exitAfterPaint);
#endif
    form.show();
    return QApplication::exec();
}
