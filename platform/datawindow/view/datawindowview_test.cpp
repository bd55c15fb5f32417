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
  - {name: bz, type: char(4), x: 700, width: 200,
     background: {color: "16777215\tif(currentrow() = getrow(), rgb(255,255,0), rgb(255,255,255))"}}
  - {name: yjfj, type: char(4), x: 420, width: 200,
     background: {color: "16777215\tcase(yjfj when 'Ⅰ级' then rgb(255,0,0) else rgb(236,242,249))"}}
bands:
  header: {height: 120}
  detail: {height: 80}
objects:
  - {type: text, name: st_title, band: header, x: 10, y: 8, width: 400, height: 100, text: 名单}
)yaml";

bool load(dw::DataWindow &dw)
{
    QString error;
    auto d = dw::parseDefinition(kList, "d_list.dw.yaml", error);
    EXPECT_TRUE(d) << error.toStdString();
    if (d)
        dw.setDefinition(*d);
    return bool(d);
}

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
    dw::DataWindow dw;
    ASSERT_TRUE(load(dw));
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

TEST(DataWindowView, CellsAreDrawnInTheirRowsColours)
{
    dw::DataWindow dw;
    ASSERT_TRUE(load(dw));
    for (const char *grade : {"Ⅰ级", "Ⅲ级"})
        dw.setItem(dw.insertRow(0), "yjfj", rt::Value(QString::fromUtf8(grade)));
    dw::DataWindowView view(dw);
    view.resize(600, 300);
    view.refresh();
    const QImage picture = view.grab().toImage();
    QTableView *t = view.table();
    const auto probe = [&](int row) {
        const QRect cell = t->visualRect(view.model()->index(row, 1));
        return picture.pixelColor(t->viewport()->mapTo(&view, cell.topLeft() + QPoint(cell.width() - 3, 3)));
    };
    EXPECT_EQ(probe(0), QColor(255, 0, 0));
    EXPECT_EQ(probe(1), QColor(236, 242, 249));

    // A highlight of the current row follows it.
    const auto current = [&](int row) {
        return view.model()->data(view.model()->index(row, 2), Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(current(0), QColor(255, 255, 0));
    dw.events.rowFocusChanged = [&view](long row) { view.currentRowChanged(row); };
    ASSERT_EQ(dw.setRow(2), 1);
    EXPECT_EQ(current(0), QColor(255, 255, 255));
    EXPECT_EQ(current(1), QColor(255, 255, 0));
}

} // namespace
