#pragma once

#include <QPointer>
#include <QTableView>

#include <optional>
#include <string>
#include <utility>

#include "database/EditHistory.h"
#include "database/Workspace.h"
#include "keys/Language.h"
#include "ui/grid/CommentDelegate.h"
#include "ui/grid/KeyGridModel.h"

class QMenu;

namespace tessaly {

class Settings;

// The key grid. Selection is always a contiguous range of whole rows.
class KeyGrid : public QTableView, private CommentHost {
    Q_OBJECT

public:
    // With `fontSettings`, the grid is made in the font they name (before its rows are first laid
    // out, which a later change of font would do again).
    KeyGrid(Workspace& workspace, QWidget* parent = nullptr, const Settings* fontSettings = nullptr);
    ~KeyGrid() override;

    // Off: every cell as Qt draws it (for comparing the two drawings).
    void SetQuickCells(bool quick)
    {
        Cells->SetQuick(quick);
        Delegate->SetQuick(quick);
    }

    KeyGridModel& Model() { return GridModel; }
    // The open comment editor; null when no comment is being edited.
    CommentEdit* TextEdit() const { return Editor; }

    // Record indices of the selection's top and bottom rows; nothing when no row is selected.
    std::optional<std::pair<int, int>> SelectedRecords() const;
    void SelectRecords(int first, int last);
    void SelectAllRecords();

    // Re-reads the workspace; keeps the selection where it was.
    void Refresh();

    // Shows only the rows whose comment, key type or key code contain `text`, without regard to
    // case; an empty text shows every row. Rows keep their numbers. While rows are filtered one row
    // is selected at a time, and the selected row stays in view when an edit makes it match no more.
    // Selecting a row the filter hides, or several rows, takes the filter away.
    void SetFilter(const QString& text);
    const QString& FilterText() const { return Filter; }
    bool Filtering() const { return !Filter.isEmpty(); }
    // The rows in view, all of them without a filter.
    int ShownRowCount() const;
    void SetLanguage(Language language);
    Language InterfaceLanguage() const override { return Lang; }

    // Starts in-place editing of the comment of the selection's top row.
    void StartCommentEdit();
    bool IsEditingComment() const;

    // The editor's own popup (TextEditPopUp with TextCut, TextCopy, TextPaste).
    QMenu* TextEditPopUp() const override { return TextPopup; }

    // The undo history of the open files, which the window owns; none in a grid on its own.
    void SetHistory(EditHistory* history) { Steps = history; }
    EditHistory* History() const { return Steps; }
    // Every write until the guard ends is one step named `kind` that restores the current selection.
    std::optional<EditHistory::StepGuard> BeginStep(StepKind kind) const;
    std::optional<EditHistory::StepGuard> BeginStep(StepKind kind, RowSelection rows) const;

signals:
    // A comment was stored.
    void Edited();
    // A double click outside the comment column.
    void KeyEditorRequested(int record);
    // A right-click below the header: the popup to show at that global position.
    void PopupRequested(const QPoint& globalPos);
    // A click or key press that may change which commands are enabled.
    void Clicked();
    // A short note for the status bar (a comment character that cannot be stored, say).
    void Note(const QString& text);
    // The filter's text or the rows it shows changed.
    void FilterChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A window going inactive repaints only what it changes: see LooksAlikeInactive().
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The view's own ends of an edit (the current cell moving away) end it the way the editor does.
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The comment editor's notes go out as Note().
    void ShowNote(const QString& text) override { emit Note(text); }
    void CommitCommentEdit() override;
    void CancelCommentEdit() override;
    void DropStaleCommentEdit();
    void FinishCommentEdit(bool store);
    void SelectRange(int first, int last, bool makeTopCurrent);
    void ShowAccessibleName();
    // Hides the rows the filter leaves out; announces a change of what is shown.
    void ApplyFilter();
    // True when the palette draws an active and an inactive window alike, so that a change of the
    // window's activation changes nothing in the grid but the focus frame of its current cell.
    bool LooksAlikeInactive() const;
    // What a change of the focus that came with one of the window's activation shows anew.
    void UpdateFocusFrame();

    Workspace& Ws;
    KeyGridModel GridModel;
    CommentDelegate* Delegate;
    CellDelegate* Cells;
    std::optional<std::pair<int, int>> SelectionBeforeReset;
    QPointer<CommentEdit> Editor;
    QMenu* TextPopup;
    Language Lang = Language::English;
    int EditingRecord = -1;
    EditHistory* Steps = nullptr;
    QString Filter;
    // The text and the file the rows were last filtered for.
    QString AppliedFilter;
    int AppliedSlot = -1;
    int ShownRows = 0;
    bool ApplyingFilter = false;
};

} // namespace tessaly
