/*
 * Checks the daily window with seven stays placed on the edges of their days. The fixture stores
 * them, opens the window and retrieves the week by a given rule. Results are compared as whole
 * grids with a plain SQLite count of the same rule and, for the days' totals, with lists worked
 * out by hand. Further tests cover a period that reaches today, refused periods and conditions
 * from the filter dialog.
 */
#include "kelvra_report/roomcounts/roomcount_testing.h"
#include "kelvra_report/roomcounts/roomstatement.h"
#include "kelvra_report/roomcounts/w_jzmrlqrcfktj.h"
#include "platform/testing/driving.h"

namespace roomcounts {
namespace {

using triagestats::testing::Cells;

// A week, Monday 2024-02-05 to Sunday 2024-02-11, worked out by hand.
class DailyRoomCounts : public testing::Rooms
{
protected:
    // All stays are in place before the window opens; each one stands for a single edge case.
    void SetUp() override
    {
        Rooms::SetUp();
        stay(1, "1", "内科", "2024-02-04 22:00:00", "2024-02-06 00:00:00");   // left at the midnight after day 0
        // Entered in the last second of the 5th, so it is new on that day, continues on the 6th
        // and is gone by the end of the 7th.
        stay(2, "1", "内科", "2024-02-05 23:59:59", "2024-02-07 12:00:00");
        stay(3, "2", "外科", "2024-02-06 00:00:00", std::nullopt);            // no leave
        stay(4, "2", "外科", "2024-02-07 08:00:00", "");                      // a leave without its time
        stay(5, "5", "眼科", "2024-02-08 10:00:00", "2024-02-08 23:59:59");   // not counted in statistics
        // Enters and leaves within the 8th, so it counts as an entry but is never present at a
        // day's end.
        stay(6, "9", "观察", "2024-02-10 09:00:00", std::nullopt);            // no such department
        // A stay whose triage registration is not there.
        run({"INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj, ksdm, ksmc) VALUES (7, 'R7', " + date("2024-02-09 09:00:00")
             + ", '1', '内科')"});
        w = openStats<w_jzmrlqrcfktj>("w_jzmrlqrcfktj");
        ASSERT_TRUE(w);
    }

    // Clicks the retrieve button after setting rule and dates; the defaults cover the whole week
    // of the fixture.
    void retrieve(const QString &rule, const char *begin = "2024-02-05", const char *end = "2024-02-11")
    {
        w->ddlb_1.setText(rule);
        w->uo_1.em_1.setText(QLatin1String(begin));
        w->uo_1.em_2.setText(QLatin1String(end));
        rt::testing::click(w->cb_js);
    }

    // The days' totals: "day=count".
    QStringList totals() const
    {
        // A day on which nobody counts has no total in the grid and so is missing from this list
        // rather than listed with 0.
        QStringList out;
        const Cells shown = cells(*w);
        for (auto it = shown.begin(); it != shown.end(); ++it) {
            // The total of a day sits in its own column group, keyed by number 9999 and name 合计;
            // the first ten characters of the key are the date.
            if (it.key().contains(QStringLiteral("|9999|合计|")))
                out << it.key().left(10) + QLatin1Char('=') + QString::number(it.value());
        }
        return out;
    }

