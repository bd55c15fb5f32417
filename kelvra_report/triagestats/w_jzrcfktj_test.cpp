/*
 * Drives the visit statistics window through its controls and compares the grid with counts made
 * separately in plain SQLite. VisitsPerDepartment fills a small set of registrations and opens the
 * window; its tests cover retrieves by period, the layout switch, refused periods and database
 * errors. One test skips the grid and compares the rows of the two selects directly. CustomVisits
 * adds the filter dialog's answer, which has to be prepared before the button is clicked.
 */
#include "kelvra_report/triagestats/stats_testing.h"
#include "kelvra_report/triagestats/visitcounts.h"
#include "kelvra_report/triagestats/w_jzrcfktj.h"
#include "platform/testing/driving.h"
#include "zivuz/conditions/conditionsplice.h"
#include "zivuz/dialogs/w_dberror.h"

namespace triagestats {
namespace {

using testing::Cells;

// The database-error dialog is opened by class name only; this keeps its
// class in the test program.
const std::function<std::unique_ptr<rt::Window>()> errorClass = [] { return std::make_unique<zivuz::w_dberror>(); };

// Holds the registrations T1 to T8 and the open window. The expected numbers in the tests below
// are counted by hand from these eight rows, so a change to one of them changes several tests.
class VisitsPerDepartment : public testing::Statistics
{
protected:
    void SetUp() override
    {
        // The base has to run first: it fills the department table and opens the frame that
        // openStats() needs.
        Statistics::SetUp();
        // The rows sit on the edges. T1 asks two departments at once, T3 has a consultation but no
        // department, and T5 has neither. T3 and T6 fall exactly on midnight. T4 belongs to
        // department 5, which is not counted, T7 to code 9, which the department table lacks, and
        // T8 lies after February.
        run({triage(QStringLiteral("T1"), "2024-02-01 13:45:00", "Ⅰ级",
                    {"ksdm = '1'", "ksmc = '内科'", "hzksdm = '|2|12|'"}),
             triage(QStringLiteral("T2"), "2024-02-01 23:30:00", "Ⅱ级", {"ksdm = '2'", "ksmc = '外科'"}),
             triage(QStringLiteral("T3"), "2024-02-02 00:00:00", "Ⅲ级", {"hzksdm = '|12|'"}),
             triage(QStringLiteral("T4"), "2024-02-02 14:00:00", "Ⅲ级",
                    {"ksdm = '5'", "ksmc = '眼科'", "hzksdm = '|1|'"}),
             triage(QStringLiteral("T5"), "2024-02-02 16:00:00", "Ⅳ级"),
             triage(QStringLiteral("T6"), "2024-02-03 00:00:00", "Ⅳ级", {"ksdm = '1'", "ksmc = '内科'"}),
             triage(QStringLiteral("T7"), "2024-02-05 09:00:00", "Ⅳ级", {"ksdm = '9'", "ksmc = '观察'"}),
             triage(QStringLiteral("T8"), "2024-03-01 08:00:00", "Ⅳ级", {"ksdm = '2'", "ksmc = '外科'"})});
        w = openStats<w_jzrcfktj>("w_jzrcfktj");
        ASSERT_TRUE(w);
    }

    // Takes both ends as "yyyy-mm-dd hh:mm:ss", which setPeriod() splits into date and time. em_1
    // and em_3 hold the begin, em_2 and em_4 the end.
    void retrieve(const char *begin, const char *end)
    {
        setPeriod(w->uo_1.em_1, w->uo_1.em_3, w->uo_1.em_2, w->uo_1.em_4, begin, end);
        rt::testing::click(w->cb_js);
    }

