#include "ui/window/WindowSession.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

#include "database/EditorState.h"
#include "database/ReadAhead.h"
#include "database/Settings.h"
#include "database/Workspace.h"
#include "device/DeviceLink.h"
#include "ui/files/OpenFiles.h"
#include "ui/grid/KeyGrid.h"
#include "ui/history/RecoveryFiles.h"
#include "ui/look/Texts.h"
#include "ui/seams/AppFolders.h"
#include "ui/window/WindowPlacement.h"

namespace tessaly {

namespace {

constexpr int MinWindowWidth = 400;
constexpr int MinWindowHeight = 300;

} // namespace

void WindowSession::RestoreWindow()
{
    // Whatever the settings hold, the window must fit the screen and stay usable.
    QSize available(1920, 1080);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        available = screen->availableGeometry().size();
    }
    const int width = std::clamp(Ctx.Config.WindowWidth(), MinWindowWidth, std::max(MinWindowWidth, available.width()));
    const int height =
        std::clamp(Ctx.Config.WindowHeight(), MinWindowHeight, std::max(MinWindowHeight, available.height()));
    Ctx.Window.resize(width, height);
    const std::optional<WindowPlace> place = Ctx.PlaceFile.empty() ? std::nullopt : ReadWindowPlace(Ctx.PlaceFile);
    if (place) {
        std::vector<ScreenArea> screens;
        for (const QScreen* screen : QGuiApplication::screens()) {
            screens.push_back({screen->name(), screen->availableGeometry()});
        }
        const Placement placed =
            PlaceOnScreens(QRect(place->X, place->Y, place->Width, place->Height),
                           QString::fromStdString(place->Screen), screens, QSize(MinWindowWidth, MinWindowHeight));
        Ctx.Window.setGeometry(placed.Frame);
        Placed = true;
    }
    switch (place && place->Maximized ? 2 : Ctx.Config.WindowState() & 0xFF) {
    case 1:
        Ctx.Window.setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        Ctx.Window.setWindowState(Qt::WindowMaximized);
        break;
    default:
        Ctx.Window.setWindowState(Qt::WindowNoState);
        break;
    }
    QHeaderView* header = Ctx.Grid.horizontalHeader();
    for (int column = 0; column < 3; ++column) {
        header->resizeSection(column, std::clamp(Ctx.Config.ColumnWidth(static_cast<std::size_t>(column)), 8, 2000));
    }
}

void WindowSession::ReopenFiles()
{
    Workspace& files = Ctx.Files;
    files = Workspace();
    files.UntitledPrefix = Tr(Texts::UntitledPrefix, Ctx.CurrentLanguage()).toStdString();
    Ctx.Tabs.RemoveAllTabs();
    files.ApplyMode(Ctx.Config.WorkMode());

    // The view is refreshed once after this, not once for each file opened on the way; the tabs
    // come in at once, the bar laid out once.
    std::optional<QSignalBlocker> quietTabs(std::in_place, &Ctx.Tabs);
    for (std::size_t i = SettingsLayout::OpenFileCount; i-- > 0;) {
        const std::string path = Ctx.Config.OpenFile(i);
        if (path.empty() || files.FindSlotByPath(path)) {
            continue;
        }
        std::unique_ptr<FileSlot> ready =
            Ctx.ReadAhead != nullptr ? Ctx.ReadAhead->Take(path, files.Capacity()) : nullptr;
        if (ready != nullptr) {
            files.OpenLoadedSlot(std::move(ready), path);
        } else {
            files.OpenIntoNewSlot(path, false, Ctx.Reporter);
        }
    }
    Ctx.Tabs.AddMissingTabs();
    if (files.OpenCount() > 0) {
        const int lastTab = Ctx.Config.LastTab();
        files.SelectSlot(lastTab >= 0 && lastTab < files.OpenCount() ? lastTab : files.OpenCount() - 1);
    }
    OpenStartFiles();
    if (files.OpenCount() == 0) {
        files.CreateUntitledSlot();
        Ctx.Tabs.AddCurrentTab();
    }
    quietTabs.reset();
    Ctx.Tabs.SelectCurrentTab();
}

