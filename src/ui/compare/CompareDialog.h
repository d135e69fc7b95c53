#pragma once

#include <QDialog>
#include <QString>

#include "database/Workspace.h"
#include "keys/Language.h"
#include "ui/seams/Dialogs.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tessaly {

// "12 rows differ" in the language's plural form; the databases being the same when `rows` is 0.
QString DifferCountText(int rows, Language language);

// The rows in which the current file and another database differ, side by side, the differing cells
// marked. Choosing a row (Enter, double-click) selects it in the current file's grid and closes.
class CompareDialog : public QDialog {
    Q_OBJECT

public:
    enum Column { RowColumn, LeftType, LeftCode, LeftComment, RightType, RightCode, RightComment, ColumnCount };

    CompareDialog(DialogContext context, QWidget* parent = nullptr);

    // Fills the list from the first `rows` records of both sides and shows the dialog.
    void ShowDifferences(const SlotRecords& current, const SlotRecords& other, int rows, const QString& currentName,
                         const QString& otherName);
    void ChooseRow(int listRow);

    QTableWidget& List() { return *Table; }
    QLabel& CountLine() { return *CountLabel; }

    void reject() override;

private:
    void SetCaptions(const QString& currentName, const QString& otherName);

    DialogContext Ctx;
    QLabel* SidesLabel;
    QTableWidget* Table;
    QLabel* CountLabel;
    QPushButton* CloseButton;
};

} // namespace tessaly
