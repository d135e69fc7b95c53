#pragma once

#include <QDialog>

namespace tessaly {

// The program's dialog windows. Each is created once at start-up, lives until the end and is
// hidden between uses; the dialogs still to come are plain shells for now.
class TOptionForm : public QDialog {
public:
    explicit TOptionForm(QWidget* parent = nullptr);
};

class TProcForm : public QDialog {
public:
    explicit TProcForm(QWidget* parent = nullptr);
};

class TForm4 : public QDialog {
public:
    explicit TForm4(QWidget* parent = nullptr);
};

class TAboutForm : public QDialog {
public:
    explicit TAboutForm(QWidget* parent = nullptr);
};

class TEditForm : public QDialog {
public:
    explicit TEditForm(QWidget* parent = nullptr);
};

} // namespace tessaly
