/*
 * Drives the monthly window through its controls and compares the grid, the header lines and the
 * statement text with expected values. The fixture stores stays that have no leave, opens the
 * window and offers a retrieve by period. Expected figures come partly from hand counts and partly
 * from plain SQLite queries over the same tables, which count per day first and then take each
 * month's smallest, largest and average. Cells are looked up by month, department number,
 * department name and figure.
 */
#include "kelvra_report/roomcounts/roomcount_testing.h"
#include "kelvra_report/roomcounts/roomstatement.h"
#include "kelvra_report/roomcounts/w_jzlqrjrcfktj.h"
#include "platform/testing/driving.h"

namespace roomcounts {
namespace {

using triagestats::testing::Cells;

// Entries of three departments over two months, counted per day: 内科 2, 5
// and 3 a day in February and 1 in January, 外科 1 and 7, 儿科 3 and 5.
class MonthlyRoomCounts : public testing::Rooms
{
protected:
    // The stays are stored before the window opens, and a window that fails to open stops the test
    // here.
    void SetUp() override
    {
        Rooms::SetUp();
        const struct
        {
            const char *ksdm;
            const char *ksmc;
            const char *day;
            int count;
        } days[] = {{"1", "内科", "2024-01-25", 1}, {"1", "内科", "2024-02-01", 2}, {"1", "内科", "2024-02-02", 5},
                    {"1", "内科", "2024-02-03", 3}, {"2", "外科", "2024-02-01", 1}, {"2", "外科", "2024-02-04", 7},
                    {"12", "儿科", "2024-02-05", 3}, {"12", "儿科", "2024-02-09", 5}};
        int jlxh = 0;
        for (const auto &d : days) {
            // The stays of one day enter an hour apart from 08:00 on, so the 7 of 外科 run from
            // 08:00 to 14:00 and none slips into the next day.
            for (int n = 0; n < d.count; ++n) {
                const QByteArray entry = QStringLiteral("%1 %2:00:00").arg(QLatin1String(d.day)).arg(8 + n, 2, 10, QLatin1Char('0')).toLatin1();
                // No leave is passed, so under the rules for patients still present these stays
                // keep counting on every later day.
                stay(++jlxh, d.ksdm, d.ksmc, entry.constData(), std::nullopt);
            }
        }
        w = openStats<w_jzlqrjrcfktj>("w_jzlqrjrcfktj");
        ASSERT_TRUE(w);
    }

    // Leaves the rule in ddlb_1 as it is, so a test that wants another one sets it before calling.
    void retrieve(const char *begin, const char *end)
    {
        w->uo_1.em_1.setText(QLatin1String(begin));
        w->uo_1.em_2.setText(QLatin1String(end));
        rt::testing::click(w->cb_js);
    }

    // The expressions aggregate over all rows, so evaluating them at row 1 is enough.
    double summary(const char *expression) const
    {
        return w->dw_1.evaluate(QLatin1String(expression), 1).toDouble();
    }

