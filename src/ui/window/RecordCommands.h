#pragma once

#include <QString>

#include <functional>
#include <utility>

#include "keys/Language.h"
#include "ui/look/Commands.h"
#include "ui/look/StatusLine.h"

namespace tessaly {

class KeyGrid;
class Prompts;
class RowClipboard;
class Workspace;

// What the record commands work on and whom they tell.
struct RecordCommandsContext {
    Workspace& Files;
    KeyGrid& Grid;
    RowClipboard& DesktopRows;
    // Asks before Add or Paste pushes rows that hold something off the end of the file.
    Prompts& Messages;
    std::function<Language()> CurrentLanguage;
    // The status bar's message.
    std::function<void(const StatusLine&)> ShowNote;
    // After a command changed the rows: the tab's dot, the command states, the counts.
    std::function<void()> Changed;
};

// Cut, Copy, Paste, Add a line, Clear, Delete and Select all on the grid's selection, each a step
// of its own in the file's history. Add and Paste never drop a key or a comment off the end of the
// file without asking.
class RecordCommands {
public:
    explicit RecordCommands(RecordCommandsContext context) : Ctx(std::move(context)) {}

    void Run(Command command);

private:
    // True when nothing would be lost, or the user says to go on.
    bool MayPushOff(Command command, int at);

    RecordCommandsContext Ctx;
};

} // namespace tessaly
