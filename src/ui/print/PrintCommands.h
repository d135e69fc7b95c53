#pragma once

#include <QObject>
#include <QPointer>
#include <QPrintPreviewDialog>

#include <functional>
#include <memory>
#include <optional>

#include "keys/Language.h"
#include "print/KeyTablePrint.h"
#include "ui/look/StatusLine.h"
#include "ui/seams/FileDialogs.h"

class QPrinter;
class QWidget;

namespace tessaly {

class FileErrorReporter;
class KeyGrid;
class OpenFiles;
class Settings;
class Workspace;

struct PrintCommandsContext {
    Workspace& Ws;
    KeyGrid& Grid;
    OpenFiles& Tabs;
    Settings& Config;
    FileDialogBackend& Dialogs;
    FileErrorReporter& Files;
    std::function<Language()> InterfaceLanguage;
    // The status bar's outcome of an export.
    std::function<void(const StatusLine&)> ShowStatus;
};

// File > Print… and File > Export > PDF…: the rows of the current tab, or of the selection when it
// holds more than one row, as a table on paper of the desktop's locale.
class PrintCommands : public QObject {
    Q_OBJECT

public:
    PrintCommands(PrintCommandsContext context, QWidget& window);
    ~PrintCommands() override;

    // Shows the preview, from which the user prints; the window waits while it is open.
    void Print();
    void ExportPdf();

    // What the commands print now; nothing without a current file.
    std::optional<PrintJob> CurrentJob() const;
    // The preview while it is open, else null.
    QPrintPreviewDialog* Preview() const { return PreviewDialog; }

private:
    PrintCommandsContext Ctx;
    QWidget& Window;
    std::unique_ptr<QPrinter> Printer;
    QPointer<QPrintPreviewDialog> PreviewDialog;
};

} // namespace tessaly