    w_jzrcfktj *w = nullptr;
};

// Every registration of the period against every counted department, as
// the database counts it.
const char kPlainVisits[] =
    "SELECT substr(r.rysj, 1, 10), k.xh, k.ksmc,"
    "       COALESCE(SUM(r.ksdm = k.ksdm), 0),"
    "       COALESCE(SUM(instr(r.hzksdm, '|' || k.ksdm || '|') > 0), 0)"
    "  FROM jz_jzyjbrdjb r, ksdmb k"
    " WHERE r.rysj BETWEEN '2024-02-01 00:00:00' AND '2024-02-29 23:59:59' AND k.mjpb = 1"
    " GROUP BY 1, 2, 3"
    " HAVING COALESCE(SUM(r.ksdm = k.ksdm), 0) + COALESCE(SUM(instr(r.hzksdm, '|' || k.ksdm || '|') > 0), 0) > 0";
// The head count takes a registration once, under its own department. The left join keeps T7,
// whose code 9 has no department row, and gives it the order number 99. T3 has no department name
// and is shown as 会诊科室. T5, with neither department nor consultation, is dropped by the last test.
// Department 5 stays in, since mjpb is not asked here.
const char kPlainHeads[] =
    "SELECT substr(r.rysj, 1, 10), CASE WHEN k.ksmc IS NULL THEN 99 ELSE k.xh END, COALESCE(r.ksmc, '会诊科室'),"
    "       COUNT(*)"
    "  FROM jz_jzyjbrdjb r LEFT JOIN ksdmb k ON r.ksdm = k.ksdm"
    " WHERE r.rysj BETWEEN '2024-02-01 00:00:00' AND '2024-02-29 23:59:59'"
    "   AND (r.ksdm IS NOT NULL OR r.hzksdm IS NOT NULL)"
    " GROUP BY 1, 2, 3";

// The server's clock in these tests stands at 2024-03-01, so both date fields start on that day.
// T8 falls on it too, yet the grid is empty, which shows that opening does not retrieve.
TEST_F(VisitsPerDepartment, OpensOnTheServersDayWithoutRows)
{
    EXPECT_EQ(w->title(), QStringLiteral("急诊预检人次分科统计"));
    EXPECT_EQ(w->uo_1.em_1.text(), "2024-03-01");
    EXPECT_EQ(w->uo_1.em_2.text(), "2024-03-01");
    EXPECT_EQ(line(*w, "st_title"), QString::fromUtf8(regqueries::testing::kInstitution) + w->title());
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    EXPECT_FALSE(w->dw_2.visible());
    EXPECT_EQ(w->dw_2.dataObject(), "d_jzyjbrdjcx");
    EXPECT_EQ(w->is_oldselect, w->dw_1.definition().select);
    EXPECT_FALSE(w->cbx_1.checked());
    EXPECT_EQ(w->cb_js.text(), QStringLiteral("检索(&J)"));
    EXPECT_EQ(w->cb_js.tag(), QStringLiteral("pic\\ico\\find.ico&按日期检索急诊预检人次分科统计信息"));
}

TEST_F(VisitsPerDepartment, BothLayoutsCountAsTheDatabaseDoes)
{
    struct Case
    {
        bool heads;
        const char *plain;
        QStringList groups;   // in column order
    };
    // The visit layout leaves out 眼科, which is not a counted department, while the head count
    // shows it. The groups are compared as a list because a map of cells would not reveal a wrong
    // column order.
    const Case cases[] = {
        {false, kPlainVisits, {"1|内科", "2|外科", "3|儿科"}},
        {true, kPlainHeads, {"1|内科", "2|外科", "5|眼科", "99|观察", "99|会诊科室"}}, // GBK order
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heads ? "head count" : "visits");
        // A click toggles the box, so it is made only when the box differs from what the case
        // needs.
        if (w->cbx_1.checked() != c.heads)
            rt::testing::click(w->cbx_1);
        retrieve("2024-02-01 00:00:00", "2024-02-29 23:59:59");
        const Cells shown = cells(*w);
        // The 2 is the number of column keys after the day: order number and department name. What
        // follows in a result row are the values, two for visits and one for heads.
        EXPECT_EQ(shown, plainCells(QString::fromUtf8(c.plain), 2));
        // Two empty maps would also be equal, so the report must hold something.
        EXPECT_FALSE(shown.isEmpty());
        QStringList groups;
        for (int g = 1; g <= w->dw_1.crosstab()->groupCount(); ++g)
            groups << w->dw_1.crosstab()->groupKeys(g).join(u'|');
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(line(*w, "st_tjrq"),
                  QStringLiteral("统计条件：按预检时间为2024-02-01 00:00:00至2024-02-29 23:59:59的时间段统计"));
        EXPECT_EQ(line(*w, "st_title"), QString::fromUtf8(regqueries::testing::kInstitution) + w->title());
    }
}

TEST_F(VisitsPerDepartment, ConsultationsCountPerWholeCodeAndDaysWithoutVisitsHaveNoRow)
{
    // In the cell keys below, the last number is 1 for emergency visits and 2 for consultations.
    retrieve("2024-02-01 00:00:00", "2024-02-29 23:59:59");
    const Cells c = cells(*w);
    // T1 of 内科 asks 外科 and 儿科: 急 1 and two 会 on its day, 3 in all.
    EXPECT_EQ(c.value("2024-02-01|1|内科|1"), 1);
    EXPECT_EQ(c.value("2024-02-01|2|外科|2"), 1);
    EXPECT_EQ(c.value("2024-02-01|3|儿科|2"), 1);
    EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("hj"), 1).toDouble(), 4) << "T1's three and T2's one";
    // "|12|" is no consultation of 内科 (1) or 外科 (2); 眼科 is no counted
    // department, yet its T4 asks 内科.
    EXPECT_EQ(c.value("2024-02-02|1|内科|1", -1), 0);
    // This one consultation comes from T4: its own department is not counted, but the department
    // it asks is.
    EXPECT_EQ(c.value("2024-02-02|1|内科|2"), 1);
    EXPECT_EQ(c.value("2024-02-02|3|儿科|2"), 1);
    QStringList days;
    for (long r = 1; r <= w->dw_1.rowCount(); ++r)
        days << w->dw_1.getItemString(r, QStringLiteral("rysj"));
    // T6 alone gives 2024-02-03 its row. T7 is the sole registration of 2024-02-05, so that day is
    // missing.
    EXPECT_EQ(days, (QStringList{"2024-02-01", "2024-02-02", "2024-02-03"})) << "T7's department is not counted";
    // The totals row: per department and in all.
    EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("sum(hj for all)"), 1).toDouble(), 7);
}

