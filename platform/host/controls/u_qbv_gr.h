#pragma once

#include "platform/datawindow/graph.h"
#include "platform/runtime/controls/control.h"

#include <QImage>
#include <QString>

#include <optional>

namespace dw {
class GraphChart;
}

namespace host {

// The system's graph control: a graph whose series and values a script adds
// one by one (AddSeries, AddData), drawn with the data window's graph
// drawing. While redraw is off the changes gather and draw once when it is
// back on. It raises clicked and doubleclicked; ObjectAtPointer answers for
// the point of the mouse event being handled.
class u_qbv_gr : public rt::Control
{
    Q_OBJECT
public:
    // The graph's texts, each with its font and display expression.
    enum class Text { Title, Label, Legend };

    u_qbv_gr();
    ~u_qbv_gr() override;

    // Reset(All!): every series, category and value goes.
    int reset();
    // The series' number (the existing one for a name already there).
    int addSeries(const QString &name);
    // Adds the value under the category (a new one when it is not there);
    // answers the data point's number, or -1 for a series that does not exist.
    int addData(int series, double value, const QString &category);
    // SetDataStyle with the foreground colour (a BGR long); 1, or -1 for a
    // point that does not exist.
    int setDataStyle(int series, int point, qint32 color);

    int seriesCount() const { return data_.seriesCount(); }
    int categoryCount() const { return data_.categoryCount(); }
    QString seriesName(int series) const;
    QString categoryName(int category) const;
    double getData(int series, int point) const;

    // graphType: the runtime's numbers (7 column, 12 line, 13 pie …); -1 for
    // one that is not drawn.
    int setGraphType(int graphType);
    int graphType() const { return style_.graphType; }
    void setTitle(const QString &title);
    QString title() const { return style_.title; }
    void setAxisTitles(const QString &category, const QString &value);
    void setLegend(dw::GraphStyle::Legend location);
    // A text's font (face, size in points) and display expression over the
    // graph terms (category, series, sumforcategory, sumforgraph,
    // percentofseries, categorynumber); an empty expression keeps the plain
    // text. -1 for an expression that is not valid.
    int setText(Text text, const QString &face, int points, const QString &displayExpression);

    // Redraw off gathers the changes; on draws them once.
    void setRedraw(bool on);

    // ObjectAtPointer: the part under the pointer with its series and point;
    // nullopt outside the graph.
    std::optional<dw::GraphObjectType> objectAtPointer(int &series, int &point) const;
    // Clipboard(): the graph's picture as it shows; 1.
    int clipboard();
    // The graph as it shows, at its own size.
    QImage picture() const;
    // Prints the graph on a page of its own at x, y (window units from the
    // page's top left corner), at its own size, or scaled down to fit the
    // rest of the page; 1, or -1 when the printer did not take it.
    int print(int x = 0, int y = 0, const QString &documentName = {});

    // As a user's mouse does, at a point of the control.
    void clickAt(const QPoint &pos);
    void doubleClickAt(const QPoint &pos);

    dw::GraphChart *chart() const;
    const dw::GraphData &data() const { return data_; }
    const dw::GraphStyle &style() const { return style_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    dw::GraphStyle style_;
    dw::GraphData data_;
    std::optional<QPoint> pointer_;   // of the mouse event being handled
    bool redraw_ = true;

    // Draws the graph anew, unless redraw is off.
    void changed();
    void raise(const QString &event, const QPoint &pos);
};

} // namespace host
