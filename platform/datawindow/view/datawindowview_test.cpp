#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/view/bandwidget.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/datawindow/view/gridmodel.h"

#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

const char *kList = R"yaml(name: d_list
columns:
  - {name: brxm, type: char(20), x: 10, width: 400, font: {height: -10}}
bands:
  header: {height: 120}
  detail: {height: 80}
objects:
  - {type: text, name: st_title, band: header, x: 10, y: 8, width: 400, height: 100, text: 名单}
)yaml";

struct Sizes
{
    int column;
    int row;
    int header;
    double points;
};

Sizes sizesOf(const dw::DataWindowView &view)
{
    const auto *header = view.findChild<dw::BandWidget *>();
    return {view.table()->columnWidth(0), view.table()->verticalHeader()->defaultSectionSize(), header->height(),
            view.model()->data(view.model()->index(0, 0), Qt::FontRole).value<QFont>().pointSizeF()};
}

TEST(DataWindowView, ZoomScalesColumnsRowsBandsAndFonts)
{
    QString error;
    auto d = dw::parseDefinition(kList, "d_list.dw.yaml", error);
    ASSERT_TRUE(d) << error.toStdString();
    dw::DataWindow dw;
    dw.setDefinition(*d);
    dw.insertRow(0);
    dw::DataWindowView view(dw);
    dw.events.rowsChanged = [&view] { view.refresh(); };
    const Sizes actual = sizesOf(view);
    EXPECT_EQ(actual.points, 10.0);

    EXPECT_EQ(dw.modify("datawindow.zoom=200"), "");
    EXPECT_EQ(dw.describe("datawindow.zoom"), "200");
    const Sizes doubled = sizesOf(view);
    EXPECT_NEAR(doubled.column, 2 * actual.column, 1);
    EXPECT_NEAR(doubled.row, 2 * actual.row, 1);
    EXPECT_NEAR(doubled.header, 2 * actual.header, 1);
    EXPECT_EQ(doubled.points, 20.0);

    for (const char *refused : {"abc", "", "5", "1001", "50.5"}) {
        SCOPED_TRACE(refused);
        EXPECT_NE(dw.modify(QString("datawindow.zoom=%1").arg(refused)), "");
        EXPECT_NE(dw.modify(QString("datawindow.print.preview.zoom='%1'").arg(refused)), "");
    }
    EXPECT_EQ(dw.describe("datawindow.zoom"), "200") << "a refused zoom changes nothing";
    EXPECT_EQ(dw.modify("datawindow.print.preview.zoom=' 75 '"), "");
    EXPECT_EQ(dw.describe("datawindow.print.preview.zoom"), "75");
}

} // namespace
