#include "platform/datawindow/datawindowcontrol.h"
#include "platform/datawindow/graphchart.h"
#include "platform/datawindow/graphview.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/fakeservices.h"

#include <QApplication>
#include <QBarSeries>
#include <QMouseEvent>
#include <QPieSeries>

#include <gtest/gtest.h>

namespace {

// The monthly trend: one row per month, the line drawn from the visits.
const char *kTrend = R"yaml(name: d_trend
processing: graph
columns:
  - {name: rysj, type: char(7)}
  - {name: jzrc, type: number}
  - {name: hzrc, type: number}
objects:
  - {type: graph, name: gr_1, graphtype: 12, category: rysj, values: jzrc, category.sort: 1,
     title: 按科室统计急诊人次走势分析, category.label: 预检时间, values.label: 急诊人次（单位：人次）}
)yaml";

// A window whose double click shows a month's counts, as the trend window does.
class w_trend : public rt::Window
{
public:
    dw::DataWindowControl dw_1;
    QStringList shown;

    w_trend()
    {
        declareClass("w_trend");
        dw_1.setGeometry(0, 0, 2400, 1600);
        addControl(dw_1);
        dw_1.setScript("doubleclicked", [this](const rt::ValueList &args) {
            int series = 0;
            int point = 0;
            const auto type = dw_1.objectAtPointer("Gr_1", series, point);
            if (!type || *type != dw::GraphObjectType::Data) {
                shown << QString("nothing (row %1, dwo %2)").arg(args[2].toString(), args[3].toString());
                return rt::Value(qint32(0));
            }
            const QString month = dw_1.categoryName("Gr_1", point);
            const long row = dw_1.find("rysj = '" + month + "'", 1, dw_1.rowCount());
            shown << QString("急诊人次%1\r\n会诊人次%2 (dwo %3)")
                         .arg(dw_1.getItemNumber(row, "jzrc"))
                         .arg(dw_1.getItemNumber(row, "hzrc"))
                         .arg(args[3].toString());
            return rt::Value(qint32(0));
        });
    }
};
const rt::WindowClass<w_trend> trendClass("w_trend");

class GraphViewTest : public ::testing::Test
{
protected:
    w_trend *window = nullptr;
    rt::testing::FakeServices fakes;

