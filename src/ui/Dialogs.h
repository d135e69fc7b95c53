#pragma once

#include <QDialog>

namespace tessaly {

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
