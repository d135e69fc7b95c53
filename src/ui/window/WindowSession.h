#pragma once

#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "keys/Language.h"

class QMainWindow;

namespace tessaly {

class DeviceLink;
class RecoveryFiles;
class FileErrorReporter;
class KeyGrid;
class DatabaseReadAhead;
class OpenFiles;
class Settings;
class Workspace;

// What the window is given to take from the settings at start and give back at exit.
struct WindowSessionContext {
    QMainWindow& Window;
    Settings& Config;
    Workspace& Files;
    OpenFiles& Tabs;
    KeyGrid& Grid;
    DeviceLink& Link;
    RecoveryFiles& Recovery;
    FileErrorReporter& Reporter;
    const std::string& SettingsPath;
    const std::string& BackupFolder;
    const std::vector<std::string>& StartFiles;
    std::function<Language()> CurrentLanguage;
    // Shows an error box; errors held during start-up come back through it once the window is up.
    std::function<void(const QString&)> ReportError;
    std::function<void()> RefreshView;
    // The files of the last run, read ahead while the window was made; none in tests.
    DatabaseReadAhead* ReadAhead = nullptr;
    // Where the window's place on the desktop is kept; empty: not kept.
    std::string PlaceFile{};
};

// The window's size, state and column widths, the files left open with the tab in front and the
// files named on the command line: read back at start, kept at exit.
class WindowSession {
public:
    explicit WindowSession(WindowSessionContext context) : Ctx(std::move(context)) {}

    // Size, state and column widths from the settings; the place, screen and maximised state from the
    // place file where there is one.
    void RestoreWindow();
    bool PlaceRestored() const { return Placed; }
    // The files of the last run, then the named ones; an untitled file when none opened.
    void ReopenFiles();
    // While the named files open, an error waits until the window is on screen: true when held.
    bool HoldError(const QString& text);
    // Closes every file as the settings ask and keeps the session; false: the user kept a file open.
    bool Close();

private:
    void OpenStartFiles();
    void ShowHeldErrors();

    WindowSessionContext Ctx;
    void KeepPlace();

    bool HoldErrors = false;
    bool Placed = false;
    std::vector<QString> HeldErrors;
};

} // namespace tessaly