    void SetUp() override
    {
        ASSERT_EQ(rt::openWindow("w_trend"), 1);
        window = static_cast<w_trend *>(rt::findWindow("w_trend"));
        ASSERT_NE(window, nullptr);
        QString error;
        auto d = dw::parseDefinition(kTrend, "d_trend.dw.yaml", error);
        ASSERT_TRUE(d) << error.toStdString();
        window->dw_1.setDefinition(*d);
        // The months come as the select groups them, not in their order.
        for (const auto &[month, jzrc, hzrc] :
             {std::tuple{"2026-03", 90, 4}, {"2026-01", 120, 7}, {"2026-02", 60, 1}}) {
            const long row = window->dw_1.insertRow(0);
            window->dw_1.setItem(row, "rysj", rt::Value(month));
            window->dw_1.setItem(row, "jzrc", rt::Value(double(jzrc)));
            window->dw_1.setItem(row, "hzrc", rt::Value(double(hzrc)));
        }
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    dw::GraphChart &chart() const { return *window->dw_1.graphView()->chart(); }

    // Where the view shows a chart value (category position, value).
    QPoint at(double x, double y) const
    {
        QChart *c = chart().chart();
        const QPointF p = c->mapToPosition(QPointF(x, y), c->series().first());
        return chart().mapTo(window->dw_1.graphView(), chart().mapFromScene(c->mapToScene(p)));
    }
};

TEST_F(GraphViewTest, ShowsTheGraphInPlaceOfTheRows)
{
    ASSERT_NE(window->dw_1.graphView(), nullptr);
    EXPECT_TRUE(window->dw_1.graphView()->isVisibleTo(window->dw_1.widget()));
    EXPECT_FALSE(window->dw_1.view()->isVisibleTo(window->dw_1.widget()));
    EXPECT_EQ(chart().data().categories(), QStringList({"2026-01", "2026-02", "2026-03"}));
    EXPECT_EQ(window->dw_1.categoryName("gr_1", 2), "2026-02");
    EXPECT_EQ(window->dw_1.categoryName("gr_1", 4), "");
    EXPECT_EQ(window->dw_1.getData("gr_1", 1, 1), 120);
    EXPECT_EQ(window->dw_1.seriesName("gr_x", 1), "");

    // A Modify draws anew; with redraw off only once redraw is back on.
    window->dw_1.setRedraw(false);
    EXPECT_EQ(window->dw_1.modify("Gr_1.graphtype = 13"), "");
    EXPECT_EQ(chart().style().graphType, 12);
    window->dw_1.setRedraw(true);
    EXPECT_EQ(chart().style().graphType, 13);
    ASSERT_EQ(chart().chart()->series().size(), 1);
    EXPECT_NE(qobject_cast<QPieSeries *>(chart().chart()->series().first()), nullptr);
    EXPECT_EQ(window->dw_1.modify("Gr_1.graphtype = 7"), "");
    EXPECT_NE(qobject_cast<QBarSeries *>(chart().chart()->series().first()), nullptr);

    // Another object that is no graph shows its rows again.
    dw::Definition grid = window->dw_1.definition();
    grid.processing = dw::Processing::Grid;
    grid.objects.clear();
    window->dw_1.setDefinition(grid);
    EXPECT_FALSE(window->dw_1.graphView()->isVisibleTo(window->dw_1.widget()));
    EXPECT_TRUE(window->dw_1.view()->isVisibleTo(window->dw_1.widget()));
}

TEST_F(GraphViewTest, AGraphItsRowsCannotGiveIsDrawnEmptyWithTheReasonKept)
{
    EXPECT_EQ(window->dw_1.modify("gr_1.values='jzrc + nosuch'"), "");
    EXPECT_EQ(chart().data().categoryCount(), 0);
    EXPECT_TRUE(window->dw_1.graphView()->error().contains("nosuch")) << window->dw_1.graphView()->error().toStdString();
    EXPECT_EQ(window->dw_1.modify("gr_1.values='jzrc'"), "");
    EXPECT_EQ(chart().data().categoryCount(), 3);
    EXPECT_EQ(window->dw_1.graphView()->error(), "");
}

TEST_F(GraphViewTest, DoubleClickOnAPointShowsItsMonthsCounts)
{
    window->dw_1.doubleClickAt(at(0, 120));
    window->dw_1.doubleClickAt(at(2, 90) + QPoint(2, -2));
    window->dw_1.doubleClickAt(at(0.5, 20));
    window->dw_1.doubleClickAt(QPoint(5000, 5000));
    EXPECT_EQ(window->shown, QStringList({"急诊人次120\r\n会诊人次7 (dwo gr_1)", "急诊人次90\r\n会诊人次4 (dwo gr_1)",
                                          "nothing (row 0, dwo gr_1)", "nothing (row 0, dwo )"}));
    // A real double click on the chart reaches the same script.
    QWidget *viewport = chart().viewport();
    const QPoint on = viewport->mapFrom(window->dw_1.graphView(), at(1, 60));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, on, viewport->mapToGlobal(on), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &dbl);
    EXPECT_EQ(window->shown.size(), 5);
    EXPECT_EQ(window->shown.value(4), "急诊人次60\r\n会诊人次1 (dwo gr_1)");

    int series = 9;
    int point = 9;
    EXPECT_FALSE(window->dw_1.objectAtPointer("gr_2", series, point));
    EXPECT_EQ(series, 0);
}

TEST_F(GraphViewTest, CopiesAndPrintsTheGraphAsItShows)
{
    EXPECT_EQ(window->dw_1.clipboard("gr_9"), -1);
    EXPECT_TRUE(fakes.clipboard.image().isNull());
    EXPECT_EQ(window->dw_1.clipboard("Gr_1"), 1);
    EXPECT_EQ(fakes.clipboard.image().size(), chart().picture().size());

    ASSERT_EQ(window->dw_1.print(), 1);
    ASSERT_EQ(fakes.printer.printed.size(), 1);
    const QList<QPicture> &pages = fakes.printer.printed[0].second;
    ASSERT_EQ(pages.size(), 1);
    const QRect drawn = pages[0].boundingRect();
    EXPECT_GT(drawn.width(), 400) << "across the printable width";
    EXPECT_NEAR(double(drawn.width()) / drawn.height(), double(chart().width()) / chart().height(), 0.02)
        << "in the shape it shows";
    EXPECT_EQ(fakes.printer.printed[0].first.documentName, "d_trend");

    fakes.printer.printAnswer = false;
    QString error;
    EXPECT_EQ(window->dw_1.print(&error), -1);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
