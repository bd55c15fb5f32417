/*
 * Turns a drawn object's properties into text, numbers, colours and fonts for one row. Numbers,
 * colours and the parts of a font are all read through text(), which picks the constant or the
 * evaluated expression. The reads of one reader share a cache of parsed expressions keyed by their
 * text, so a further row costs an evaluation but no parse.
 */
#include "platform/datawindow/propertyvalue.h"

#include "platform/datawindow/definition.h"

#include <algorithm>

#include "platform/datawindow/expression/context.h"
#include "platform/runtime/fontfaces.h"

namespace dw {

Qt::Alignment PropertyReader::alignment(long code)
{
    switch (code) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Red sits in the lowest byte: 0x0000FF gives (255, 0, 0) and 0xFF0000 gives pure blue.
QColor PropertyReader::fromBgr(long bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

const Expression *PropertyReader::expression(const QString &text) const
{
    auto it = expressions_.find(text);
    if (it == expressions_.end()) {
        QString error;
        // A text that does not parse is kept too, so a broken expression is not parsed again for
        // each row.
        it = expressions_.insert(text, Expression::parse(text, error));
    }
    // The pointer leads into the hash, where a later insert may move the entries: use it before
    // the next lookup.
    return it->isValid() ? &*it : nullptr;
}

QString PropertyReader::text(const PropertyMap &props, const QString &path,
                             const ExpressionContext &context, long row, const QString &fallback) const
{
    const Property *p = props.find(path);
    if (!p)
        return fallback;
    if (!p->hasExpression())
        return p->value;
    const Expression *e = expression(p->expression);
    if (!e)
        return p->value;
    QString error;
    const rt::Value v = e->evaluate(context, row, error);
    // A failed or null evaluation gives the constant part; the fallback serves only a property
    // that is not set.
    if (!error.isEmpty() || v.isNull())
        return p->value;
    return v.toString();
}

long PropertyReader::number(const PropertyMap &props, const QString &path,
                            const ExpressionContext &context, long row, long fallback) const
{
    bool ok = false;
    // An unset property reads as empty text, which is no number and so ends in the fallback, as
    // "12.5" does.
    const long v = text(props, path, context, row).trimmed().toLong(&ok);
    return ok ? v : fallback;
}

QColor PropertyReader::color(const PropertyMap &props, const QString &path,
                             const ExpressionContext &context, long row, const QColor &fallback) const
{
    bool ok = false;
    const qint64 v = text(props, path, context, row).trimmed().toLongLong(&ok);
    // Values past the 24 colour bits name system colours (window, button face):
    // those follow the desktop's scheme, the fallback here.
    if (!ok || v < 0 || v > 0xFFFFFF)
        return fallback;
    return fromBgr(long(v));
}

int screenZoom(const Definition &definition)
{
    return std::clamp(definition.props.intValue(QStringLiteral("zoom"), 100), 10, 1000);
}

QFont PropertyReader::font(const PropertyMap &props, const ExpressionContext &context, long row) const
{
    QFont f;
    f.setFamilies(rt::fontFamilies(text(props, QStringLiteral("font.face"), context, row)));
    // The runtime writes point sizes as negative heights.
    const long height = number(props, QStringLiteral("font.height"), context, row, -9);
    // Heights of -12 and 12 both give 12 points, 0 gives 9; at a zoom of 150 the 12 becomes 18.
    f.setPointSizeF(double(height < 0 ? -height : (height > 0 ? height : 9)) * zoom_ / 100.0);
    const long weight = number(props, QStringLiteral("font.weight"), context, row, 400);
    f.setBold(weight >= 600);
    f.setItalic(number(props, QStringLiteral("font.italic"), context, row, 0) != 0);
    f.setUnderline(number(props, QStringLiteral("font.underline"), context, row, 0) != 0);
    return f;
}

} // namespace dw
