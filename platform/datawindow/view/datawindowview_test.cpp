/*
 * Checks what a data window's view shows against small definitions parsed from YAML text: sizes
 * under zoom, colours of cells and headings, tooltips, edit masks, scrolling and copied text. The
 * tests put a DataWindow under a DataWindowView and connect the events they need to the view by
 * hand. They then change the object and read the model's roles, the table's geometry or the pixels
 * of a grabbed picture. Rows count from 1 in the data window and from 0 in the model, so the tests
 * convert between the two.
 */
#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/view/bandwidget.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/datawindow/view/gridmodel.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// The columns are not declared in the order of their x: yjfj (420) is declared after bz (700) but
// stands before it. So view column 1 is yjfj and view column 2 is bz, which the colour test below
// relies on. The part of a colour after the tab is an expression, worked out for each row.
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

// Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
// that returns bool. The caller stops the test on a false result.
bool load(dw::DataWindow &dw)
{
    QString error;
    auto d = dw::parseDefinition(kList, "d_list.dw.yaml", error);
    EXPECT_TRUE(d) << error.toStdString();
    if (d)
        dw.setDefinition(*d);
    return bool(d);
}

// What the zoom scales, measured in pixels except for the font, which is in points.
struct Sizes
{
    int column;
    int row;
    int header;
    double points;
};

// Needs at least one row: without one, index(0, 0) is invalid and the font read from it would be a
// default QFont. The first BandWidget found under the view is taken as the header band.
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
    // The view holds the object only by a const reference, so the test passes changes on to it.
    dw.events.rowsChanged = [&view] { view.refresh(); };
    const Sizes actual = sizesOf(view);
    EXPECT_EQ(actual.points, 10.0);

    EXPECT_EQ(dw.modify("datawindow.zoom=200"), "");
    EXPECT_EQ(dw.describe("datawindow.zoom"), "200");
    const Sizes doubled = sizesOf(view);
    // Sizes are whole pixels, so one pixel of rounding is allowed: 33.3 is shown as 33 and its
    // double 66.6 as 67, while 2 * 33 is 66.
    EXPECT_NEAR(doubled.column, 2 * actual.column, 1);
    EXPECT_NEAR(doubled.row, 2 * actual.row, 1);
    EXPECT_NEAR(doubled.header, 2 * actual.header, 1);
    EXPECT_EQ(doubled.points, 20.0);

    // Not a number, empty, too small, too large, and not whole. modify() answers with an empty
    // string when it accepts a change and with a message when it refuses one.
    for (const char *refused : {"abc", "", "5", "1001", "50.5"}) {
        SCOPED_TRACE(refused);
        EXPECT_NE(dw.modify(QString("datawindow.zoom=%1").arg(refused)), "");
        EXPECT_NE(dw.modify(QString("datawindow.print.preview.zoom='%1'").arg(refused)), "");
    }
    EXPECT_EQ(dw.describe("datawindow.zoom"), "200") << "a refused zoom changes nothing";
    // Blanks around the number are dropped, so the zoom reads back as "75".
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
    // Takes the pixel 3 in from the cell's right edge and 3 down, where a short text starting at
    // the left does not reach. The point is mapped from the table's viewport to the view because
    // the picture is of the whole view.
    const auto probe = [&](int row) {
        const QRect cell = t->visualRect(view.model()->index(row, 1));
        return picture.pixelColor(t->viewport()->mapTo(&view, cell.topLeft() + QPoint(cell.width() - 3, 3)));
    };
    EXPECT_EQ(probe(0), QColor(255, 0, 0));
    EXPECT_EQ(probe(1), QColor(236, 242, 249));

    // A highlight of the current row follows it.
    const auto current = [&](int row) {
        // Column 2 is bz, whose background compares currentrow() with getrow(), so its colour
        // depends on the current row and not on the row's data.
        return view.model()->data(view.model()->index(row, 2), Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(current(0), QColor(255, 255, 0));
    dw.events.rowFocusChanged = [&view](long row) { view.currentRowChanged(row); };
    ASSERT_EQ(dw.setRow(2), 1);
    EXPECT_EQ(current(0), QColor(255, 255, 255));
    EXPECT_EQ(current(1), QColor(255, 255, 0));
}

// A grid as the registration queries have it: headings of their own colour,
// font and ink, a card number in a narrow column, a temperature through its
// edit mask.
const char *kCards = R"yaml(name: d_cards
columns:
  - {name: jzkh, type: char(20), x: 10, width: 200}
  - {name: tw, type: decimal(1), x: 220, width: 300, values: [["不升", "-1"]],
     edit: {style: editmask, mask: "#,###.0"}}
  - {name: mb, type: decimal(0), x: 530, width: 300, format: "0.00", edit: {style: editmask, mask: "###"}}
  - {name: bz, type: char(8), x: 840, width: 300, edit: {style: editmask, mask: "!!!!"}}
  - {name: csbz, type: number, x: 1150, width: 200, edit: {style: checkbox}, checkbox: {on: 1, off: 0}}
bands:
  header: {height: 100}
  detail: {height: 72}
objects:
  - {type: text, name: jzkh_t, band: header, x: 10, y: 4, width: 200, height: 92, text: 就诊卡号, alignment: 0,
     color: "0\trgb(0,0,255)", background: {color: "16777215\trgb(166,202,240)"},
     font: {face: 宋体, height: -12, weight: 700}}
  - {type: text, name: tw_t, band: header, x: 220, y: 4, width: 300, height: 92, text: 体温}
)yaml";

