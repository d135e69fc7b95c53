#pragma once

#include <QObject>

#include <functional>

#include "keys/Language.h"

class QWidget;

namespace tessaly {

class FindAllDialog;
class KeyGrid;
class OpenFiles;
class Workspace;

struct FindAllCommandContext {
    Workspace& Ws;
    KeyGrid& Grid;
    OpenFiles& Tabs;
    std::function<Language()> InterfaceLanguage;
    // The current file changed: the window brings its view up to date.
    std::function<void()> RefreshView;
};

// Find in all files: the search over every open file, and the way from a hit to its row.
class FindAllCommand : public QObject {
    Q_OBJECT

public:
    FindAllCommand(FindAllCommandContext context, QWidget& window);

    void FindInAllFiles();
    void FindDuplicateKeys();
    // Switches to the tab of `slot` and selects the record.
    void ShowRecord(int slot, int record);
    // Made on first use.
    FindAllDialog& Dialog();

private:
    FindAllCommandContext Ctx;
    QWidget& Window;
    FindAllDialog* Results = nullptr;
};

} // namespace tessaly
