#pragma once

#include "platform/datawindow/expression/expression.h"
#include "platform/datawindow/property.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>

namespace dw {

class ExpressionContext;
struct Definition;

// The screen's zoom (DataWindow.Zoom) as a percentage, 100 being actual size.
int screenZoom(const Definition &definition);

// Reads a drawn object's properties for one row: a constant, or the value of
// its "value\texpression" form evaluated for the row. Expressions are parsed
// once per text and kept.
class PropertyReader
{
public:
    // The property's text for the row; fallback when the object does not set it
    // or its expression fails.
    QString text(const PropertyMap &props, const QString &path, const ExpressionContext &context,
                 long row, const QString &fallback = {}) const;
    long number(const PropertyMap &props, const QString &path, const ExpressionContext &context,
                long row, long fallback) const;
    // A colour property (a BGR long as the runtime keeps colours).
    QColor color(const PropertyMap &props, const QString &path, const ExpressionContext &context,
                 long row, const QColor &fallback) const;
    // The object's font, at the zoom set below.
    QFont font(const PropertyMap &props, const ExpressionContext &context, long row) const;
    void setZoom(int percent) { zoom_ = percent; }

    // The runtime's alignment codes: 0 left, 1 right, 2 centre.
    static Qt::Alignment alignment(long code);
    // The runtime's colours are longs of blue, green and red bytes.
    static QColor fromBgr(long bgr);

private:
    mutable QHash<QString, Expression> expressions_;
    int zoom_ = 100;

    const Expression *expression(const QString &text) const;
};

} // namespace dw