TEST_F(VisitsPerDepartment, TheSwitchShowsTheOtherLayoutEmptyUntilTheNextRetrieve)
{
    retrieve("2024-02-01 00:00:00", "2024-02-29 23:59:59");
    ASSERT_GT(w->dw_1.rowCount(), 0);
    // The click changes the layout without a retrieve, so rows left from the report above would
    // show up in the row count.
    rt::testing::click(w->cbx_1);
    EXPECT_EQ(w->dw_1.dataObject(), "d_jzrcfktj2");
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    EXPECT_EQ(line(*w, "st_title"), QStringLiteral("急诊预检人次分科统计")) << "the design title until a retrieve";
    EXPECT_EQ(w->is_oldselect, w->dw_1.definition().select);
    rt::testing::click(w->cbx_1);
    EXPECT_EQ(w->dw_1.dataObject(), "d_jzrcfktj");
    EXPECT_EQ(w->is_oldselect, w->dw_1.definition().select);
}

TEST_F(VisitsPerDepartment, PeriodLineEndsWithTheServerTimeOnceTheEndIsNotPast)
{
    // 300 days back to a year ahead: measured up to now, so it passes.
    retrieve("2023-05-06 00:00:00", "2025-03-01 23:59:59");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(line(*w, "st_tjrq"),
              QStringLiteral("统计条件：按预检时间为2023-05-06 00:00:00至2024-03-01 10:30:00的时间段统计"));
    // T8 came at 08:00 on the server's own day, before the 10:30 at which the period now ends, so
    // it is counted.
    EXPECT_TRUE(cells(*w).contains("2024-03-01|2|外科|1"));
}

TEST_F(VisitsPerDepartment, RefusedPeriodsLeaveTheReportAndItsLines)
{
    retrieve("2024-02-01 00:00:00", "2024-02-29 23:59:59");
    const Cells before = cells(*w);
    const QString period = line(*w, "st_tjrq");
    struct Case
    {
        const char *begin;
        const char *end;
        const char *message;
    };
    // An end equal to the begin is refused just like an earlier one. From 2023-02-27 to 2024-02-29
    // is 367 days, one more than the longest span that passes further down.
    const Case cases[] = {
        {"2024-02-10 08:00:00", "2024-02-10 08:00:00", "终止日期必须大于起始日期！"},
        {"2024-02-10 08:00:00", "2024-02-09 08:00:00", "终止日期必须大于起始日期！"},
        {"2023-02-27 00:00:00", "2024-02-29 23:59:59", "统计时间跨度不能超过一年！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.begin);
        // Messages pile up in the fake box, and the check below compares the whole list, so it is
        // emptied for each case.
        services.messageBox.shown.clear();
        retrieve(c.begin, c.end);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("错误|") + QString::fromUtf8(c.message)});
        EXPECT_EQ(cells(*w), before);
        EXPECT_EQ(line(*w, "st_tjrq"), period);
    }

    // 366 days pass; an end one second after the begin passes.
    services.messageBox.shown.clear();
    retrieve("2023-02-28 00:00:00", "2024-02-29 23:59:59");
    retrieve("2024-02-01 13:45:00", "2024-02-01 13:45:01");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    // T1 lies exactly on the begin of the one-second period, and both ends belong to the period.
    EXPECT_EQ(cells(*w).value("2024-02-01|1|内科|1"), 1);
}

