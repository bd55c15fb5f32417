/*
 * Drives a data window control inside a real window and checks what the user would see and which
 * events the scripts receive. A fixture opens the window, loads a grid definition from YAML text
 * and inserts three rows, and a derived fixture swaps in a definition whose columns take input.
 * Scripts set on the control append each event to a log, so one comparison checks the events,
 * their arguments, their order and that nothing else was raised. Tests therefore clear the log
 * just before the action they measure. The last test builds its control without a window class,
 * because there the frame's widgets must be destroyed before the control.
 */
#include "platform/datawindow/datawindowcontrol.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/print_preview.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/datawindow/view/gridmodel.h"
#include "platform/runtime/units.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

#include <memory>

#include <gtest/gtest.h>

namespace {

// The columns show in order of x, so the computed field at 850 comes between csbz at 700 and rc_2
// at 1000 and has view index 4. Leaving out the hidden ksdm, the view indexes run from 0 to 5. The
// headings cover three ways of finding a text: by name (jlxh_t), by position over the column (t_1)
// and none at all (csbz).
const char *kGrades = R"yaml(name: d_grades
columns:
  - {name: jlxh, dbname: t.jlxh, type: char(18), x: 10, width: 300}
  - {name: xtyjfj, dbname: t.xtyjfj, type: char(20), x: 320, width: 200,
     background: {color: "16777215\tcase(xtyjfj when 'Ⅰ级' then rgb(255,0,0) else rgb(255,255,255))"}}
  - {name: tw, dbname: t.tw, type: decimal(1), x: 530, width: 150, format: "0.00", values: "不升\t-1/"}
  - {name: csbz, dbname: t.csbz, type: number, x: 700, width: 100, edit: {style: checkbox}, checkbox: {on: 1, off: 0}}
  - {name: ksdm, dbname: t.ksdm, type: char(10), visible: 0}
  - {name: rc_2, dbname: t.rc, type: long, x: 1000, width: 100}
bands:
  header: {height: 200}
  detail: {height: 72}
objects:
  - {type: text, name: st_title, band: header, x: 10, y: 8, width: 900, height: 80, text: 预检分级, alignment: 2}
  - {type: text, name: jlxh_t, band: header, x: 10, y: 120, width: 300, height: 72, text: 记录序号}
  - {type: text, name: t_1, band: header, x: 320, y: 120, width: 200, height: 72, text: 预检分级}
  - {type: text, name: rc_t_2, band: header, x: 1010, y: 120, width: 100, height: 72, text: 人次}
  - {type: compute, name: twx2, band: detail, x: 850, width: 100, expression: "tw * 2", format: "0.0"}
)yaml";

// Logs each event as its name followed by its arguments, joined by blanks: a click on row 3 of
// jlxh becomes "clicked 3 jlxh".
class w_gradelist : public rt::Window
{
public:
    dw::DataWindowControl dw_1;
    QStringList log;

    w_gradelist()
    {
        declareClass("w_gradelist");
        dw_1.setGeometry(0, 0, 2000, 1200);
        addControl(dw_1);
        for (const char *name : {"clicked", "doubleclicked", "rowfocuschanged"}) {
            // The script captures the pointer name by value; it points to a string literal, so it
            // stays valid after the loop has ended.
            dw_1.setScript(name, [this, name](const rt::ValueList &args) {
                QStringList parts{QString::fromLatin1(name)};
                // Pointer events: leave out xpos and ypos, which depend on the screen.
                const bool pointer = QLatin1String(name) != QLatin1String("rowfocuschanged");
                // A pointer event brings xpos, ypos, row and dwo, so skipping two leaves row and
                // dwo. rowfocuschanged has just the row, and nothing is skipped.
                for (const rt::Value &a : args.mid(pointer ? 2 : 0))
                    parts << a.toString();
                log << parts.join(' ');
                return rt::Value(answerClick && QLatin1String(name) == QLatin1String("clicked") ? qint32(1) : qint32(0));
            });
        }
    }
    // Read when the event is raised, so a test can switch it between two clicks. It affects the
    // answer to clicked alone; the other events are still answered with 0.
    bool answerClick = false;
};
// Constructed before main runs, so that openWindow can find the class by its name in SetUp.
const rt::WindowClass<w_gradelist> gradeListClass("w_gradelist");

