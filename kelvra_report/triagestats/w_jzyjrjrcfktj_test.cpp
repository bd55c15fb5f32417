/*
 * Seeds visits through the shared fixture, drives the window by its fields and buttons, and checks
 * the grid against a plain SQL statement that computes the same figures on its own. A cell is
 * addressed as month, department number, department name and figure, where figure 1 is the
 * smallest day, 2 the largest and 3 the average. The header lines and message boxes are compared
 * as whole texts. The tests share the seeded rows, so a changed time of day there changes the
 * expected numbers further down.
 */
#include "kelvra_report/triagestats/stats_testing.h"
#include "kelvra_report/triagestats/w_jzyjrjrcfktj.h"

namespace triagestats {
namespace {

using testing::Cells;

// 内科 5, 1 and 4 visits on three days of February, at times of day that
// sit on the edges of the daily windows tried below.
class MonthlyFigures : public testing::Statistics
{
protected:
    // An ASSERT that fails here is fatal, and googletest then skips the test body, so no test runs
    // with a null w.
    void SetUp() override
    {
        Statistics::SetUp();
        // The seconds matter: 06:00:01 and 12:00:01 lie just outside a window that ends at
        // 06:00:00 or 12:00:00, while 06:00:00, 08:00:00, 12:00:00 and 22:00:00 lie exactly on an
        // edge and must be counted.
        const char *const neike[] = {"2024-02-05 01:00:00", "2024-02-05 06:00:00", "2024-02-05 06:00:01",
                                     "2024-02-05 08:00:00", "2024-02-05 23:59:59", "2024-02-06 12:00:00",
                                     "2024-02-07 00:00:00", "2024-02-07 12:00:01", "2024-02-07 22:00:00",
                                     "2024-02-07 12:00:00"};
        QStringList rows;
        // Numbers the visits N1 to N10, so that each row has a key of its own.
        int n = 0;
        for (const char *time : neike)
            rows << triage(QStringLiteral("N%1").arg(++n), time, "Ⅱ级", {"ksdm = '1'", "ksmc = '内科'"});
        // One visit for each way a department can be given: C1 has only a consultation department,
        // X1 a code without an entry in the department table, Z1 neither. J1 adds a second month
        // and is the only Ⅰ级 visit, which the custom retrieve relies on.
        rows << triage(QStringLiteral("C1"), "2024-02-06 09:00:00", "Ⅲ级", {"hzksdm = '|2|'"})
             << triage(QStringLiteral("X1"), "2024-02-06 10:00:00", "Ⅲ级", {"ksdm = '9'", "ksmc = '观察'"})
             << triage(QStringLiteral("Z1"), "2024-02-06 11:00:00", "Ⅲ级")
             << triage(QStringLiteral("J1"), "2024-01-31 10:00:00", "Ⅰ级", {"ksdm = '2'", "ksmc = '外科'"});
        run(rows);
        w = openStats<w_jzyjrjrcfktj>("w_jzyjrjrcfktj");
        ASSERT_TRUE(w);
    }

    void setFields(const char *begin, const char *end, const char *from, const char *to)
    {
        // em_1 and em_2 take the dates, em_3 and em_4 the daily times. The times do not belong to
        // the first and last day but apply to every day of the period.
        w->uo_1.em_1.setText(QLatin1String(begin));
        w->uo_1.em_2.setText(QLatin1String(end));
        w->uo_1.em_3.setText(QLatin1String(from));
        w->uo_1.em_4.setText(QLatin1String(to));
    }

