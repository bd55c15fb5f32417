/*
 * Drives a data window control inside an opened runtime window and checks what the banded view
 * shows and answers. A base fixture opens the window and loads a YAML definition. One derived
 * fixture fills a three-row form, the other six charges in three groups. Tests turn band or object
 * positions into pixels, click or point there, and compare hits, logged events, recorded texts and
 * pixel colours.
 */
#include "platform/datawindow/datawindowcontrol.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/view/bandedarea.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// A user's record as a form: labels beside the fields, a department button.
const char *kForm = R"yaml(name: d_form
processing: freeform
columns:
  - {name: yhdm, type: char(10), x: 300, y: 20, width: 400, height: 80, tabsequence: 10, border: 5}
  - {name: yhm, type: char(20), x: 300, y: 120, width: 400, height: 80, tabsequence: 20}
  - {name: ksmc, type: char(20), x: 300, y: 220, width: 400, height: 80, background: {color: 65535}}
bands:
  detail: {height: 340}
objects:
  - {type: text, name: yhdm_t, band: detail, x: 20, y: 20, width: 260, height: 80, text: 用户代码：}
  - {type: text, name: yhm_t, band: detail, x: 20, y: 120, width: 260, height: 80, text: 姓名：}
  - {type: button, name: cb_ksmc, band: detail, x: 720, y: 220, width: 200, height: 80, text: 科室}
)yaml";

// The window under test. The scripts it sets log the event's name and arguments joined by spaces,
// such as "itemchanged 2 yhdm 0009", and answer 0, with which the edits in these tests go through.
class w_form : public rt::Window
{
public:
    dw::DataWindowControl dw_1;
    QStringList log;

    w_form()
    {
        declareClass("w_form");
        dw_1.setGeometry(0, 0, 1200, 1200);
        addControl(dw_1);
        for (const char *name : {"buttonclicked", "itemchanged", "itemfocuschanged"}) {
            // The name is captured by value because the loop variable is gone when the event
            // fires; the literal it points to lives on.
            dw_1.setScript(name, [this, name](const rt::ValueList &args) {
                QStringList parts{QString::fromLatin1(name)};
                for (const rt::Value &a : args)
                    parts << a.toString();
                log << parts.join(' ');
                return rt::Value(qint32(0));
            });
        }
    }
};
// Registers the class under its name, which is how openWindow can create it from a string.
const rt::WindowClass<w_form> formClass("w_form");

// The window with a data window object of the test's.
class OpenedWindowTest : public ::testing::Test
{
protected:
    w_form *window = nullptr;

    // A failed ASSERT leaves this helper but not its caller, so each set-up wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop before touching a missing window.
    void open(const char *yaml)
    {
        ASSERT_EQ(rt::openWindow("w_form"), 1);
        window = static_cast<w_form *>(rt::findWindow("w_form"));
        ASSERT_NE(window, nullptr);
        QString error;
        auto d = dw::parseDefinition(yaml, "d_test.dw.yaml", error);
        ASSERT_TRUE(d) << error.toStdString();
        dw().setDefinition(*d);
    }
    void TearDown() override
    {
        // The window is still null when opening it failed.
        if (window)
            window->close();
        // Objects given to deleteLater go only when their deferred-delete events are delivered. No
        // event loop runs between tests, so these are sent by hand before the next test opens a
        // window of the same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    dw::DataWindowControl &dw() { return window->dw_1; }
};

class BandedAreaTest : public OpenedWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open(kForm));
        // insertRow(0) adds at the end and returns the new row's number, which setItem then uses,
        // so the codes stand in rows 1 to 3.
        for (const char *code : {"0001", "0002", "0003"})
            dw().setItem(dw().insertRow(0), "yhdm", rt::Value(code));
        // Drops what filling the rows may have logged, so a test sees the events of its own
        // actions.
        window->log.clear();
    }
    // The centre of an object of row 1, by its window-unit rectangle.
    QPoint at(long row, int x, int y, int width, int height)
    {
        // The scale is measured, not assumed: the yhdm cell is known to be 400 by 80 units, so its
        // pixel size gives pixels per unit. Row 1 must be fully in sight, since cellRect cuts off
        // what is not.
        const QRect first = dw().view()->cellRect(1, dw().columnNumber("yhdm"));   // x 300, y 20, 400 × 80
        const double sx = first.width() / 400.0;
        const double sy = first.height() / 80.0;
        const int rowHeight = dw().view()->banded()->rowHeight();
        // Works from the yhdm cell's corner. For x 20 and width 260 the centre is 150 units left
        // of it; at 0.25 pixels a unit that is 37 pixels to the left. The form has no band but the
        // detail, so each further row lies one row height lower.
        return QPoint(first.left() + int((x - 300 + width / 2) * sx),
                      first.top() + int((y - 20 + height / 2) * sy) + int(row - 1) * rowHeight);
    }
};

