#include "platform/host/controls/u_qbv_gr.h"

#include "platform/datawindow/graphchart.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/color.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/fakeservices.h"

#include <QApplication>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using host::u_qbv_gr;

// The proportion pie: the part's slice and the rest, as the proportion
// window sets its graph up and draws it.
class w_pie : public host::w_base
{
public:
    u_qbv_gr gr_1;
    QStringList clicks;

    w_pie()
    {
        declareClass(QStringLiteral("w_pie"));
        gr_1.setGeometry(0, 0, 2400, 1600);
        addControl(gr_1);
        gr_1.setGraphType(13);
        gr_1.setText(u_qbv_gr::Text::Title, QStringLiteral("楷体_GB2312"), 16, QStringLiteral("series"));
        gr_1.setText(u_qbv_gr::Text::Legend, QStringLiteral("宋体"), 12,
                     QStringLiteral("category+\"(\"+ sumforcategory  +\")\""));
        gr_1.setText(u_qbv_gr::Text::Label, QStringLiteral("宋体"), 12,
                     QStringLiteral("if ( categorynumber = 1, category+\"(\"+ sumforcategory  +\"/\" + sumforgraph + \")\" + "
                                    "\" ---------- \" + string(percentofseries,\"0.00%\"),\"\")"));
        gr_1.setLegend(dw::GraphStyle::Legend::Right);
        gr_1.setScript(QStringLiteral("doubleclicked"), [this](const rt::ValueList &) {
            int series = 0;
            int point = 0;
            const auto type = gr_1.objectAtPointer(series, point);
            clicks << (type ? QStringLiteral("%1 %2 %3").arg(int(*type)).arg(series).arg(point) : QStringLiteral("outside"));
            return rt::Value(qint32(0));
        });
    }

    // What the window draws: the series, the two counts and their colours.
    void draw(const QString &heading, double part, double rest)
    {
        gr_1.setRedraw(false);
        gr_1.reset();
        const int series = gr_1.addSeries(heading);
        const int p1 = gr_1.addData(series, part, QStringLiteral("所占比例"));
        const int p2 = gr_1.addData(series, rest, QStringLiteral("其它比例"));
        gr_1.setDataStyle(series, p1, 16744448);
        gr_1.setDataStyle(series, p2, rt::color::rgb(236, 233, 216));
        gr_1.setRedraw(true);
    }
};
const rt::WindowClass<w_pie> pieClass(QStringLiteral("w_pie"));

class GraphControlTest : public ::testing::Test
{
protected:
    w_pie *window = nullptr;
    rt::testing::FakeServices fakes;

