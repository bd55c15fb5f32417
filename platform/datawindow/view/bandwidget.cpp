#include "platform/datawindow/view/bandwidget.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/rowscontext.h"
#include "platform/runtime/units.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace dw {

BandWidget::BandWidget(const DataWindow &dw, QString band, QWidget *parent)
    : QWidget(parent), dw_(dw), band_(std::move(band))
{
    setAutoFillBackground(false);
    refresh();
}

void BandWidget::refresh()
{
    const Band *b = dw_.definition().band(band_);
    const int units = b ? b->props.intValue(QStringLiteral("height")) : 0;
    // Without the skipped objects the band ends below the last object it paints.
    int bottom = 0;
    bool skippedAny = false;
    for (const DwObject &o : dw_.definition().objects) {
        if (o.band != band_)
            continue;
        if (skipped_.contains(o.name.toLower())) {
            skippedAny = true;
            continue;
        }
        bottom = std::max(bottom, o.props.intValue(QStringLiteral("y")) + o.props.intValue(QStringLiteral("height")));
    }
    const int shown = skippedAny ? std::min(units, bottom + 8) : units;
    reader_.setZoom(screenZoom(dw_.definition()));
    height_ = zoomed(rt::Units::forScreen().yToPixels(shown));
    setFixedHeight(height_);
    setVisible(height_ > 0);
    updateGeometry();
    update();
}

QSize BandWidget::sizeHint() const { return QSize(400, height_); }

int BandWidget::zoomed(int pixels) const
{
    return pixels * screenZoom(dw_.definition()) / 100;
}

QPoint BandWidget::pointOf(const PropertyMap &props, const QString &x, const QString &y) const
{
    const rt::Units u = rt::Units::forScreen();
    return QPoint(zoomed(u.xToPixels(props.intValue(x))), zoomed(u.yToPixels(props.intValue(y))));
}

QRect BandWidget::rectOf(const PropertyMap &props) const
{
    const QPoint size = pointOf(props, QStringLiteral("width"), QStringLiteral("height"));
    return QRect(pointOf(props, QStringLiteral("x"), QStringLiteral("y")), QSize(size.x(), size.y()));
}

QString BandWidget::textOf(const DwObject &object) const
{
    const RowsContext context(dw_, dw_.data().rows(Buffer::Primary), dw_.getRow());
    const long row = std::max(1L, dw_.getRow());
    if (object.type == QLatin1String("compute")) {
        QString error;
        const rt::Value v = dw_.evaluate(object.props.value(QStringLiteral("expression")), row, &error);
        return error.isEmpty() && !v.isNull() ? v.toString() : QString();
    }
    return reader_.text(object.props, QStringLiteral("text"), context, row);
}

QString BandWidget::objectAt(const QPoint &pos) const
{
    const auto &objects = dw_.definition().objects;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (it->band == band_ && !skipped_.contains(it->name.toLower()) && rectOf(it->props).contains(pos))
            return it->name;
    }
    return QString();
}

bool isButtonEnabled(const DwObject &button)
{
    const QString enabled = button.props.value(QStringLiteral("enabled")).trimmed().toLower();
    return enabled != QLatin1String("0") && enabled != QLatin1String("no") && enabled != QLatin1String("false");
}

void BandWidget::paintButton(QPainter &p, const DwObject &button, const QRect &r, const QFont &font) const
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = r;
    option.text = button.props.value(QStringLiteral("text"));
    option.fontMetrics = QFontMetrics(font);
    if (!isButtonEnabled(button))
        option.state &= ~QStyle::State_Enabled;
    p.save();
    p.setFont(font);
    style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
    p.restore();
}

void BandWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const RowsContext context(dw_, dw_.data().rows(Buffer::Primary), dw_.getRow());
    const long row = std::max(1L, dw_.getRow());
    const Band *b = dw_.definition().band(band_);
    p.fillRect(rect(), b ? reader_.color(b->props, QStringLiteral("color"), context, row, Qt::white) : Qt::white);
    for (const DwObject &o : dw_.definition().objects) {
        if (o.band != band_ || skipped_.contains(o.name.toLower()))
            continue;
        if (reader_.text(o.props, QStringLiteral("visible"), context, row, QStringLiteral("1")).trimmed() == QLatin1String("0"))
            continue;
        const QRect r = rectOf(o.props);
        const QColor ink = reader_.color(o.props, QStringLiteral("color"), context, row, Qt::black);
        if (o.type == QLatin1String("line")) {
            p.setPen(ink);
            p.drawLine(pointOf(o.props, QStringLiteral("x1"), QStringLiteral("y1")),
                       pointOf(o.props, QStringLiteral("x2"), QStringLiteral("y2")));
            continue;
        }
        if (o.type == QLatin1String("rectangle")) {
            p.setPen(ink);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            continue;
        }
        if (o.type == QLatin1String("button")) {
            paintButton(p, o, r, reader_.font(o.props, context, row));
            continue;
        }
        if (o.type != QLatin1String("text") && o.type != QLatin1String("compute"))
            continue;
        if (o.props.contains(QStringLiteral("background.color")))
            p.fillRect(r, reader_.color(o.props, QStringLiteral("background.color"), context, row, Qt::white));
        p.setPen(ink);
        p.setFont(reader_.font(o.props, context, row));
        const int align = int(reader_.number(o.props, QStringLiteral("alignment"), context, row, 0));
        p.drawText(r, int(PropertyReader::alignment(align)) | Qt::TextWordWrap, textOf(o));
    }
}

} // namespace dw
