/*
 * Drives the three registration query windows through the main window as a user would: the tests
 * open them as sheets, fill in the period, press the buttons, and read back the grid, its text
 * lines and the messages. Each test starts from the same few rows, placed at the edges of the
 * periods asked for, under a server clock fixed at 2024-03-01 10:30. Handlers for windows that
 * open during a click must be set before that click. Message boxes are recorded by fake services,
 * and automatic registrations by a subclass of the triage window.
 */
#include "kelvra_report/regqueries/regquery_testing.h"

#include "kelvra_report/regqueries/w_jzlqxxdjcx.h"
#include "kelvra_report/regqueries/w_jzlqxxdjcx0.h"
#include "kelvra_report/regqueries/w_jzyjbrdjcx.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/host/registration/registrationview.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/message.h"
#include "platform/testing/driving.h"
#include "platform/testing/fakeservices.h"
#include "zivuz/signin/w_security.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

namespace regqueries {
namespace {

using testing::Department;
using testing::kInstitution;

// The triage window with the host's automatic registration observed.
QList<QPair<QDateTime, QDateTime>> &autoRegistrations()
{
    // One list for the whole test program, so calls from an earlier test stay in it until someone
    // clears it; SetUp does, and so does each step that counts calls.
    static QList<QPair<QDateTime, QDateTime>> calls;
    return calls;
}
class w_jzyjbrdjcx_observed : public w_jzyjbrdjcx
{
public:
    w_jzyjbrdjcx_observed() { declareClass(QStringLiteral("w_jzyjbrdjcx_observed")); }

protected:
    void autoRegister(const QDateTime &begin, const QDateTime &end) override
    {
        // The base method is not called, so the host's own registration does not run and the
        // seeded rows stay as they are.
        autoRegistrations().append({begin, end});
    }
};
// Built before main runs, so that openSheet can find the observed class by its name.
const rt::WindowClass<w_jzyjbrdjcx_observed> observedTriage(QStringLiteral("w_jzyjbrdjcx_observed"));

// The administrator lock is opened by class name only; this keeps its class
// in the test program.
const std::function<std::unique_ptr<rt::Window>()> lockClass = [] { return std::make_unique<zivuz::w_security>(); };

class QueryWindows : public Department
{
protected:
    void SetUp() override
    {
        Department::SetUp();
        autoRegistrations().clear();
        // A1 and A3 lie on the first and last second of February and A4 one second after A3, so a
        // period of exactly that month shows whether both of its ends are included. A0 is more
        // than a year before the server time, for the long periods. Of the room tables, the first
        // holds A1 and A2 and the second A1 alone.
        run({triage(QStringLiteral("A1"), "2024-02-01 00:00:00", "Ⅰ级"),
             triage(QStringLiteral("A2"), "2024-02-15 12:00:00", "Ⅱ级"),
             triage(QStringLiteral("A3"), "2024-02-29 23:59:59", "Ⅲ级"),
             triage(QStringLiteral("A4"), "2024-03-01 00:00:00", "Ⅳ级"),
             triage(QStringLiteral("A0"), "2023-01-15 08:00:00", "Ⅳ级"),
             "INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj) VALUES (1, 'A1', " + date("2024-02-01 01:00:00") + ")",
             "INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj) VALUES (2, 'A2', " + date("2024-02-15 13:00:00") + ")",
             "INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj) VALUES (1, 'A1', " + date("2024-02-02 01:00:00") + ")"});
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
        frame = host::w_main::current();
        ASSERT_NE(frame, nullptr);
    }

    template <class W>
    W *openQuery(const char *className)
    {
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. A
        // failed open therefore comes back as a null pointer, which the caller has to reckon with.
        EXPECT_EQ(frame->openSheet(QLatin1String(className)), 1);
        auto *w = dynamic_cast<W *>(frame->sheet(QLatin1String(className)));
        EXPECT_NE(w, nullptr);
        QCoreApplication::processEvents();
        return w;
    }

    static void setPeriod(w_regquery &w, const char *beginDate, const char *beginTime, const char *endDate,
                          const char *endTime)
    {
        // The fields are not numbered in reading order: em_1 and em_3 are the date and time of the
        // begin, em_2 and em_4 those of the end.
        w.uo_1.em_1.setText(QLatin1String(beginDate));
        w.uo_1.em_3.setText(QLatin1String(beginTime));
        w.uo_1.em_2.setText(QLatin1String(endDate));
        w.uo_1.em_4.setText(QLatin1String(endTime));
    }