TEST_F(VisitsPerDepartment, WithoutTheServersClockOrAFieldNothingIsRetrieved)
{
    retrieve("2024-02-01 00:00:00", "2024-02-29 23:59:59");
    const Cells before = cells(*w);
    const QString period = line(*w, "st_tjrq");

    // An empty end time stops the retrieve at the field check. The messages are not cleared in
    // this test, so the expected size grows from 1 to 2.
    w->uo_1.em_4.setText(QString());
    rt::testing::click(w->cb_js);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("错误|")));

    // The field is filled again so that the second click can fail for the missing connection
    // alone.
    w->uo_1.em_4.setText(QStringLiteral("23:59:59"));
    host::sqlca.of_disconnect();
    rt::testing::click(w->cb_js);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().last(), QStringLiteral("错误|\r\n无法读取服务器时间，不能统计！"));
    EXPECT_EQ(cells(*w), before);
    EXPECT_EQ(line(*w, "st_tjrq"), period);
}

// The counts run in place of the design select give its rows, row for row,
// over fixtures at the edges of days and codes, by period and with the
// conditions a custom retrieve splices into the design select.
TEST_F(VisitsPerDepartment, TheCountedFirstSelectGivesTheDesignSelectsRows)
{
    struct Visit
    {
        const char *rysj;
        QStringList columns;
    };
    struct Fixture
    {
        const char *name;
        std::vector<Visit> visits;
        const char *begin;
        const char *end;
    };
    // The first fixture places visits on the first and last second of the period and one second
    // outside each end. The second starts and ends in the middle of a day, so a count by whole
    // days would differ. The third has a code repeated within one text, a text without its outer
    // bars and one with no code in it. The last has codes that are unknown or not counted.
    const Fixture fixtures[] = {
        {"the days' and the period's edges",
         {{"2024-02-01 00:00:00", {"ksdm = '1'", "hzksdm = '|2|'"}},
          {"2024-02-01 23:59:59", {"ksdm = '1'"}},
          {"2024-02-02 00:00:00", {"ksdm = '2'", "hzksdm = '|1|12|'"}},
          {"2024-01-31 23:59:59", {"ksdm = '1'"}},
          {"2024-02-29 23:59:59", {"ksdm = '12'", "hzksdm = '|1|'"}},
          {"2024-03-01 00:00:00", {"ksdm = '2'"}}},
         "2024-02-01 00:00:00", "2024-02-29 23:59:59"},
        {"a period inside two days",
         {{"2024-02-01 11:59:59", {"ksdm = '1'"}},
          {"2024-02-01 12:00:00", {"ksdm = '1'", "hzksdm = '|2|'"}},
          {"2024-02-02 13:45:00", {"ksdm = '2'"}},
          {"2024-02-02 13:45:01", {"ksdm = '2'"}}},
         "2024-02-01 12:00:00", "2024-02-02 13:45:00"},
        {"codes missing, partial, repeated or the visit's own",
         {{"2024-02-03 08:00:00", {"hzksdm = '|1|'"}},
          {"2024-02-03 09:00:00", {}},
          {"2024-02-03 10:00:00", {"ksdm = '1'", "hzksdm = '|12|'"}},
          {"2024-02-03 11:00:00", {"ksdm = '12'", "hzksdm = '|12|2|2|'"}},
          {"2024-02-03 12:00:00", {"ksdm = '2'", "hzksdm = '1|2'"}},
          {"2024-02-03 13:00:00", {"ksdm = '2'", "hzksdm = '||'"}}},
         "2024-02-01 00:00:00", "2024-02-29 23:59:59"},
        {"departments unknown, not counted or sharing a name",
         {{"2024-02-04 08:00:00", {"ksdm = '9'", "hzksdm = '|5|9|'"}},
          {"2024-02-04 09:00:00", {"ksdm = '5'", "hzksdm = '|13|'"}},
          {"2024-02-04 10:00:00", {"ksdm = '13'"}},
          {"2024-02-04 11:00:00", {"ksdm = '1'", "hzksdm = '|5|'"}}},
         "2024-02-01 00:00:00", "2024-02-29 23:59:59"},
    };
    // The null entry stands for a retrieve by period. The OR entry would reach past the period if
    // a splice left out its brackets, and the last two use computed values instead of plain
    // columns.
    const char *conditions[] = {nullptr, "jz_jzyjbrdjb.ksmc = '内科'",
                                "jz_jzyjbrdjb.rysj >= TO_DATE('2024-02-02 00:00:00','yyyy-mm-dd hh24:mi:ss')",
                                "jz_jzyjbrdjb.ksdm = '2' OR jz_jzyjbrdjb.hzksdm IS NULL",
                                "uf_get_age(csrq,rysj,1) > 30",
                                "decode(:yjfjms,1,jz_jzyjbrdjb.yjfj,'') = 'Ⅰ级'"};
    // Code 13 shares both name and order number with code 1, so the two fall into one group and
    // their counts must be added in both selects.
    run({"INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb) VALUES ('13', '内科', 1, 1)"});
    int filled = 0;
    for (const Fixture &f : fixtures) {
        // Clears the rows of SetUp() or of the fixture before, so that each fixture is counted
        // alone.
        run({"DELETE FROM jz_jzyjbrdjb"});
        int jlxh = 0;
        QStringList inserts;
        for (const Visit &v : f.visits) {
            ++jlxh;
            QStringList columns = v.columns;
            // Names alternate between 科1 and 科0 and grades between Ⅰ级 and Ⅱ级, so visits with the
            // same code still differ in other columns.
            columns << QStringLiteral("ksmc = '%1'").arg(QStringLiteral("科%1").arg(jlxh % 2));
            inserts << triage(QStringLiteral("D%1").arg(jlxh), v.rysj, jlxh % 2 ? "Ⅰ级" : "Ⅱ级", columns);
        }
        run(inserts);
        const QDateTime begin = QDateTime::fromString(QLatin1String(f.begin), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QDateTime end = QDateTime::fromString(QLatin1String(f.end), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        for (const char *condition : conditions) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(f.name), QString::fromUtf8(condition ? condition : "-")).toStdString());
            const std::optional<QString> c = condition ? std::optional<QString>(QString::fromUtf8(condition)) : std::nullopt;
            // The design side gets the same splice as a custom retrieve of the head-count layout,
            // so both statements carry the condition in the same form.
            const std::optional<QString> design = c ? zivuz::spliceCondition(w->is_oldselect, *c) : w->is_oldselect;
            const std::optional<QString> counted = visitCountsSelect(c);
            ASSERT_TRUE(design && counted);
            // One set of binds serves all cases, because sortedRows() leaves out names a statement
            // does not use. With yjfjms bound as 1, the decode in the last condition yields the
            // yjfj column.
            const std::vector<std::pair<QString, backend::Datum>> binds{
                {QStringLiteral("RQ1"), begin}, {QStringLiteral("RQ2"), end}, {QStringLiteral("yjfjms"), qint64(1)}};
            const QStringList rows = sortedRows(*design, binds);
            filled += !rows.isEmpty();
            EXPECT_EQ(sortedRows(*counted, binds), rows);
        }
    }
    // Most cases count something, so that equal means more than empty twice.
    EXPECT_GT(filled, 15);
}

