/*
 * Drives the day picker both directly, through its functions on a window that is not opened, and
 * as an opener would, through rt::openWindow with a structure parameter. The fixture's pick opens
 * the picker, runs a script inside it and returns the text the opener reads. Key presses go
 * through fake services that hold the set of keys that are down. The grid is compared as one line
 * of text, with cells producing the real one and expectedCells computing the wanted one. The
 * global login record supplies today's date, so the fixture sets it before a test and resets it
 * after.
 */
#include "zivuz/dates/w_date.h"

#include "platform/runtime/message.h"
#include "platform/testing/fakeservices.h"
#include "platform/testing/driving.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/signin/str_login.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

namespace zivuz {
namespace {

using rt::KeyCode;

// The 42 cells as one text, empty cells as "."; the marked cell in brackets.
QString cells(const w_date &w)
{
    QStringList out;
    for (int n = 1; n <= 42; ++n) {
        const QString name = QStringLiteral("cell%1").arg(n);
        QString text = w.dw_cal.getItemString(1, name);
        if (text.isEmpty())
            text = QStringLiteral(".");
        // Border 5 is the style highlight_column sets, so the brackets show the real state of the
        // grid and not what is_old_column claims. A mark left behind on an old cell would show up
        // as a second pair.
        if (w.dw_cal.describe(name + QStringLiteral(".border")) == QLatin1String("5"))
            text = QLatin1Char('[') + text + QLatin1Char(']');
        out << text;
    }
    return out.join(QLatin1Char(' '));
}

// The cells a month of that many days starting in that cell shows, the day
// marked in brackets.
QString expectedCells(int first, int days, int marked)
{
    QStringList out;
    for (int n = 1; n <= 42; ++n) {
        // The inverse of the picker's cell formula. With the 1st in cell 3, cell 24 holds 24 - 3 +
        // 1 = 22.
        const int day = n - first + 1;
        QString text = day >= 1 && day <= days ? QString::number(day) : QStringLiteral(".");
        if (day == marked)
            text = QLatin1Char('[') + text + QLatin1Char(']');
        out << text;
    }
    return out.join(QLatin1Char(' '));
}

QString caption(const w_date &w)
{
    return w.dw_cal.describe(QStringLiteral("st_month.text"));
}

// Fixes today at 22 April 2014 through the sign-in record, so the expected dates do not depend on
// the day the tests run.
class Calendar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        login = str_login();
        login.today = QDateTime(QDate(2014, 4, 22), QTime(9, 15), Qt::UTC);
    }
    void TearDown() override
    {
        // Removes a handler that never ran and closes windows a failed test left open, so that
        // neither reaches the next test. The events are processed before login is reset.
        rt::testing::clearWhenOpened();
        for (rt::Window *w : rt::openWindows())
            w->close();
        QCoreApplication::processEvents();
        login = str_login();
    }

    // Opens the picker on the date text, runs the script inside it and
    // answers what the opener reads; a picker the script leaves open is left
    // through 返回 after the script has looked.
    QString pick(const QString &currentdate, const std::function<void(w_date &)> &script)
    {
        str_calendar parm;
        // A position other than zero, so that the opening test can see the picker move to it.
        parm.x = 300;
        parm.y = 200;
        parm.currentdate = currentdate;
        // The script has to be registered before openWindow, because that call is modal and
        // returns after the picker has closed.
        rt::testing::whenOpened(QStringLiteral("w_date"), [&](rt::Window &window) {
            auto &w = static_cast<w_date &>(window);
            script(w);
            // A script that does not close the picker would otherwise leave the modal call
            // waiting.
            if (w.isOpen())
                rt::testing::click(w.cb_1);
        });
        // If the picker closed without writing its answer, the tests would read this text instead
        // of an empty one.
        rt::message().StringParm = QStringLiteral("stale");
        EXPECT_EQ(rt::openWindow(QStringLiteral("w_date"), rt::ObjectParm::structure(parm)), 1);
        return rt::message().StringParm;
    }