class DataWindowControlTest : public ::testing::Test
{
protected:
    // Not owned by the fixture: valid from openWindow in SetUp until close in TearDown.
    w_gradelist *window = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(rt::openWindow("w_gradelist"), 1);
        window = static_cast<w_gradelist *>(rt::findWindow("w_gradelist"));
        ASSERT_NE(window, nullptr);
        QString error;
        auto d = dw::parseDefinition(kGrades, "d_grades.dw.yaml", error);
        ASSERT_TRUE(d) << error.toStdString();
        window->dw_1.setDefinition(*d);
        const char *grades[] = {"Ⅱ级", "Ⅰ级", "Ⅲ级"};
        // Row numbers start at 1, so i = 0 fills row 1. The rows get tw 36.55, 37.55 and -1 (the
        // one value in the code table) and csbz 0, 1 and 0, so the checkbox is on in row 2 alone.
        for (int i = 0; i < 3; ++i) {
            const long row = window->dw_1.insertRow(0);
            window->dw_1.setItem(row, "jlxh", rt::Value(QString("T%1").arg(i + 1)));
            window->dw_1.setItem(row, "xtyjfj", rt::Value(QString::fromUtf8(grades[i])));
            window->dw_1.setItem(row, "tw", rt::Value(i == 2 ? -1.0 : 36.55 + i));
            window->dw_1.setItem(row, "csbz", rt::Value(double(i % 2)));
        }
        window->log.clear();
    }
    void TearDown() override
    {
        window->close();
        // No event loop runs between tests, so deletions posted by the close are carried out here,
        // before the next test opens a window of the same class.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // row counts from 1 as in scripts, while viewColumn is the model's index from 0 and not the
    // data window's column number. The point is mapped from the table's viewport to the view, the
    // coordinates clickAt and doubleClickAt take.
    QPoint cellCentre(long row, int viewColumn) const
    {
        QTableView *t = window->dw_1.view()->table();
        const QRect r = t->visualRect(t->model()->index(int(row - 1), viewColumn));
        return t->viewport()->mapTo(window->dw_1.view(), r.center());
    }
};