    void SetUp() override
    {
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_pie")), 1);
        window = static_cast<w_pie *>(rt::findWindow(QStringLiteral("w_pie")));
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPieSeries *pie() const
    {
        const auto series = window->gr_1.chart()->chart()->series();
        return series.isEmpty() ? nullptr : qobject_cast<QPieSeries *>(series.first());
    }

    QStringList legend() const
    {
        QStringList out;
        for (QLegendMarker *m : window->gr_1.chart()->chart()->legend()->markers())
            out << m->label();
        return out;
    }

    // A point of the control at an angle (clockwise from twelve o'clock) and
    // a share of the pie's radius.
    QPoint onPie(double degrees, double part) const
    {
        dw::GraphChart *c = window->gr_1.chart();
        const QRectF a = c->chart()->plotArea();
        const double r = std::min(a.width(), a.height()) / 2 * pie()->pieSize();
        const double rad = degrees * M_PI / 180;
        return c->mapFromScene(c->chart()->mapToScene(a.center() + QPointF(std::sin(rad), -std::cos(rad)) * r * part));
    }
};

TEST_F(GraphControlTest, DrawsThePartAndTheRestWithTheirTexts)
{
    window->draw(QStringLiteral("急诊人次比例分析\r\n按预检时间为2026-01-01 00:00:00至2026-01-31 23:59:59的时间段统计"), 25, 75);
    u_qbv_gr &gr = window->gr_1;
    EXPECT_EQ(gr.seriesCount(), 1);
    EXPECT_EQ(gr.categoryName(1), "所占比例");
    EXPECT_EQ(gr.getData(1, 2), 75);
    ASSERT_NE(pie(), nullptr);
    ASSERT_EQ(pie()->count(), 2);
    EXPECT_EQ(pie()->slices()[0]->label(), "所占比例(25/100) ---------- 25.00%");
    EXPECT_FALSE(pie()->slices()[1]->isLabelVisible()) << "every other slice has an empty label";
    EXPECT_EQ(pie()->slices()[0]->color(), QColor(0, 128, 255));
    EXPECT_EQ(pie()->slices()[1]->color(), QColor(236, 233, 216));
    EXPECT_EQ(legend(), QStringList({"所占比例(25)", "其它比例(75)"}));
    EXPECT_EQ(gr.chart()->chart()->title(),
              "急诊人次比例分析<br>按预检时间为2026-01-01 00:00:00至2026-01-31 23:59:59的时间段统计")
        << "the heading is the series name, on two lines";

    // Equal counts: the rest is 0 and the part's label says 100%.
    window->draw(QStringLiteral("比例"), 40, 0);
    EXPECT_EQ(pie()->slices()[0]->label(), "所占比例(40/40) ---------- 100.00%");

    // A refused draw: reset, nothing added; the old heading goes too.
    gr.reset();
    EXPECT_EQ(gr.seriesCount(), 0);
    EXPECT_EQ(pie()->count(), 0);
    EXPECT_EQ(gr.chart()->chart()->title(), "");
}

TEST_F(GraphControlTest, RefusesWhatItDoesNotHave)
{
    u_qbv_gr &gr = window->gr_1;
    EXPECT_EQ(gr.addData(1, 5, QStringLiteral("x")), -1) << "no series yet";
    const int s = gr.addSeries(QStringLiteral("a"));
    EXPECT_EQ(gr.addSeries(QStringLiteral("a")), s) << "the same name is the same series";
    EXPECT_EQ(gr.addSeries(QStringLiteral("b")), s + 1);
    EXPECT_EQ(gr.setDataStyle(s, 1, 255), -1) << "no point yet";
    EXPECT_EQ(gr.addData(s, 5, QStringLiteral("x")), 1);
    EXPECT_EQ(gr.addData(s, 2, QStringLiteral("x")), 1) << "a category's values add up";
    EXPECT_EQ(gr.getData(s, 1), 7);
    EXPECT_EQ(gr.setDataStyle(s, 1, 255), 1);
    EXPECT_EQ(gr.setGraphType(14), -1);
    EXPECT_EQ(gr.graphType(), 13);
    EXPECT_EQ(gr.setText(u_qbv_gr::Text::Label, QStringLiteral("宋体"), 9, QStringLiteral("category +")), -1);
}

TEST_F(GraphControlTest, RedrawOffDrawsOnceAtTheEnd)
{
    window->gr_1.setRedraw(false);
    window->gr_1.addData(window->gr_1.addSeries(QStringLiteral("s")), 3, QStringLiteral("c"));
    EXPECT_EQ(pie()->count(), 0) << "nothing drawn while redraw is off";
    window->gr_1.setRedraw(true);
    EXPECT_EQ(pie()->count(), 1);
}

TEST_F(GraphControlTest, DoubleClickAnswersTheSliceUnderThePointer)
{
    window->draw(QStringLiteral("比例"), 25, 75);
    window->gr_1.doubleClickAt(onPie(45, 0.5));
    window->gr_1.doubleClickAt(onPie(180, 0.5));
    window->gr_1.doubleClickAt(onPie(45, 1.3));
    // A real double click on the chart reaches the same event.
    QWidget *viewport = window->gr_1.chart()->viewport();
    const QPoint at = viewport->mapFrom(window->gr_1.chart(), onPie(300, 0.5));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &dbl);
    window->gr_1.doubleClickAt(QPoint(-5, -5));
    EXPECT_EQ(window->clicks, QStringList({"2 1 1", "2 1 2", "0 0 0", "2 1 2", "outside"}));
}

TEST_F(GraphControlTest, CopiesAndPrintsItsPicture)
{
    window->draw(QStringLiteral("比例"), 25, 75);
    EXPECT_EQ(window->gr_1.clipboard(), 1);
    EXPECT_EQ(fakes.clipboard.image().size(), window->gr_1.picture().size());
    EXPECT_FALSE(fakes.clipboard.image().isNull());

    ASSERT_EQ(window->gr_1.print(0, 0, QStringLiteral("急诊人次比例图形分析")), 1);
    ASSERT_EQ(fakes.printer.printed.size(), 1);
    EXPECT_EQ(fakes.printer.printed[0].first.documentName, "急诊人次比例图形分析");
    const QRect drawn = fakes.printer.printed[0].second.at(0).boundingRect();
    const QSize shown = window->gr_1.chart()->size();
    EXPECT_EQ(drawn.topLeft(), QPoint(0, 0));
    EXPECT_NEAR(drawn.width(), shown.width() * 0.75, 1) << "at its own size";
    // Wider than the paper, it is scaled down to the page, its shape kept.
    window->gr_1.chart()->resize(2400, 600);
    ASSERT_EQ(window->gr_1.print(), 1);
    const QRect fitted = fakes.printer.printed[1].second.at(0).boundingRect();
    const double paperWidth = QPageSize(QPageSize::A4).size(QPageSize::Point).width();
    EXPECT_NEAR(fitted.width(), paperWidth, 1);
    EXPECT_NEAR(double(fitted.height()) / fitted.width(), 0.25, 0.01);
    fakes.printer.printAnswer = false;
    EXPECT_EQ(window->gr_1.print(), -1);
}

} // namespace
