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

struct CompareCommandsContext {
    Workspace& Ws;
    KeyGrid& Grid;
    OpenFiles& Tabs;
    FileDialogBackend& Dialogs;
    FileErrorReporter& Files;
    DeviceCommands& Devices;
    std::function<Language()> InterfaceLanguage;
};

// Compare with: the current file beside a file, another tab or the device.
class CompareCommands : public QObject {
    Q_OBJECT

public:
    // `compareWith` gets the submenu of the other open tabs and "File…".
    CompareCommands(CompareCommandsContext context, QAction& compareWith, QWidget& window);

    void CompareWithFile();
    void CompareWithTab(int slot);
    void CompareWithDevice();
    // The current tab's rows beside `other`.
    void ShowComparison(const SlotRecords& other, const QString& otherName);

    QMenu& CompareMenu() { return *Menu; }
    // Made on first use.
    CompareDialog& Dialog();

private:
    void FillCompareMenu();

    CompareCommandsContext Ctx;
    QWidget& Window;
    QMenu* Menu;
    FileDialog OpenDialog;
    // The folder of the file last compared with; the dialog starts there when the tab has no file.
    std::string LastCompareFolder;
    CompareDialog* Comparison = nullptr;
};

} // namespace tessaly
