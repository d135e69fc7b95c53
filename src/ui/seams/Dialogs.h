#pragma once

#include <QDialog>

#include <functional>

#include "keys/Language.h"

namespace tessaly {

class KeyGrid;
class Workspace;

// What the main window gives each of its dialogs: the open files, the grid that shows the current
// one and the interface language in force.
struct DialogContext {
    Workspace& Ws;
    KeyGrid& Grid;
    std::function<Language()> InterfaceLanguage;
};

// A dialog shown over the main window disables it without a modal loop of its own.
void PrepareDialog(QDialog& dialog, const char* name);
// Shows a dialog centred over its parent window, frames included, in front and active.
void ShowOverParent(QDialog& dialog);

} // namespace tessaly