    w_jzlqrjrcfktj *w = nullptr;
};

TEST_F(MonthlyRoomCounts, OpensWithTheRuleInItsTitle)
{
    EXPECT_EQ(w->title(), QStringLiteral("急诊留抢日均人次分科统计"));
    // The report title carries the chosen rule, here the first of the list, whereas the window
    // title above stays general.
    EXPECT_EQ(line(*w, "st_title"),
              QString::fromUtf8(regqueries::testing::kInstitution) + QStringLiteral("急诊新进发生留抢日均人次分科统计"));
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    EXPECT_EQ(w->cb_print.tag(), QStringLiteral("pic\\ico\\print.ico&打印急诊急诊留抢日均人次分科统计信息"));
}

TEST_F(MonthlyRoomCounts, EachMonthShowsItsSmallestLargestAndAverageDay)
{
    retrieve("2024-01-20", "2024-02-10");
    EXPECT_EQ(line(*w, "st_tjrq"),
              QStringLiteral("统计条件：按日期为2024-01-20 00:00:00至2024-02-10 23:59:59的时间段统计"));
    // One row per month, with the departments side by side as column groups.
    EXPECT_EQ(w->dw_1.rowCount(), 2);
    const Cells shown = cells(*w);
    // The inner query yields one count per day and department and the outer one folds them by
    // month, so a day without a stay has no row and cannot pull a minimum to 0.
    EXPECT_EQ(shown,
              plainCells(QStringLiteral("SELECT substr(day, 1, 7), xh, ksmc, MIN(c), MAX(c), ROUND(AVG(c)) FROM ("
                                        " SELECT substr(a.lqsj, 1, 10) day, k.xh xh, a.ksmc ksmc, COUNT(*) c"
                                        "   FROM jz_jzlqxxdjb a LEFT JOIN ksdmb k ON a.ksdm = k.ksdm"
                                        "  WHERE a.lqsj BETWEEN '2024-01-20 00:00:00' AND '2024-02-10 23:59:59'"
                                        "  GROUP BY 1, 2, 3) GROUP BY 1, 2, 3"),
                         2));
    // By hand: 内科 in February 2, 5 and 3; days without a stay do not enter.
    EXPECT_EQ(shown.value("2024-02|1|内科|1"), 2);
    // The last part of the key picks the figure: 1 is the smallest day, 2 the largest and 3 the
    // rounded average, here 10 / 3 = 3.33, shown as 3.
    EXPECT_EQ(shown.value("2024-02|1|内科|2"), 5);
    EXPECT_EQ(shown.value("2024-02|1|内科|3"), 3);
    EXPECT_FALSE(shown.contains("2024-01|2|外科|1")) << "no stay in January: empty cells";
    // February's totals over the departments: smallest 小, largest 大, and the
    // mean of the rounded means 3, 4 and 4.
    const long february = w->dw_1.getItemString(2, QStringLiteral("month")) == "2024-02" ? 2 : 1;
    // Both extremes of February come from 外科, with 1 on the 1st and 7 on the 4th.
    EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("min_rc"), february).toDouble(), 1);
    EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("max_rc"), february).toDouble(), 7);
    // The mean of 3, 4 and 4 is 3.67, which rounds to 4.
    EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("avg_rc"), february).toDouble(), 4);
    // The summary line over the months: 内科's means 1 and 3 give 2.
    EXPECT_EQ(summary("min(rc for all )"), 1);
    // The rc columns belong to the first department, 内科, whose largest day is 1 in January and 5
    // in February.
    EXPECT_EQ(summary("max(rc_1 for all )"), 5);
    EXPECT_EQ(summary("round(avg(rc_2 for all ),0)"), 2);
    // These two run over the months' totals instead and so take in all departments, which is why
    // the largest is the 7 of 外科.
    EXPECT_EQ(summary("min(min_rc for all )"), 1);
    EXPECT_EQ(summary("max(max_rc for all )"), 7);
}

TEST_F(MonthlyRoomCounts, TheRuleChosenAtTheRetrieveNamesTheTitle)
{
    // The list is changed after the window has opened, so the title must be built anew by the
    // retrieve.
    w->ddlb_1.setText(QStringLiteral("现有留抢"));
    retrieve("2024-02-01", "2024-02-10");
    EXPECT_EQ(line(*w, "st_title"),
              QString::fromUtf8(regqueries::testing::kInstitution) + QStringLiteral("急诊现有留抢日均人次分科统计"));
    // Nobody leaves: 内科 has its January stay and 2, 5 and 3 more present at
    // the ends of its days, and keeps its 11 up to the 10th.
    const Cells shown = cells(*w);
    // The ends of the 1st, 2nd and 3rd show 1 + 2 = 3, then 8, then 11. The January stay counts
    // although it began before the period.
    EXPECT_EQ(shown.value("2024-02|1|内科|1"), 3);
    EXPECT_EQ(shown.value("2024-02|1|内科|2"), 11);
}

