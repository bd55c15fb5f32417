/*
 * Keeps a graph's style and data and hands both to a chart widget whenever one changes, unless
 * redrawing is switched off. Callers build the graph through the setters, with series, points and
 * categories numbered from 1. Mouse presses on the chart come in through an event filter and are
 * raised as events, during which the pointer position is held for hit testing. Printing paints the
 * chart into an image and sends that to the printer service as one page.
 */
#include "platform/host/controls/u_qbv_gr.h"

#include "platform/datawindow/expression/expression.h"
#include "platform/datawindow/graphchart.h"
#include "platform/datawindow/graphdefinition.h"
#include "platform/runtime/color.h"
#include "platform/runtime/services/services.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPicture>

namespace host {

namespace {

// Points per pixel of a screen at 96 dpi, the size the graph shows at.
constexpr double kPointsPerPixel = 72.0 / 96.0;
// Pixels per point of the image a printed graph goes in as: a picture
// replays texts at the recording device's font sizes, an image keeps them.
constexpr double kImageScale = 4.0;

} // namespace

// The filter goes on the viewport because a scroll area's mouse events arrive there, not at the
// chart itself.
u_qbv_gr::u_qbv_gr() : rt::Control(std::make_unique<dw::GraphChart>())
{
    declareClass(QStringLiteral("u_qbv_gr"));
    chart()->viewport()->installEventFilter(this);
    changed();
}

u_qbv_gr::~u_qbv_gr() = default;

dw::GraphChart *u_qbv_gr::chart() const
{
    return widgetAs<dw::GraphChart>();
}

// Every setter ends here. With redraw off, style and data still change but the chart keeps showing
// the graph it was last given.
void u_qbv_gr::changed()
{
    if (redraw_ && chart())
        chart()->setGraph(style_, data_);
}

// The flag is stored before changed() runs: switching on shows everything gathered meanwhile in
// one go, switching off makes that call do nothing.
void u_qbv_gr::setRedraw(bool on)
{
    redraw_ = on;
    rt::Control::setRedraw(on);
    changed();
}

int u_qbv_gr::reset()
{
    data_.clear();
    changed();
    return 1;
}

int u_qbv_gr::addSeries(const QString &name)
{
    const int series = data_.addSeries(name);
    changed();
    return series;
}

// The data takes category before value, the reverse of this method's order. A refused point comes
// back as an answer of 0 or less, without a redraw.
int u_qbv_gr::addData(int series, double value, const QString &category)
{
    const int point = data_.addData(series, category, value);
    if (point > 0)
        changed();
    return point;
}

int u_qbv_gr::setDataStyle(int series, int point, qint32 color)
{
    const int answer = data_.setColor(series, point, rt::color::toQColor(color));
    if (answer == 1)
        changed();
    return answer;
}

// Series 1 is index 0; 0 or a number past the count gives an empty string.
QString u_qbv_gr::seriesName(int series) const
{
    return series >= 1 && series <= data_.seriesCount() ? data_.series()[size_t(series - 1)].name : QString();
}

QString u_qbv_gr::categoryName(int category) const
{
    return category >= 1 && category <= data_.categoryCount() ? data_.categories()[category - 1] : QString();
}

// A point without a value reads as 0, the same as a stored zero.
double u_qbv_gr::getData(int series, int point) const
{
    return data_.value(series, point).value_or(0);
}

// The type is checked before it is stored, so an unknown one answers -1 and leaves the graph as it
// was.
int u_qbv_gr::setGraphType(int graphType)
{
    if (!dw::GraphKind::of(graphType))
        return -1;
    style_.graphType = graphType;
    changed();
    return 1;
}

void u_qbv_gr::setTitle(const QString &title)
{
    style_.title = title;
    changed();
}

void u_qbv_gr::setAxisTitles(const QString &category, const QString &value)
{
    style_.categoryLabel = category;
    style_.valueLabel = value;
    changed();
}

void u_qbv_gr::setLegend(dw::GraphStyle::Legend location)
{
    style_.legend = location;
    changed();
}

// The expression is parsed only to check it and is stored as text. A bad one answers -1 before
// font or expression is touched; an empty one skips the check.
int u_qbv_gr::setText(Text text, const QString &face, int points, const QString &displayExpression)
{
    if (!displayExpression.isEmpty()) {
        QString error;
        if (!dw::Expression::parse(displayExpression, error).isValid())
            return -1;
    }
    const QFont font = dw::graphFont(face, points);
    switch (text) {
    case Text::Title:
        style_.titleFont = font;
        style_.titleExpression = displayExpression;
        break;
    case Text::Label:
        style_.labelFont = font;
        style_.labelExpression = displayExpression;
        break;
    case Text::Legend:
        style_.legendFont = font;
        style_.legendExpression = displayExpression;
        break;
    }
    changed();
    return 1;
}

// Both numbers are zeroed first, so a miss leaves them at 0. Within a mouse event the position of
// that press counts; otherwise the cursor's present place does.
std::optional<dw::GraphObjectType> u_qbv_gr::objectAtPointer(int &series, int &point) const
{
    series = 0;
    point = 0;
    const QPoint at = pointer_ ? *pointer_ : chart()->mapFromGlobal(QCursor::pos());
    const auto hit = chart()->hitAt(at);
    if (!hit)
        return std::nullopt;
    series = hit->series;
    point = hit->point;
    return hit->type;
}

QImage u_qbv_gr::picture() const
{
    return chart()->picture();
}

int u_qbv_gr::clipboard()
{
    rt::services().clipboard().setImage(picture());
    return 1;
}

int u_qbv_gr::print(int x, int y, const QString &documentName)
{
    rt::PrintJob job;
    job.documentName = documentName.isEmpty() ? style_.title : documentName;
    // For example x 320 is 70 pixels or 52.5 points, and y 400 is 100 pixels or 75 points.
    const QPointF at(x * 7.0 / 32 * kPointsPerPixel, y / 4.0 * kPointsPerPixel);
    // A graph wider or taller than the paper from there (a maximised sheet's)
    // is scaled down to what is left of the page, rather than cut off.
    const QSizeF room = job.pageSize.size(QPageSize::Point) - QSizeF(at.x(), at.y());
    QSizeF size = QSizeF(chart()->size()) * kPointsPerPixel;
    // A graph of 900 by 450 points with 500 by 700 left becomes 500 by 250. The test is needed
    // because scale() would also enlarge a graph that fits.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    QImage image((size * kImageScale).toSize(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before painting.
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        chart()->paint(p, QRectF(QPointF(0, 0), image.size()));
    }
    QPicture page;
    QPainter p(&page);
    p.drawImage(QRectF(at, size), image);
    // Ends the recording, so the picture is complete before it is copied into the page list.
    p.end();
    return rt::services().printer().print({page}, job) ? 1 : -1;
}