TEST_F(BandedAreaTest, FreeformRowsStandOneUnderTheOtherWithObjectsWhereTheySay)
{
    dw::DataWindowView *view = dw().view();
    EXPECT_FALSE(view->isGrid());
    EXPECT_TRUE(view->table()->isHidden());
    const dw::PointerHit label = view->hitAt(at(1, 20, 20, 260, 80));
    EXPECT_EQ(label.row, 1);
    EXPECT_EQ(label.object, "yhdm_t");
    const dw::PointerHit field = view->hitAt(at(2, 300, 120, 400, 80));
    EXPECT_EQ(field.row, 2);
    EXPECT_EQ(field.object, "yhm");

    // The real pointer is moved, because getObjectAtPointer is asked without a position; it
    // answers the name, a tab and the row.
    QCursor::setPos(view->mapToGlobal(at(3, 20, 120, 260, 80)));
    EXPECT_EQ(dw().getObjectAtPointer(), "yhm_t\t3");

    // The yellow background of ksmc in row 2, as drawn.
    const QImage picture = view->grab().toImage();
    // 65535 is 0xFFFF with red in the lowest byte, so red and green are full and blue is zero. The
    // set-up fills in yhdm alone, so no text of ksmc covers the pixel.
    EXPECT_EQ(picture.pixelColor(at(2, 300, 220, 400, 80)), QColor(255, 255, 0));
}

TEST_F(BandedAreaTest, TheObjectAtThePointerIsTheOneClickedWhileTheClickIsAnswered)
{
    QString seen;
    dw().setScript("clicked", [&](const rt::ValueList &) {
        seen = dw().getObjectAtPointer();
        return rt::Value(qint32(0));
    });
    // The pointer is parked elsewhere, so the right answer can come only from the click's own
    // position.
    QCursor::setPos(QPoint(0, 0));
    dw().clickAt(at(3, 20, 20, 260, 80));
    EXPECT_EQ(seen, "yhdm_t\t3");
}

TEST_F(BandedAreaTest, ButtonsOfTheDetailBandAnswerForTheirRow)
{
    dw().clickAt(at(2, 720, 220, 200, 80));
    // The logged arguments are the row, a 0 and the button's name. The click must also make its
    // row the current one.
    EXPECT_TRUE(window->log.contains("buttonclicked 2 0 cb_ksmc")) << window->log.join('|').toStdString();
    EXPECT_EQ(dw().getRow(), 2);
}

