#pragma once

#include "platform/datawindow/view/propertyvalue.h"

#include <QSet>

class QPainter;
#include <QWidget>

namespace dw {

class DataWindow;
struct DwObject;

// A button object of a band takes clicks unless its enabled property says no.
bool isButtonEnabled(const DwObject &button);

// Paints the objects of one band of a data window (header, summary, footer):
// texts, computed fields, lines and rectangles at their positions, their texts
// evaluated for the data window's current row (row 1 before there is one).
class BandWidget : public QWidget
{
    Q_OBJECT
public:
    BandWidget(const DataWindow &dw, QString band, QWidget *parent = nullptr);

    // Objects left to another painter (the grid's column headings).
    void setSkipped(QSet<QString> names) { skipped_ = std::move(names); }
    // Reads the band's height and objects again.
    void refresh();
    // The name of the object at a point, or an empty text.
    QString objectAt(const QPoint &pos) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const DataWindow &dw_;
    QString band_;
    QSet<QString> skipped_;
    PropertyReader reader_;
    int height_ = 0;

    // Positions in window units, on the screen at the data window's zoom.
    int zoomed(int pixels) const;
    QPoint pointOf(const PropertyMap &props, const QString &x, const QString &y) const;
    QRect rectOf(const PropertyMap &props) const;
    QString textOf(const struct DwObject &object) const;
    void paintButton(QPainter &p, const DwObject &button, const QRect &r, const QFont &font) const;
};

} // namespace dw