// The position is held only while the event's scripts run, so that objectAtPointer() answers for
// the press even if the mouse has moved on.
void u_qbv_gr::raise(const QString &event, const QPoint &pos)
{
    pointer_ = pos;
    triggerEvent(event);
    pointer_.reset();
}

void u_qbv_gr::clickAt(const QPoint &pos)
{
    raise(QStringLiteral("clicked"), pos);
}

void u_qbv_gr::doubleClickAt(const QPoint &pos)
{
    raise(QStringLiteral("doubleclicked"), pos);
}

// Presses and double clicks are consumed here; a press of another button than the left raises
// nothing. Qt sends a press before a double click, so a left double click raises clicked first,
// then doubleclicked.
bool u_qbv_gr::eventFilter(QObject *watched, QEvent *event)
{
    if (chart() && watched == chart()->viewport()) {
        const bool press = event->type() == QEvent::MouseButtonPress;
        if (press || event->type() == QEvent::MouseButtonDblClick) {
            auto *m = static_cast<QMouseEvent *>(event);
            // Hit testing works in the chart's coordinates, while the event gives the viewport's.
            const QPoint pos = chart()->viewport()->mapTo(chart(), m->position().toPoint());
            if (!press)
                doubleClickAt(pos);
            else if (m->button() == Qt::LeftButton)
                clickAt(pos);
            return true;
        }
    }
    return rt::Control::eventFilter(watched, event);
}

} // namespace host