    w_jzmrlqrcfktj *w = nullptr;
};

// Each rule's test on a stay for day d, in plain SQLite.
QString plainRoomCounts(const char *rule, const char *condition = nullptr)
{
    // Yields seven rows, from the 5th to the 11th, each with the start of its day and of the next.
    // The text '2024-02-11 00:00:00' is greater than '2024-02-11', which stops the recursion
    // there.
    const QString days = QStringLiteral(
        "WITH RECURSIVE d(s, n) AS (SELECT '2024-02-05 00:00:00', '2024-02-06 00:00:00'"
        " UNION ALL SELECT datetime(s, '+1 day'), datetime(n, '+1 day') FROM d WHERE s < '2024-02-11')");
    // With a condition only the departments counted in statistics count.
    const QString from =
        (condition ? QStringLiteral(" FROM d, jz_jzlqxxdjb a JOIN ksdmb k ON a.ksdm = k.ksdm AND k.mjpb = 1")
                   : QStringLiteral(" FROM d, jz_jzlqxxdjb a LEFT JOIN ksdmb k ON a.ksdm = k.ksdm"))
        + QStringLiteral(" LEFT JOIN jz_jzlqxxdjb0 c ON a.yjjlxh = c.yjjlxh LEFT JOIN jz_jzyjbrdjb t ON a.yjjlxh = t.jlxh"
                         " WHERE (")
        + QString::fromUtf8(rule) + QStringLiteral(") AND (") + QString::fromUtf8(condition ? condition : "1 = 1")
        + QLatin1Char(')');
    // Departments and day totals count from the same joined rows, so a total is the sum of its
    // day's departments.
    return days + QStringLiteral(" SELECT substr(d.s, 1, 10), k.xh, a.ksmc, COUNT(*)") + from
           + QStringLiteral(" GROUP BY 1, 2, 3 UNION ALL SELECT substr(d.s, 1, 10), 9999, '合计', COUNT(*)") + from
           + QStringLiteral(" GROUP BY 1");
}

TEST_F(DailyRoomCounts, OpensWithTheFirstRuleInItsTitle)
{
    EXPECT_EQ(w->ddlb_1.text(), QStringLiteral("新进发生留抢"));
    EXPECT_EQ(w->mle_1.text(), QStringLiteral("留抢  条件"));
    EXPECT_EQ(line(*w, "st_title"),
              QString::fromUtf8(regqueries::testing::kInstitution) + QStringLiteral("急诊每日新进发生留抢人次分科统计"));
    // Both this date and the day on which later periods are cut come from the fixed server date of
    // the tests.
    EXPECT_EQ(w->uo_1.em_1.text(), "2024-03-01");
    EXPECT_FALSE(w->dw_2.visible());
    EXPECT_EQ(w->dw_2.dataObject(), "d_jzlqxxdjcx");
    EXPECT_EQ(w->dw_1.rowCount(), 0);
}

TEST_F(DailyRoomCounts, TheFourRulesCountTheWeekAsWorkedOutByHand)
{
    struct Case
    {
        const char *rule;
        QStringList totals;
        const char *plain;
        const char *line;
    };
    // Entered before the day's end and not left before it. Stay 1, which leaves at midnight after
    // the 5th, is therefore present on the 5th and absent on the 6th.
    const char present[] = "a.lqsj < d.n AND (c.lqsj IS NULL OR c.lqsj >= d.n)";
    // For 现有留抢 the 5th has stays 1 and 2, the 6th 2 and 3, the 7th and 8th 3 and 4; stay 7 joins
    // on the 9th and stay 6 on the 10th. New and continuing patients add up to those present, as 1
    // + 2 = 3 on the 9th. Stay 5 appears only under 新进发生留抢.
    const Case cases[] = {
        {"新进发生留抢",
         {"2024-02-05=1", "2024-02-06=1", "2024-02-07=1", "2024-02-08=1", "2024-02-09=1", "2024-02-10=1"},
         "a.lqsj >= d.s AND a.lqsj < d.n",
         "附加统计条件：截至每日23：59：59，各留抢科室当日新进发生留抢的病人人次（单位：人次）"},
        {"现有留抢",
         {"2024-02-05=2", "2024-02-06=2", "2024-02-07=2", "2024-02-08=2", "2024-02-09=3", "2024-02-10=4",
          "2024-02-11=4"},
         present,
         "附加统计条件：截至每日23：59：59，各留抢科室当日现有正在留抢的病人人次（单位：人次）"},
        {"现有新留抢",
         {"2024-02-05=1", "2024-02-06=1", "2024-02-07=1", "2024-02-09=1", "2024-02-10=1"},
         "a.lqsj >= d.s AND a.lqsj < d.n AND (c.lqsj IS NULL OR c.lqsj >= d.n)",
         "附加统计条件：截至每日23：59：59，各留抢科室当日现有新进正在留抢的病人人次（单位：人次）"},
        {"现有继续留抢",
         {"2024-02-05=1", "2024-02-06=1", "2024-02-07=1", "2024-02-08=2", "2024-02-09=2", "2024-02-10=3",
          "2024-02-11=4"},
         "a.lqsj < d.s AND (c.lqsj IS NULL OR c.lqsj >= d.n)",
         "附加统计条件：截至每日23：59：59，各留抢科室当日现有非新进正在继续留抢的病人人次（单位：人次）"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        retrieve(QString::fromUtf8(c.rule));
        // The hand-made totals guard against a mistake shared by the report and the plain query,
        // which the next comparison alone would not reveal.
        EXPECT_EQ(totals(), c.totals);
        EXPECT_EQ(cells(*w), plainCells(plainRoomCounts(c.plain), 2));
        EXPECT_EQ(line(*w, "st_tjtj"), QString::fromUtf8(c.line));
        EXPECT_EQ(line(*w, "st_title"), QString::fromUtf8(regqueries::testing::kInstitution) + QStringLiteral("急诊每日")
                                            + QString::fromUtf8(c.rule) + QStringLiteral("人次分科统计"));
        EXPECT_EQ(line(*w, "st_tjrq"), QStringLiteral("统计条件：按日期为2024-02-05至2024-02-11的时间段统计"));
    }
    // Per department, by hand: the stay of a department missing from the
    // department table counts under its own name.
    retrieve(QStringLiteral("现有留抢"));
    const Cells shown = cells(*w);
    EXPECT_EQ(shown.value("2024-02-05|1|内科|1"), 2);
    // Stay 1 left at the midnight that begins the 6th, so only stay 2 remains.
    EXPECT_EQ(shown.value("2024-02-06|1|内科|1"), 1);
    EXPECT_EQ(shown.value("2024-02-06|2|外科|1"), 1);
    EXPECT_EQ(shown.value("2024-02-10||观察|1"), 1);
    EXPECT_FALSE(shown.contains("2024-02-08|5|眼科|1")) << "left before the day's end";
}

TEST_F(DailyRoomCounts, APeriodReachingTodayEndsItsLineWithTheServerTime)
{
    // The period asks for days up to 5 March, but the server's clock stands at 10:30 on the 1st.
    retrieve(QStringLiteral("现有留抢"), "2024-02-28", "2024-03-05");
    EXPECT_EQ(line(*w, "st_tjrq"), QStringLiteral("统计条件：按日期为2024-02-28至2024-03-01 10:30:00的时间段统计"));
    QStringList days;
    for (long r = 1; r <= w->dw_1.rowCount(); ++r)
        days << w->dw_1.getItemString(r, QStringLiteral("rysj"));
    // Without the cut, the stays that have no leave would go on counting on days that have not
    // come yet.
    EXPECT_EQ(days, (QStringList{"2024-02-28", "2024-02-29", "2024-03-01"})) << "the days up to today";
}

TEST_F(DailyRoomCounts, RefusalsLeaveTheReport)
{
    retrieve(QStringLiteral("现有留抢"));
    // Taken after a successful retrieve under 现有留抢; the refused ones below ask for another rule,
    // so any change would show.
    const Cells before = cells(*w);
    struct Case
    {
        const char *begin;
        const char *end;
        const char *message;
    };
    // The second case spans 367 days. The third begins on a date that does not exist; its null
    // message means that just one message is expected, whatever its text.
    const Case cases[] = {
        {"2024-02-11", "2024-02-05", "终止日期必须大于起始日期！"},
        {"2023-02-27", "2024-02-29", "统计时间跨度不能超过一年！"},
        {"2024-02-30", "2024-03-01", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.begin);
        services.messageBox.shown.clear();
        retrieve(QStringLiteral("新进发生留抢"), c.begin, c.end);
        // Asserted rather than expected, because the next step reads the first message.
        ASSERT_EQ(messages().size(), 1);
        if (c.message) {
            EXPECT_EQ(messages().first(), QStringLiteral("错误|") + QString::fromUtf8(c.message));
        }
        EXPECT_EQ(cells(*w), before);
        // The ten characters are the old rule and the fixed ending: the title still names the rule
        // of the figures on show, not the one now chosen in the list.
        EXPECT_EQ(line(*w, "st_title").right(10), QStringLiteral("现有留抢人次分科统计"));
    }
    // 366 days pass and count 367 days, the entries up to the last one's end.
    services.messageBox.shown.clear();
    retrieve(QStringLiteral("新进发生留抢"), "2023-02-28", "2024-02-29");
    EXPECT_TRUE(messages().isEmpty());
    // Day 0 is 2023-02-28 and day 366 is 2024-02-29, which makes 367 days with both ends included.
    EXPECT_EQ(w->dw_1.getSQLSelect(), (RoomStatement{RoomStatement::Shape::Daily, CountRule::Entered, 366, std::nullopt}.text()));
    EXPECT_TRUE(w->dw_1.getSQLSelect().contains(QStringLiteral("BETWEEN :RQ1 + 0 AND :RQ1 + 366.99999 ")));
}

TEST_F(DailyRoomCounts, AConditionIsBuiltIntoEveryDayAndCountsOnlyTheCountedDepartments)
{
    // Rule and dates are set once here, as the loop changes only the filter's answer.
    w->uo_1.em_1.setText(QStringLiteral("2024-02-05"));
    w->uo_1.em_2.setText(QStringLiteral("2024-02-11"));
    w->ddlb_1.setText(QStringLiteral("现有留抢"));
    struct Case
    {
        const char *answer;
        const char *plain;
        const char *readable;
    };
    // The last condition tests the brackets. Left bare, its OR would bind more weakly than the
    // joins' ANDs and let in rows that they exclude; in brackets it equals 1 = 1 over the counted
    // departments.
    const Case cases[] = {
        {"jz_jzlqxxdjb.ksmc = '内科'^留抢科室 等于 ‘内科’", "a.ksmc = '内科'", "留抢科室 等于 ‘内科’"},
        {"jz_jzyjbrdjb.xb = '男'^性别 等于 ‘男’", "t.xb = '男'", "性别 等于 ‘男’"},
        {"jz_jzlqxxdjb.ksmc = '外科' OR 1 = 1^…", "1 = 1", "…"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.readable);
        answerFilter(QString::fromUtf8(c.answer));
        rt::testing::click(w->cb_zdyjs);
        EXPECT_EQ(cells(*w), plainCells(plainRoomCounts("a.lqsj < d.n AND (c.lqsj IS NULL OR c.lqsj >= d.n)", c.plain), 2));
        EXPECT_EQ(line(*w, "st_tjtj"),
                  QStringLiteral("附加统计条件：截至每日23：59：59，各留抢科室当日现有正在留抢的病人人次（单位：人次）\r\n")
                      + QString::fromUtf8(c.readable));
        // In its own brackets in the one select of the stays, which the departments and the total count from.
        const QString condition = QString::fromUtf8(c.answer).section(u'^', 0, 0);
        // One occurrence shows that the condition is not repeated for each day.
        EXPECT_EQ(w->dw_1.getSQLSelect().count(QStringLiteral("\r\nAND (") + condition + QStringLiteral(") ")), 1);
    }
    // By hand: 内科 keeps the stay without its triage registration; 眼科 and
    // the unknown department do not count.
    answerFilter(QStringLiteral("jz_jzlqxxdjb.ksmc = '内科'^留抢科室 等于 ‘内科’"));
    rt::testing::click(w->cb_zdyjs);
    const Cells shown = cells(*w);
    // On the 9th stays 1 and 2 have left, so the 1 can only be stay 7.
    EXPECT_EQ(shown.value("2024-02-09|1|内科|1"), 1);
    EXPECT_EQ(shown.value("2024-02-09|9999|合计|1"), 1);
    answerFilter(QStringLiteral("1 = 1^…"));
    rt::testing::click(w->cb_zdyjs);
    EXPECT_FALSE(cells(*w).contains("2024-02-10||观察|1"));
    // Stays 3, 4 and 7 remain; stay 6 drops out because its department is unknown, although the
    // condition itself admits everything.
    EXPECT_EQ(cells(*w).value("2024-02-10|9999|合计|1"), 3);
}

} // namespace
} // namespace roomcounts
