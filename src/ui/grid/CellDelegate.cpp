#include "ui/grid/CellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>

namespace tessaly {

namespace {

bool OneLineOfText(const QStyleOptionViewItem& item)
{
    constexpr auto others =
        QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::WrapText;
    return (item.features & others) == 0 && (item.state & QStyle::State_Editing) == 0 &&
           item.direction == Qt::LeftToRight && item.textElideMode == Qt::ElideRight &&
           item.displayAlignment == (Qt::AlignLeft | Qt::AlignVCenter) && !item.text.contains(QChar::LineSeparator) &&
           !item.text.contains(QLatin1Char('\n'));
}

// Where a line of `height` starts when centred in `area`, on a whole pixel as Qt puts it.
int Top(const QRect& area, qreal height)
{
    return area.top() + (area.height() - qCeil(height)) / 2;
}

} // namespace

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    if (!Quick || !OneLineOfText(item)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    painter->save();
    painter->setClipRect(item.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);
    if (!item.text.isEmpty()) {
        QPalette::ColorGroup group = (item.state & QStyle::State_Enabled) != 0 ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && (item.state & QStyle::State_Active) == 0) {
            group = QPalette::Inactive;
        }
        painter->setPen(item.palette.color(group, (item.state & QStyle::State_Selected) != 0 ? QPalette::HighlightedText
                                                                                             : QPalette::Text));
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = item.rect.adjusted(margin, 0, -margin, 0);
        QTextOption lineOption;
        lineOption.setWrapMode(QTextOption::ManualWrap);
        lineOption.setTextDirection(item.direction);
        lineOption.setAlignment(item.displayAlignment);
        // The text as one line in the width of the cell; too wide, it is cut short with "…".
        const auto laidOut = [&](QTextLayout& layout) {
            layout.setTextOption(lineOption);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(area.width());
            layout.endLayout();
            return line;
        };
        QTextLayout whole(item.text, item.font);
        const QTextLine line = laidOut(whole);
        if (line.naturalTextWidth() <= area.width()) {
            whole.draw(painter, QPointF(area.left(), Top(area, line.height())));
        } else {
            QTextLayout cut(item.fontMetrics.elidedText(item.text, Qt::ElideRight, area.width()), item.font);
            const QTextLine shorter = laidOut(cut);
            cut.draw(painter, QPointF(area.left(), Top(area, shorter.height())));
        }
    }
    if ((item.state & QStyle::State_HasFocus) != 0) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(item);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &item, widget);
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.state |= QStyle::State_Item;
        const QPalette::ColorGroup group =
            (item.state & QStyle::State_Enabled) != 0 ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = item.palette.color(
            group, (item.state & QStyle::State_Selected) != 0 ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

} // namespace tessaly
