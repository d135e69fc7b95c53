#pragma once

#include <QObject>

#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "keys/Language.h"

class QWidget;

namespace tessaly {

class FileDialogBackend;
class FindAllDialog;
class KeyGrid;
class KeyOperationDialog;
class OpenFiles;
class Workspace;

struct FindAllCommandContext {
    Workspace& Ws;
    KeyGrid& Grid;
    OpenFiles& Tabs;
    std::function<Language()> InterfaceLanguage;
    // The current file changed: the window brings its view up to date.
    std::function<void()> RefreshView;
    // The folder chooser of the folder search.
    FileDialogBackend* Dialogs = nullptr;
    // Reads the key the folder search looks for; null until the window made its dialogs.
    std::function<KeyOperationDialog*()> KeyReader{};
};

// Find in all files: the search over every open file, and the way from a hit to its row. Find in
// folder: the search of the database files in a folder, for a text or for a key read at the device.
class FindAllCommand : public QObject {
    Q_OBJECT

public:
    FindAllCommand(FindAllCommandContext context, QWidget& window);

    void FindInAllFiles();
    void FindDuplicateKeys();
    void FindInFolder();
    // Asks for the folder, reads a key at the device, then searches the folder for it.
    void FindKeyInFolder();
    // Switches to the tab of `slot` and selects the record.
    void ShowRecord(int slot, int record);
    // Opens the file (or switches to its tab) and selects the record.
    void ShowFileRecord(const std::string& path, int record);
    // Made on first use.
    FindAllDialog& Dialog();

private:
    // The tab of the file at `path`, also when the tab names it by another way (a link).
    std::optional<int> SlotOfFile(const std::string& path) const;
    void SelectRecord(int record);
    // Where a folder search starts when it has no folder of its own yet.
    QString StartFolder() const;

    FindAllCommandContext Ctx;
    QWidget& Window;
    FindAllDialog* Results = nullptr;
    // The folder a key being read at the device is to be searched for in.
    QString KeyFolder;
    bool KeyReaderConnected = false;
};

} // namespace tessaly
