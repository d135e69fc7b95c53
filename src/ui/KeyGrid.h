#pragma once

#include <QAbstractTableModel>
#include <QLineEdit>
#include <QTableView>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "database/Workspace.h"
#include "keys/Language.h"

class QMenu;

namespace tessaly {

// The records of the current slot as four columns: row number, type, code, comment. It reads the
// workspace each time it is asked and keeps no copy; Refresh() tells the view that everything may
// have changed (rows follow the capacity).
class KeyGridModel : public QAbstractTableModel {
public:
    enum Column { NumberColumn = 0, TypeColumn, CodeColumn, CommentColumn, ColumnCount };

    KeyGridModel(Workspace& workspace, QObject* parent = nullptr);

    void SetLanguage(Language language);
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Workspace& Ws;
    Language Lang = Language::English;
    int ShownRows = 0;
};

// The in-place comment editor: at most 25 characters, and only characters the comment's code page
// can store, so what is stored is what was typed.
class CommentEdit : public QLineEdit {
public:
    explicit CommentEdit(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class KeyGrid;
    class KeyGrid* Grid = nullptr;
    class CommentValidator* Validator = nullptr;
};

// The key grid `EditBox`. Selection is always a contiguous range of whole rows.
class KeyGrid : public QTableView {
public:
    KeyGrid(Workspace& workspace, QWidget* parent = nullptr);
    ~KeyGrid() override;

    KeyGridModel& Model() { return GridModel; }
    CommentEdit& TextEdit() { return *Editor; }

    // Record indices of the selection's top and bottom rows; nothing when no row is selected.
    std::optional<std::pair<int, int>> SelectedRecords() const;
    void SelectRecords(int first, int last);
    void SelectAllRecords();

    // Re-reads the workspace; keeps the selection where it was.
    void Refresh();
    void SetLanguage(Language language);

    // Starts in-place editing of the comment of the selection's top row.
    void StartCommentEdit();
    bool IsEditingComment() const;

    // Set by the main window. Edited runs after a comment was stored (the main window marks the
    // slot and refreshes); KeyEditorRequested on a double click outside the comment column;
    // PopupRequested on a right-click below the header (the popup to show at that global position);
    // Clicked after a click or key press that may change which commands are enabled.
    std::function<void()> Edited;
    std::function<void(int record)> KeyEditorRequested;
    std::function<void(const QPoint& globalPos)> PopupRequested;
    std::function<void()> Clicked;

    // The editor's own popup (TextEditPopUp with TextCut, TextCopy, TextPaste).
    QMenu* TextEditPopUp() const { return TextPopup; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CommentEdit;
    void CommitCommentEdit();
    void CancelCommentEdit();
    void FinishCommentEdit(bool store);
    void PlaceEditor();
    bool EditTargetUnchanged() const;
    void SelectRange(int first, int last, bool makeTopCurrent);

    Workspace& Ws;
    KeyGridModel GridModel;
    CommentEdit* Editor;
    QMenu* TextPopup;
    Language Lang = Language::English;
    int EditingRecord = -1;
    // What the edit started on, so that a command run while the editor is open cannot make the
    // comment land on another record or in another file.
    int EditingSlot = -1;
    int EditingCapacity = 0;
    std::string EditingName;
    std::string EditingPath;
    KeyRecord EditingOriginal{};
    bool LastReleaseInComment = false;
    bool LastReleaseBelowHeader = false;
};

} // namespace tessaly