    static QStringList keys(const w_regquery &w)
    {
        QStringList out;
        // Rows count from 1. The keys come in the order of the grid, so comparing the list also
        // checks the sorting.
        for (long r = 1; r <= w.dw_1.rowCount(); ++r)
            out << w.dw_1.getItemString(r, w.family().keyColumn);
        return out;
    }

    static QString line(const w_regquery &w, const char *object)
    {
        return w.dw_1.describe(QLatin1String(object) + QStringLiteral(".Text"));
    }

    QStringList messages() const
    {
        QStringList out;
        // Title and text are joined as "title|text". The list grows through a test, so a step that
        // expects exactly one message has to clear it first.
        for (const auto &m : services.messageBox.shown)
            out << m.title + QLatin1Char('|') + m.text;
        return out;
    }

    rt::testing::FakeServices services;
    host::w_main *frame = nullptr;
};

TEST_F(QueryWindows, OpenShowsAnEmptyProtectedGridUnderTheInstitutionsTitle)
{
    // The doubled quote is SQL's way to write one quote, so the stored value is 住院号'甲. It is set
    // before the windows open because they take their heading from it on opening.
    run({"UPDATE xtcsb SET csz1 = '住院号''甲' WHERE csmc = '唯一号名称'"});
    struct Case
    {
        const char *window;
        const char *title;
        const char *heading;
    };
    const Case cases[] = {
        {"w_jzyjbrdjcx", "急诊预检病人登记查询", "bah_t"},
        {"w_jzlqxxdjcx", "急诊留抢信息登记查询", "bah_t"},
        {"w_jzlqxxdjcx0", "急诊离抢信息登记查询", "zyh_t"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        auto *w = openQuery<w_regquery>(c.window);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->title(), QString::fromUtf8(c.title)) << "the window's own title stays";
        EXPECT_EQ(w->dw_1.rowCount(), 0);
        EXPECT_EQ(line(*w, "st_title"), QString::fromUtf8(kInstitution) + QString::fromUtf8(c.title));
        EXPECT_EQ(w->uo_1.em_1.text(), "2024-03-01");
        EXPECT_EQ(w->uo_1.em_2.text(), "2024-03-01");
        EXPECT_EQ(line(*w, c.heading), QStringLiteral("住院号'甲")) << "a quote in the parameter stays text";
        // The unfiltered statement is kept from the start; a later retrieve goes back to it after
        // a filter has changed the grid's own.
        EXPECT_EQ(w->is_oldselect, w->dw_1.definition().select);
        // "#1" names the first column by its number, so the loop reaches every column of the
        // definition, whatever the columns are called.
        for (int n = 1; n <= int(w->dw_1.definition().columns.size()); ++n)
            EXPECT_EQ(w->dw_1.describe(QStringLiteral("#%1.Protect").arg(n)), "1") << n;
        EXPECT_TRUE(line(*w, "st_tjrq").contains(QStringLiteral("xxxx-xx-xx"))) << "the design text until a retrieve";
        for (const rt::Control *button : {static_cast<rt::Control *>(&w->cb_zdyjs), static_cast<rt::Control *>(&w->cb_filter),
                                          static_cast<rt::Control *>(&w->cb_save), static_cast<rt::Control *>(&w->cb_print)})
            EXPECT_TRUE(button->enabled());

        rt::testing::pressKey(*w, Qt::Key_Escape);
        // Lets the close take effect before the frame is asked for the sheet.
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->sheet(QLatin1String(c.window)), nullptr) << "Esc presses cb_exit";
    }

    // Without the parameter's text the heading keeps its design text.
    run({"UPDATE xtcsb SET csz1 = NULL WHERE csmc = '唯一号名称'"});
    auto *w = openQuery<w_regquery>("w_jzyjbrdjcx");
    EXPECT_EQ(line(*w, "bah_t"), QStringLiteral("病案号"));
    w->close();