void WindowSession::OpenStartFiles()
{
    // A message about a named file stands over the window, so it waits until the window is shown.
    HoldErrors = true;
    for (const std::string& path : Ctx.StartFiles) {
        if (!Ctx.Files.FindSlotByPath(path) && Ctx.Files.OpenCount() >= SlotCount) {
            Ctx.ReportError(Tr(Texts::FileLimit, Ctx.CurrentLanguage())); // once: the files after it would fail alike
            break;
        }
        // A file the last run left open is only switched to: the desktop names it again on each open.
        if (!Ctx.Tabs.OpenOrSwitch(path, !Ctx.Files.FindSlotByPath(path).has_value())) {
            Ctx.ReportError(Ctx.Tabs.CannotLoadText(path));
        }
    }
    HoldErrors = false;
    if (!HeldErrors.empty()) {
        QTimer::singleShot(0, &Ctx.Window, [this] { ShowHeldErrors(); });
    }
}

bool WindowSession::HoldError(const QString& text)
{
    if (HoldErrors) {
        HeldErrors.push_back(text);
    }
    return HoldErrors;
}

void WindowSession::ShowHeldErrors()
{
    std::vector<QString> pending;
    pending.swap(HeldErrors);
    for (const QString& text : pending) {
        Ctx.ReportError(text);
    }
}

void WindowSession::KeepPlace()
{
    if (Ctx.PlaceFile.empty()) {
        return;
    }
    const QMainWindow& window = Ctx.Window;
    const bool normal = !window.isMaximized() && !window.isMinimized() && !window.isFullScreen();
    const QRect frame = normal ? window.geometry() : window.normalGeometry();
    if (!frame.isValid()) {
        return; // never shown in its normal state: the place kept before still holds
    }
    WindowPlace place{frame.x(), frame.y(), frame.width(), frame.height(), window.isMaximized(), {}};
    if (const QScreen* screen = window.screen()) {
        place.Screen = screen->name().toStdString();
    }
    MakeFolderFor(Ctx.PlaceFile);
    WriteWindowPlace(Ctx.PlaceFile, place);
}

bool WindowSession::Close()
{
    Settings& config = Ctx.Config;
    Workspace& files = Ctx.Files;
    const int currentTab = files.CurrentSlot();
    const std::int32_t policy = config.SavePolicy();
    if (policy != SaveDiscard) {
        // Every file is settled, from the last tab on, before any closes: a Cancel at any question
        // keeps them all open, those saved by the earlier answers too.
        for (int slot = files.OpenCount(); slot-- > 0;) {
            files.SelectSlot(slot);
            Ctx.Tabs.SelectCurrentTab();
            Ctx.RefreshView();
            if (!Ctx.Tabs.SettleCurrentFile(policy == SaveAutomatically)) {
                return false;
            }
        }
    }
    config.SetLastTab(currentTab);
    for (std::size_t i = 0; i < SettingsLayout::OpenFileCount; ++i) {
        config.SetOpenFile(i, {});
    }
    if (policy != SaveDiscard) {
        std::size_t remembered = 0;
        while (files.OpenCount() > 0) {
            files.SelectSlot(files.OpenCount() - 1);
            const OpenFiles::CloseResult closed = Ctx.Tabs.RemoveCurrentFile();
            if (!closed.Path.empty() && remembered < SettingsLayout::OpenFileCount) {
                config.SetOpenFile(remembered++, closed.Path);
            }
        }
    }
    KeepPlace();
    const QMainWindow& window = Ctx.Window;
    const Qt::WindowStates states = window.windowState();
    config.SetWindowState(states.testFlag(Qt::WindowMinimized) ? 1 : states.testFlag(Qt::WindowMaximized) ? 2 : 0);

    Ctx.Link.ShutdownFlag = true;
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::processEvents();
    }
    Ctx.Link.Transport().CloseDevice();

    const QSize normal = window.isMaximized() || window.isMinimized() ? window.normalGeometry().size() : window.size();
    config.SetWindowHeight(normal.height());
    config.SetWindowWidth(normal.width());
    for (int column = 0; column < 3; ++column) {
        config.SetColumnWidth(static_cast<std::size_t>(column), Ctx.Grid.columnWidth(column));
    }
    MakeFolderFor(Ctx.SettingsPath); // an installed program's first exit makes its settings folder
    SaveSettings(config, Ctx.SettingsPath, Ctx.Reporter, Ctx.BackupFolder);
    Ctx.Recovery.EndRecovery();
    return true;
}

} // namespace tessaly