// A shown view over the kCards definition, with the events for rows, selection and current row
// connected to it.
class CardGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        auto d = dw::parseDefinition(kCards, "d_cards.dw.yaml", error);
        ASSERT_TRUE(d) << error.toStdString();
        dw.setDefinition(*d);
        // The view was made before the definition was set, so it learns the columns from a
        // refresh() that follows.
        dw.events.rowsChanged = [this] { view.refresh(); };
        dw.events.selectionChanged = [this] { view.selectionChanged(); };
        dw.events.rowFocusChanged = [this](long row) { view.currentRowChanged(row); };
        view.resize(600, 300);
        view.show();
    }
    // The tooltip belongs to the whole application, so one left open would still be visible to the
    // next test.
    void TearDown() override { QToolTip::hideText(); }

    // Returns the new row's number, counted from 1. Without a second argument the temperature is
    // null and its cell is empty.
    long addRow(const char *card, const rt::Value &tw = {})
    {
        const long row = dw.insertRow(0);
        dw.setItem(row, "jzkh", rt::Value(QString::fromUtf8(card)));
        dw.setItem(row, "tw", tw);
        return row;
    }
    QString shown(long row, int viewColumn) const
    {
        return view.model()->data(view.model()->index(int(row - 1), viewColumn), Qt::DisplayRole).toString();
    }

    // The view refers to dw, so dw is declared first: it is then built before the view and
    // destroyed after it.
    dw::DataWindow dw;
    dw::DataWindowView view{dw};
};

TEST_F(CardGrid, ACutOffCellShowsItsWholeTextAsItsTooltip)
{
    struct Case
    {
        const char *text;
        bool tooltip;
    };
    // A tooltip takes its time to go: the cases that show none come first.
    const Case cases[] = {
        {"82", false},
        {"", false},
        {"8246140100247 8246140100248", true},   // wider than its column
    };
    QTableView *t = view.table();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from no rows keeps the text under test in model row 0.
        dw.reset();
        addRow(c.text);
        const QRect cell = t->visualRect(view.model()->index(0, 0));
        // Sent to the viewport, as a real hover would be; the table then hands the event to the
        // cell's delegate.
        QHelpEvent help(QEvent::ToolTip, cell.center(), t->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(t->viewport(), &help);
        EXPECT_EQ(QToolTip::isVisible(), c.tooltip);
        if (c.tooltip) {
            EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.text));
        }
    }
}