    // The grid's key-down with these keys held, as the desktop reports it.
    void press(w_date &w, std::initializer_list<KeyCode> held)
    {
        // The handler asks which keys are down and ignores the event's arguments, so the held set
        // is what counts. It is emptied afterwards so that the next press starts with no keys
        // down.
        fakes.keyState.held = QSet<KeyCode>(held.begin(), held.end());
        w.dw_cal.trigger(QStringLiteral("ue_keydown"), int(*held.begin()), 0);
        fakes.keyState.held.clear();
    }

    rt::testing::FakeServices fakes;
};

// The century years are the telling cases: 2000 is a leap year, 1900 and 2100 are not, though all
// three divide by 4.
TEST_F(Calendar, DaysOfMonthsFollowTheLeapYearRule)
{
    const w_date w;
    struct Case { qint16 year, month, days; };
    const Case cases[] = {
        {2000, 2, 29}, {2024, 2, 29}, {1900, 2, 28}, {2023, 2, 28}, {2100, 2, 28},
        {2014, 1, 31}, {2014, 4, 30}, {2014, 12, 31},
    };
    for (const Case &c : cases)
        EXPECT_EQ(w.days_in_month(c.month, c.year), c.days) << c.year << "-" << c.month;
}

TEST_F(Calendar, AMonthFillsItsCellsFromTheWeekdayOfItsFirst)
{
    struct Case { QDate date; int first; int days; const char *caption; };
    const Case cases[] = {
        {QDate(2014, 3, 5), 7, 31, "三月 2014"},    // the 1st a Saturday: days up to cell 37
        {QDate(2015, 2, 10), 1, 28, "二月 2015"},   // the 1st a Sunday: the last two rows empty
        {QDate(2014, 4, 22), 3, 30, "四月 2014"},
        {QDate(2024, 2, 29), 5, 29, "二月 2024"},
        {QDate(1900, 1, 1), 2, 31, "一月 1900"},    // a month like any other
        {QDate(2100, 2, 28), 2, 28, "二月 2100"},
        {QDate(2014, 12, 31), 2, 31, "十二月 2014"},
    };
    for (const Case &c : cases) {
        // A new window for each case has no row yet, so init_cal takes its full path with caption
        // and numbers and not the one that moves the mark.
        w_date w;
        w.init_cal(c.date);
        EXPECT_EQ(cells(w), expectedCells(c.first, c.days, c.date.day())) << c.caption;
        EXPECT_EQ(caption(w), QString::fromUtf8(c.caption));
        EXPECT_EQ(w.is_old_column, QStringLiteral("cell%1").arg(c.first + c.date.day() - 1));
        // Showing a date is not choosing it, so the selected date stays null.
        EXPECT_FALSE(w.id_date_selected.isValid());
    }
}

TEST_F(Calendar, ShowingAnotherDayMovesTheMarkOrRedrawsTheMonth)
{
    w_date w;
    w.init_cal(QDate(2014, 3, 5));
    // A planted caption reveals whether the month was redrawn: it survives the move to 20 March
    // and is replaced once April is shown.
    w.dw_cal.setObjectText(QStringLiteral("st_month"), QStringLiteral("untouched"));
    w.init_cal(QDate(2014, 3, 20));   // same month: only the mark moves
    EXPECT_EQ(cells(w), expectedCells(7, 31, 20));
    EXPECT_EQ(caption(w), QStringLiteral("untouched"));
    w.init_cal(QDate(2014, 4, 2));
    EXPECT_EQ(cells(w), expectedCells(3, 30, 2));
    EXPECT_EQ(caption(w), QStringLiteral("四月 2014"));

    // Another month keeps the day, lowered to the month's last.
    w.init_cal(QDate(2014, 1, 31));
    // Called directly, draw_month lowers the 31st to the 28th. The step buttons differ here, as
    // stepMonth goes to the 1st.
    w.draw_month(2014, 2);
    EXPECT_EQ(cells(w), expectedCells(7, 28, 28));
    EXPECT_EQ(w.ii_day, 28);
    EXPECT_EQ(caption(w), QStringLiteral("二月 2014"));
}

