#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "keys/Language.h"
#include "update/QtAccess.h"
#include "update/UpdateList.h"

class QDialog;
class QWidget;

namespace tessaly {

class FileErrorReporter;
class Prompts;

// Where the update command looks and what it hands the saved file to. The program keeps the
// defaults; tests point it at a loopback server and catch the desktop's open.
struct UpdateEnvironment {
    std::string Server = UpdateServer;
    std::string PublicKey = UpdatePublicKey;      // the key a download must be signed with
    HttpFetcher* Fetcher = nullptr;               // null: Qt Network
    std::function<bool(const QString&)> OpenFile; // null: QDesktopServices::openUrl; false: not opened
    QString ProgramFolder;                        // empty: the executable's folder
    QString DataFolder;                           // empty: the user's data folder of the program
};

struct UpdateCommandContext {
    Prompts& Messages;
    FileErrorReporter& Files;
    std::function<Language()> InterfaceLanguage;
    std::function<void(const QString&)> ShowStatus;
    // Disabled while the check runs, given back for the time a message box is up.
    QWidget* Window = nullptr;
    const UpdateEnvironment* Environment = nullptr;
};

// The editor's update check: status texts in the status bar, the question and the error boxes
// through the prompts, the saved file handed to the desktop. While it waits for the server a small
// window (object name "UpdateProgress") shows the step with a Cancel button, which ends the check at
// once with "Updating is interrupted." in the status bar.
class UpdateCommand {
public:
    explicit UpdateCommand(UpdateCommandContext context);
    ~UpdateCommand();

    // True when a file was saved and the desktop took it: the program is to close now. When the
    // desktop cannot open it, a box names the saved file and the program stays. A check from the
    // menu that ends otherwise says how in a box as well; the start-up check keeps to the status bar.
    bool CheckForUpdate();
    // The next check is the one at start-up.
    void StartingUp() { AtStartUp = true; }
    const ListReader& List() const { return Reader; }

private:
    UpdateCommandContext Ctx;
    UpdateEnvironment Defaults;
    std::unique_ptr<HttpFetcher> OwnFetcher;
    // Made on first use, a child of the window.
    QPointer<QDialog> Progress;
    // The last list stays until the next check replaces it.
    ListReader Reader;
    bool AtStartUp = false;
};

} // namespace tessaly
