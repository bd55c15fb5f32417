/*
 * Tests the daily work report from opening to export against a prepared set of stays. cells turns
 * the crosstab into sorted text, which is compared with a list counted by hand or with counted, a
 * separate query on the same tables. Further tests check that a refused or failed retrieve leaves
 * the period and its line alone, and that printing and export wait for their dialogs. Each test
 * opens its own sheet w, and the server's time in this data is 2024-03-01 10:30:00.
 */
#include "kelvra_report/workreports/workreports_testing.h"

#include "kelvra_report/regqueries/w_jzlqxxdjcx.h"
#include "kelvra_report/regqueries/w_jzlqxxdjcx0.h"
#include "kelvra_report/workreports/w_jzllqgzrbb.h"
#include "kelvra_report/workreports/w_jzlqbrrbb.h"
#include "platform/datawindow/crosstab.h"
#include "platform/testing/driving.h"
#include "zivuz/dialogs/w_dberror.h"
#include "zivuz/signin/w_security.h"

namespace workreports {
namespace {

// The lock and the error dialog are opened by class name only; this keeps
// their classes in the test program.
const std::function<std::unique_ptr<rt::Window>()> lockClass = [] { return std::make_unique<zivuz::w_security>(); };
const std::function<std::unique_ptr<rt::Window>()> errorClass = [] { return std::make_unique<zivuz::w_dberror>(); };

class WorkReport : public testing::RoomDay
{
protected:
    void SetUp() override
    {
        RoomDay::SetUp();
        ASSERT_EQ(frame->openSheet(QStringLiteral("w_jzllqgzrbb")), 1);
        w = sheet<w_jzllqgzrbb>("w_jzllqgzrbb");
        ASSERT_NE(w, nullptr);
    }

    void retrieve(const char *day, const char *time, bool upToNow = false) { retrieveDay(*w, day, time, upToNow); }

    // The grid's cells as "xh|title2|department|count", sorted.
    QStringList cells() const
    {
        // Null cells are left out, because the query in counted gives no row for a department
        // without patients. Both lists are sorted, so the order of rows and columns does not
        // matter when they are compared.
        QStringList out;
        const dw::Crosstab *x = w->dw_1.crosstab();
        for (long r = 1; r <= w->dw_1.rowCount(); ++r) {
            for (int g = 1; g <= x->groupCount(); ++g) {
                const rt::Value v = w->dw_1.getItem(r, x->valueColumns(1)[size_t(g - 1)]);
                // The keys are xh, title1 and title2; the first and the third go into the text.
                const QStringList keys = x->groupKeys(g);
                if (!v.isNull())
                    out << keys[0] + u'|' + keys[2] + u'|' + w->dw_1.getItemString(r, QStringLiteral("ksmc")) + u'|'
                               + v.toString();
            }
        }
        out.sort();
        return out;
    }

    // The five counts straight from the file, for the period and the moment
    // one day before its end.
    QStringList counted(const QString &begin, const QString &end, const QString &dayBefore) const
    {
        // ?1 is the begin, ?2 the end and ?3 the moment one day before the end. Present means
        // entered before the moment and left after it, or with no departure time; the left join
        // makes a stay without a departure row count too. Entries and departures include both ends
        // of the period. The 'LQQX0' test stands in the join, so a destination not listed there
        // keeps its row and falls under 50 instead of dropping out.
        const char *sql =
            "SELECT 10, '前日留抢', e.ksmc, count(*) FROM jz_jzlqxxdjb e LEFT JOIN jz_jzlqxxdjb0 d ON d.yjjlxh = e.yjjlxh"
            "  WHERE e.lqsj < ?3 AND (d.lqsj > ?3 OR d.lqsj IS NULL) GROUP BY e.ksmc"
            " UNION ALL SELECT 20, '当日入抢', ksmc, count(*) FROM jz_jzlqxxdjb WHERE lqsj BETWEEN ?1 AND ?2 GROUP BY ksmc"
            " UNION ALL SELECT 30, '当日留抢', e.ksmc, count(*) FROM jz_jzlqxxdjb e LEFT JOIN jz_jzlqxxdjb0 d ON d.yjjlxh = e.yjjlxh"
            "  WHERE e.lqsj < ?2 AND (d.lqsj > ?2 OR d.lqsj IS NULL) GROUP BY e.ksmc"
            " UNION ALL SELECT 40, '当日离抢', e.ksmc, count(*) FROM jz_jzlqxxdjb0 d JOIN jz_jzlqxxdjb e ON e.yjjlxh = d.yjjlxh"
            "  WHERE d.lqsj BETWEEN ?1 AND ?2 GROUP BY e.ksmc"
            " UNION ALL SELECT 50 + coalesce(g.pxxh, 0), coalesce(d.lqqx, ''), e.ksmc, count(*)"
            "  FROM jz_jzlqxxdjb0 d JOIN jz_jzlqxxdjb e ON e.yjjlxh = d.yjjlxh"
            "  LEFT JOIN gydmb g ON g.dmmc = d.lqqx AND g.dmlb = 'LQQX0'"
            "  WHERE d.lqsj BETWEEN ?1 AND ?2 GROUP BY 1, 2, 3";
        QStringList out = plain(sql, {begin, end, dayBefore});
        out.sort();
        return out;
    }