TEST_F(Calendar, MonthNamesAndSmallFunctions)
{
    w_date w;
    EXPECT_EQ(w.get_month_string(1), QStringLiteral("一月"));
    EXPECT_EQ(w.get_month_string(11), QStringLiteral("十一月"));
    EXPECT_EQ(w.get_month_string(12), QStringLiteral("十二月"));
    // Months outside 1 to 12 give the suffix without a name.
    EXPECT_EQ(w.get_month_string(13), QStringLiteral("月"));
    EXPECT_EQ(w.get_month_string(0), QStringLiteral("月"));
    EXPECT_EQ(w.get_month_number(QStringLiteral("Jan")), 1);
    EXPECT_EQ(w.get_month_number(QStringLiteral("Dec")), 12);
    EXPECT_EQ(w.get_month_number(QStringLiteral("dec")), 0);
    // An empty name means no cell is marked and is answered with success, without a message box.
    // That is why the single box expected below belongs to "nosuch".
    EXPECT_EQ(w.unhighlight_column(QString()), 1);
    EXPECT_EQ(w.highlight_column(QStringLiteral("nosuch")), -1);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1);
    EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("Modify"));

    w.set_date(QDate(2014, 3, 5));
    EXPECT_EQ(w.is_return_date, QStringLiteral("2014/03/05"));
    // An invalid date must not wipe the text set before.
    w.set_date(QDate());
    EXPECT_EQ(w.is_return_date, QStringLiteral("2014/03/05"));
    w.set_date_format(QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(w.is_dateformat, QStringLiteral("yyyy-mm-dd"));
}

TEST_F(Calendar, OpensOnTheGivenDateOrOnTheSignInDate)
{
    // The flag selected tells how the date was reached: the today branch of open fills
    // id_date_selected, while a date taken from the caller leaves it null. "2014/02/30" has the
    // right form but is no day, so it falls back to today like any unreadable text.
    struct Case { const char *currentdate; QDate shown; bool selected; };
    const Case cases[] = {
        {"2014/04/22", QDate(2014, 4, 22), false},
        {"2011/1/9", QDate(2011, 1, 9), false},
        {"1900/01/01", QDate(2014, 4, 22), true},
        {"", QDate(2014, 4, 22), true},
        {"no date", QDate(2014, 4, 22), true},
        {"2014/02/30", QDate(2014, 4, 22), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.currentdate);
        // One minute before midnight UTC: converting this time to a zone east of UTC would make it
        // 23 April, so the test holds the picker to the date as stored.
        login.today = QDateTime(QDate(2014, 4, 22), QTime(23, 59), Qt::UTC);
        pick(QString::fromUtf8(c.currentdate), [&](w_date &w) {
            EXPECT_EQ(w.ii_year, c.shown.year());
            EXPECT_EQ(w.ii_month, c.shown.month());
            EXPECT_EQ(w.ii_day, c.shown.day());
            EXPECT_EQ(w.id_date_selected.isValid(), c.selected);
            EXPECT_EQ(w.dw_cal.describe(QStringLiteral("st_1.text")), QStringLiteral("今天是2014年4月22日"));
            EXPECT_EQ(w.x(), 300);
            EXPECT_EQ(w.y(), 200);
        });
    }
    pick(QStringLiteral("2014/04/22"), [](w_date &w) {
        EXPECT_EQ(caption(w), QStringLiteral("四月 2014"));
        // 1 April 2014 is a Tuesday, cell 3, so the 22nd is in cell 3 + 22 - 1 = 24.
        EXPECT_EQ(w.is_old_column, QStringLiteral("cell24"));
        EXPECT_EQ(w.dw_cal.describe(QStringLiteral("cell1.pointer")), QStringLiteral("pic\\cur\\hand.cur"));
        EXPECT_EQ(w.dw_cal.describe(QStringLiteral("cell42.pointer")), QStringLiteral("pic\\cur\\hand.cur"));
    });
}

