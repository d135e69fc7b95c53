#include "ui/CommentDelegate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

#include "keys/Cp1251.h"
#include "keys/KeyRecord.h"
#include "ui/KeyGrid.h"
#include "ui/KeyGridModel.h"

namespace tessaly {

class CommentValidator : public QValidator {
public:
    using QValidator::QValidator;

    bool KeepsUnstorableByte = false;

    State validate(QString& input, int& /*pos*/) const override
    {
        for (const QChar c : input) {
            if (!IsCp1251Character(c.unicode()) && !(KeepsUnstorableByte && c == UnstorableByteCharacter)) {
                return Invalid;
            }
        }
        return Acceptable;
    }
};

namespace {

// Keys the comment editor uses itself; every other key may still be a window shortcut.
bool IsEditingKey(const QKeyEvent& key)
{
    const int code = key.key();
    if ((code >= Qt::Key_F1 && code <= Qt::Key_F35) || code == Qt::Key_Tab || code == Qt::Key_Backtab) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers == Qt::NoModifier) {
        return true;
    }
    if (modifiers != Qt::ControlModifier) {
        return false;
    }
    switch (code) {
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Y:
    case Qt::Key_Z:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

// --- CommentEdit ---

CommentEdit::CommentEdit(KeyGrid* grid, QWidget* parent)
    : QLineEdit(parent), Grid(grid), Validator(new CommentValidator(this))
{
    setObjectName(QStringLiteral("TextEdit"));
    setMaxLength(static_cast<int>(CommentCapacity));
    setValidator(Validator);
    setFrame(false);
}

void CommentEdit::Load(const QString& text)
{
    Validator->KeepsUnstorableByte = text.contains(QChar(UnstorableByteCharacter));
    setText(text);
    HasText = true;
}

bool CommentEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && IsEditingKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void CommentEdit::keyPressEvent(QKeyEvent* event)
{
    if (Grid && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Grid->CommitCommentEdit();
    } else if (Grid && event->key() == Qt::Key_Escape) {
        Grid->CancelCommentEdit();
    } else {
        QLineEdit::keyPressEvent(event);
    }
    // Keys the line edit has no use for (Up, Down, Insert ...) would otherwise reach the grid below.
    event->accept();
}

void CommentEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Our own popup and a switch to another window leave the edit open.
    const Qt::FocusReason reason = event->reason();
    if (Grid && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
        Grid->CommitCommentEdit();
    }
}

void CommentEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (!Grid) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu* popup = Grid->TextEditPopUp();
    const QList<QAction*> actions = popup->actions();
    const QClipboard* clipboard = QApplication::clipboard();
    actions[0]->setEnabled(hasSelectedText());
    actions[1]->setEnabled(hasSelectedText());
    actions[2]->setEnabled(clipboard && !clipboard->text().isEmpty());
    popup->exec(event->globalPos());
    event->accept();
}

// --- CommentDelegate ---

CommentDelegate::CommentDelegate(KeyGrid& grid) : QStyledItemDelegate(&grid), Grid(grid)
{
}

QWidget* CommentDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                       const QModelIndex& /*index*/) const
{
    auto* editor = new CommentEdit(&Grid, parent);
    editor->setFont(Grid.font());
    return editor;
}

void CommentDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* comment = static_cast<CommentEdit*>(editor);
    if (!comment->Loaded()) {
        comment->Load(index.data(Qt::EditRole).toString());
    }
}

void CommentDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<CommentEdit*>(editor)->text(), Qt::EditRole);
}

void CommentDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& /*option*/,
                                           const QModelIndex& index) const
{
    editor->setGeometry(Grid.visualRect(index));
}

bool CommentDelegate::eventFilter(QObject* /*watched*/, QEvent* /*event*/)
{
    return false;
}

} // namespace tessaly
