/*
 * Drives the window through clicks on its own buttons and compares the drawn points with counts
 * taken by a separate plain query, so the graph's select is never its own reference.
 * DepartmentGraph opens a window for each test; DepartmentConditions adds a first retrieve and
 * remembers its points, title and visits as the state that refused clicks must leave alone.
 * Answers for the lock and the filter dialog are set up before the click that asks for them. The
 * expected titles and year limits rest on a server time of 2024-03-01 10:30:00.
 */
#include "kelvra_report/visitgraphs/graphsteps.h"
#include "kelvra_report/visitgraphs/visitgraphs_testing.h"
#include "kelvra_report/visitgraphs/w_jzrcaksfltxfx.h"

namespace visitgraphs {
namespace {

// Every registration of the period against every department counted in
// emergency statistics, as the database counts them: by code, consultations
// by the code between bars.
const char kPlainDepartments[] =
    "SELECT substr(k.ksmc, 1, 2), COALESCE(SUM(r.ksdm = k.ksdm), 0),"
    "       COALESCE(SUM(instr(r.hzksdm, '|' || k.ksdm || '|') > 0), 0)"
    "  FROM jz_jzyjbrdjb r, ksdmb k"
    " WHERE r.rysj BETWEEN ?1 AND ?2 AND k.mjpb = 1 %1"
    " GROUP BY k.xh, k.ksmc"
    " HAVING COALESCE(SUM(r.ksdm = k.ksdm), 0) + COALESCE(SUM(instr(r.hzksdm, '|' || k.ksdm || '|') > 0), 0) > 0";

class DepartmentGraph : public testing::Graphs
{
protected:
    void SetUp() override
    {
        Graphs::SetUp();
        w = openGraph<w_jzrcaksfltxfx>("w_jzrcaksfltxfx");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use w
        // without checking it.
        ASSERT_TRUE(w);
    }

    // Goes through the button rather than the handler, so the period checks and the title are
    // exercised along with the query.
    void retrieve(const char *begin, const char *end)
    {
        setPeriod(*w, begin, end);
        rt::testing::click(w->cb_js);
    }

    // The where text lands behind the fixed conditions, so it must begin with AND and name the
    // registrations by the alias r. Bars around the code keep consultation matches whole: '|5|' is
    // not found in '|15|'. Departments with neither a visit nor a consultation fall out through
    // HAVING.
    QStringList plain(const char *begin, const char *end, const char *where = "") const
    {
        return plainPoints(QString::fromUtf8(kPlainDepartments).arg(QString::fromUtf8(where)).toUtf8().constData(),
                           {QLatin1String(begin), QLatin1String(end)});
    }

    QString title() const { return graphTitle(w->dw_1); }

