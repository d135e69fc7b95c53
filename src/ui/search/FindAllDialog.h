#pragma once

#include <QDialog>

#include "keys/Language.h"
#include "ui/seams/Dialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace tessaly {

// The search over every open file, with the rules of the one over the current file; the hits are
// listed by file and row. Choosing a hit (Enter, double-click) announces it and closes. The same list
// shows the keys stored more than once, in the current file or in all of them.
class FindAllDialog : public QDialog {
    Q_OBJECT

public:
    enum Column { FileColumn, RowColumn, TypeColumn, CodeColumn, CommentColumn, ColumnCount };

    FindAllDialog(DialogContext context, QWidget* parent = nullptr);

    void ShowFindAll();
    void RunSearch();
    void ChooseHit(int listRow);
    // The keys stored more than once instead of a search, each key's rows one after another.
    void ShowDuplicates();
    void ListDuplicates();

    QLineEdit& TextEdit() { return *EnterEdit; }
    QCheckBox& CaseBox() { return *CaseCheckBox; }
    QCheckBox& CommentsBox() { return *TextCheckBox; }
    QCheckBox& CodesBox() { return *CodeCheckBox; }
    QTreeWidget& Hits() { return *HitList; }
    QLabel& CountLine() { return *CountLabel; }
    QRadioButton& CurrentFileButton() { return *InCurrentFile; }
    QRadioButton& AllFilesButton() { return *InAllFiles; }

    void reject() override;

signals:
    // The hit in file `slot`, record `record` was chosen.
    void HitChosen(int slot, int record);

private:
    void SetCaptions();
    void MakeDuplicateScope();
    void ShowSearchControls(bool search);

    DialogContext Ctx;
    QLabel* TextLabel;
    QLineEdit* EnterEdit;
    QPushButton* SearchButton;
    QCheckBox* CaseCheckBox;
    QCheckBox* TextCheckBox;
    QCheckBox* CodeCheckBox;
    QTreeWidget* HitList;
    QLabel* CountLabel;
    QPushButton* CloseButton;
    QWidget* DuplicateScope = nullptr;
    QRadioButton* InCurrentFile = nullptr;
    QRadioButton* InAllFiles = nullptr;
};

} // namespace tessaly