    // Per month and department, min, max and rounded mean of the days'
    // counts of the visits whose time of day passes the test.
    Cells plain(const char *timeTest) const
    {
        // The inner select counts per day and the outer one takes the figures over those counts,
        // so a day without a matching visit gives no row and cannot pull the minimum down to 0.
        // The period is fixed to January and February 2024, so callers must set the same dates in
        // the fields. The brackets around %1 keep a test with OR inside the other conditions;
        // substr from position 12 is the time of day.
        return plainCells(QStringLiteral("SELECT substr(day, 1, 7), xh, ksmc, MIN(c), MAX(c), ROUND(AVG(c)) FROM ("
                                         " SELECT substr(r.rysj, 1, 10) day, CASE WHEN k.ksmc IS NULL THEN 99 ELSE k.xh END xh,"
                                         "        COALESCE(r.ksmc, '会诊科室') ksmc, COUNT(*) c"
                                         "   FROM jz_jzyjbrdjb r LEFT JOIN ksdmb k ON r.ksdm = k.ksdm"
                                         "  WHERE r.rysj BETWEEN '2024-01-01 00:00:00' AND '2024-02-29 23:59:59'"
                                         "    AND (r.ksdm IS NOT NULL OR r.hzksdm IS NOT NULL) AND (%1)"
                                         "  GROUP BY 1, 2, 3) GROUP BY 1, 2, 3")
                              .arg(QString::fromUtf8(timeTest)),
                          2);
    }

