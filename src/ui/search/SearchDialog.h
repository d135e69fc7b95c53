#pragma once

#include <QDialog>

#include <functional>

#include "keys/Language.h"
#include "ui/seams/Dialogs.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

class Prompts;

// The search window and the search it runs over the current file. Matches are counted from the
// first record; each Find next selects the one after the last, wrapping to the first.
class SearchDialog : public QDialog {
    Q_OBJECT

public:
    // `found` is the main window's condition of Find next.
    SearchDialog(DialogContext context, Prompts& messages, bool& found, QWidget* parent = nullptr);

    // The two commands of the main window.
    void Find();
    void FindNext();

    void RunSearch();
    void SelectFoundRow(int gridRow);
    void SetSearchCaptions();

    int HitCounter() const { return Hits; }
    bool ContinueFlag() const { return Continue; }

    // Escape and the close box end here.
    void reject() override;

signals:
    // The workspace or the window's state changed: the main window refreshes.
    void RefreshNeeded();

private:
    void ShowOverWindow();
    void EnterEditChange();
    void EnterEditReturn();
    void CloseWindow();

    DialogContext Ctx;
    Prompts& Messages;
    bool& Found;
    bool Continue = false;
    int Hits = 0;

    QLabel* FindLabel;
    QLineEdit* EnterEdit;
    QPushButton* SearchNextButton;
    QCheckBox* WordCaseCheckBox;
    QGroupBox* LookInFrame;
    QCheckBox* TextCheckBox;
    QCheckBox* CodeCheckBox;
};

} // namespace tessaly