TEST_F(Calendar, StepsKeepTheDayOrTakeTheFirst)
{
    // The cases cover a day the new month lacks, which becomes the 1st, a day it has, which is
    // kept (31 July to 31 August), and steps over the year's end in both directions. From 29
    // February a year's step reaches 1 February.
    struct Case { const char *from; void (w_date::*step)(); QDate reached; };
    const Case cases[] = {
        {"2014/01/31", &w_date::cb_forwardmonth_clicked, QDate(2014, 2, 1)},
        {"2014/03/31", &w_date::cb_backmonth_clicked, QDate(2014, 2, 1)},
        {"2014/05/31", &w_date::cb_forwardmonth_clicked, QDate(2014, 6, 1)},
        {"2014/07/31", &w_date::cb_forwardmonth_clicked, QDate(2014, 8, 31)},
        {"2024/02/29", &w_date::cb_forwardyear_clicked, QDate(2025, 2, 1)},
        {"2024/02/29", &w_date::cb_backyear_clicked, QDate(2023, 2, 1)},
        {"2023/02/28", &w_date::cb_forwardyear_clicked, QDate(2024, 2, 28)},
        {"2014/12/15", &w_date::cb_forwardmonth_clicked, QDate(2015, 1, 15)},
        {"2014/01/15", &w_date::cb_backmonth_clicked, QDate(2013, 12, 15)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        pick(QString::fromUtf8(c.from), [&](w_date &w) {
            (w.*c.step)();
            EXPECT_TRUE(w.isOpen());
            // Unlike the arrow keys, a step also sets the selected date and its text, though the
            // window stays open.
            EXPECT_EQ(w.id_date_selected, c.reached);
            EXPECT_EQ(w.is_return_date, c.reached.toString(QStringLiteral("yyyy/MM/dd")));
            // Goes back to the 1st of the month by adding 1 - day, then turns Qt's weekday into
            // the Sunday-first cell number.
            const int first = c.reached.addDays(1 - c.reached.day()).dayOfWeek() % 7 + 1;
            EXPECT_EQ(cells(w), expectedCells(first, c.reached.daysInMonth(), c.reached.day()));
        });
    }
}

TEST_F(Calendar, HeldKeysTakeTheFirstRuleThatMatches)
{
    // The first key listed is also the one passed with the event. Control with Shift and Left
    // moves a year because Control is tested first. Shift or Control with Up still moves a week,
    // as no rule joins them with that key. The letter A alone changes nothing.
    struct Case { std::initializer_list<KeyCode> held; QDate reached; };
    const Case cases[] = {
        {{KeyCode::PageUp}, QDate(2014, 3, 22)},
        {{KeyCode::Shift, KeyCode::PageUp}, QDate(2014, 3, 22)},
        {{KeyCode::Control, KeyCode::PageUp}, QDate(2013, 4, 22)},
        {{KeyCode::Shift, KeyCode::LeftArrow}, QDate(2014, 3, 22)},
        {{KeyCode::Control, KeyCode::Shift, KeyCode::LeftArrow}, QDate(2013, 4, 22)},
        {{KeyCode::Control, KeyCode::RightArrow}, QDate(2015, 4, 22)},
        {{KeyCode::Shift, KeyCode::RightArrow}, QDate(2014, 5, 22)},
        {{KeyCode::PageDown}, QDate(2014, 5, 22)},
        {{KeyCode::A, KeyCode::PageDown}, QDate(2014, 5, 22)},        // another key while Page Down is held
        {{KeyCode::Control, KeyCode::PageDown}, QDate(2015, 4, 22)},
        {{KeyCode::RightArrow}, QDate(2014, 4, 23)},
        {{KeyCode::LeftArrow}, QDate(2014, 4, 21)},
        {{KeyCode::UpArrow}, QDate(2014, 4, 15)},
        {{KeyCode::Shift, KeyCode::UpArrow}, QDate(2014, 4, 15)},
        {{KeyCode::Control, KeyCode::UpArrow}, QDate(2014, 4, 15)},
        {{KeyCode::DownArrow}, QDate(2014, 4, 29)},
        {{KeyCode::A}, QDate(2014, 4, 22)},
    };
    for (const Case &c : cases) {
        pick(QStringLiteral("2014/04/22"), [&](w_date &w) {
            press(w, c.held);
            EXPECT_TRUE(w.isOpen());
            // Compares the shown date, since the arrow keys do not touch id_date_selected.
            EXPECT_EQ(QDate(w.ii_year, w.ii_month, w.ii_day), c.reached) << int(*c.held.begin());
        });
    }
}

TEST_F(Calendar, ArrowKeysCrossMonthsWithoutPickingADay)
{
    // One day, a week back and a week forward, each leaving its month, the last also its year, so
    // init_cal has to redraw the grid.
    struct Case { const char *from; KeyCode key; QDate reached; };
    const Case cases[] = {
        {"2014/04/30", KeyCode::RightArrow, QDate(2014, 5, 1)},
        {"2014/04/03", KeyCode::UpArrow, QDate(2014, 3, 27)},
        {"2014/12/28", KeyCode::DownArrow, QDate(2015, 1, 4)},
    };
    for (const Case &c : cases) {
        pick(QString::fromUtf8(c.from), [&](w_date &w) {
            press(w, {c.key});
            const int first = QDate(c.reached.year(), c.reached.month(), 1).dayOfWeek() % 7 + 1;
            EXPECT_EQ(cells(w), expectedCells(first, c.reached.daysInMonth(), c.reached.day())) << c.from;
            EXPECT_FALSE(w.id_date_selected.isValid());
        });
    }
}

TEST_F(Calendar, AnswersThePickedDayOrNothing)
{
    // A click on the cell showing 5 in March 2014.
    EXPECT_EQ(pick(QStringLiteral("2014/03/20"), [](w_date &w) {
                  // 1 March 2014 is a Saturday, cell 7, so the 5th is in cell 7 + 5 - 1 = 11.
                  w.dw_cal.trigger(QStringLiteral("clicked"), 10, 10, 1, QStringLiteral("cell11"));
              }),
              QStringLiteral("2014/03/05"));
    // Enter picks the day the arrows reached.
    EXPECT_EQ(pick(QStringLiteral("2014/12/28"), [this](w_date &w) {
                  // The first press moves the mark to 4 January, and Enter then picks whatever
                  // cell is marked.
                  press(w, {KeyCode::DownArrow});
                  press(w, {KeyCode::Enter});
              }),
              QStringLiteral("2015/01/04"));
    // Clicks on the caption, on the background and on an empty cell do nothing.
    EXPECT_EQ(pick(QStringLiteral("2014/03/20"), [](w_date &w) {
                  // March 2014 fills cells 7 to 37, so cell1 and cell38 are empty on either side.
                  // The other two names contain no "cell" and are dropped before the grid is read.
                  for (const char *dwo : {"st_month", "", "cell1", "cell38"})
                      w.dw_cal.trigger(QStringLiteral("clicked"), 10, 10, 1, QString::fromLatin1(dwo));
                  EXPECT_TRUE(w.isOpen());
                  // The mark is still on the 20th, 7 + 20 - 1 = 26.
                  EXPECT_EQ(w.is_old_column, QStringLiteral("cell26"));
              }),
              QString());
    // Enter with no cell marked does nothing.
    EXPECT_EQ(pick(QStringLiteral("2014/03/20"), [this](w_date &w) {
                  w.unhighlight_column(w.is_old_column);
                  // Enter looks at this name and not at the border, so taking the border off would
                  // not be enough.
                  w.is_old_column.clear();
                  press(w, {KeyCode::Enter});
                  EXPECT_TRUE(w.isOpen());
              }),
              QString());
    // 返回 and Esc leave without a date.
    EXPECT_EQ(pick(QStringLiteral("2014/03/20"), [](w_date &w) { rt::testing::click(w.cb_1); }), QString());
    // Esc reaches the same handler as 返回 because cb_1 is the cancel button.
    EXPECT_EQ(pick(QStringLiteral("2014/03/20"), [](w_date &w) { rt::testing::pressKey(w, Qt::Key_Escape); }),
              QString());
}

} // namespace
} // namespace zivuz
