#include "ui/KeyGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>
#include <string>
#include <utility>

#include "keys/Cp1251.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"
#include "ui/Texts.h"

namespace tessaly {

// Windows-1251 has no character for byte 0x98, which reads as U+FFFD. A comment that already holds
// it keeps it (written back as 0x98), but it cannot be typed or pasted anew.
constexpr char16_t UnstorableByteCharacter = 0xFFFD;
constexpr std::uint8_t UnstorableByte = 0x98;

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

std::optional<std::string> CommentToBytes(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (c == UnstorableByteCharacter) {
            bytes.push_back(static_cast<char>(UnstorableByte));
            continue;
        }
        const std::optional<std::uint8_t> byte = UnicodeToCp1251(c.unicode());
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

QString CommentText(const KeyRecord& record)
{
    const qsizetype length = std::min<qsizetype>(record.CommentLength, static_cast<qsizetype>(CommentCapacity));
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < length; ++i) {
        out[i] = QChar(Cp1251ToUnicode(record.CommentChars[static_cast<std::size_t>(i)]));
    }
    return text;
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

// The shortcut is only a hint in the caption: a real one would compete with the main window's commands.
QString PopupCaption(const BiText& text, Language language, const char* shortcut)
{
    return Tr(text, language) + QLatin1Char('\t') + QLatin1String(shortcut);
}

} // namespace

// --- KeyGridModel ---

KeyGridModel::KeyGridModel(Workspace& workspace, QObject* parent)
    : QAbstractTableModel(parent), Ws(workspace), ShownRows(workspace.Current() ? workspace.Capacity : 0)
{
}

void KeyGridModel::SetLanguage(Language language)
{
    Lang = language;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void KeyGridModel::Refresh()
{
    const int rows = Ws.Current() ? std::clamp(Ws.Capacity, 0, MaxRecords) : 0;
    if (rows != ShownRows) {
        beginResetModel();
        ShownRows = rows;
        endResetModel();
    } else if (rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1), {Qt::DisplayRole});
    }
}

int KeyGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ShownRows;
}

int KeyGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant KeyGridModel::data(const QModelIndex& index, int role) const
{
    const FileSlot* slot = Ws.Current();
    if (role != Qt::DisplayRole || !slot || !index.isValid() || index.row() >= ShownRows) {
        return {};
    }
    const int row = index.row();
    const KeyRecord& record = slot->Records[static_cast<std::size_t>(row)];
    switch (index.column()) {
    case NumberColumn: {
        const std::string number = PadLeftZeros(std::to_string(row), 3);
        return QString::fromLatin1(number.data(), static_cast<qsizetype>(number.size()));
    }
    case TypeColumn:
        return IsUsedType(record.Type) ? FromUtf8(KeyTypeName(record.Type)) : QString();
    case CodeColumn:
        return IsUsedType(record.Type) ? FromUtf8(KeyCodeText(record.Type, record.Code)) : QString();
    case CommentColumn:
        return CommentText(record);
    default:
        return {};
    }
}

QVariant KeyGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case NumberColumn:
        return Tr(Texts::HeaderNumber, Lang);
    case TypeColumn:
        return Tr(Texts::HeaderType, Lang);
    case CodeColumn:
        return Tr(Texts::HeaderCode, Lang);
    case CommentColumn:
        return Tr(Texts::HeaderComment, Lang);
    default:
        return {};
    }
}

// --- CommentEdit ---

CommentEdit::CommentEdit(QWidget* parent) : QLineEdit(parent), Validator(new CommentValidator(this))
{
    setObjectName(QStringLiteral("TextEdit"));
    setMaxLength(static_cast<int>(CommentCapacity));
    setValidator(Validator);
    setFrame(false);
    hide();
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
    const QList<QAction*> actions = Grid->TextPopup->actions();
    const QClipboard* clipboard = QApplication::clipboard();
    actions[0]->setEnabled(hasSelectedText());
    actions[1]->setEnabled(hasSelectedText());
    actions[2]->setEnabled(clipboard && !clipboard->text().isEmpty());
    Grid->TextPopup->exec(event->globalPos());
    event->accept();
}

// --- KeyGrid ---