TEST_F(BandedAreaTest, EditingAFormFieldWorksAsInTheGrid)
{
    dw().clickAt(at(2, 300, 20, 400, 80));
    ASSERT_EQ(dw().getRow(), 2);
    ASSERT_EQ(dw().getColumnName(), "yhdm");
    QWidget *editor = dw().view()->editor();
    ASSERT_NE(editor, nullptr);
    // The editor has to cover the cell exactly, wherever the form places the field.
    EXPECT_EQ(editor->geometry(), dw().view()->cellRect(2, 1));
    rt::testing::typeText(dw(), "0009");
    // Tab both commits the text and moves on to the next field in tab order, from yhdm to yhm.
    rt::testing::pressKey(dw(), Qt::Key_Tab);
    EXPECT_EQ(dw().getItemString(2, "yhdm"), "0009");
    EXPECT_EQ(dw().getColumnName(), "yhm");
    // Just the last two entries are compared, as the opening click may have logged a focus change
    // of its own. The order matters: the change is reported before the focus moves.
    EXPECT_EQ(window->log.mid(window->log.size() - 2),
              (QStringList{"itemchanged 2 yhdm 0009", "itemfocuschanged 2 yhm"}));

    // Leaves a picture of the form in the temp folder for a person to look at; nothing is checked
    // against it.
    const QString folder = QDir::temp().filePath("edis-dw-edit");
    QDir().mkpath(folder);
    window->widget()->resize(400, 360);
    window->widget()->grab().save(QDir(folder).filePath("freeform.png"));
}

// Charges by department: a yellow heading over each department's rows and a
// line under them with the department's total and count. Every band is as
// high as a row, so the n-th band on screen starts n rows down.
const char *kGroups = R"yaml(name: d_groups
processing: tabular
columns:
  - {name: ks, type: char(10), x: 0, y: 0, width: 400, height: 60}
  - {name: je, type: number, x: 400, y: 0, width: 400, height: 60}
bands:
  header: {height: 60}
  header.1: {height: 60, color: 65535}
  detail: {height: 60}
  trailer.1: {height: 60}
groups:
  - {level: 1, columns: [ks]}
objects:
  - {type: compute, name: ks_h, band: header.1, x: 0, y: 0, width: 800, height: 60, expression: "'科室 ' + ks"}
  - {type: compute, name: je_sum, band: trailer.1, x: 0, y: 0, width: 400, height: 60, expression: sum(je for group 1)}
  - {type: compute, name: je_count, band: trailer.1, x: 400, y: 0, width: 400, height: 60, expression: count(je for group 1)}
  - {type: compute, name: je_share, band: trailer.1, x: 800, y: 0, width: 400, height: 60, format: "0.00%",
     expression: sum(je for group 1) / sum(je for all)}
)yaml";

// Groups of two, one and three rows make twelve bands: three headers, six rows and three trailers,
// numbered 0 to 11 from the top.
class GroupBandsTest : public OpenedWindowTest
{
protected:
    dw::BandedArea *rows = nullptr;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open(kGroups));
        // The totals are 3 for A, 3 for B and 15 for C, 21 in all, from which the shares in the
        // trailers follow.
        const std::pair<const char *, int> charges[] = {{"A", 1}, {"A", 2}, {"B", 3}, {"C", 4}, {"C", 5}, {"C", 6}};
        for (const auto &[ks, je] : charges) {
            const long row = dw().insertRow(0);
            dw().setItem(row, "ks", rt::Value(QString::fromLatin1(ks)));
            dw().setItem(row, "je", rt::Value(qint32(je)));
        }
        rows = dw().view()->banded();
        // Comes after the last setItem, so the groups are laid out from the final departments.
        rows->refresh();
    }
    // The middle of the left half of the n-th band, in the view's coordinates.
    QPoint band(int n, bool right = false)
    {
        const int h = rows->rowHeight();
        // With bands 15 high, band 4 gives y 67. In a viewport 1200 wide x is 150, or 750 for the
        // right side. The count starts at the viewport's top, so after scrolling band 0 is
        // whichever band stands there.
        const QPoint inRows(rows->viewport()->width() / 8 + (right ? rows->viewport()->width() / 2 : 0), n * h + h / 2);
        return rows->viewport()->mapTo(dw().view(), inRows);
    }
};