TEST_F(MonthlyRoomCounts, ACustomRetrieveKeepsTheFiguresOfTheNarrowedDays)
{
    w->ddlb_1.setText(QStringLiteral("现有留抢"));
    w->uo_1.em_1.setText(QStringLiteral("2024-02-01"));
    w->uo_1.em_2.setText(QStringLiteral("2024-02-10"));
    // The filter's answer holds the SQL condition before the ^ and its readable form after it; the
    // latter ends the condition line below.
    answerFilter(QStringLiteral("jz_jzlqxxdjb.ksmc = '内科'^留抢科室 等于 ‘内科’"));
    rt::testing::click(w->cb_zdyjs);
    EXPECT_EQ(line(*w, "st_title"),
              QString::fromUtf8(regqueries::testing::kInstitution) + QStringLiteral("急诊现有留抢日均人次分科统计"));
    // A custom retrieve writes the bare dates, without the times that a retrieve by period adds.
    EXPECT_EQ(line(*w, "st_tjrq"), QStringLiteral("统计条件：按日期为2024-02-01至2024-02-10的时间段统计"));
    EXPECT_TRUE(line(*w, "st_tjtj").endsWith(QStringLiteral("\r\n留抢科室 等于 ‘内科’")));
    const Cells shown = cells(*w);
    EXPECT_EQ(shown.value("2024-02|1|内科|1"), 3);
    EXPECT_EQ(shown.value("2024-02|1|内科|2"), 11);
    EXPECT_EQ(w->dw_1.crosstab()->groupCount(), 1) << "no group of the days' totals";
}

