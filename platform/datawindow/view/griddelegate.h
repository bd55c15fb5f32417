#pragma once

#include <QStyledItemDelegate>

namespace dw {

// Draws a grid cell straight from the model's roles: background, then the
// check box or the text on one line. A page of a year's registrations is
// forty columns by forty rows of cells; the style's general item drawing
// (icons, eliding, focus frames) costs more than the cells need.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace dw
