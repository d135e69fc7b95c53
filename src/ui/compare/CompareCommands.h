#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>

#include "database/Workspace.h"
#include "keys/Language.h"
#include "ui/seams/FileDialogs.h"

class QAction;
class QMenu;
class QWidget;

namespace tessaly {

class DeviceCommands;
class FileErrorReporter;
class KeyGrid;
class OpenFiles;
class CompareDialog;
class FindAllDialog;

struct CompareCommandsContext {
    Workspace& Ws;
    KeyGrid& Grid;
    OpenFiles& Tabs;
    FileDialogBackend& Dialogs;
    FileErrorReporter& Files;
    DeviceCommands& Devices;
    std::function<Language()> InterfaceLanguage;
    std::function<void(const QString&)> ReportError;
    // The current file changed: the window brings its view up to date.
    std::function<void()> RefreshView;
};

// What looks across databases: the current file compared with a file, another tab or the device,
// the search over every open file, and the folder of the device's copies.
class CompareCommands : public QObject {
    Q_OBJECT

public:
    // `compareWith` gets the submenu of the other open tabs and "File…".
    CompareCommands(CompareCommandsContext context, QAction& compareWith, QWidget& window);

    void OpenDeviceBackup();
    void CompareWithFile();
    void CompareWithTab(int slot);
    void CompareWithDevice();
    void FindInAllFiles();
    // Switches to the tab of `slot` and selects the record.
    void ShowRecord(int slot, int record);
    // The current tab's rows beside `other`.
    void ShowComparison(const SlotRecords& other, const QString& otherName);

    QMenu& CompareMenu() { return *Menu; }
    // Made on first use.
    CompareDialog& Dialog();
    FindAllDialog& FindAllResults();

private:
    void FillCompareMenu();

    CompareCommandsContext Ctx;
    QWidget& Window;
    QMenu* Menu;
    FileDialog OpenDialog;
    // The folder of the file last compared with; the dialog starts there when the tab has no file.
    std::string LastCompareFolder;
    CompareDialog* Comparison = nullptr;
    FindAllDialog* FindAll = nullptr;
};

} // namespace tessaly
