#pragma once

#include <QWidget>

#include "keys/Language.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace tessaly {

class KeyGrid;

// The field above the grid that filters its rows while text is typed. Escape in it takes the
// filter away and gives the keys back to the grid; Enter and Down go to the rows in view. The
// count of the rows in view is shown by a label of its own, which the window puts in its status bar.
class FilterBar : public QWidget {
    Q_OBJECT

public:
    FilterBar(KeyGrid& grid, QWidget* parent);

    // Edit > Filter: shows the field with its text selected and puts the keys there.
    void Open();
    // Clears the filter, hides the field and gives the keys to the grid.
    void Close();
    void SetLanguage(Language language);

    QLineEdit& Field() { return *Edit; }
    // "12 of 480 rows shown"; hidden while no filter is on.
    QLabel& CountLabel() { return *Count; }

    // Why a command that moves or overwrites rows waits while rows are filtered; why Select all does.
    static QString ShiftingRowsReason(Language language);
    static QString OneRowReason(Language language);
    // Paste was asked for several rows while rows are filtered.
    static QString SeveralRowsRefused(int rows, Language language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowGrid();
    void ShowCount();

    KeyGrid& Grid;
    QLabel* Caption;
    QLineEdit* Edit;
    QToolButton* CloseButton;
    QLabel* Count;
    Language Lang = Language::English;
};

} // namespace tessaly
