#include "ui/grid/KeyGrid.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethod>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

#include "database/RecordSearch.h"
#include "ui/grid/GridFont.h"
#include "ui/look/Texts.h"
#include "ui/seams/NativePaths.h"

namespace tessaly {

namespace {

// The shortcut is only a hint in the caption: a real one would compete with the main window's commands.
QString PopupCaption(const SourceText& text, Language language, const char* shortcut)
{
    return Tr(text, language) + QLatin1Char('\t') + QLatin1String(shortcut);
}

} // namespace

KeyGrid::KeyGrid(Workspace& workspace, QWidget* parent, const Settings* fontSettings)
    : QTableView(parent), Ws(workspace), GridModel(workspace), Delegate(new CommentDelegate(*this, *this)),
      Cells(new CellDelegate(this)), TextPopup(new QMenu(this))
{
    setObjectName(QStringLiteral("KeyGrid"));
    if (fontSettings != nullptr) {
        setFont(GridFontFor(font(), *fontSettings));
    }
    setModel(&GridModel);
    setItemDelegate(Cells);
    setItemDelegateForColumn(KeyGridModel::CommentColumn, Delegate);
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

    // The model follows the workspace by itself; the view keeps its selection over a reset and drops
    // a comment edit whose record a command moved or replaced.
    connect(&GridModel, &QAbstractItemModel::dataChanged, this, [this] {
        DropStaleCommentEdit();
        ApplyFilter();
    });
    connect(&GridModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        DropStaleCommentEdit();
        SelectionBeforeReset = SelectedRecords();
    });
    connect(&GridModel, &QAbstractItemModel::modelReset, this, [this] {
        // A reset clears the selection; a record command always needs one.
        if (GridModel.rowCount() > 0) {
            const std::pair<int, int> rows = SelectionBeforeReset.value_or(std::pair{0, 0});
            SelectRange(rows.first, rows.second, true);
        }
        // A reset shows every row again.
        ApplyFilter();
    });

    TextPopup->setObjectName(QStringLiteral("TextEditPopUp"));
    const auto addAction = [this](const char* name) {
        QAction* action = TextPopup->addAction(QString());
        action->setObjectName(QLatin1String(name));
        return action;
    };
    // The popup works on whichever editor is open.
    connect(addAction("TextCut"), &QAction::triggered, this, [this] {
        if (Editor) {
            Editor->cut();
        }
    });
    connect(addAction("TextCopy"), &QAction::triggered, this, [this] {
        if (Editor) {
            Editor->copy();
        }
    });
    connect(addAction("TextPaste"), &QAction::triggered, this, [this] {
        if (Editor) {
            Editor->PasteStorable();
        }
    });
    SetLanguage(Lang);

    if (GridModel.rowCount() > 0) {
        SelectRange(0, 0, true);
    }
}