TEST_F(DataWindowControlTest, GridShowsVisibleColumnsWithHeadingsFormatsAndColours)
{
    dw::GridModel *m = window->dw_1.view()->model();
    ASSERT_EQ(m->columnCount(), 6) << "the hidden column is not shown; the computed field is";
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("记录序号"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("预检分级"))
        << "a heading under another name above its column";
    EXPECT_EQ(m->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "csbz");
    // tw is decimal(1), so 36.55 is stored as 36.6, and the format 0.00 then shows 36.60. The
    // computed field below tells the two apart: 36.6 * 2 gives 73.2, where the unrounded value
    // would give 73.1.
    EXPECT_EQ(m->data(m->index(0, 2), Qt::DisplayRole).toString(), "36.60")
        << "a value the code table does not have shows through the format";
    EXPECT_EQ(m->data(m->index(2, 2), Qt::DisplayRole).toString(), QString::fromUtf8("不升")) << "code table";
    EXPECT_EQ(m->data(m->index(1, 3), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(m->data(m->index(1, 3), Qt::DisplayRole).toString(), "");
    // Model row 1 is data window row 2, the one whose value matches the case in the colour
    // expression; model row 0 falls to the else branch and is white.
    EXPECT_EQ(m->data(m->index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(m->data(m->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
    EXPECT_EQ(m->objectName(4), "twx2");
    EXPECT_EQ(m->data(m->index(0, 4), Qt::DisplayRole).toString(), "73.2") << "computed per row, from 36.6 as stored";
    EXPECT_EQ(m->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("人次"))
        << "a generated column finds its generated heading";
}

TEST_F(DataWindowControlTest, ClicksRaiseEventsAndMoveTheCurrentRowUnlessRefused)
{
    dw::DataWindowControl &dw = window->dw_1;
    ASSERT_EQ(dw.getRow(), 1);
    dw.clickAt(cellCentre(3, 0));
    // The order matters: clicked comes first because its answer decides whether the row change
    // follows.
    EXPECT_EQ(window->log, (QStringList{"clicked 3 jlxh", "rowfocuschanged 3"}));
    EXPECT_EQ(dw.getRow(), 3);

    window->log.clear();
    window->answerClick = true;
    dw.clickAt(cellCentre(2, 1));
    EXPECT_EQ(window->log, (QStringList{"clicked 2 xtyjfj"})) << "answer 1 keeps the current row";
    EXPECT_EQ(dw.getRow(), 3);

    window->log.clear();
    QHeaderView *h = dw.view()->table()->horizontalHeader();
    const QPoint heading = h->viewport()->mapTo(dw.view(), QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
    dw.clickAt(heading);
    // Over a heading the row is 0 and dwo names the text object, not the column beneath it.
    EXPECT_EQ(window->log, (QStringList{"clicked 0 jlxh_t"}));

    window->log.clear();
    dw.doubleClickAt(cellCentre(1, 2));
    // The current row is still 3, yet the log holds neither a clicked nor a rowfocuschanged: the
    // double click on row 1 raises its own event alone.
    EXPECT_EQ(window->log, (QStringList{"doubleclicked 1 tw"}));
}

TEST_F(DataWindowControlTest, PrintPreviewPropertySwitchesBetweenGridAndPages)
{
    dw::DataWindowControl &dw = window->dw_1;
    EXPECT_FALSE(dw.isPreviewing());
    // One modify call takes several assignments separated by blanks and answers an empty string
    // when all of them were accepted.
    EXPECT_EQ(dw.modify("datawindow.print.preview=yes datawindow.print.preview.zoom=50"), "");
    ASSERT_TRUE(dw.isPreviewing());
    EXPECT_TRUE(dw.view()->isHidden());
    EXPECT_EQ(dw.preview()->pageCount(), 1);
    EXPECT_EQ(dw.preview()->zoom(), 50);

    // A page larger than the control at its zoom scrolls instead of being cut off.
    EXPECT_EQ(dw.modify("datawindow.print.preview.zoom=200"), "");
    // A QScrollArea puts its content inside a viewport widget, so the area is the preview's
    // grandparent.
    auto *area = qobject_cast<QScrollArea *>(dw.preview()->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    // Delivers the posted layout events first; until then the sizes and scroll bar ranges can
    // still be those of the smaller zoom.
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(dw.preview()->height(), dw.preview()->sizeHint().height());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);

    EXPECT_EQ(dw.modify("datawindow.print.preview=no"), "");
    EXPECT_FALSE(dw.isPreviewing());
    EXPECT_FALSE(dw.view()->isHidden());
}

TEST_F(DataWindowControlTest, ArrowKeysMoveTheCurrentRow)
{
    dw::DataWindowControl &dw = window->dw_1;
    QTableView *t = dw.view()->table();
    // Three presses from row 1 of three: the last finds no further row, so it neither moves nor
    // raises an event, and the log holds two entries.
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(t, &press);
    }
    EXPECT_EQ(dw.getRow(), 3);
    EXPECT_EQ(window->log, (QStringList{"rowfocuschanged 2", "rowfocuschanged 3"}));
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QCoreApplication::sendEvent(t, &home);
    EXPECT_EQ(dw.getRow(), 1);
}

TEST_F(DataWindowControlTest, DraggingAHeadingBorderResizesItsColumnForGood)
{
    dw::DataWindowControl &dw = window->dw_1;
    QHeaderView *h = dw.view()->table()->horizontalHeader();
    const int y = h->height() / 2;
    const rt::Units u = rt::Units::forScreen();
    const int by[] = {60, -30};   // wider, then narrower again
    for (const int drag : by) {
        SCOPED_TRACE(drag);
        const int before = h->sectionSize(0);
        // The last pixel that belongs to section 0, near enough to its edge for the header to take
        // a press as a resize. A section at 0 with width 100 is grabbed at 99.
        const int border = h->sectionViewportPosition(0) + before - 1;
        window->log.clear();
        rt::testing::mouseDrag(h->viewport(), QPoint(border, y), QPoint(border + drag, y));
        QCoreApplication::processEvents();
        EXPECT_NEAR(h->sectionSize(0), before + drag, 1);
        EXPECT_EQ(window->log, QStringList()) << "a drag on the border is no click on the heading";
        // The column's own width, as scripts and printing read it.
        EXPECT_NEAR(dw.describe("jlxh.width").toInt(), u.pixelsToX(before + drag), 5);
    }
    const int width = h->sectionSize(0);
    EXPECT_EQ(dw.modify("st_title.text='急诊'"), "");
    dw.insertRow(0);
    EXPECT_EQ(h->sectionSize(0), width) << "a change of the rows or of a property keeps the width";

    rt::testing::mouseClick(h->viewport(), QPoint(h->sectionViewportPosition(0) + width / 2, y));
    EXPECT_EQ(window->log, (QStringList{"clicked 0 jlxh_t"})) << "inside the heading a click is a click";
    EXPECT_EQ(h->sectionSize(0), width);

    // A double click on the border fits the column to what it shows.
    const QString card = QStringLiteral("8246140100247 8246140100247 8246140100247");
    dw.setItem(1, "jlxh", rt::Value(card));
    rt::testing::mouseDoubleClick(h->viewport(), QPoint(h->sectionViewportPosition(0) + width - 1, y));
    QCoreApplication::processEvents();
    const QFont font = dw.view()->model()->data(dw.view()->model()->index(0, 0), Qt::FontRole).value<QFont>();
    // Measured in the font the model gives for the cell, since another font would give the text
    // another width.
    EXPECT_GT(h->sectionSize(0), QFontMetrics(font).horizontalAdvance(card));
    EXPECT_NEAR(dw.describe("jlxh.width").toInt(), u.pixelsToX(h->sectionSize(0)), 5);
}

// Names to type and a sex to pick, both taking input.
const char *kPatients = R"yaml(name: d_patients
columns:
  - {name: brxm, type: char(20), x: 10, width: 300, tabsequence: 10}
  - {name: xb, type: char(1), x: 320, width: 600, tabsequence: 20, edit: {style: radiobuttons}, values: "男\t1/女\t2/"}
bands:
  header: {height: 80}
  detail: {height: 88}
)yaml";

// Replaces the definition and rows of the base fixture on the same control. Only brxm is filled,
// so xb is empty in each row until a test picks a button.
class CellClicks : public DataWindowControlTest
{
protected:
    void SetUp() override
    {
        DataWindowControlTest::SetUp();
        QString error;
        auto d = dw::parseDefinition(kPatients, "d_patients.dw.yaml", error);
        ASSERT_TRUE(d) << error.toStdString();
        dw().setDefinition(*d);
        for (int i = 0; i < 3; ++i)
            dw().setItem(dw().insertRow(0), "brxm", rt::Value(QString::fromUtf8("病人%1").arg(i + 1)));
        window->log.clear();
    }

    dw::DataWindowControl &dw() { return window->dw_1; }
    QWidget *editor() const { return window->dw_1.view()->editor(); }
    QList<QRadioButton *> radioButtons() const
    {
        QCoreApplication::processEvents();   // laid out once shown
        return editor() ? editor()->findChildren<QRadioButton *>() : QList<QRadioButton *>();
    }
    // The cell's rectangle in view coordinates, found through the data window's column number and
    // not the model's index that cellCentre uses.
    QRect cell(long row, const char *column) { return dw().view()->cellRect(row, dw().columnNumber(column)); }

    // Sends press and release straight to the widget inside the edit, where clickAt would start
    // from the view. The buttons argument is the state after the event: left held on the press,
    // none on the release.
    static void press(QWidget *target, const QPoint &pos)
    {
        const QPoint global = target->mapToGlobal(pos);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, pos, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &event);
        }
    }
};

TEST_F(CellClicks, OneClickOnARadioButtonOfAnotherRowPicksIt)
{
    // Where the second button sits within its cell, from the edit of row 1.
    ASSERT_EQ(dw().setColumn("xb"), 1);
    const QList<QRadioButton *> shown = radioButtons();
    ASSERT_EQ(shown.size(), 2);
    // Rows share one layout, so an offset measured from the cell's corner in row 1 finds the same
    // button in row 2, before any edit exists there.
    const QPoint offset = shown[1]->mapTo(dw().view(), shown[1]->rect().center()) - cell(1, "xb").topLeft();
    // Moves the edit off xb, so that the click below has to make the item current, open its edit
    // and pick the button all at once.
    ASSERT_EQ(dw().setColumn("brxm"), 1);
    window->log.clear();

    dw().clickAt(cell(2, "xb").topLeft() + offset);
    EXPECT_EQ(dw().getRow(), 2);
    EXPECT_EQ(dw().getItemString(2, "xb"), "2") << "picked by the click that made the item current";
    const QList<QRadioButton *> buttons = radioButtons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_TRUE(buttons[1]->isChecked());
    EXPECT_EQ(window->log, (QStringList{"clicked 2 xb", "rowfocuschanged 2"}));

    // Beside the buttons the click only makes the item current.
    dw().clickAt(cell(3, "xb").topRight() - QPoint(4, -cell(3, "xb").height() / 2));
    EXPECT_EQ(dw().getRow(), 3);
    EXPECT_EQ(dw().getItemString(3, "xb"), "");
}

TEST_F(CellClicks, AClickInsideTheEditRaisesClickedOnceWithItsRowAndColumn)
{
    ASSERT_EQ(dw().setRow(3), 1);
    ASSERT_EQ(dw().setColumn("brxm"), 1);
    auto *line = qobject_cast<QLineEdit *>(editor());
    ASSERT_NE(line, nullptr);
    window->log.clear();
    press(line, line->rect().center());
    EXPECT_EQ(window->log, (QStringList{"clicked 3 brxm"}));
    EXPECT_EQ(dw().getRow(), 3);

    ASSERT_EQ(dw().setColumn("xb"), 1);
    const QList<QRadioButton *> buttons = radioButtons();
    ASSERT_EQ(buttons.size(), 2);
    window->log.clear();
    press(buttons[0], buttons[0]->rect().center());
    // The press lands on a button nested in the edit, and both lie over the same item; it must
    // still count as one click.
    EXPECT_EQ(window->log, (QStringList{"clicked 3 xb"})) << "the button, not again its row of buttons";
    EXPECT_EQ(dw().getItemString(3, "xb"), "1");
    press(editor(), QPoint(editor()->width() - 3, editor()->height() / 2));
    // The log was not cleared after the button was pressed, so the second entry is the click
    // beside the buttons.
    EXPECT_EQ(window->log, (QStringList{"clicked 3 xb", "clicked 3 xb"})) << "beside the buttons";
}

// At exit the frame's widgets go before the sheets that hold data windows: the
// control outlives the widgets it watches, with the focus in the grid or in
// the edit over an item.
TEST(DataWindowControlTeardown, WidgetsGoingBeforeTheControlWithTheFocusInsideIsQuiet)
{
    const char *yaml = R"yaml(name: d_arrivals
columns:
  - {name: brxm, type: char(20), x: 10, width: 300, tabsequence: 10}
  - {name: csrq, type: date, x: 320, width: 300, tabsequence: 20, edit: {style: editmask, mask: yyyy-mm-dd}}
bands:
  detail: {height: 88}
)yaml";
    QString error;
    const auto d = dw::parseDefinition(yaml, "d_arrivals.dw.yaml", error);
    ASSERT_TRUE(d) << error.toStdString();
    const struct
    {
        const char *focus;   // the grid's rows, or the column whose edit has it
    } cases[] = {{"rows"}, {"brxm"}, {"csrq"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.focus);
        dw::DataWindowControl dw_1;
        auto frame = std::make_unique<QWidget>();
        // Makes the frame the parent, and so the owner, of the control's widget: destroying the
        // frame destroys the widget while dw_1 itself lives on.
        dw_1.widget()->setParent(frame.get());
        dw_1.widget()->setGeometry(0, 0, 700, 200);
        dw_1.setDefinition(*d);
        dw_1.setItem(dw_1.insertRow(0), "brxm", rt::Value(QStringLiteral("病人")));
        frame->show();
        frame->activateWindow();
        const bool rows = QLatin1String(c.focus) == QLatin1String("rows");
        ASSERT_EQ(dw_1.setColumn(rows ? "brxm" : c.focus), 1);
        // Lets the frame be shown and activated and the edit be laid out; a widget has the focus
        // only within the active window, which the check of hasFocus below depends on.
        QCoreApplication::processEvents();
        QWidget *focus = rows ? dw_1.view()->rows() : dw_1.view()->editor();
        ASSERT_NE(focus, nullptr);
        focus->setFocus();
        ASSERT_TRUE(focus->hasFocus());
        // Destroys the widgets with the focus still inside, so focus changes can reach the control
        // in the middle of it. dw_1 goes afterwards, at the end of the loop body, and its
        // destructor has to cope with the widgets being gone.
        frame.reset();
        EXPECT_EQ(dw_1.widget(), nullptr);
        EXPECT_EQ(dw_1.getItemString(1, "brxm"), "病人") << "the rows stay until the control goes";
    }
}

} // namespace