TEST_F(CardGrid, HeadingsKeepTheirOwnColourFontAndInk)
{
    addRow("8246140100247");
    const QAbstractItemModel &m = *view.model();
    const QFont font = m.headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>();
    // A QFont holds its size either in pixels or in points. Pixels are converted at 96 to the
    // inch: 16 * 72 / 96 = 12 points.
    EXPECT_EQ(font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96 : font.pointSizeF(), 12.0);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              int(Qt::AlignLeft));
    EXPECT_FALSE(m.headerData(1, Qt::Horizontal, Qt::BackgroundRole).isValid()) << "a heading without a colour";

    // Drawn edge to edge in its own colour, not the style's grey.
    QHeaderView *h = view.table()->horizontalHeader();
    const QImage picture = h->viewport()->grab().toImage();
    // Both probes keep 3 or 4 pixels from the edges, clear of the grid lines at the right and
    // bottom and of the heading's text in the middle.
    const int x = h->sectionViewportPosition(0) + h->sectionSize(0) - 4;
    EXPECT_EQ(picture.pixelColor(x, 3), QColor(166, 202, 240));
    EXPECT_EQ(picture.pixelColor(x, h->height() - 4), QColor(166, 202, 240));
}

TEST_F(CardGrid, NumbersWithoutAFormatShowThroughTheirEditMask)
{
    struct Case
    {
        rt::Value value;
        const char *tw;
    };
    // tw has no display format, so its mask "#,###.0" is used: 1234.5 gets a thousands separator
    // and 37.0 keeps its decimal.
    const Case cases[] = {
        {rt::Value(37.0), "37.0"},
        {rt::Value(36.8), "36.8"},
        {rt::Value(1234.5), "1,234.5"},
        {rt::Value(-1.0), "不升"},   // the code table comes first
        {rt::Value(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tw);
        dw.reset();
        const long row = addRow("1", c.value);
        dw.setItem(row, "mb", rt::Value(80.0));
        dw.setItem(row, "bz", rt::Value(QStringLiteral("abc")));
        EXPECT_EQ(shown(row, 1), QString::fromUtf8(c.tw));
        EXPECT_EQ(shown(row, 2), "80.00") << "a display format of its own wins over the mask";
        EXPECT_EQ(shown(row, 3), "abc") << "a text's mask is for typing only";
    }
}

TEST_F(CardGrid, SelectingRowsRepaintsThemWhereTheyAre)
{
    for (int i = 0; i < 200; ++i)
        addRow(QByteArray::number(i).constData());
    QCoreApplication::processEvents();   // the rows laid out
    QTableView *t = view.table();
    t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum() / 2);
    // rowAt() counts from 0 and selectRow() from 1. With first = 100, row is 103, which is model
    // row 102: two rows below the top one and already in view, so selecting it gives no reason to
    // scroll.
    const int first = t->rowAt(0);
    ASSERT_GT(first, 10);
    const long row = first + 3;
    ASSERT_EQ(dw.selectRow(row, true), 1);
    EXPECT_EQ(t->rowAt(0), first);
    EXPECT_EQ(view.model()->data(view.model()->index(int(row - 1), 0), Qt::BackgroundRole).value<QBrush>(),
              QApplication::palette().brush(QPalette::Highlight));
    EXPECT_EQ(dw.modify("jzkh_t.text='卡号'"), "");
    EXPECT_EQ(t->rowAt(0), first) << "a change of a property leaves the rows where they are";
    // Row 2 lies above the visible part, so the table scrolls up just far enough to make it the
    // top row, model row 1.
    ASSERT_EQ(dw.setRow(2), 1);
    EXPECT_EQ(t->rowAt(0), 1) << "a new current row is brought into view";
}

TEST_F(CardGrid, CopiesShowWhatTheCellsShowAndCheckBoxesTheirValue)
{
    const long row = addRow("8246140100247", rt::Value(37.0));
    dw.setItem(row, "csbz", rt::Value(1.0));
    EXPECT_EQ(view.model()->copyText(row, 1), "37.0");
    EXPECT_EQ(view.model()->copyText(row, 4), "1");
    // The columns mb and bz are null here and still take their places as empty texts, hence three
    // tabs between "37.0" and "1".
    EXPECT_EQ(view.model()->copyText(row), "8246140100247\t37.0\t\t\t1");
}

} // namespace