    w_jzrcaksfltxfx *w = nullptr;
};

TEST_F(DepartmentGraph, OpensOnTheServersDayAsAnEmptyColumnGraph)
{
    EXPECT_EQ(w->title(), QStringLiteral("急诊人次按科室分流图形分析"));
    EXPECT_EQ(w->uo_1.em_1.text(), QStringLiteral("2024-03-01"));
    EXPECT_EQ(w->uo_1.em_2.text(), QStringLiteral("2024-03-01"));
    EXPECT_EQ(w->dw_1.describe(QStringLiteral("gr_1.graphtype")), QStringLiteral("7"));
    EXPECT_EQ(title(), QStringLiteral("急诊人次按科室分类图形分析"));
    // Opening only prepares the graph; no data is fetched until a retrieve button is clicked.
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    EXPECT_FALSE(w->dw_2.visible());
    EXPECT_EQ(w->is_oldselect, w->dw_1.getSQLSelect());
}

TEST_F(DepartmentGraph, CountsEachDepartmentAsTheDatabaseDoes)
{
    struct Case
    {
        const char *begin;
        const char *end;
    };
    // The last case begins one second before the new year and ends at midday, so the time of day
    // has to count at both ends, not just the date.
    for (const Case &c : {Case{"2024-01-01 00:00:00", "2024-02-29 23:59:59"},
                          Case{"2024-02-01 00:00:00", "2024-02-29 23:59:59"},
                          Case{"2023-12-31 23:59:59", "2024-01-15 12:00:00"}}) {
        SCOPED_TRACE(c.begin);
        retrieve(c.begin, c.end);
        const QStringList drawn = points(w->dw_1);
        // Both sides are sorted because the plain query promises no order; the order of the
        // columns is checked on its own below.
        EXPECT_EQ(sorted(drawn), sorted(plain(c.begin, c.end)));
        // Two departments sharing the short name 内科 are two columns.
        EXPECT_EQ(drawn.filter(QStringLiteral("内科=")).size(), 2) << drawn.join(u' ').toStdString();
        // Columns come by visits, the most first.
        for (int p = 2; p <= int(drawn.size()); ++p)
            EXPECT_GE(w->dw_1.getData(QStringLiteral("gr_1"), 1, p - 1), w->dw_1.getData(QStringLiteral("gr_1"), 1, p));
    }
    EXPECT_TRUE(messages().isEmpty());
    // A department not counted in emergency statistics is never drawn; a
    // void one that is counted is.
    EXPECT_TRUE(points(w->dw_1).filter(QStringLiteral("眼科")).isEmpty());
    // The loop ended on a period that stops in mid-January, so the full two months are retrieved
    // again before looking for 儿科.
    retrieve("2024-01-01 00:00:00", "2024-02-29 23:59:59");
    EXPECT_EQ(points(w->dw_1).filter(QStringLiteral("儿科")).size(), 1);
}

TEST_F(DepartmentGraph, TitleNamesThePeriodEndingAtTheServerTimeOnceTheEndIsNotPast)
{
    // This end lies before the server time and is therefore named as typed.
    retrieve("2024-02-01 00:00:00", "2024-02-29 23:59:59");
    EXPECT_EQ(title(), QStringLiteral("急诊人次按科室分类图形分析\r\n按预检时间为2024-02-01 00:00:00至2024-02-29 23:59:59"
                                      "的时间段统计"));
    // This end is still ahead at 10:30:00, so the title stops at the server time instead of
    // 23:59:59.
    retrieve("2024-02-01 00:00:00", "2024-03-01 23:59:59");
    EXPECT_EQ(title(), QStringLiteral("急诊人次按科室分类图形分析\r\n按预检时间为2024-02-01 00:00:00至2024-03-01 10:30:00"
                                      "的时间段统计"));
    // The retrieve still uses the entered end.
    EXPECT_EQ(sorted(points(w->dw_1)), sorted(plain("2024-02-01 00:00:00", "2024-03-01 23:59:59")));
}

TEST_F(DepartmentGraph, RefusedPeriodsLeaveTheGraphAndItsTitle)
{
    retrieve("2024-02-01 00:00:00", "2024-02-29 23:59:59");
    const QStringList shown = points(w->dw_1);
    const QString shownTitle = title();
    struct Case
    {
        const char *begin;
        const char *end;
        const char *message;
    };
    // Equal ends are refused just like reversed ones. From 2023-02-28 00:00:00 to the server time
    // is 367 days and a half-morning more, past the limit of 366. An hour of 25 fails before any
    // comparison of the two ends matters.
    const std::vector<Case> cases = {
        {"2024-02-01 00:00:00", "2024-02-01 00:00:00", "错误|终止日期必须大于起始日期！"},
        {"2024-02-02 00:00:00", "2024-02-01 00:00:00", "错误|终止日期必须大于起始日期！"},
        {"2023-02-28 00:00:00", "2024-03-01 23:59:59", "错误|统计时间跨度不能超过一年！"},
        {"2024-02-01 25:00:00", "2024-02-29 23:59:59", "错误|起始时间“25:00:00”不是有效的时间！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.begin);
        services.messageBox.shown.clear();
        // No lock lifts the one-year limit here: it is never asked.
        rt::testing::whenOpened(QStringLiteral("w_security"), [](rt::Window &lock) {
            ADD_FAILURE() << "the lock was asked";
            // Closes the lock even though its opening is already a failure, so the click can
            // return and the remaining cases still run.
            lock.closeWithReturn(QStringLiteral("OK"));
        });
        retrieve(c.begin, c.end);
        // The hook is expected to stay unused, so it has to be removed by hand or it would linger
        // into later clicks.
        rt::testing::clearWhenOpened();
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(points(w->dw_1), shown);
        EXPECT_EQ(title(), shownTitle);
    }
    // 366 days from the begin to the server time pass.
    services.messageBox.shown.clear();
    // The span is measured to the server time, not to the typed end: 2023-03-01 10:30:00 to
    // 2024-03-01 10:30:00 is exactly 366 days because of 29 February, while the typed end would
    // make it more than 395.
    retrieve("2023-03-01 10:30:00", "2024-03-31 00:00:00");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(sorted(points(w->dw_1)), sorted(plain("2023-03-01 10:30:00", "2024-03-31 00:00:00")));
}

TEST_F(DepartmentGraph, ColumnAndPieSwitchKeepTheDataAndTitleAndTheClipboardTakesTheGraph)
{
    // Switched before there is any data, so the retrieve that follows also has to cope with a
    // graph that is already a pie.
    rt::testing::click(w->cb_pie);
    EXPECT_EQ(w->dw_1.describe(QStringLiteral("gr_1.graphtype")), QStringLiteral("13")) << "before any retrieve too";
    retrieve("2024-01-01 00:00:00", "2024-02-29 23:59:59");
    const QStringList shown = points(w->dw_1);
    const QString shownTitle = title();
    // The order matters: the loop ends on the pie, and the style checks below expect type 13 and
    // the pie's labels.
    for (host::u_ownbtn *button : {&w->cb_column, &w->cb_pie}) {
        rt::testing::click(*button);
        EXPECT_EQ(points(w->dw_1), shown);
        EXPECT_EQ(title(), shownTitle);
    }
    EXPECT_EQ(w->dw_1.graphView()->chart()->style().graphType, 13);
    rt::testing::click(w->cb_jtb);
    const QImage copied = services.clipboard.image();
    ASSERT_FALSE(copied.isNull());
    // Only the size is compared with the chart's picture, not its pixels.
    EXPECT_EQ(copied.size(), w->dw_1.graphView()->chart()->picture().size());
    // The pie labels the first twelve slices with their share.
    EXPECT_EQ(w->dw_1.graphView()->chart()->style().labelExpression,
              QStringLiteral("if(categorynumber <= 12, category + ' ---------------' + string(percentofseries, '0.0%'), "
                             "' ')"));

    services.printer.setupAnswer = false;
    rt::testing::click(w->cb_print);
    EXPECT_TRUE(services.printer.printed.empty()) << "set-up cancelled";
    services.printer.setupAnswer = true;
    rt::testing::click(w->cb_print);
    // Exactly one job also proves that the cancelled set-up left nothing behind to be printed
    // later.
    EXPECT_EQ(services.printer.printed.size(), 1u);
}

// The details read the row of the point under the pointer: 内科一 and 内科二
// share the short name 内科 but keep their own figures.
TEST_F(DepartmentGraph, PointDetailsShowTheClickedDepartmentsOwnFigures)
{
    retrieve("2024-01-01 00:00:00", "2024-02-29 23:59:59");
    QStringList expected;
    // Collects the expected messages in row order, which is also the order in which the points are
    // clicked below.
    for (long row = 1; row <= w->dw_1.rowCount(); ++row) {
        if (w->dw_1.getItemString(row, QStringLiteral("ksmc")) == QStringLiteral("内科"))
            expected << QStringLiteral("提示|急诊人次%1\r\n会诊人次%2")
                            .arg(w->dw_1.getItemNumber(row, QStringLiteral("jzrc")))
                            .arg(w->dw_1.getItemNumber(row, QStringLiteral("hzrc")));
    }
    ASSERT_EQ(expected.size(), 2);
    // With equal figures, a lookup by the short name would pass unnoticed even if it always hit
    // the first 内科 row.
    ASSERT_NE(expected[0], expected[1]) << "the fixture gives the two their own figures";
    for (host::u_ownbtn *button : {&w->cb_column, &w->cb_pie}) {
        rt::testing::click(*button);
        // Lets events queued by the type switch run before the places of the points are asked for.
        QCoreApplication::processEvents();
        services.messageBox.shown.clear();
        // Each row gives one point, so the row count bounds the point numbers.
        for (int p = 1; p <= int(w->dw_1.rowCount()); ++p) {
            if (w->dw_1.categoryName(QStringLiteral("gr_1"), p) != QStringLiteral("内科"))
                continue;
            const std::optional<QPoint> at = placeOf(w->dw_1, p);
            ASSERT_TRUE(at) << "point " << p;
            w->dw_1.doubleClickAt(*at);
        }
        EXPECT_EQ(messages(), expected);
        // Anywhere but a point shows nothing.
        services.messageBox.shown.clear();
        w->dw_1.doubleClickAt(QPoint(3, 3));
        EXPECT_TRUE(messages().isEmpty());
    }
}

class DepartmentConditions : public DepartmentGraph
{
protected:
    void SetUp() override
    {
        DepartmentGraph::SetUp();
        // The filter works on the graph now shown, so these tests need a retrieved one, with a
        // period in its title, to start from.
        retrieve("2024-01-01 00:00:00", "2024-02-29 23:59:59");
        shown = points(w->dw_1);
        shownTitle = title();
        shownVisits = visits();
    }

    // Adds up the emergency visits only; consultations are left out, so a narrowing filter shows
    // directly in the total.
    double visits() const
    {
        double total = 0;
        for (long row = 1; row <= w->dw_1.rowCount(); ++row)
            total += w->dw_1.getItemNumber(row, QStringLiteral("jzrc"));
        return total;
    }

    void filter(const char *condition, const char *text)
    {
        answerLock(true);
        // The answer holds the SQL condition before the caret and its readable form after it; the
        // brackets of the readable part reappear in the title. Passing both texts to one arg()
        // call fills them in a single pass, so a percent sign and digit inside the condition is
        // not taken for a placeholder.
        answerFilter(QStringLiteral("(%1)^(%2)").arg(QString::fromUtf8(condition), QString::fromUtf8(text)));
        rt::testing::click(w->cb_1);
    }

    // Differs from filter() only in the button, which decides whether the condition goes onto the
    // designed select or the current one.
    void custom(const char *condition, const char *text)
    {
        answerLock(true);
        answerFilter(QStringLiteral("(%1)^(%2)").arg(QString::fromUtf8(condition), QString::fromUtf8(text)));
        rt::testing::click(w->cb_zdyjs);
    }

    QStringList shown;
    QString shownTitle;
    double shownVisits = 0;
};

TEST_F(DepartmentConditions, FiltersNarrowTheCountedRegistrationsAndStackInTheTitle)
{
    filter("jz_jzyjbrdjb.xb = '男'", "性别 = 男");
    EXPECT_EQ(sorted(points(w->dw_1)), sorted(plain("2024-01-01 00:00:00", "2024-02-29 23:59:59", "AND r.xb = '男'")));
    EXPECT_EQ(title(), shownTitle + QStringLiteral("\r\n附加统计条件：(性别 = 男)"));
    EXPECT_LT(visits(), shownVisits) << "narrowed, never widened";

    // A second filter adds to the first; the computed grade binds its mode.
    filter("decode(:yjfjms,1,jz_jzyjbrdjb.yjfj,uf_get_yjfj(jz_jzyjbrdjb.cbzd,jz_jzyjbrdjb.hx,jz_jzyjbrdjb.xybhd,"
           "jz_jzyjbrdjb.ssy,jz_jzyjbrdjb.mb,jz_jzyjbrdjb.avpu,jz_jzyjbrdjb.gcs_e,jz_jzyjbrdjb.gcs_v,"
           "jz_jzyjbrdjb.gcs_m)) = 'Ⅲ级' AND jz_jzyjbrdjb.rysj < TO_DATE('2024-02-01','yyyy-mm-dd')",
           "预检分级 = Ⅲ级 并且 预检时间 < 2024-02-01");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u' ').toStdString();
    // The reference needs all three conditions at once; if the second filter had replaced the
    // first, the visits of other sexes would come back in.
    EXPECT_EQ(sorted(points(w->dw_1)), sorted(plain("2024-01-01 00:00:00", "2024-02-29 23:59:59",
                                                    "AND r.xb = '男' AND r.yjfj = 'Ⅲ级' AND r.rysj < '2024-02-01'")));
    EXPECT_EQ(title(), shownTitle + QStringLiteral("\r\n附加统计条件：(性别 = 男)-(预检分级 = Ⅲ级 并且 预检时间 < 2024-02-01)"));

    // A condition that keeps nothing says so on the status line and still
    // names itself in the title.
    filter("jz_jzyjbrdjb.xb = '未知'", "性别 = 未知");
    // An empty result is a successful retrieve, which is why the title below has moved on.
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    EXPECT_EQ(frame->microHelp(), QStringLiteral("检索无记录！"));
    EXPECT_TRUE(title().endsWith(QStringLiteral("-(性别 = 未知)")));

    // The retrieve by period drops every condition.
    rt::testing::click(w->cb_js);
    // Compared unsorted, as the same select over the same period must also bring back the same
    // order.
    EXPECT_EQ(points(w->dw_1), shown);
    EXPECT_EQ(title(), shownTitle);
}

TEST_F(DepartmentConditions, ACustomRetrieveStartsFromTheDesignedSelectAndNamesItsPeriod)
{
    filter("jz_jzyjbrdjb.xb = '男'", "性别 = 男");
    setPeriod(*w, "2024-02-01 00:00:00", "2024-02-29 23:59:59");
    custom("jz_jzyjbrdjb.xb = '女'", "性别 = 女");
    // Had the custom retrieve kept the earlier filter, 男 and 女 would be required together and
    // nothing would be counted.
    EXPECT_EQ(sorted(points(w->dw_1)), sorted(plain("2024-02-01 00:00:00", "2024-02-29 23:59:59", "AND r.xb = '女'")));
    EXPECT_EQ(title(), QStringLiteral("急诊人次按科室分类图形分析\r\n按预检时间为2024-02-01 00:00:00至2024-02-29 23:59:59"
                                      "的时间段统计\r\n附加统计条件：(性别 = 女)"));
    // A filter after it keeps its condition.
    filter("jz_jzyjbrdjb.ksmc = '外科'", "分诊科室 = 外科");
    // Here the conditions do add up, because the filter starts from the select the custom retrieve
    // left in dw_1.
    EXPECT_EQ(sorted(points(w->dw_1)), sorted(plain("2024-02-01 00:00:00", "2024-02-29 23:59:59",
                                                    "AND r.xb = '女' AND r.ksmc = '外科'")));
    EXPECT_TRUE(title().endsWith(QStringLiteral("附加统计条件：(性别 = 女)-(分诊科室 = 外科)")));

    // An end before the begin is not refused: nothing is counted.
    setPeriod(*w, "2024-02-29 00:00:00", "2024-02-01 00:00:00");
    custom("jz_jzyjbrdjb.xb = '女'", "性别 = 女");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w->dw_1.rowCount(), 0);
}

TEST_F(DepartmentConditions, LeftLockCancelledDialogOrRefusedConditionChangeNothing)
{
    struct Case
    {
        const char *what;
        // A pointer to member lets the table name buttons before a window exists; cb_zdyjs comes
        // from the base class, and its pointer converts to the derived type.
        host::u_ownbtn w_jzrcaksfltxfx::*button;
        bool lock;
        // The begin of the period; null stands for the begin used in SetUp.
        const char *period;
        const char *answer;
        // The one message expected, or null when the click must end silently.
        const char *message;
        // Tells where the click stopped: false when the lock or the span check ended it before the
        // dialog.
        bool dialogAsked;
    };
    // The year case spans 367 full days. In the bracket case opening and closing brackets are
    // equal in number, three each, but the depth falls below zero after '男')), so a mere count
    // would not catch it. In the last case the two dashes turn the closing bracket into a comment.
    const std::vector<Case> cases = {
        {"filter, lock left", &w_jzrcaksfltxfx::cb_1, false, nullptr, "(jz_jzyjbrdjb.xb = '男')^(男)", nullptr, false},
        {"custom, lock left", &w_jzrcaksfltxfx::cb_zdyjs, false, nullptr, "(jz_jzyjbrdjb.xb = '男')^(男)", nullptr, false},
        {"filter cancelled", &w_jzrcaksfltxfx::cb_1, true, nullptr, "", nullptr, true},
        {"custom cancelled", &w_jzrcaksfltxfx::cb_zdyjs, true, nullptr, "", nullptr, true},
        {"custom over a year, before the dialog", &w_jzrcaksfltxfx::cb_zdyjs, true, "2023-02-27 00:00:00",
         "(jz_jzyjbrdjb.xb = '男')^(男)", "错误|统计时间跨度不能超过一年！", false},
        {"a condition that leaves its brackets", &w_jzrcaksfltxfx::cb_1, true, nullptr,
         "(jz_jzyjbrdjb.xb = '男')) OR ((1 = 1)^(男)", "错误|检索条件不能加入查询语句，未检索！", true},
        {"a condition that widens through a comment", &w_jzrcaksfltxfx::cb_zdyjs, true, nullptr,
         "(jz_jzyjbrdjb.xb = '男' -- )^(男)", "错误|检索条件不能加入查询语句，未检索！", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        services.messageBox.shown.clear();
        // Set anew for each case, so the over-long period of one does not carry over into the
        // next.
        setPeriod(*w, c.period ? c.period : "2024-01-01 00:00:00", "2024-02-29 23:59:59");
        answerLock(c.lock);
        bool asked = false;
        answerFilter(QString::fromUtf8(c.answer), &asked);
        rt::testing::click(w->*c.button);
        // Cases that stop before the dialog leave their answer unused; without this it would still
        // be waiting in the next case.
        rt::testing::clearWhenOpened();
        EXPECT_EQ(asked, c.dialogAsked);
        EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        EXPECT_EQ(points(w->dw_1), shown);
        EXPECT_EQ(title(), shownTitle);
        // The points alone would not show a condition left behind in the select, which the next
        // filter would then build on.
        EXPECT_EQ(w->dw_1.getSQLSelect(), w->is_oldselect);
    }
}

} // namespace
} // namespace visitgraphs