    w_jzyjrjrcfktj *w = nullptr;
};

TEST_F(MonthlyFigures, TheDailyWindowNarrowsEveryDayAndFiguresCountOnlyDaysWithVisits)
{
    struct Case
    {
        const char *from;
        const char *to;
        const char *plainTest;
        double neikeMin, neikeMax, neikeAvg;
    };
    // Worked for 内科: the whole day gives 5, 1 and 4 visits, mean 3.33, shown as 3. From 08:00:00
    // to 12:00:00 each of the three days keeps one. From 22:00:00 to 06:00:00 the 5th keeps three,
    // the 7th two and the 6th none, so the minimum is 2 and the mean 2.5 rounds to 3.
    const Case cases[] = {
        {"00:00:00", "23:59:59", "1 = 1", 1, 5, 3},
        {"08:00:00", "12:00:00", "substr(r.rysj, 12) BETWEEN '08:00:00' AND '12:00:00'", 1, 1, 1},
        {"22:00:00", "06:00:00", "substr(r.rysj, 12) >= '22:00:00' OR substr(r.rysj, 12) <= '06:00:00'", 2, 3, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        setFields("2024-01-01", "2024-02-29", c.from, c.to);
        rt::testing::click(w->cb_js);
        const Cells shown = cells(*w);
        EXPECT_EQ(shown, plain(c.plainTest));
        // The literal figures stand beside the comparison so that an error shared by the report
        // and the plain statement still shows.
        EXPECT_EQ(shown.value("2024-02|1|内科|1"), c.neikeMin);
        EXPECT_EQ(shown.value("2024-02|1|内科|2"), c.neikeMax);
        EXPECT_EQ(shown.value("2024-02|1|内科|3"), c.neikeAvg);
        // Here the period line joins each date with the daily time; the custom retrieve below
        // shows midnight and 23:59:59 instead.
        EXPECT_EQ(line(*w, "st_tjrq"), QStringLiteral("统计条件：按预检时间为2024-01-01 %1至2024-02-29 %2的时间段统计")
                                           .arg(QLatin1String(c.from), QLatin1String(c.to)));
        EXPECT_EQ(line(*w, "st_tjtj"),
                  QStringLiteral("附加统计条件：有效人次（即指录入记录中急诊科室或会诊科室必须至少有其一）\r\n时间段:%1至%2")
                      .arg(QLatin1String(c.from), QLatin1String(c.to)));
    }
    // Departments: a consultation alone under "会诊科室" with 99, a code the
    // table lacks under its own name with 99; no department at all: not counted.
    setFields("2024-01-01", "2024-02-29", "00:00:00", "23:59:59");
    rt::testing::click(w->cb_js);
    EXPECT_TRUE(cells(*w).contains("2024-02|99|会诊科室|1"));
    EXPECT_TRUE(cells(*w).contains("2024-02|99|观察|1"));
    // The seeds form four pairs of month and department but two rows are expected: a row is a
    // month, and the departments run across it.
    EXPECT_EQ(w->dw_1.rowCount(), 2);
}

TEST_F(MonthlyFigures, RefusalsComeInTheirOrderAndLeaveTheReport)
{
    // A successful retrieve comes first, so that there are rows a refusal could wrongly clear.
    setFields("2024-02-01", "2024-02-29", "00:00:00", "23:59:59");
    rt::testing::click(w->cb_js);
    const Cells before = cells(*w);
    struct Case
    {
        const char *begin, *end, *from, *to, *message;
    };
    // Where a case breaks two rules, the single expected message shows which is tested first. The
    // first has reversed dates and equal times, the second equal times and a span of 729 days, the
    // third only the span.
    const Case cases[] = {
        {"2024-02-10", "2024-02-09", "08:00:00", "08:00:00", "终止日期必须大于起始日期！"},
        {"2022-02-10", "2024-02-09", "08:00:00", "08:00:00", "时间段起始时间不能一致！"},
        {"2022-02-10", "2024-02-09", "08:00:00", "09:00:00", "统计时间跨度不能超过一年！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        services.messageBox.shown.clear();
        setFields(c.begin, c.end, c.from, c.to);
        rt::testing::click(w->cb_js);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("错误|") + QString::fromUtf8(c.message)});
        EXPECT_EQ(cells(*w), before);
    }
    // The same date as begin and end is a whole day.
    services.messageBox.shown.clear();
    setFields("2024-02-05", "2024-02-05", "00:00:00", "23:59:59");
    rt::testing::click(w->cb_js);
    EXPECT_TRUE(messages().isEmpty());
    // With one day in the period the minimum is that day's own count, all five visits of the 5th.
    EXPECT_EQ(cells(*w).value("2024-02|1|内科|1"), 5);
}

TEST_F(MonthlyFigures, ACustomRetrieveNarrowsBothWaysAndChecksTheTimesAfterTheSpan)
{
    const QString grade = QStringLiteral("decode(:yjfjms,1,jz_jzyjbrdjb.yjfj,uf_get_yjfj(jz_jzyjbrdjb.cbzd,jz_jzyjbrdjb.hx,"
                                         "jz_jzyjbrdjb.xybhd,jz_jzyjbrdjb.ssy,jz_jzyjbrdjb.mb,jz_jzyjbrdjb.avpu,"
                                         "jz_jzyjbrdjb.gcs_e,jz_jzyjbrdjb.gcs_v,jz_jzyjbrdjb.gcs_m))");
    // The caret divides the answer: the condition stands before it, the readable text that ends up
    // on the st_tjtj line after it.
    answerFilter(grade + QStringLiteral(" = 'Ⅰ级'^预检分级 等于 ‘Ⅰ级’"));
    setFields("2024-01-01", "2024-02-29", "08:00:00", "12:00:00");
    rt::testing::click(w->cb_zdyjs);
    EXPECT_EQ(cells(*w), plain("r.yjfj = 'Ⅰ级' AND substr(r.rysj, 12) BETWEEN '08:00:00' AND '12:00:00'"));
    // J1, at 10:00:00 on 31 January, is the one Ⅰ级 visit and lies in the window, so it alone makes
    // up the report.
    EXPECT_EQ(cells(*w).value("2024-01|2|外科|2"), 1);
    EXPECT_EQ(line(*w, "st_tjrq"),
              QStringLiteral("统计条件：按预检时间为2024-01-01 00:00:00至2024-02-29 23:59:59的时间段统计"));
    EXPECT_EQ(line(*w, "st_tjtj"),
              QStringLiteral("附加统计条件：有效人次（即指录入记录中急诊科室或会诊科室必须至少有其一）\r\n"
                             "时间段:08:00:00至12:00:00 预检分级 等于 ‘Ⅰ级’"));

    // The span is refused before the equal times here.
    services.messageBox.shown.clear();
    answerFilter(QStringLiteral("jz_jzyjbrdjb.ksmc = '内科'^分诊科室 等于 ‘内科’"));
    setFields("2022-02-10", "2024-02-09", "08:00:00", "08:00:00");
    rt::testing::click(w->cb_zdyjs);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("错误|统计时间跨度不能超过一年！")});
}

} // namespace
} // namespace triagestats