KeyGrid::~KeyGrid()
{
    // The editor may still lose its focus while the widgets are torn down; nothing is stored then.
    if (Editor) {
        Editor->Host = nullptr;
    }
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
    // Several rows would take in rows the filter hides, and a hidden one is not for the user to
    // work on unseen.
    if (Filtering() && !ApplyingFilter && (first != last || isRowHidden(first))) {
        SetFilter(QString());
    }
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

std::optional<EditHistory::StepGuard> KeyGrid::BeginStep(StepKind kind) const
{
    if (Steps == nullptr) {
        return std::nullopt;
    }
    const std::optional<std::pair<int, int>> selected = SelectedRecords();
    return BeginStep(kind, selected ? RowSelection{selected->first, selected->second - selected->first + 1}
                                    : RowSelection{0, 1});
}

std::optional<EditHistory::StepGuard> KeyGrid::BeginStep(StepKind kind, RowSelection rows) const
{
    if (Steps == nullptr) {
        return std::nullopt;
    }
    return Steps->BeginStep(kind, rows);
}

void KeyGrid::SelectAllRecords()
{
    // The view stays where it is, so the current row does not move either.
    SelectRange(0, GridModel.rowCount() - 1, false);
}

void KeyGrid::Refresh()
{
    DropStaleCommentEdit();
    GridModel.Refresh();
    ApplyFilter();
    ShowAccessibleName();
}

void KeyGrid::SetFilter(const QString& text)
{
    if (text == Filter) {
        return;
    }
    Filter = text;
    setSelectionMode(Filtering() ? SingleSelection : ContiguousSelection);
    if (Filtering()) {
        // One row at a time: the top one of what was selected, before hiding decides on it.
        if (const std::optional<std::pair<int, int>> selected = SelectedRecords()) {
            const QScopedValueRollback applying(ApplyingFilter, true);
            SelectRange(selected->first, selected->first, true);
        }
    }
    ApplyFilter();
    emit FilterChanged();
}

int KeyGrid::ShownRowCount() const
{
    return Filtering() ? ShownRows : GridModel.rowCount();
}

void KeyGrid::ApplyFilter()
{
    // Without a filter now or before, no row is hidden: only the filter hides rows.
    if (ApplyingFilter || (!Filtering() && AppliedFilter.isEmpty())) {
        return;
    }
    const QScopedValueRollback applying(ApplyingFilter, true);
    const int rows = GridModel.rowCount();
    const FileSlot* slot = Ws.Current();
    const int before = ShownRows;
    if (!Filtering() || slot == nullptr) {
        for (int row = 0; row < rows; ++row) {
            if (isRowHidden(row)) {
                setRowHidden(row, false);
            }
        }
        ShownRows = rows;
    } else {
        // A new text or another file shows what matches; an edit keeps the row it was made in.
        const bool fresh = Filter != AppliedFilter || Ws.CurrentSlot() != AppliedSlot;
        // A character the code page lacks is in no row.
        const std::optional<RecordQuery> query = MakeFilterQuery(Filter.toStdU16String());
        const std::optional<std::pair<int, int>> selected = SelectedRecords();
        const int kept = selected && !fresh ? selected->first : -1;
        ShownRows = 0;
        int firstShown = -1;
        for (int row = 0; row < rows; ++row) {
            const bool shown =
                row == kept || (query && RecordMatches(slot->Records[static_cast<std::size_t>(row)], *query));
            if (isRowHidden(row) == shown) {
                setRowHidden(row, !shown);
            }
            if (shown) {
                ++ShownRows;
                firstShown = firstShown < 0 ? row : firstShown;
            }
        }
        // No hidden row stays selected, where a command would change it unseen.
        if (!selected || isRowHidden(selected->first)) {
            if (firstShown >= 0) {
                SelectRange(firstShown, firstShown, true);
            } else {
                selectionModel()->clear();
            }
        }
    }
    AppliedFilter = Filter;
    AppliedSlot = Ws.CurrentSlot();
    if (Filtering() && ShownRows != before) {
        emit FilterChanged();
    }
}

void KeyGrid::ShowAccessibleName()
{
    // What a screen reader says of the table: whose keys it shows.
    const FileSlot* slot = Ws.Current();
    QString name = Tr(Texts::GridNameNone, Lang);
    if (slot != nullptr) {
        const QString file = slot->FilePath.empty() ? QString::fromStdString(slot->DisplayName)
                                                    : QFileInfo(FromNative(slot->FilePath)).fileName();
        name = Tr(Texts::GridName, Lang).arg(file);
    }
    if (accessibleName() != name) {
        setAccessibleName(name);
    }
}

void KeyGrid::DropStaleCommentEdit()
{
    if (IsEditingComment() && !GridModel.CommittingComment() && !GridModel.CommentEditTargetUnchanged()) {
        CancelCommentEdit();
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
    ShowAccessibleName();
}

void KeyGrid::StartCommentEdit()
{
    if (IsEditingComment()) {
        CommitCommentEdit();
    }
    const std::optional<std::pair<int, int>> selected = SelectedRecords();
    if (!Ws.Current() || !selected || selected->first >= Ws.Capacity()) {
        return;
    }
    const QModelIndex cell = GridModel.index(selected->first, KeyGridModel::CommentColumn);
    scrollTo(cell);
    GridModel.BeginCommentEdit(selected->first);
    if (!edit(cell, AllEditTriggers, nullptr)) {
        GridModel.EndCommentEdit();
        return;
    }
    Editor = dynamic_cast<CommentEdit*>(indexWidget(cell));
    if (!Editor) {
        GridModel.EndCommentEdit();
        return;
    }
    EditingRecord = selected->first;
    Editor->raise();
    Editor->setFocus(Qt::OtherFocusReason);
    Editor->selectAll();
}

bool KeyGrid::IsEditingComment() const
{
    return EditingRecord >= 0 && Editor;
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
    // Cleared first: moving the focus and closing the editor send it a focus-out, which must not finish again.
    const int record = std::exchange(EditingRecord, -1);
    CommentEdit* editor = Editor;
    Editor = nullptr;
    editor->Host = nullptr;
    if (editor->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    // The model refuses the text when the record or its file changed while the editor was open.
    bool stored = false;
    if (store) {
        auto step = BeginStep(editor->Pasted ? StepKind::CommentPaste : StepKind::CommentEdit);
        stored = GridModel.setData(GridModel.index(record, KeyGridModel::CommentColumn), editor->text(), Qt::EditRole);
    }
    GridModel.EndCommentEdit();
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (stored) {
        emit Edited();
    }
}

void KeyGrid::commitData(QWidget* editor)
{
    if (editor == Editor) {
        CommitCommentEdit();
    }
}

void KeyGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint /*hint*/)
{
    if (editor == Editor) {
        CancelCommentEdit();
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
    emit Clicked();
    emit PopupRequested(event->globalPosition().toPoint());
}

void KeyGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit Clicked();
    }
}

void KeyGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !Ws.Current() || !indexAt(pos).isValid()) {
        return;
    }
    // The double click's own position decides, which also covers one that arrives without a release before it.
    if (columnAt(pos.x()) == KeyGridModel::CommentColumn) {
        StartCommentEdit();
        return;
    }
    const std::optional<std::pair<int, int>> selected = SelectedRecords();
    if (selected) {
        emit KeyEditorRequested(selected->first);
    }
}

