#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "keys/Language.h"
#include "ui/seams/FileDialogs.h"

class QWidget;

namespace tessaly {

class OpenFiles;
class Workspace;

struct DeviceCopiesContext {
    Workspace& Ws;
    OpenFiles& Tabs;
    FileDialogBackend& Dialogs;
    std::function<Language()> InterfaceLanguage;
    std::function<void(const QString&)> ReportError;
};

// Device backups…: one of the copies taken of the device before a write to it, opened into a tab.
class DeviceCopies : public QObject {
    Q_OBJECT

public:
    DeviceCopies(DeviceCopiesContext context, QWidget& window);

    void OpenDeviceBackup();

private:
    DeviceCopiesContext Ctx;
    FileDialog OpenDialog;
};

} // namespace tessaly