KeyGrid::KeyGrid(Workspace& workspace, QWidget* parent)
    : QTableView(parent), Ws(workspace), GridModel(workspace), Editor(new CommentEdit(viewport())),
      TextPopup(new QMenu(this))
{
    setObjectName(QStringLiteral("EditBox"));
    setModel(&GridModel);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ContiguousSelection);
    setEditTriggers(NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Right-clicks are ours alone: the popup is opened through PopupRequested, never by a parent.
    setContextMenuPolicy(Qt::PreventContextMenu);
    verticalHeader()->hide();

    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setContextMenuPolicy(Qt::PreventContextMenu);
    header->viewport()->installEventFilter(this);
    setColumnWidth(KeyGridModel::NumberColumn, 28);
    setColumnWidth(KeyGridModel::TypeColumn, 65);
    setColumnWidth(KeyGridModel::CodeColumn, 270);
    connect(header, &QHeaderView::sectionResized, this, [this] {
        if (IsEditingComment()) {
            PlaceEditor();
        }
    });

    Editor->Grid = this;

    TextPopup->setObjectName(QStringLiteral("TextEditPopUp"));
    const auto addAction = [this](const char* name) {
        QAction* action = TextPopup->addAction(QString());
        action->setObjectName(QLatin1String(name));
        return action;
    };
    connect(addAction("TextCut"), &QAction::triggered, Editor, &QLineEdit::cut);
    connect(addAction("TextCopy"), &QAction::triggered, Editor, &QLineEdit::copy);
    connect(addAction("TextPaste"), &QAction::triggered, Editor, &QLineEdit::paste);
    SetLanguage(Lang);

    if (GridModel.rowCount() > 0) {
        SelectRange(0, 0, true);
    }
}

KeyGrid::~KeyGrid()
{
    // The editor may still lose its focus while the widgets are torn down; nothing is stored then.
    Editor->Grid = nullptr;
    EditingRecord = -1;
    horizontalHeader()->viewport()->removeEventFilter(this);
}

std::optional<std::pair<int, int>> KeyGrid::SelectedRecords() const
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        return std::nullopt;
    }
    int top = selection.first().top();
    int bottom = selection.first().bottom();
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
    }
    return std::pair{top, bottom};
}

