#pragma once

#include <QDialog>

#include "keys/Language.h"

class QPlainTextEdit;
class QPushButton;

namespace tessaly {

class StatusPanels;

// Tools > Messages…: the status bar's messages of this run with their times, oldest first, as they
// were shown; the text can be selected and copied, or copied whole with Copy.
class MessageListDialog : public QDialog {
    Q_OBJECT

public:
    MessageListDialog(StatusPanels& panels, QWidget* parent);

    void SetLanguage(Language language);
    QPlainTextEdit& List() { return *Lines; }
    // The selection, or every line without one.
    void CopyLines();

private:
    void Fill();

    StatusPanels& Panels;
    Language Lang = Language::English;
    QPlainTextEdit* Lines = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* CloseButton = nullptr;
};

} // namespace tessaly