    QString line(const char *object) const { return w->dw_1.describe(QLatin1String(object) + QStringLiteral(".Text")); }

    w_jzllqgzrbb *w = nullptr;
};

// The server's day is 2024-03-01, so the day before is 29 February of a leap year. No rows appear
// until the user retrieves.
TEST_F(WorkReport, OpensOnThePreviousDayEmpty)
{
    EXPECT_EQ(w->uo_1.em_1.text(), "2024-02-29");
    EXPECT_EQ(w->uo_1.em_2.text(), "23:59");
    EXPECT_EQ(line("st_title"), QString::fromUtf8(testing::kInstitution) + QStringLiteral("急诊留离抢工作日报表"));
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    EXPECT_EQ(w->dw_1.describe("ksmc.Pointer"), "pic\\cur\\hand.cur");
}

// The hand count of the report day: every edge of the day, a destination
// that only another category lists (counted once, under 50), a departure
// without destination and one without time.
TEST_F(WorkReport, CountsTheDayByHand)
{
    retrieve("2024-02-29", "23:59");
    // The destinations add up to the departures: 内科 has 回家, 住院 and 死亡 with one each, which makes
    // 3, and 外科 has 转科 and one without destination, which makes 2.
    EXPECT_EQ(cells(), (QStringList{
                           "10|前日留抢|儿科|1", "10|前日留抢|内科|3",
                           "20|当日入抢|O'Neil科|1", "20|当日入抢|内科|2", "20|当日入抢|外科|3",
                           "30|当日留抢|O'Neil科|1", "30|当日留抢|儿科|1", "30|当日留抢|内科|2",
                           "40|当日离抢|内科|3", "40|当日离抢|外科|2",
                           "50||外科|1", "50|回家|内科|1", "50|转科|外科|1",
                           "51|住院|内科|1", "52|死亡|内科|1"}));
    // Columns in the order of xh, then title; headers carry the category.
    EXPECT_EQ(w->dw_1.describe("lqrc_t.Text").section(u'\t', 0, 0), "前日留抢");
    // The suffix is one less than the group's place: _4 is the fifth group, 50 with an empty
    // title, which sorts before 回家, and _7 is the eighth, 51. The text up to the first tab is what
    // counts here.
    EXPECT_EQ(w->dw_1.describe("lqrc_t_4.Text").section(u'\t', 0, 0), "");
    EXPECT_EQ(w->dw_1.describe("lqrc_t_7.Text").section(u'\t', 0, 0), "住院");
    EXPECT_EQ(w->dw_1.describe("t_8_4.Text").section(u'\t', 0, 0), "离    抢");
    // lqrc_3 is the fourth group, 当日离抢: 3 from 内科 and 2 from 外科.
    EXPECT_EQ(w->dw_1.evaluate("sum(lqrc_3 for all)", 1).toString(), "5");
    EXPECT_EQ(w->idt_begintime, QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0)));
    EXPECT_EQ(w->idt_endtime, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
}

TEST_F(WorkReport, CountsAsTheDatabaseDoesAndWritesThePeriod)
{
    // day and time are what is typed; begin, end and dayBefore are the bounds expected from them
    // and go to the query. dayBefore is the end less one day: 2024-03-01 10:30:00 gives 2024-02-29
    // 10:30:00.
    struct Case
    {
        const char *day, *time;
        bool upToNow;
        const char *begin, *end, *dayBefore, *line;
    };
    const Case cases[] = {
        {"2024-02-29", "23:59", false, "2024-02-29 00:00:00", "2024-02-29 23:59:59", "2024-02-28 23:59:59",
         "统计条件：按日期为2024-02-29 00:00:00至2024-02-29 23:59:59的时间段统计"},
        {"2024-02-29", "12:00", false, "2024-02-29 00:00:00", "2024-02-29 12:00:59", "2024-02-28 12:00:59",
         "统计条件：按日期为2024-02-29 00:00:00至2024-02-29 12:00:59的时间段统计"},
        // An end after the server time: the line shows the server time, the
        // counts use the chosen end.
        {"2024-03-01", "23:59", false, "2024-03-01 00:00:00", "2024-03-01 23:59:59", "2024-02-29 23:59:59",
         "统计条件：按日期为2024-03-01 00:00:00至2024-03-01 10:30:00的时间段统计"},
        // Up to now the fields take the server's date and minute.
        {"2023-01-01", "08:00", true, "2024-03-01 00:00:00", "2024-03-01 10:30:00", "2024-02-29 10:30:00",
         "统计条件：按日期为2024-03-01 00:00:00至2024-03-01 10:30:00的时间段统计"},
    };
    // The cases run in one window, one after another, so each must replace the rows, line and
    // period of the one before. The case up to now has to stay last, since the checks after the
    // loop read the fields it leaves.
    for (const Case &c : cases) {
        retrieve(c.day, c.time, c.upToNow);
        EXPECT_EQ(cells(), counted(QLatin1String(c.begin), QLatin1String(c.end), QLatin1String(c.dayBefore))) << c.day << c.time;
        EXPECT_EQ(line("st_tjrq"), QString::fromUtf8(c.line)) << c.day << c.time;
        // The stored end is the chosen one even where the line stops at the server time: 23:59:59
        // against 10:30:00 in the third case.
        EXPECT_EQ(w->idt_endtime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QLatin1String(c.end));
    }
    EXPECT_EQ(w->uo_1.em_1.text(), "2024-03-01");
    EXPECT_EQ(w->uo_1.em_2.text(), "10:30");
}

// With no rows there are no groups to name the columns, so the headings keep the text of the
// grid's design. This is a retrieve that succeeded with nothing to show.
TEST_F(WorkReport, ADayWithoutStaysShowsTheDefaultHeadings)
{
    retrieve("2020-06-01", "23:59");
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    EXPECT_EQ(w->dw_1.describe("lqrc_t.Text").section(u'\t', 0, 0), "人    次");
    EXPECT_EQ(w->dw_1.describe("t_8.Text").section(u'\t', 0, 0), "分    类");
}

TEST_F(WorkReport, ARefusedPeriodLeavesTheRowsAndTheirLine)
{
    retrieve("2024-02-29", "23:59");
    const QString shown = line("st_tjrq");
    const QDateTime end = w->idt_endtime;
    // February 2024 has 29 days, so the 30th is refused with a message, and the rows, the line and
    // the stored end must stay as they were.
    retrieve("2024-02-30", "23:59");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("错误|统计日期“2024-02-30”不是有效的日期！")});
    EXPECT_EQ(line("st_tjrq"), shown);
    EXPECT_EQ(w->idt_endtime, end);
    EXPECT_GT(w->dw_1.rowCount(), 0);

    // Without the server's time nothing can say what "now" is.
    host::sqlca.of_disconnect();
    // This date is valid, so the refusal can come from the missing server time alone. The earlier
    // message is still in the list, hence last().
    retrieve("2024-02-28", "23:59");
    EXPECT_EQ(messages().last(), QStringLiteral("错误|\r\n无法从服务器取得当前时间，未检索！"));
    EXPECT_EQ(line("st_tjrq"), shown);
}