void KeyGrid::SelectRange(int first, int last, bool makeTopCurrent)
{
    const int rows = GridModel.rowCount();
    if (rows == 0) {
        return;
    }
    first = std::clamp(first, 0, rows - 1);
    last = std::clamp(last, first, rows - 1);
    const QModelIndex top = GridModel.index(first, 0);
    if (makeTopCurrent) {
        selectionModel()->setCurrentIndex(top, QItemSelectionModel::NoUpdate);
    }
    selectionModel()->select(QItemSelection(top, GridModel.index(last, KeyGridModel::ColumnCount - 1)),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void KeyGrid::SelectRecords(int first, int last)
{
    SelectRange(first, last, true);
}

void KeyGrid::SelectAllRecords()
{
    // The view stays where it is, so the current row does not move either.
    SelectRange(0, GridModel.rowCount() - 1, false);
}

void KeyGrid::Refresh()
{
    if (IsEditingComment() && !EditTargetUnchanged()) {
        CancelCommentEdit();
    }
    const int shownRows = GridModel.rowCount();
    const std::optional<std::pair<int, int>> selected = SelectedRecords();
    GridModel.Refresh();
    if (GridModel.rowCount() != shownRows && GridModel.rowCount() > 0) {
        // A reset clears the selection; a record command always needs one.
        if (selected) {
            SelectRange(selected->first, selected->second, true);
        } else {
            SelectRange(0, 0, true);
        }
    }
    if (IsEditingComment()) {
        PlaceEditor();
    }
}

void KeyGrid::SetLanguage(Language language)
{
    Lang = language;
    GridModel.SetLanguage(language);
    const QList<QAction*> actions = TextPopup->actions();
    actions[0]->setText(PopupCaption(Texts::TextCut, language, "Ctrl+X"));
    actions[1]->setText(PopupCaption(Texts::TextCopy, language, "Ctrl+C"));
    actions[2]->setText(PopupCaption(Texts::TextPaste, language, "Ctrl+V"));
}

void KeyGrid::StartCommentEdit()
{
    if (IsEditingComment()) {
        CommitCommentEdit();
    }
    const FileSlot* slot = Ws.Current();
    const std::optional<std::pair<int, int>> selected = SelectedRecords();
    if (!slot || !selected || selected->first >= Ws.Capacity) {
        return;
    }
    EditingRecord = selected->first;
    EditingSlot = Ws.CurrentSlot;
    EditingCapacity = Ws.Capacity;
    EditingName = slot->DisplayName;
    EditingPath = slot->FilePath;
    EditingOriginal = slot->Records[static_cast<std::size_t>(EditingRecord)];

    scrollTo(GridModel.index(EditingRecord, KeyGridModel::CommentColumn));
    const QString text = CommentText(EditingOriginal);
    Editor->Validator->KeepsUnstorableByte = text.contains(QChar(UnstorableByteCharacter));
    Editor->setFont(font());
    Editor->setText(text);
    PlaceEditor();
    Editor->show();
    Editor->raise();
    Editor->setFocus(Qt::OtherFocusReason);
    Editor->selectAll();
}

bool KeyGrid::IsEditingComment() const
{
    return EditingRecord >= 0;
}

void KeyGrid::PlaceEditor()
{
    Editor->setGeometry(visualRect(GridModel.index(EditingRecord, KeyGridModel::CommentColumn)));
}

bool KeyGrid::EditTargetUnchanged() const
{
    const FileSlot* slot = Ws.Current();
    return slot && Ws.CurrentSlot == EditingSlot && Ws.Capacity == EditingCapacity &&
           slot->DisplayName == EditingName && slot->FilePath == EditingPath &&
           slot->Records[static_cast<std::size_t>(EditingRecord)] == EditingOriginal;
}

void KeyGrid::CommitCommentEdit()
{
    FinishCommentEdit(true);
}

void KeyGrid::CancelCommentEdit()
{
    FinishCommentEdit(false);
}

void KeyGrid::FinishCommentEdit(bool store)
{
    if (!IsEditingComment()) {
        return;
    }
    // Cleared first: moving the focus and hiding the editor send it a focus-out, which must not finish again.
    const bool unchanged = EditTargetUnchanged();
    const int record = std::exchange(EditingRecord, -1);
    if (Editor->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    Editor->hide();
    if (!store || !unchanged) {
        return;
    }
    const std::optional<std::string> bytes = CommentToBytes(Editor->text().left(static_cast<int>(CommentCapacity)));
    if (!bytes) {
        return;
    }
    FileSlot& slot = *Ws.Current();
    SetCommentBytes(slot.Records[static_cast<std::size_t>(record)], *bytes);
    slot.Modified = true;
    GridModel.Refresh();
    if (Edited) {
        Edited();
    }
}

void KeyGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    const std::optional<std::pair<int, int>> selected = SelectedRecords();
    if (index.isValid() && (!selected || index.row() < selected->first || index.row() > selected->second)) {
        SelectRecords(index.row(), index.row());
    }
    event->accept();
    if (Clicked) {
        Clicked();
    }
    if (PopupRequested) {
        PopupRequested(event->globalPosition().toPoint());
    }
}

void KeyGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (Ws.Current()) {
        // Every release the view itself gets is below the header; the header's own come through eventFilter.
        LastReleaseBelowHeader = true;
        LastReleaseInComment = columnAt(event->position().toPoint().x()) == KeyGridModel::CommentColumn;
    }
    if (event->button() == Qt::LeftButton && Clicked) {
        Clicked();
    }
}

void KeyGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !Ws.Current() || !indexAt(pos).isValid()) {
        return;
    }
    // The double click is where the last release was; taking its own position also covers a
    // double click that arrives without a release before it.
    LastReleaseBelowHeader = true;
    LastReleaseInComment = columnAt(pos.x()) == KeyGridModel::CommentColumn;
    if (LastReleaseInComment) {
        StartCommentEdit();
        return;
    }
    const std::optional<std::pair<int, int>> selected = SelectedRecords();
    if (selected && KeyEditorRequested) {
        KeyEditorRequested(selected->first);
    }
}

void KeyGrid::keyPressEvent(QKeyEvent* event)
{
    QTableView::keyPressEvent(event);
    if (Clicked) {
        Clicked();
    }
}

bool KeyGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != horizontalHeader()->viewport()) {
        return QTableView::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            SelectRecords(0, 0);
            if (Clicked) {
                Clicked();
            }
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (Ws.Current()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            LastReleaseBelowHeader = false;
            LastReleaseInComment =
                horizontalHeader()->logicalIndexAt(mouse->position().toPoint()) == KeyGridModel::CommentColumn;
        }
        break;
    case QEvent::ContextMenu:
        return true;
    default:
        break;
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace tessaly