// Stays that leave, over the edges of their days: each rule's smallest,
// largest and average day per month against the same days counted in plain
// SQLite.
TEST_F(MonthlyRoomCounts, EachRuleCountsItsDaysAsPlainSQLiteDoes)
{
    // Numbers from 101 on keep clear of the 27 stays stored by SetUp. Leaving at exactly 00:00:00
    // on the 3rd still counts as present at the end of the 2nd, but not on the 3rd.
    stay(101, "1", "内科", "2024-02-01 10:00:00", "2024-02-03 00:00:00");   // left at a midnight
    // Entered in the last second of January, so it is new on the 31st and a continuing stay on 1
    // February.
    stay(102, "2", "外科", "2024-01-31 23:59:59", "2024-02-02 12:00:00");
    stay(103, "12", "儿科", "2024-02-02 00:00:00", "");                     // a departure without its time
    stay(104, "9", "观察", "2024-02-04 08:00:00", "2024-02-06 08:00:00");   // no such department
    struct Case
    {
        const char *rule;
        const char *test;
        const char *line;
    };
    // In these tests d.s is the start of a day and d.n the start of the next, so a day includes
    // its first instant and excludes the following midnight. A missing leave time counts as still
    // present.
    const Case cases[] = {
        {"新进发生留抢", "a.lqsj >= d.s AND a.lqsj < d.n",
         "附加统计条件：截至每日23：59：59，各留抢科室当日新进发生留抢的病人人次（单位：人次）"},
        {"现有留抢", "a.lqsj < d.n AND (c.lqsj IS NULL OR c.lqsj >= d.n)",
         "附加统计条件：截至每日23：59：59，各留抢科室当日现有正在留抢的病人人次（单位：人次）"},
        {"现有新留抢", "a.lqsj >= d.s AND a.lqsj < d.n AND (c.lqsj IS NULL OR c.lqsj >= d.n)",
         "附加统计条件：截至每日23：59：59，各留抢科室当日现有新进正在留抢的病人人次（单位：人次）"},
        {"现有继续留抢", "a.lqsj < d.s AND (c.lqsj IS NULL OR c.lqsj >= d.n)",
         "附加统计条件：截至每日23：59：59，各留抢科室当日现有非新进正在继续留抢的病人人次（单位：人次）"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        w->ddlb_1.setText(QString::fromUtf8(c.rule));
        retrieve("2024-01-20", "2024-02-10");
        // The calendar compares text: '2024-02-09 00:00:00' is below '2024-02-10' and adds one
        // more day, while '2024-02-10 00:00:00' is longer and therefore greater, which ends it at
        // the 10th.
        EXPECT_EQ(cells(*w),
                  plainCells(QStringLiteral("WITH RECURSIVE d(s, n) AS (SELECT '2024-01-20 00:00:00', '2024-01-21 00:00:00'"
                                            " UNION ALL SELECT datetime(s, '+1 day'), datetime(n, '+1 day') FROM d"
                                            " WHERE s < '2024-02-10') SELECT substr(day, 1, 7), xh, ksmc, MIN(c), MAX(c),"
                                            " ROUND(AVG(c)) FROM (SELECT substr(d.s, 1, 10) day, k.xh xh, a.ksmc ksmc,"
                                            " COUNT(*) c FROM d, jz_jzlqxxdjb a LEFT JOIN ksdmb k ON a.ksdm = k.ksdm"
                                            " LEFT JOIN jz_jzlqxxdjb0 c ON a.yjjlxh = c.yjjlxh WHERE ")
                                 + QString::fromUtf8(c.test) + QStringLiteral(" GROUP BY 1, 2, 3) GROUP BY 1, 2, 3"),
                             2));
        EXPECT_EQ(line(*w, "st_tjtj"), QString::fromUtf8(c.line));
    }
    // By hand, 现有留抢 in February: 儿科 has its stay of the 2nd alone (1)
    // until its entries of the 5th and the 9th make it 9; the stay of no
    // known department counts under its own name.
    w->ddlb_1.setText(QStringLiteral("现有留抢"));
    retrieve("2024-02-01", "2024-02-10");
    const Cells shown = cells(*w);
    // The key holds the department's xh, 3, and not its code 12. On the 1st 儿科 has nobody and so
    // no count, which leaves 1 as the smallest day and not 0.
    EXPECT_EQ(shown.value("2024-02|3|儿科|1"), 1);
    EXPECT_EQ(shown.value("2024-02|3|儿科|2"), 9);
    // The department number is empty because the outer join finds no match for code 9.
    EXPECT_EQ(shown.value("2024-02||观察|2"), 1);
}

TEST_F(MonthlyRoomCounts, RefusalsLeaveTheReportAndAPeriodReachingTodayEndsAtTheServerTime)
{
    retrieve("2024-01-20", "2024-02-10");
    const Cells before = cells(*w);
    const QString period = line(*w, "st_tjrq");
    struct Case
    {
        const char *begin, *end, *message;
    };
    // The second case spans 367 days, one more than the longest accepted period, and the third
    // begins the day after the server's date, 2024-03-01.
    const Case cases[] = {
        {"2024-02-10", "2024-01-20", "错误|终止日期必须大于起始日期！"},
        {"2023-02-28", "2024-03-01", "错误|统计时间跨度不能超过一年！"},
        {"2024-03-02", "2024-03-09", "错误|\r\n起始日期不能晚于当前日期！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.begin);
        // Cleared for each case, so that the comparison sees just the message of this refusal.
        services.messageBox.shown.clear();
        retrieve(c.begin, c.end);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        // A refused retrieve must leave both the figures and the period line of the last
        // successful one.
        EXPECT_EQ(cells(*w), before);
        EXPECT_EQ(line(*w, "st_tjrq"), period);
    }
    services.messageBox.shown.clear();
    retrieve("2024-02-01", "2024-03-31");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(line(*w, "st_tjrq"), QStringLiteral("统计条件：按日期为2024-02-01 00:00:00至2024-03-01 10:30:00的时间段统计"));
    // Day 0 is 1 February and 2024 is a leap year, so 1 March is day 29; the rest of March is cut
    // off.
    EXPECT_EQ(w->dw_1.getSQLSelect(), (RoomStatement{RoomStatement::Shape::Monthly, CountRule::Entered, 29, std::nullopt}.text()))
        << "the days up to today";
    // 23:59:59 is 0.999988 of a day and thus still below the .99999 that closes the last day.
    EXPECT_TRUE(w->dw_1.getSQLSelect().contains(QStringLiteral("BETWEEN :adt_rq1 + 0 AND :adt_rq1 + 29.99999 ")));
}

} // namespace
} // namespace roomcounts
