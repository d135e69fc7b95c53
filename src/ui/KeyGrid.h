#pragma once

#include <QPointer>
#include <QTableView>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "database/Workspace.h"
#include "keys/Language.h"
#include "ui/CommentDelegate.h"
#include "ui/KeyGridModel.h"

class QMenu;

namespace tessaly {

// The key grid `EditBox`. Selection is always a contiguous range of whole rows.
class KeyGrid : public QTableView {
public:
    KeyGrid(Workspace& workspace, QWidget* parent = nullptr);
    ~KeyGrid() override;

    KeyGridModel& Model() { return GridModel; }
    // The open comment editor; null when no comment is being edited.
    CommentEdit* TextEdit() const { return Editor; }

    // Record indices of the selection's top and bottom rows; nothing when no row is selected.
    std::optional<std::pair<int, int>> SelectedRecords() const;
    void SelectRecords(int first, int last);
    void SelectAllRecords();

    // Re-reads the workspace; keeps the selection where it was.
    void Refresh();
    void SetLanguage(Language language);
    Language InterfaceLanguage() const { return Lang; }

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
    // A short note for the status bar (a comment character that cannot be stored, say).
    std::function<void(const QString&)> Note;

    // The editor's own popup (TextEditPopUp with TextCut, TextCopy, TextPaste).
    QMenu* TextEditPopUp() const { return TextPopup; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The view's own ends of an edit (the current cell moving away) end it the way the editor does.
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class CommentEdit;
    void CommitCommentEdit();
    void CancelCommentEdit();
    void FinishCommentEdit(bool store);
    void SelectRange(int first, int last, bool makeTopCurrent);

    Workspace& Ws;
    KeyGridModel GridModel;
    CommentDelegate* Delegate;
    QPointer<CommentEdit> Editor;
    QMenu* TextPopup;
    Language Lang = Language::English;
    int EditingRecord = -1;
};

} // namespace tessaly