TEST_F(VisitsPerDepartment, AFailedRetrieveShowsTheDatabaseError)
{
    QStringList errors;
    // The handler is set before the retrieve because the dialog opens during it. The cast relies
    // on the name w_dberror belonging to that class.
    rt::testing::whenOpened(QStringLiteral("w_dberror"), [&](rt::Window &dialog) {
        errors << static_cast<zivuz::w_dberror &>(dialog).mle_errmsg.text();
        dialog.close();
    });
    run({"DROP TABLE ksdmb"});
    retrieve("2024-02-01 00:00:00", "2024-02-29 23:59:59");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("ORA-00942"))) << errors.first().toStdString();
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    // The period line still shows the placeholder of the design, so the period was not written for
    // a retrieve that failed.
    EXPECT_TRUE(line(*w, "st_tjrq").contains(QStringLiteral("xxxx-xx-xx"))) << "no period for rows not there";
}

} // namespace
} // namespace triagestats

namespace triagestats {
namespace {

using testing::Cells;

// Reuses the registrations and the open window, and adds the custom retrieve. An answer has the
// form "condition^readable text"; the part before the "^" goes into the select, the rest onto the
// report.
class CustomVisits : public VisitsPerDepartment
{
protected:
    void custom(const QString &answer)
    {
        // The answer is arranged first, since the dialog opens while the click is being handled.
        // An empty answer cancels the dialog.
        answerFilter(answer);
        rt::testing::click(w->cb_zdyjs);
    }

