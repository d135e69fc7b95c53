#include "ui/filter/FilterBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

#include "ui/grid/KeyGrid.h"
#include "ui/look/Catalogues.h"
#include "ui/look/Icons.h"

namespace tessaly {

namespace {

constexpr SourceText FilterCaption = TESSALY_TEXT("FilterBar", "&Filter:");
constexpr SourceText FilterPlaceholder = TESSALY_TEXT("FilterBar", "Comment, key type or key code");
constexpr SourceText FilterFieldName = TESSALY_TEXT("FilterBar", "Filter the rows");
constexpr SourceText CloseHint = TESSALY_TEXT("FilterBar", "Clear the filter (Escape)");
constexpr SourceText ShownCount = TESSALY_PLURAL("FilterBar", "%n of %1 rows shown");
constexpr SourceText ShiftingRows =
    TESSALY_TEXT("FilterBar", "Not available while the rows are filtered: it changes rows the filter hides. "
                              "Press Escape in the filter to show every row.");
constexpr SourceText OneRow = TESSALY_TEXT("FilterBar", "Not available while the rows are filtered: one row is "
                                                        "selected at a time.");
constexpr SourceText SeveralRows =
    TESSALY_PLURAL("FilterBar", "Only one row can be pasted while the rows are filtered; the clipboard holds %n rows.");

} // namespace

FilterBar::FilterBar(KeyGrid& grid, QWidget* parent)
    : QWidget(parent), Grid(grid), Caption(new QLabel(this)), Edit(new QLineEdit(this)),
      CloseButton(new QToolButton(this)), Count(new QLabel(parent))
{
    setObjectName(QStringLiteral("FilterBar"));
    Edit->setObjectName(QStringLiteral("FilterEdit"));
    CloseButton->setObjectName(QStringLiteral("FilterCloseButton"));
    Count->setObjectName(QStringLiteral("FilterCount"));
    Caption->setBuddy(Edit);
    CloseButton->setIcon(ThemeIcon("window-close"));
    CloseButton->setAutoRaise(true);
    CloseButton->setFocusPolicy(Qt::NoFocus);
    Edit->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(Caption);
    layout->addWidget(Edit, 1);
    layout->addWidget(CloseButton);
    hide();
    Count->hide();

    connect(Edit, &QLineEdit::textChanged, &Grid, &KeyGrid::SetFilter);
    connect(&Grid, &KeyGrid::FilterChanged, this, &FilterBar::FollowGrid);
    connect(CloseButton, &QToolButton::clicked, this, &FilterBar::Close);
    SetLanguage(Lang);
}

void FilterBar::Open()
{
    show();
    Edit->selectAll();
    Edit->setFocus(Qt::ShortcutFocusReason);
}

void FilterBar::Close()
{
    Edit->clear();
    hide();
    Grid.setFocus(Qt::OtherFocusReason);
}

void FilterBar::SetLanguage(Language language)
{
    Lang = language;
    Caption->setText(Tr(FilterCaption, language));
    Edit->setPlaceholderText(Tr(FilterPlaceholder, language));
    Edit->setAccessibleName(Tr(FilterFieldName, language));
    CloseButton->setToolTip(Tr(CloseHint, language));
    CloseButton->setAccessibleName(Tr(CloseHint, language));
    ShowCount();
}

QString FilterBar::ShiftingRowsReason(Language language)
{
    return Tr(ShiftingRows, language);
}

QString FilterBar::OneRowReason(Language language)
{
    return Tr(OneRow, language);
}

QString FilterBar::SeveralRowsRefused(int rows, Language language)
{
    return Tr(SeveralRows, language, rows);
}

void FilterBar::FollowGrid()
{
    // The grid took the filter away itself (a row it hid was asked for).
    if (Edit->text() != Grid.FilterText()) {
        const QSignalBlocker quiet(Edit);
        Edit->setText(Grid.FilterText());
        if (!Grid.Filtering()) {
            hide();
        }
    }
    ShowCount();
}

void FilterBar::ShowCount()
{
    Count->setVisible(Grid.Filtering());
    if (Grid.Filtering()) {
        Count->setText(Tr(ShownCount, Lang, Grid.ShownRowCount()).arg(Grid.model()->rowCount()));
    }
}

bool FilterBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down) {
            Grid.setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tessaly