void KeyGrid::keyPressEvent(QKeyEvent* event)
{
    // Enter and F2 edit the comment, Ctrl+Enter opens the key editor: the double clicks' keys.
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (Ws.Current() != nullptr &&
        ((enter && modifiers == Qt::NoModifier) || (key == Qt::Key_F2 && modifiers == Qt::NoModifier))) {
        event->accept();
        StartCommentEdit();
        return;
    }
    if (Ws.Current() != nullptr && enter && modifiers == Qt::ControlModifier) {
        event->accept();
        const std::optional<std::pair<int, int>> selected = SelectedRecords();
        if (selected && selected->first < Ws.Capacity()) {
            emit KeyEditorRequested(selected->first);
        }
        return;
    }
    QTableView::keyPressEvent(event);
    emit Clicked();
}

bool KeyGrid::LooksAlikeInactive() const
{
    return palette().isEqual(QPalette::Active, QPalette::Inactive);
}

bool KeyGrid::viewportEvent(QEvent* event)
{
    // Qt's views repaint their whole viewport whenever the window is activated or deactivated (a
    // transfer dialog opening over the window, say), which costs as much as a few hundred exchanges
    // with the device. Left to the viewport itself, it repaints only when the palettes differ.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) &&
        LooksAlikeInactive()) {
        return false;
    }
    return QTableView::viewportEvent(event);
}

void KeyGrid::UpdateFocusFrame()
{
    // Only the current cell's focus frame comes or goes, and whatever the style draws around the
    // rows (a frame of its own for a focused view).
    viewport()->update(visualRect(currentIndex()));
    update(QRegion(rect()).subtracted(QRegion(viewport()->geometry())));
}

void KeyGrid::focusInEvent(QFocusEvent* event)
{
    // Qt's own handling would choose a current cell when there is none, and repaint every row.
    if (event->reason() != Qt::ActiveWindowFocusReason || !LooksAlikeInactive() || !currentIndex().isValid()) {
        QTableView::focusInEvent(event);
        return;
    }
    setAttribute(Qt::WA_InputMethodEnabled, (currentIndex().flags() & Qt::ItemIsEditable) != 0);
    UpdateFocusFrame();
}

void KeyGrid::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason || !LooksAlikeInactive() || !currentIndex().isValid()) {
        QTableView::focusOutEvent(event);
        return;
    }
    UpdateFocusFrame();
    if (qApp->autoSipEnabled() && testAttribute(Qt::WA_InputMethodEnabled)) {
        QGuiApplication::inputMethod()->hide();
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
            emit Clicked();
            return true;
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