// A retrieve the database refuses is shown as its error, not as an empty
// report; the period and its line stay those of the last rows.
TEST_F(WorkReport, AFailedRetrieveIsShown)
{
    retrieve("2024-02-29", "23:59");
    const QString shownLine = line("st_tjrq");
    // The table stays missing, so the attempt to bring the old rows back fails as well. The line
    // and the stored end must survive even then.
    run({QStringLiteral("DROP TABLE gydmb")});
    bool shown = false;
    rt::testing::whenOpened(QStringLiteral("w_dberror"), [&shown](rt::Window &dialog) {
        shown = true;
        dialog.close();
    });
    retrieve("2024-02-28", "12:00");
    EXPECT_TRUE(shown);
    EXPECT_EQ(line("st_tjrq"), shownLine);
    EXPECT_EQ(w->idt_endtime, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
}

// The same button is pressed twice, first with the printer set-up refused and then accepted; one
// printed job at the end shows that the first press left none behind.
TEST_F(WorkReport, PrintsOnlyPastThePrinterSetUp)
{
    retrieve("2024-02-29", "23:59");
    services.printer.setupAnswer = false;
    rt::testing::click(w->cb_print);
    EXPECT_TRUE(services.printer.printed.isEmpty());
    services.printer.setupAnswer = true;
    rt::testing::click(w->cb_print);
    EXPECT_EQ(services.printer.printed.size(), 1);
}

// Closing the lock without a result must stop the export before the file dialog asks for a name;
// closing it with "OK" lets one request through. The handler is set again for the second press.
TEST_F(WorkReport, ExportsOnlyPastTheLock)
{
    retrieve("2024-02-29", "23:59");
    rt::testing::whenOpened(QStringLiteral("w_security"), [](rt::Window &lock) { lock.close(); });
    rt::testing::click(w->cb_save);
    EXPECT_TRUE(services.fileDialog.saveRequests.isEmpty());
    rt::testing::whenOpened(QStringLiteral("w_security"), [](rt::Window &lock) { lock.closeWithReturn(QStringLiteral("OK")); });
    rt::testing::click(w->cb_save);
    ASSERT_EQ(services.fileDialog.saveRequests.size(), 1);
    EXPECT_EQ(services.fileDialog.saveRequests[0].extension, "txt") << "the crosstab goes out as text";
}

} // namespace
} // namespace workreports