    static QString design() { return QStringLiteral("附加统计条件：有效人次（即指录入记录中急诊科室或会诊科室必须至少有其一）"); }
};

TEST_F(CustomVisits, AConditionNarrowsTheCountedRegistrations)
{
    setPeriod(w->uo_1.em_1, w->uo_1.em_3, w->uo_1.em_2, w->uo_1.em_4, "2024-02-01 00:00:00", "2024-02-29 23:59:59");
    struct Case
    {
        const char *answer;
        const char *plainTest;
        const char *readable;
    };
    const Case cases[] = {
        {"jz_jzyjbrdjb.ksmc = '内科'^分诊科室 等于 ‘内科’", "r.ksmc = '内科'", "分诊科室 等于 ‘内科’"},
        {"(jz_jzyjbrdjb.rysj >= TO_DATE('2024-02-02 00:00:00','yyyy-mm-dd hh24:mi:ss'))^预检时间 大于等于 ‘2024-02-02’",
         "r.rysj >= '2024-02-02 00:00:00'", "预检时间 大于等于 ‘2024-02-02’"},
        // An OR inside the condition's own brackets cannot reach past the
        // period or the counted departments.
        {"jz_jzyjbrdjb.ksmc = '外科' OR 1 = 1^分诊科室 等于 ‘外科’ 或者 …", "1 = 1", "分诊科室 等于 ‘外科’ 或者 …"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.readable);
        custom(QString::fromUtf8(c.answer));
        // The plain query takes the same test in brackets of its own. For the OR case that test is
        // "1 = 1", so the expected cells are those of the whole report for the period.
        const QString plain = QString::fromUtf8(kPlainVisits)
                                  .replace(QStringLiteral("AND k.mjpb = 1"),
                                           QStringLiteral("AND k.mjpb = 1 AND (%1)").arg(QString::fromUtf8(c.plainTest)));
        EXPECT_EQ(cells(*w), plainCells(plain, 2));
        EXPECT_EQ(line(*w, "st_tjtj"), design() + QStringLiteral("\r\n") + QString::fromUtf8(c.readable));
        // Shows that the grid ran the counted select with the condition in it, and not the design
        // select, which would give the same cells.
        EXPECT_EQ(w->dw_1.getSQLSelect(), visitCountsSelect(QString::fromUtf8(c.answer).section(u'^', 0, 0)));
    }

    // A retrieve by period shows the whole report again under the design line.
    rt::testing::click(w->cb_js);
    // The condition of the last custom retrieve must not linger in a retrieve by period.
    EXPECT_EQ(cells(*w), plainCells(QString::fromUtf8(kPlainVisits), 2));
    EXPECT_EQ(line(*w, "st_tjtj"), design());
}

TEST_F(CustomVisits, AConditionThatWouldLeaveItsBracketsIsRefused)
{
    setPeriod(w->uo_1.em_1, w->uo_1.em_3, w->uo_1.em_2, w->uo_1.em_4, "2024-02-01 00:00:00", "2024-02-29 23:59:59");
    // A narrowed report is put on screen first, so that the checks after a refusal can tell it
    // from an empty grid and from the full report.
    custom(QStringLiteral("jz_jzyjbrdjb.ksmc = '内科'^分诊科室 等于 ‘内科’"));
    const Cells narrowed = cells(*w);
    const QString tjtj = line(*w, "st_tjtj");
    // The first text closes the bracket and opens another, the second closes it and turns the rest
    // of the select into a comment, and the third begins a second statement. All three must get
    // the same message.
    for (const char *escape : {"jz_jzyjbrdjb.ksmc = '外科') OR (1 = 1^…", "1 = 1) --^…", "jz_jzyjbrdjb.ksmc = 'x'; DELETE FROM ksdmb^…"}) {
        SCOPED_TRACE(escape);
        services.messageBox.shown.clear();
        custom(QString::fromUtf8(escape));
        EXPECT_EQ(messages(), QStringList{QStringLiteral("错误|\r\n统计条件有误，不能统计！")});
        EXPECT_EQ(cells(*w), narrowed);
        EXPECT_EQ(line(*w, "st_tjtj"), tjtj);
    }
    // Cancelled: no check, no message, nothing changes, also with a wrong period.
    services.messageBox.shown.clear();
    // The end now lies before the begin, so a check made before the dialog is answered would give
    // a message even when it is cancelled.
    setPeriod(w->uo_1.em_1, w->uo_1.em_3, w->uo_1.em_2, w->uo_1.em_4, "2024-02-10 00:00:00", "2024-02-01 00:00:00");
    custom(QString());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(cells(*w), narrowed);
    // Answered with the wrong period: refused afterwards.
    custom(QStringLiteral("jz_jzyjbrdjb.ksmc = '外科'^分诊科室 等于 ‘外科’"));
    // The list holds this one message, which also confirms that the cancelled dialog added none.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("错误|终止日期必须大于起始日期！")});
    EXPECT_EQ(cells(*w), narrowed);
}

TEST_F(CustomVisits, AfterTheSwitchTheConditionNarrowsTheHeadCount)
{
    setPeriod(w->uo_1.em_1, w->uo_1.em_3, w->uo_1.em_2, w->uo_1.em_4, "2024-02-01 00:00:00", "2024-02-29 23:59:59");
    rt::testing::click(w->cbx_1);
    // TO_DATE without a time means midnight, so T3 at 00:00:00 on 2024-02-02 is already outside.
    // T1 and T2 remain, both on 2024-02-01, which gives the single row expected below.
    custom(QStringLiteral("jz_jzyjbrdjb.rysj < TO_DATE('2024-02-02','yyyy-mm-dd')^预检时间 小于 ‘2024-02-02’"));
    EXPECT_EQ(cells(*w), plainCells(QString::fromUtf8(kPlainHeads)
                                        .replace(QStringLiteral("GROUP BY"),
                                                 QStringLiteral("AND r.rysj < '2024-02-02 00:00:00' GROUP BY")),
                                    2));
    EXPECT_EQ(w->dw_1.rowCount(), 1);
}

TEST_F(CustomVisits, AConditionTheDatabaseRefusesPutsBackTheReportOnScreen)
{
    QStringList errors;
    rt::testing::whenOpened(QStringLiteral("w_dberror"), [&](rt::Window &dialog) {
        errors << static_cast<zivuz::w_dberror &>(dialog).mle_errmsg.text();
        dialog.close();
    });
    setPeriod(w->uo_1.em_1, w->uo_1.em_3, w->uo_1.em_2, w->uo_1.em_4, "2024-02-01 00:00:00", "2024-02-29 23:59:59");
    custom(QStringLiteral("jz_jzyjbrdjb.ksmc = '内科'^分诊科室 等于 ‘内科’"));
    const Cells shown = cells(*w);
    const QString tjtj = line(*w, "st_tjtj");
    // The begin moves by one day before the failing retrieve. Without that the period line would
    // read the same either way, and the last check could not show that it was put back.
    setPeriod(w->uo_1.em_1, w->uo_1.em_3, w->uo_1.em_2, w->uo_1.em_4, "2024-02-02 00:00:00", "2024-02-29 23:59:59");
    // The unknown column passes the bracket check, so the error comes from the database and
    // arrives after the retrieve has started.
    custom(QStringLiteral("jz_jzyjbrdjb.nosuch = 1^无此列 等于 ‘1’"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("ORA-00904"))) << errors.first().toStdString();
    EXPECT_EQ(cells(*w), shown);
    EXPECT_EQ(line(*w, "st_tjtj"), tjtj);
    EXPECT_EQ(line(*w, "st_tjrq"),
              QStringLiteral("统计条件：按预检时间为2024-02-01 00:00:00至2024-02-29 23:59:59的时间段统计"));
}

} // namespace
} // namespace triagestats
