#include "ui/grid/CommentDelegate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>

#include "keys/Cp1251.h"
#include "keys/KeyRecord.h"
#include "ui/grid/KeyGridModel.h"
#include "ui/look/Texts.h"

namespace tessaly {

namespace {

// %1: the character.
constexpr SourceText CannotStore =
    TESSALY_TEXT("CommentDelegate", "The character \u201c%1\u201d cannot be stored in a comment.");
constexpr SourceText LeftOut =
    TESSALY_PLURAL("CommentDelegate",
                   "Pasted without %n character(s): a comment holds up to 25 characters of code page Windows-1251.");

QString LeftOutNote(int count, Language language)
{
    return Tr(LeftOut, language, count);
}

// A comment is one line: a tab or a line break brought in from elsewhere becomes one blank, CR LF too.
QString OneLine(const QString& text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            line.append(QLatin1Char(' '));
            break;
        case u'\t':
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\u0085':
        case u'\u2028':
        case u'\u2029':
            line.append(QLatin1Char(' '));
            break;
        default:
            line.append(text[i]);
            break;
        }
    }
    return line;
}

} // namespace

// Takes out what the comment's code page cannot store, wherever the text came from (typing, the
// selection's middle-click paste, a drop), so nothing is stored other than it was shown.
class CommentValidator : public QValidator {
public:
    CommentValidator(CommentEdit* editor) : QValidator(editor), Editor(*editor) {}

    bool KeepsUnstorableByte = false;
    // Set while the editor pastes itself: it tells the user about the whole paste.
    bool Quiet = false;
    mutable int Dropped = 0;

    State validate(QString& input, int& pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        QString first;
        int dropped = 0;
        int droppedBeforeCursor = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            // A pair of surrogates is one character outside the code page.
            if (c.isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate()) {
                first = first.isEmpty() ? input.mid(i, 2) : first;
                ++dropped;
                droppedBeforeCursor += i + 1 < pos ? 2 : 0;
                ++i;
                continue;
            }
            if (IsCp1251Character(c.unicode()) || (KeepsUnstorableByte && c == UnstorableByteCharacter)) {
                kept.append(c);
                continue;
            }
            first = first.isEmpty() ? QString(c) : first;
            ++dropped;
            droppedBeforeCursor += i < pos ? 1 : 0;
        }
        if (dropped == 0) {
            return Acceptable;
        }
        input = kept;
        pos = std::max(0, pos - droppedBeforeCursor);
        Dropped += dropped;
        if (!Quiet) {
            const Language language = Editor.Host ? Editor.Host->InterfaceLanguage() : Language::English;
            Editor.Tell(dropped == 1 ? Tr(CannotStore, language).arg(first) : LeftOutNote(dropped, language));
        }
        return Acceptable;
    }

private:
    CommentEdit& Editor;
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

CommentEdit::CommentEdit(CommentHost* host, QWidget* parent)
    : QLineEdit(parent), Host(host), Validator(new CommentValidator(this))
{
    setObjectName(QStringLiteral("TextEdit"));
    setMaxLength(static_cast<int>(CommentCapacity));
    setValidator(Validator);
    setFrame(false);
}

void CommentEdit::Tell(const QString& text) const
{
    if (Host) {
        Host->ShowNote(text);
    }
}

void CommentEdit::PasteStorable(QClipboard::Mode mode)
{
    const QClipboard* clipboard = QApplication::clipboard();
    const QString pasted = clipboard ? clipboard->text(mode) : QString();
    if (pasted.isEmpty() || isReadOnly()) {
        return;
    }
    QString storable = OneLine(pasted);
    Validator->Quiet = true;
    Validator->Dropped = 0;
    int cursor = 0;
    Validator->validate(storable, cursor);
    const int unstorable = Validator->Dropped;
    const int room = maxLength() - static_cast<int>(text().size() - selectedText().size());
    const int fits = std::clamp(room, 0, static_cast<int>(storable.size()));
    insert(storable.left(fits));
    Pasted = true;
    Validator->Quiet = false;
    const int leftOut = unstorable + static_cast<int>(storable.size()) - fits;
    if (leftOut > 0) {
        Tell(LeftOutNote(leftOut, Host ? Host->InterfaceLanguage() : Language::English));
    }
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
    if (event == QKeySequence::Paste) {
        PasteStorable();
    } else if (Host && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Host->CommitCommentEdit();
    } else if (Host && event->key() == Qt::Key_Escape) {
        Host->CancelCommentEdit();
    } else {
        QLineEdit::keyPressEvent(event);
    }
    // Keys the line edit has no use for (Up, Down, Insert ...) would otherwise reach the grid below.
    event->accept();
}

void CommentEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the desktop's selection: the same way as a paste from the clipboard.
    const QClipboard* clipboard = QApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard && clipboard->supportsSelection() && !isReadOnly()) {
        deselect();
        PasteStorable(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CommentEdit::dropEvent(QDropEvent* event)
{
    const QMimeData* dropped = event->mimeData();
    if (dropped == nullptr || !dropped->hasText() || OneLine(dropped->text()) == dropped->text()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // The line edit drops the text as it is: it is given the text as one line instead.
    QMimeData line;
    line.setText(OneLine(dropped->text()));
    QDropEvent lineDrop(event->position(), event->possibleActions(), &line, event->buttons(), event->modifiers(),
                        event->type());
    lineDrop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&lineDrop);
    event->setDropAction(lineDrop.dropAction());
    event->setAccepted(lineDrop.isAccepted());
}

void CommentEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Our own popup and a switch to another window leave the edit open.
    const Qt::FocusReason reason = event->reason();
    if (Host && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
        Host->CommitCommentEdit();
    }
}

void CommentEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (!Host) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu* popup = Host->TextEditPopUp();
    const QList<QAction*> actions = popup->actions();
    const QClipboard* clipboard = QApplication::clipboard();
    actions[0]->setEnabled(hasSelectedText());
    actions[1]->setEnabled(hasSelectedText());
    actions[2]->setEnabled(clipboard && !clipboard->text().isEmpty());
    popup->exec(event->globalPos());
    event->accept();
}

// --- CommentDelegate ---

CommentDelegate::CommentDelegate(QAbstractItemView& view, CommentHost& host)
    : CellDelegate(&view), View(view), Host(host)
{
}

QWidget* CommentDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                       const QModelIndex& /*index*/) const
{
    auto* editor = new CommentEdit(&Host, parent);
    editor->setFont(View.font());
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
    editor->setGeometry(View.visualRect(index));
}

bool CommentDelegate::eventFilter(QObject* /*watched*/, QEvent* /*event*/)
{
    return false;
}

} // namespace tessaly