    // Without the server's time both dates show the client's today.
    host::sqlca.of_disconnect();
    // Opened with the connection already gone. TearDown asks of_isconnected first, so it does not
    // disconnect a second time.
    w = openQuery<w_regquery>("w_jzlqxxdjcx");
    // Today is the fake clock's date, not the real one, so the result does not depend on the day
    // the test runs.
    EXPECT_EQ(w->uo_1.em_1.text(), services.clock.now().date().toString(Qt::ISODate));
    EXPECT_EQ(w->uo_1.em_2.text(), w->uo_1.em_1.text());
}

TEST_F(QueryWindows, RetrieveListsThePeriodAndWritesItsLines)
{
    auto *w = openQuery<w_jzyjbrdjcx>("w_jzyjbrdjcx");
    // Both ends belong to the period: A1 at 00:00:00 on the first and A3 at 23:59:59 on the 29th
    // are listed, while A4, one second later, is not.
    setPeriod(*w, "2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
    w->dw_1.setSQLSelect(w->is_oldselect + QStringLiteral(" AND 1 = 0"));   // as a filter leaves it
    w->dw_1.setObjectText(QStringLiteral("st_tjtj"), QStringLiteral("(分诊科室 = 内科)"));
    // With "AND 1 = 0" still in the statement no row could come back, so the three keys below also
    // show that the click restored the original select before retrieving.
    rt::testing::click(w->cb_js);
    EXPECT_EQ(keys(*w), (QStringList{"A3", "A2", "A1"}));
    EXPECT_EQ(w->dw_1.getSQLSelect(), w->is_oldselect);
    EXPECT_EQ(line(*w, "st_tjrq"),
              QStringLiteral("统计条件：按入院时间为2024-02-01 00:00:00至2024-02-29 23:59:59的时间段统计"));
    // The filter's line goes together with the filter, since the rows are no longer limited by it.
    EXPECT_EQ(line(*w, "st_tjtj"), QString());
    EXPECT_EQ(w->dw_1.getSelectedRow(0), 0) << "no row is highlighted after a retrieve";

    // No cell takes an edit.
    w->dw_1.setColumn(QStringLiteral("brxm"));
    rt::testing::typeText(w->dw_1, QStringLiteral("X"));
    rt::testing::pressKey(w->dw_1, Qt::Key_Return);
    // Row 1 is A3, the newest arrival, and its name must still be the seeded one after the key
    // presses.
    EXPECT_EQ(w->dw_1.getItemString(1, QStringLiteral("brxm")), QStringLiteral("病人A3"));
    EXPECT_EQ(w->dw_1.modifiedCount(), 0);

    // An end after the server time: the line ends with the server time, the
    // rows run to the end as typed.
    setPeriod(*w, "2024-02-20", "00:00:00", "2024-03-05", "23:59:59");
    rt::testing::click(w->cb_js);
    // A2 of 15 February now lies before the begin, and A4 of 1 March comes in.
    EXPECT_EQ(keys(*w), (QStringList{"A4", "A3"}));
    EXPECT_EQ(line(*w, "st_tjrq"),
              QStringLiteral("统计条件：按入院时间为2024-02-20 00:00:00至2024-03-01 10:30:00的时间段统计"));

    // A period without rows says nothing.
    setPeriod(*w, "2024-01-01", "00:00:00", "2024-01-02", "23:59:59");
    rt::testing::click(w->cb_js);
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(frame->microHelp(), QString());
}

TEST_F(QueryWindows, RefusedRetrieveLeavesTheRowsAndTheirLines)
{
    auto *w = openQuery<w_jzlqxxdjcx0>("w_jzlqxxdjcx0");
    setPeriod(*w, "2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
    rt::testing::click(w->cb_js);
    // The only row of this window's table: its time, 2 February 01:00, lies inside the period.
    // ASSERT, because the cases below are about these rows staying.
    ASSERT_EQ(keys(*w), (QStringList{"A1"}));
    const QString shownLine = line(*w, "st_tjrq");
    // Serves as a marker: a retrieve that went through would empty this line, so finding it again
    // shows that nothing was retrieved.
    w->dw_1.setObjectText(QStringLiteral("st_tjtj"), QStringLiteral("(附加)"));

    struct Case
    {
        const char *beginDate, *beginTime, *endDate, *endTime;
        // Only null or not null matters here. The empty string stands for a lock that opens and is
        // closed without an answer.
        const char *lockAnswer;   // nullptr: the lock must not open
        const char *message;      // nullptr: retrieved
    };
    // Equal begin and end are refused, so the end must be strictly later. The second case misses
    // by one second: the begin is midnight and the end 23:59:59 of the day before. Of these
    // periods only the one of 367 days gets as far as the lock.
    const Case cases[] = {
        {"2024-02-10", "08:00:00", "2024-02-10", "08:00:00", nullptr, "错误|终止日期必须大于起始日期！"},
        {"2024-02-11", "00:00:00", "2024-02-10", "23:59:59", nullptr, "错误|终止日期必须大于起始日期！"},
        {"2023-01-01", "00:00:00", "2024-01-03", "00:00:00", "", "错误|统计时间跨度不能超过一年！"},   // 367 days
        // Not dates: refused as such, neither retrieved as no rows nor counted up to today.
        {"2024-02-30", "00:00:00", "2024-02-29", "23:59:59", nullptr, "错误|起始日期“2024-02-30”不是有效的日期！"},
        {"2024-02-01", "00:00:00", "2024-02-30", "23:59:59", nullptr, "错误|终止日期“2024-02-30”不是有效的日期！"},
        {"2024-02-01", "25:00:00", "2024-02-29", "23:59:59", nullptr, "错误|起始时间“25:00:00”不是有效的时间！"},
        {"2023-01-01", "00:00:00", "", "23:59:59", nullptr, "错误|请输入终止日期！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.beginDate);
        // Each case compares the whole list with a single message, so those of the case before
        // must go.
        services.messageBox.shown.clear();
        setPeriod(*w, c.beginDate, c.beginTime, c.endDate, c.endTime);
        bool lockOpened = false;
        if (c.lockAnswer) {
            rt::testing::whenOpened(QStringLiteral("w_security"), [&lockOpened](rt::Window &lock) {
                // The handler receives a plain rt::Window, so the cast checks that the class
                // registered under this name really is the lock.
                lockOpened = dynamic_cast<zivuz::w_security *>(&lock) != nullptr;
                // Closed without a return value, which must count as a refusal.
                lock.close();
            });
        }
        rt::testing::click(w->cb_js);
        EXPECT_EQ(lockOpened, c.lockAnswer != nullptr);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(keys(*w), (QStringList{"A1"}));
        EXPECT_EQ(line(*w, "st_tjrq"), shownLine) << "the lines still describe the rows on screen";
        EXPECT_EQ(line(*w, "st_tjtj"), QStringLiteral("(附加)"));
        // The departure window's menu reads the period of the rows on screen.
        EXPECT_EQ(w->idt_begintime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QStringLiteral("2024-02-01 00:00:00"));
    }
}

TEST_F(QueryWindows, OnlyTheLockLetsAPeriodOfMoreThan366DaysThrough)
{
    auto *w = openQuery<w_jzyjbrdjcx>("w_jzyjbrdjcx");
    // 366 days and a fraction pass without the lock.
    setPeriod(*w, "2023-01-01", "00:00:00", "2024-01-02", "23:59:59");
    rt::testing::click(w->cb_js);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(keys(*w), (QStringList{"A0"}));

    // 365 days of 2023 and 60 more up to 1 March 2024 make 425, so this period needs the lock.
    setPeriod(*w, "2023-01-01", "00:00:00", "2024-03-01", "23:59:59");
    // Set before the click, because the lock opens, is answered and closes while the click is
    // still being handled.
    rt::testing::whenOpened(QStringLiteral("w_security"),
                            [](rt::Window &lock) { lock.closeWithReturn(QStringLiteral("OK")); });
    rt::testing::click(w->cb_js);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(keys(*w), (QStringList{"A4", "A3", "A2", "A1", "A0"}));
    // The typed end, 23:59:59, lies after the server time, so the line stops at 10:30:00 on that
    // day.
    EXPECT_EQ(line(*w, "st_tjrq"),
              QStringLiteral("统计条件：按入院时间为2023-01-01 00:00:00至2024-03-01 10:30:00的时间段统计"));
}

TEST_F(QueryWindows, WithoutTheLockALongPeriodIsRefusedWhateverMessageHolds)
{
    auto *w = openQuery<w_jzyjbrdjcx>("w_jzyjbrdjcx");
    setPeriod(*w, "2023-01-01", "00:00:00", "2024-03-01", "23:59:59");
    // A factory that returns no window makes the lock impossible to open, so no answer can come
    // from it.
    rt::WindowRegistry::instance().add(QStringLiteral("w_security"), [] { return std::unique_ptr<rt::Window>(); });
    // If the window read this left-over text without checking that the lock had opened, "OK" would
    // let the period of 425 days through.
    rt::message().StringParm = QStringLiteral("OK");   // an earlier window's answer
    rt::testing::click(w->cb_js);
    // The registry is shared by the whole test program, so the real lock has to be put back for
    // the tests that follow.
    rt::WindowRegistry::instance().add(QStringLiteral("w_security"), lockClass);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("错误|统计时间跨度不能超过一年！")});
    EXPECT_EQ(w->dw_1.rowCount(), 0);
}

TEST_F(QueryWindows, TriageRegistersArrivalsAutomaticallyForPeriodsUnder32Days)
{
    // Opened under the observed class's name but held as its base; the override does the recording
    // when the window calls autoRegister.
    auto *w = openQuery<w_jzyjbrdjcx>("w_jzyjbrdjcx_observed");
    struct Case
    {
        const char *beginDate, *endDate;
        bool called;
    };
    // The days run from the begin to the server's date, not to the typed end. From 30 January
    // there are 2 days to 1 February and 29 more to 1 March, 31 in all; a day earlier makes 32 and
    // is too many. A begin of 5 March gives -4, which is also under 32.
    const Case cases[] = {
        {"2024-01-30", "2024-03-01", true},    // 31 days up to the server time
        {"2024-01-29", "2024-03-01", false},   // 32
        {"2024-03-05", "2024-03-06", true},    // after the server time: a negative count
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.beginDate);
        autoRegistrations().clear();
        setPeriod(*w, c.beginDate, "00:00:00", c.endDate, "23:59:59");
        rt::testing::click(w->cb_js);
        // ASSERT, because the next check reads element 0, which an empty list does not have.
        ASSERT_EQ(autoRegistrations().size(), c.called ? 1 : 0);
        if (c.called) {
            EXPECT_EQ(autoRegistrations()[0].first.date().toString(Qt::ISODate), QLatin1String(c.beginDate));
        }
    }

    // The room queries never call it.
    auto *entry = openQuery<w_jzlqxxdjcx>("w_jzlqxxdjcx");
    autoRegistrations().clear();
    setPeriod(*entry, "2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
    rt::testing::click(entry->cb_js);
    // The keys are those of the triage records, A2 and A1, and not the room table's own numbers 2
    // and 1.
    EXPECT_EQ(keys(*entry), (QStringList{"A2", "A1"}));
    EXPECT_TRUE(autoRegistrations().isEmpty());
}

TEST_F(QueryWindows, HighlightFollowsTheCurrentRowAndAClickToggles)
{
    auto *w = openQuery<w_jzyjbrdjcx>("w_jzyjbrdjcx");
    setPeriod(*w, "2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
    rt::testing::click(w->cb_js);
    ASSERT_EQ(w->dw_1.rowCount(), 3);
    auto selected = [w] {
        QList<long> rows;
        // getSelectedRow gives the next highlighted row after the one passed in, and 0 when there
        // is none left, so starting from 0 collects them all.
        for (long r = w->dw_1.getSelectedRow(0); r > 0; r = w->dw_1.getSelectedRow(r))
            rows << r;
        return rows;
    };

    // No click is involved: making row 2 current is enough to highlight it.
    w->dw_1.setRow(2);
    EXPECT_EQ(selected(), QList<long>{2});
    rt::testing::pressKey(w->dw_1, Qt::Key_Down);
    EXPECT_EQ(w->dw_1.getRow(), 3);
    EXPECT_EQ(selected(), QList<long>{3}) << "the keyboard moves the highlight with the current row";

    auto click = [w](long row) {
        // Raises the event directly with a position, a row and a column name, so the row is the
        // one given here and not one worked out from the position.
        return w->dw_1.trigger(QStringLiteral("clicked"), qint32(10), qint32(10), qint32(row), QStringLiteral("brxm"));
    };
    EXPECT_EQ(click(1).toLong(), 1) << "the current row stays";
    EXPECT_EQ(selected(), QList<long>{1});
    // Highlight and current row part here: the click highlights row 1 while row 3, reached with
    // the Down key, stays current.
    EXPECT_EQ(w->dw_1.getRow(), 3);
    click(1);
    EXPECT_EQ(selected(), QList<long>{});
    // Row 0 is a click outside the rows, such as on a heading, and must highlight nothing.
    click(0);
    EXPECT_EQ(selected(), QList<long>{});

    // A user's click goes the same way through the control.
    const QRect cell = w->dw_1.view()->table()->visualRect(w->dw_1.view()->table()->model()->index(1, 3));
    // The model counts rows from 0, so its row 1 is row 2 of dw_1. The cell's position is relative
    // to the table's viewport and has to be converted to that of the view, which clickAt is given.
    w->dw_1.clickAt(w->dw_1.view()->table()->viewport()->mapTo(w->dw_1.view(), cell.center()));
    EXPECT_EQ(selected(), QList<long>{2});
    EXPECT_EQ(w->dw_1.getRow(), 3);
}

// A clinician turns the wheel down a long list and double-clicks the patient
// under the pointer: that patient opens, and the list has not moved under
// the pointer between the two clicks.
TEST_F(QueryWindows, AClickOrDoubleClickTakesTheRowUnderThePointerWhereverTheRowsAreScrolled)
{
    QStringList arrivals;
    // One arrival a minute from 08:00 to 09:59, enough rows to scroll through.
    for (int i = 0; i < 120; ++i)
        arrivals << triage(QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0')),
                           QStringLiteral("2024-02-10 %1:%2:00").arg(8 + i / 60, 2, 10, QLatin1Char('0'))
                               .arg(i % 60, 2, 10, QLatin1Char('0')).toLatin1().constData(),
                           "Ⅲ级");
    run(arrivals);
    auto *w = openQuery<w_jzyjbrdjcx>("w_jzyjbrdjcx");
    setPeriod(*w, "2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
    rt::testing::click(w->cb_js);
    // The 120 arrivals and A1, A2 and A3 of the shared rows.
    ASSERT_EQ(w->dw_1.rowCount(), 123);
    QCoreApplication::processEvents();
    QTableView *t = w->dw_1.view()->table();
    // The wheel and the mouse are aimed at the viewport, the part of the table that holds the
    // rows; rowAt counts its positions from there too.
    QWidget *rows = t->viewport();
    auto registered = [this]() -> QString {
        auto *view = dynamic_cast<host::RegistrationView *>(frame->sheet(QStringLiteral("w_jzyjbrdj")));
        return view ? view->is_jlxh() : QStringLiteral("(closed)");
    };
    constexpr int kPage = -1;
    struct Case
    {
        int wheelRows;   // or kPage: as many as the grid shows
        bool twice;
    };
    const Case cases[] = {{0, false}, {0, true}, {10, false}, {10, true}, {kPage, false}, {kPage, true}};
    for (const Case &c : cases) {
        // Back to the list as the clinician left it: the record closed, the list in full.
        if (rt::Window *record = frame->sheet(QStringLiteral("w_jzyjbrdj")))
            record->close();
        w->setWindowState(rt::WindowState::Maximized);
        QCoreApplication::processEvents();
        // Starting at the top makes the number of rows turned equal to the index of the first
        // visible row, which is checked below.
        t->verticalScrollBar()->setValue(0);
        // Takes the highlight off all rows. The click and the double-click of a pair land on the
        // same row, and a row still highlighted from the first would be toggled off by the second.
        w->dw_1.selectRow(0, false);
        const int page = w->dw_1.view()->rowsPerPage();
        // Keeps the page case different from the one of 10 rows, and further down the list.
        ASSERT_GT(page, 10);
        const int wheelRows = c.wheelRows == kPage ? page : c.wheelRows;
        SCOPED_TRACE(QStringLiteral("wheel %1 rows, %2").arg(wheelRows).arg(c.twice ? "double-click" : "click").toStdString());
        const QPoint middle(t->columnViewportPosition(4) + 10, rows->height() / 2);
        // One notch is 120 units and moves wheelScrollLines rows; negative turns down. With 3
        // lines a notch, 10 rows need -10 * 120 / 3 = -400.
        rt::testing::turnWheel(rows, middle, -wheelRows * 120 / QApplication::wheelScrollLines());
        const int first = t->rowAt(0);
        ASSERT_EQ(first, wheelRows);
        // rowAt counts from 0 and the grid's rows from 1. Row and record are read before the
        // click, so they say what the user saw under the pointer.
        const long row = t->rowAt(middle.y()) + 1;
        const QString jlxh = w->dw_1.getItemString(row, QStringLiteral("jlxh"));

        if (c.twice)
            rt::testing::mouseDoubleClick(rows, middle);
        else
            rt::testing::mouseClick(rows, middle);
        EXPECT_EQ(t->rowAt(0), first) << "the rows stay where they are";
        QList<long> selected;
        for (long r = w->dw_1.getSelectedRow(0); r > 0; r = w->dw_1.getSelectedRow(r))
            selected << r;
        // This holds for a double-click as well: its two presses must not switch the highlight on
        // and off again.
        EXPECT_EQ(selected, QList<long>{row}) << "the row under the pointer is highlighted";
        EXPECT_EQ(w->dw_1.getRow(), 1) << "a click does not move the current row";
        if (c.twice) {
            EXPECT_EQ(registered(), jlxh) << "and it is the one handed over";
        }
    }
}

TEST_F(QueryWindows, DoubleClickShowsTheRecordInTheRegistrationWindow)
{
    auto doubleClick = [](w_regquery &w, long row) {
        w.dw_1.trigger(QStringLiteral("doubleclicked"), qint32(10), qint32(10), qint32(row), QStringLiteral("brxm"));
    };
    auto shown = [this](const char *window) -> QString {
        auto *view = dynamic_cast<host::RegistrationView *>(frame->sheet(QLatin1String(window)));
        return view ? view->is_jlxh() : QStringLiteral("(closed)");
    };
    auto *triageQuery = openQuery<w_jzyjbrdjcx>("w_jzyjbrdjcx");
    setPeriod(*triageQuery, "2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
    rt::testing::click(triageQuery->cb_js);
    doubleClick(*triageQuery, 0);
    EXPECT_EQ(shown("w_jzyjbrdj"), "(closed)") << "a heading opens nothing";
    doubleClick(*triageQuery, 1);
    EXPECT_EQ(shown("w_jzyjbrdj"), "A3");
    // Kept to compare by address: the second record must appear in this same window and not in a
    // new one.
    const rt::Window *first = frame->sheet(QStringLiteral("w_jzyjbrdj"));
    doubleClick(*triageQuery, 2);
    EXPECT_EQ(shown("w_jzyjbrdj"), "A2") << "the open window is given the new record";
    EXPECT_EQ(frame->sheet(QStringLiteral("w_jzyjbrdj")), first);

    // The room queries open theirs with the record as parameter, and reload an
    // open one through wf_jsxx.
    struct Case
    {
        const char *query;
        const char *registration;
    };
    for (const Case &c : {Case{"w_jzlqxxdjcx", "w_jzlqxxdj"}, Case{"w_jzlqxxdjcx0", "w_jzlqxxdj0"}}) {
        SCOPED_TRACE(c.query);
        auto *query = openQuery<w_regquery>(c.query);
        // The first window lists two rows here and the second one.
        setPeriod(*query, "2024-01-01", "00:00:00", "2024-02-29", "23:59:59");
        rt::testing::click(query->cb_js);
        ASSERT_GE(query->dw_1.rowCount(), 1);
        // The last row goes first and the first row after it, so where there are two rows the
        // second double-click asks for another record, and a window that was not reloaded would
        // still show the old one.
        const QString last = keys(*query).last();
        doubleClick(*query, query->dw_1.rowCount());
        EXPECT_EQ(shown(c.registration), last);
        // With a single row there is no other record to change to, so only the opening is checked.
        if (query->dw_1.rowCount() > 1) {
            doubleClick(*query, 1);
            EXPECT_EQ(shown(c.registration), keys(*query).first());
        }
    }
}

} // namespace
} // namespace regqueries
