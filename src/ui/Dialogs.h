#pragma once

#include <QDialog>

#include <functional>

#include "keys/Language.h"

namespace tessaly {

class KeyGrid;
class Workspace;

// What the main window gives each of its dialogs: the open files, the grid that shows the current
// one and the interface language in force.
struct FormContext {
    Workspace& Ws;
    KeyGrid& Grid;
    std::function<Language()> InterfaceLanguage;
};

// A dialog shown over the main window disables it without a modal loop of its own.
void PrepareDialog(QDialog& dialog, const char* name);
// Centres a shown dialog over its parent window, frames included.
void CentreOverParent(QDialog& dialog);

// The program's dialog windows. Each is created once at start-up, lives until the end and is
// hidden between uses; the dialogs still to come are plain shells for now.
class TOptionForm : public QDialog {
public:
    explicit TOptionForm(QWidget* parent = nullptr);
};

class TAboutForm : public QDialog {
public:
    explicit TAboutForm(QWidget* parent = nullptr);
};

} // namespace tessaly
