#pragma once

#include <QAbstractItemView>
#include <QClipboard>
#include <QLineEdit>

#include "keys/Language.h"
#include "ui/grid/CellDelegate.h"

class QMenu;

namespace tessaly {

class CommentValidator;

// What the comment editor asks of the view it edits in: the language of its notes, where a note
// goes, the end of the edit and the editor's own popup.
class CommentHost {
public:
    virtual Language InterfaceLanguage() const = 0;
    virtual void ShowNote(const QString& text) = 0;
    virtual void CommitCommentEdit() = 0;
    virtual void CancelCommentEdit() = 0;
    virtual QMenu* TextEditPopUp() const = 0;

protected:
    ~CommentHost() = default;
};

// The in-place comment editor: at most 25 characters, and only characters the comment's code page
// can store, so what is stored is what was typed. Enter stores, Escape cancels, leaving it stores
// (except for its own popup or a switch to another window); its editing keys are its own.
class CommentEdit : public QLineEdit {
public:
    CommentEdit(CommentHost* host, QWidget* parent);

    // Shows the comment to edit; later refreshes of the grid leave the typed text alone.
    void Load(const QString& text);
    bool Loaded() const { return HasText; }
    // Pastes the clipboard's text (or the desktop's selection) as one line, without the characters a
    // comment cannot store, as much as fits, and says in the status bar how many were left out.
    void PasteStorable(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Dropped text comes in as one line, as pasted text does.
    void dropEvent(QDropEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class KeyGrid;
    friend class CommentValidator;
    void Tell(const QString& text) const;

    CommentHost* Host;
    CommentValidator* Validator;
    bool HasText = false;
    // The edit took text from the clipboard: its step is named for the paste.
    bool Pasted = false;
};

// Makes the comment column's editor. The editor handles its own keys and the grid decides when an
// edit ends, so the delegate's own key and focus handling is left out.
class CommentDelegate : public CellDelegate {
public:
    CommentDelegate(QAbstractItemView& view, CommentHost& host);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView& View;
    CommentHost& Host;
};

} // namespace tessaly
