#pragma once

#include <QDialog>

#include <functional>

#include "keys/Language.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

class KeyGrid;
class Prompts;
class Workspace;

// What the search needs of the main window.
struct SearchFormContext {
    Workspace& Ws;
    KeyGrid& Grid;
    Prompts& Messages;
    bool& Found; // the main window's FOUND condition of Find next
    std::function<Language()> InterfaceLanguage;
    std::function<void()> RefreshView;
};

// The search window and the search it runs over the current file. Matches are counted from the
// first record; each Find next selects the one after the last, wrapping to the first.
class TForm4 : public QDialog {
public:
    explicit TForm4(SearchFormContext context, QWidget* parent = nullptr);

    // The two commands of the main window.
    void MainMenuEditFindClick();
    void MainMenuEditFindNextClick();

    void RunSearch();
    void SelectFoundRow(int gridRow);
    void SetSearchCaptions();

    int HitCounter() const { return Hits; }
    bool ContinueFlag() const { return Continue; }

    // Escape and the close box end here.
    void reject() override;

private:
    void FormShow();
    void EnterEditChange();
    void EnterEditReturn();
    void CloseWindow();

    SearchFormContext Ctx;
    bool Continue = false;
    int Hits = 0;

    QLabel* sLabel1;
    QLineEdit* EnterEdit;
    QPushButton* SearchNextButton;
    QCheckBox* WordCaseCheckBox;
    QGroupBox* GroupBox2;
    QCheckBox* TextCheckBox;
    QCheckBox* CodeCheckBox;
};

} // namespace tessaly
