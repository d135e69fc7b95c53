#include "ui/compare/CompareDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "database/DatabaseCompare.h"
#include "ui/grid/KeyGrid.h"
#include "ui/look/Texts.h"

namespace tessaly {

namespace {

constexpr SourceText WindowCaption = TESSALY_TEXT("CompareDialog", "Compare databases");
// Which database is shown on which side.
constexpr SourceText SidesCaption = TESSALY_TEXT("CompareDialog", "Left: %1   right: %2");
constexpr SourceText CloseCaption = TESSALY_TEXT("CompareDialog", "Close");
constexpr SourceText SameText = TESSALY_TEXT("CompareDialog", "The databases are the same.");
constexpr SourceText RowsDiffer = TESSALY_PLURAL("CompareDialog", "%n rows differ");

} // namespace

QString DifferCountText(int rows, Language language)
{
    return rows == 0 ? Tr(SameText, language) : Tr(RowsDiffer, language, rows);
}

CompareDialog::CompareDialog(DialogContext context, QWidget* parent)
    : QDialog(parent), Ctx(std::move(context)), SidesLabel(new QLabel(this)), Table(new QTableWidget(this)),
      CountLabel(new QLabel(this)), CloseButton(new QPushButton(this))
{
    PrepareDialog(*this, "CompareDialog");
    SidesLabel->setObjectName(QStringLiteral("SidesLabel"));
    Table->setObjectName(QStringLiteral("DifferenceList"));
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));

    Table->setColumnCount(ColumnCount);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setStretchLastSection(true);
    Table->setWordWrap(false);
    Table->setMinimumSize(760, 320);
    // Enter chooses the row as a double-click does; the Close button is no default button.
    CloseButton->setAutoDefault(false);
    connect(Table, &QTableWidget::cellActivated, this, [this](int row, int) { ChooseRow(row); });
    connect(CloseButton, &QPushButton::clicked, this, &CompareDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CountLabel, 1);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SidesLabel);
    layout->addWidget(Table, 1);
    layout->addLayout(buttons);
}

void CompareDialog::SetCaptions(const QString& currentName, const QString& otherName)
{
    const Language language = Ctx.InterfaceLanguage();
    setWindowTitle(Tr(WindowCaption, language));
    SidesLabel->setText(Tr(SidesCaption, language).arg(currentName, otherName));
    CloseButton->setText(Tr(CloseCaption, language));
    Table->setHorizontalHeaderLabels({Tr(Texts::HeaderNumber, language), Tr(Texts::HeaderType, language),
                                      Tr(Texts::HeaderCode, language), Tr(Texts::HeaderComment, language),
                                      Tr(Texts::HeaderType, language), Tr(Texts::HeaderCode, language),
                                      Tr(Texts::HeaderComment, language)});
}

void CompareDialog::ShowDifferences(const SlotRecords& current, const SlotRecords& other, int rows,
                                    const QString& currentName, const QString& otherName)
{
    SetCaptions(currentName, otherName);
    const std::vector<RowDifference> differences = CompareRecords(current, other, rows);
    Table->setUpdatesEnabled(false);
    Table->clearContents();
    Table->setRowCount(static_cast<int>(differences.size()));
    QFont marked = Table->font();
    marked.setBold(true);
    const QBrush markedText = palette().brush(QPalette::Link);
    int listRow = 0;
    for (const RowDifference& difference : differences) {
        const auto record = static_cast<std::size_t>(difference.Row);
        auto* number = new QTableWidgetItem(QStringLiteral("%1").arg(difference.Row, 3, 10, QLatin1Char('0')));
        number->setData(Qt::UserRole, difference.Row);
        Table->setItem(listRow, RowColumn, number);
        const ShownRow sides[2] = {ShownRowTexts(current[record]), ShownRowTexts(other[record])};
        for (int side = 0; side < 2; ++side) {
            const int first = side == 0 ? LeftType : RightType;
            const std::pair<const std::string*, unsigned> cells[3] = {{&sides[side].Type, DiffersInType},
                                                                      {&sides[side].Code, DiffersInCode},
                                                                      {&sides[side].Comment, DiffersInComment}};
            for (int cell = 0; cell < 3; ++cell) {
                auto* item = new QTableWidgetItem(FromUtf8(*cells[cell].first));
                if ((difference.Fields & cells[cell].second) != 0) {
                    item->setFont(marked);
                    item->setForeground(markedText);
                }
                Table->setItem(listRow, first + cell, item);
            }
        }
        ++listRow;
    }
    Table->resizeColumnsToContents();
    Table->setUpdatesEnabled(true);
    // Both sides in view without scrolling sideways, as far as the screen allows.
    int wanted = 2 * Table->frameWidth() + Table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < ColumnCount; ++column) {
        wanted += Table->columnWidth(column);
    }
    const QMargins margins = layout()->contentsMargins();
    wanted += margins.left() + margins.right();
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const int most = screen != nullptr ? screen->availableGeometry().width() * 9 / 10 : wanted;
    resize(std::clamp(wanted, minimumSizeHint().width(), std::max(most, minimumSizeHint().width())), height());
    CountLabel->setText(DifferCountText(static_cast<int>(differences.size()), Ctx.InterfaceLanguage()));
    if (Table->rowCount() > 0) {
        Table->setCurrentCell(0, 0);
    }
    ShowOverParent(*this);
    Table->setFocus(Qt::OtherFocusReason);
}

void CompareDialog::ChooseRow(int listRow)
{
    const QTableWidgetItem* number = Table->item(listRow, RowColumn);
    if (number == nullptr) {
        return;
    }
    const int record = number->data(Qt::UserRole).toInt();
    Ctx.Grid.SelectRecords(record, record);
    Ctx.Grid.scrollTo(Ctx.Grid.model()->index(record, 0));
    reject();
}

void CompareDialog::reject()
{
    QDialog::reject();
    if (QWidget* main = parentWidget()) {
        main->activateWindow();
    }
    Ctx.Grid.setFocus(Qt::OtherFocusReason);
}

} // namespace tessaly
