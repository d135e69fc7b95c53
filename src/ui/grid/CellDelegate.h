#pragma once

#include <QStyledItemDelegate>

namespace tessaly {

// Draws the grid's cells. A cell of one line of text, as every cell of the grid is, is drawn with
// one layout of its text; Qt's own drawing lays it out twice and works out its rectangles three
// times, which made the grid's first paint the largest part of the start. Anything else (an icon,
// a check box, wrapped or multi-line text, another alignment or direction) is Qt's to draw.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Off: every cell as Qt draws it (for comparing the two).
    void SetQuick(bool quick) { Quick = quick; }

private:
    bool Quick = true;
};

} // namespace tessaly