TEST_F(GroupBandsTest, EachGroupHasItsHeaderAboveAndItsTrailerBelowItsRows)
{
    struct Expected
    {
        const char *object;
        long row;
    };
    // Headers answer the group's first row, trailers its last.
    const Expected bands[] = {{"ks_h", 1},   {"ks", 1}, {"ks", 2}, {"je_sum", 2}, {"ks_h", 3},
                              {"ks", 3},     {"je_sum", 3}, {"ks_h", 4}, {"ks", 4}, {"ks", 5},
                              {"ks", 6},     {"je_sum", 6}};
    for (int n = 0; n < int(std::size(bands)); ++n) {
        const dw::PointerHit hit = dw().view()->hitAt(band(n));
        EXPECT_EQ(hit.object, bands[n].object) << "band " << n;
        EXPECT_EQ(hit.row, bands[n].row) << "band " << n;
    }
    EXPECT_EQ(dw().view()->hitAt(band(11, true)).object, "je_count");
    // Twelve bands end at number 11; a point below them hits no row, which reads as 0.
    EXPECT_EQ(dw().view()->hitAt(band(12)).row, 0);
    // Rows sit below the headers above them, and their edits follow them there.
    const QRect cell = dw().view()->cellRect(4, dw().columnNumber("je"));
    // Row 4 is band 8: four bands of A, three of B and C's header come before it.
    EXPECT_TRUE(cell.contains(band(8, true))) << cell.y();

    QCursor::setPos(dw().view()->mapToGlobal(band(7)));
    EXPECT_EQ(dw().getObjectAtPointer(), "ks_h\t4");
}

TEST_F(GroupBandsTest, TrailersShowTheirGroupsTotalsAndHeadersTheirColour)
{
    QStringList texts;
    // Recording is on just around the grab, so the list holds the texts of that paint. Columns are
    // not recorded, which is why the departments and amounts of the rows are missing from it.
    rows->recordTexts(&texts);
    const QImage picture = dw().view()->grab().toImage();
    rows->recordTexts(nullptr);
    // A computed field shows in its display format.
    EXPECT_EQ(texts, (QStringList{"科室 A", "3", "2", "14.29%", "科室 B", "3", "1", "14.29%", "科室 C", "15", "3", "71.43%"}));
    // Past the header text's end: the band's own yellow; a row is white.
    const QPoint header = band(4, true) + QPoint(rows->viewport()->width() / 4, 0);
    // The point lies at seven eighths of the width. Band 4 is B's header and band 5 its row.
    EXPECT_EQ(picture.pixelColor(header), QColor(255, 255, 0));
    EXPECT_EQ(picture.pixelColor(band(5, true) + QPoint(rows->viewport()->width() / 4, 0)), QColor(Qt::white));
}

TEST_F(GroupBandsTest, ScrollingShowsTheBandsFromTheOneAtTheTop)
{
    // A short view: scrolled down three bands, the first on screen is row 3's header.
    window->widget()->resize(400, 200);
    dw().setGeometry(0, 0, 400, 200);
    // Lets the resize reach the view, so the scroll range is set for the new height before it is
    // read.
    QCoreApplication::processEvents();
    // With nothing to scroll, setValue would be held at 0 and the checks below would mean little.
    ASSERT_GT(rows->verticalScrollBar()->maximum(), 0);
    // Four heights pass A's header, its two rows and its trailer, which puts B's header at the
    // top.
    rows->verticalScrollBar()->setValue(4 * rows->rowHeight());
    const dw::PointerHit top = dw().view()->hitAt(band(0));
    EXPECT_EQ(top.object, "ks_h");
    EXPECT_EQ(top.row, 3);
    // The current row brought into sight lands its detail band in view.
    rows->verticalScrollBar()->setValue(0);
    // Starting again from the top makes scrollToRow do the moving down to row 6, which is band 10.
    rows->scrollToRow(6);
    EXPECT_EQ(dw().view()->hitAt(dw().view()->cellRect(6, 1).center()).row, 6);
}

} // namespace
