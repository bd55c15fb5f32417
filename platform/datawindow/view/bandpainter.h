#pragma once

#include "platform/datawindow/propertyvalue.h"

#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

class QPainter;
class QWidget;

namespace dw {

class DataWindow;
class GridModel;
class RowsContext;
struct DwObject;

// A button object of a band takes clicks unless its enabled property says no.
bool isButtonEnabled(const DwObject &button);

// Draws the objects of a band for one row, each at its place from the band's
// top left corner and at the data window's zoom: texts, computed fields,
// lines, rectangles, buttons and pictures with their borders, and, given the
// grid model, the band's columns as the grid shows their cells (formats,
// code tables, check boxes, colours).
class BandPainter
{
public:
    BandPainter(const DataWindow &dw, const GridModel *columns = nullptr);

    // Objects left to another painter (the grid's column headings).
    void setSkipped(QSet<QString> names) { skipped_ = std::move(names); }
    // Reads the zoom again.
    void refresh();
    // Collects the text of every text and computed field painted from now on,
    // in painting order (nullptr stops it).
    void recordTexts(QStringList *texts) { texts_ = texts; }

    // The band's height in pixels, without the skipped objects when there are any.
    int height(const QString &band) const;
    QColor background(const QString &band, long row) const;
    void paint(QPainter &p, const QString &band, long row, const QPoint &origin, const QWidget *style) const;
    // The name of the topmost object at a point of the band ("" for none).
    QString objectAt(const QString &band, const QPoint &pos) const;
    QRect rectOf(const PropertyMap &props) const;
    // Whether an object shows for a row, and the text a text object or
    // computed field shows there (what a file saved as the grid shows holds).
    bool isShown(const PropertyMap &props, long row) const;
    QString textOf(const DwObject &object, long row) const;

private:
    const DataWindow &dw_;
    const GridModel *columns_;
    QSet<QString> skipped_;
    QStringList *texts_ = nullptr;
    PropertyReader reader_;
    int zoom_ = 100;

    int zoomed(int pixels) const { return pixels * zoom_ / 100; }
    RowsContext contextNow() const;
    QPoint pointOf(const PropertyMap &props, const QString &x, const QString &y) const;
    void paintObject(QPainter &p, const DwObject &o, long row, const QWidget *style) const;
    void paintButton(QPainter &p, const DwObject &button, const QRect &r, long row, const QWidget *style) const;
    void paintColumns(QPainter &p, const QString &band, long row, const QWidget *style) const;
    void paintBorder(QPainter &p, const QRect &r, long border, const QWidget *style) const;
};

} // namespace dw
