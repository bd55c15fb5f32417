/*
 * Drives the department graph window through its own buttons and compares what it draws with
 * hand-written queries that plain SQLite runs over the same database file. The fixture opens the
 * window in the frame, and its helpers fill the picker and the period, then click. Dialogs open
 * inside a click, so their answers are set up beforehand. Tests of refused or abandoned steps
 * record the points and the title first and expect both unchanged, with the fake message box
 * showing what the user was told.
 */
#include "kelvra_report/visitgraphs/graphsteps.h"
#include "kelvra_report/visitgraphs/visitgraphs_testing.h"
#include "kelvra_report/visitgraphs/w_akstjjzrctxfx.h"

namespace visitgraphs {
namespace {

// The months of the chosen department, or of every live department counted
// in emergency statistics for "JZZX", matched by name.
const char kPlainMonths[] =
    "SELECT substr(r.rysj, 1, 7), COALESCE(SUM(r.ksmc = k.ksmc), 0),"
    "       COALESCE(SUM(instr(r.hzksmc, '|' || k.ksmc || '|') > 0), 0)"
    "  FROM jz_jzyjbrdjb r, ksdmb k"
    " WHERE r.rysj BETWEEN ?1 AND ?2 AND (?3 = 'JZZX' OR k.ksdm = ?3)"
    "   AND k.mjpb = 1 AND COALESCE(k.zfpb, 0) = 0 %1"
    " GROUP BY 1"
    " HAVING COALESCE(SUM(r.ksmc = k.ksmc), 0) + COALESCE(SUM(instr(r.hzksmc, '|' || k.ksmc || '|') > 0), 0) > 0"
    " ORDER BY 1";
// The days of the week, each registration once: a visit when its department
// name is one of the chosen departments' (any department for "JZZX"), a
// consultation for each such name between bars.
const char kPlainWeekdays[] =
    "SELECT CASE strftime('%w', r.rysj) WHEN '0' THEN '星期日' WHEN '1' THEN '星期一' WHEN '2' THEN '星期二'"
    "       WHEN '3' THEN '星期三' WHEN '4' THEN '星期四' WHEN '5' THEN '星期五' ELSE '星期六' END,"
    "       SUM(EXISTS (SELECT 1 FROM ksdmb k WHERE k.ksmc = r.ksmc AND (?3 = 'JZZX' OR k.ksdm = ?3))),"
    "       SUM((SELECT COUNT(DISTINCT k.ksmc) FROM ksdmb k"
    "             WHERE instr(r.hzksmc, '|' || k.ksmc || '|') > 0 AND (?3 = 'JZZX' OR k.ksdm = ?3))) c"
    "  FROM jz_jzyjbrdjb r"
    " WHERE r.rysj BETWEEN ?1 AND ?2 %1"
    " GROUP BY strftime('%w', r.rysj)"
    " HAVING SUM(EXISTS (SELECT 1 FROM ksdmb k WHERE k.ksmc = r.ksmc AND (?3 = 'JZZX' OR k.ksdm = ?3))) + c > 0"
    " ORDER BY strftime('%w', r.rysj)";

// These bounds hold the forty G registrations exactly: their day offset i * 37 % 60 runs within 0
// to 59, and 2024-01-01 plus 59 days is 2024-02-29. D1, one second before the begin, and M1, on
// the morning after the end, fall outside, so a slip at either bound changes the counts.
constexpr char kYear[] = "2024-01-01 00:00:00";
constexpr char kYearEnd[] = "2024-02-29 23:59:59";

class TrendGraph : public testing::Graphs
{
protected:
    void SetUp() override
    {
        Graphs::SetUp();
        w = openGraph<w_akstjjzrctxfx>("w_akstjjzrctxfx");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use w
        // without checking it.
        ASSERT_TRUE(w);
    }

    // Writes the code straight into the picker's row. An empty string counts as no choice, which
    // is how the tests provoke the department message.
    void choose(const char *ksdm) { w->dw_2.setItem(1, QStringLiteral("select"), rt::Value(QString::fromUtf8(ksdm))); }

    void retrieve(const char *ksdm, const char *begin = kYear, const char *end = kYearEnd)
    {
        choose(ksdm);
        setPeriod(*w, begin, end);
        // Retrieves into whichever data object dw_1 holds at the moment; the graph kind is left as
        // the last switch set it.
        rt::testing::click(w->cb_js);
    }

    QStringList plain(const char *sql, const char *ksdm, const char *where = "", const char *begin = kYear,
                      const char *end = kYearEnd) const
    {
        // arg() fills the %1 with the extra condition and leaves the '%w' of strftime alone, since
        // a place marker needs a digit after the percent sign. The binds follow the numbers in the
        // query: ?1 begin, ?2 end, ?3 department code.
        return plainPoints(QString::fromUtf8(sql).arg(QString::fromUtf8(where)).toUtf8().constData(),
                           {QLatin1String(begin), QLatin1String(end), QString::fromUtf8(ksdm)});
    }

    QString title() const { return graphTitle(w->dw_1); }

    void custom(const char *condition, const char *text)
    {
        // Both answers must be waiting before the click, which opens the lock and then the filter
        // dialog. The dialog's answer is condition and readable text, each in brackets, with ^
        // between them: (jz_jzyjbrdjb.xb = '女')^(性别 = 女).
        answerLock(true);
        answerFilter(QStringLiteral("(%1)^(%2)").arg(QString::fromUtf8(condition), QString::fromUtf8(text)));
        rt::testing::click(w->cb_zdyjs);
    }

    w_akstjjzrctxfx *w = nullptr;
};

TEST_F(TrendGraph, OpensOnTheWholeCentresEmptyTrend)
{
    EXPECT_EQ(w->uo_1.em_1.text(), QStringLiteral("2024-03-01"));
    EXPECT_EQ(w->uo_1.em_2.text(), QStringLiteral("2024-03-01"));
    EXPECT_EQ(w->dw_2.getItemString(1, QStringLiteral("select")), QStringLiteral("JZZX"));
    EXPECT_EQ(w->dw_2.lookupDisplay(1, 1), QStringLiteral("急诊中心"));
    EXPECT_EQ(w->dw_1.dataObject(), QStringLiteral("d_akstjjzrctxfx"));
    EXPECT_EQ(w->dw_1.describe(QStringLiteral("gr_1.graphtype")), QStringLiteral("12"));
    // The designed title, still without a department's name because no retrieve has gone ahead.
    EXPECT_EQ(title(), QStringLiteral("按科室统计急诊人次走势分析"));
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    EXPECT_FALSE(w->dw_3.visible());
    // The picker lists the live departments counted in emergency statistics.
    const dw::DataWindow *list = w->dw_2.getChild(QStringLiteral("select"));
    ASSERT_TRUE(list);
    QStringList names;
    for (long row = 1; row <= list->rowCount(); ++row)
        names << list->getItemString(row, QStringLiteral("ksmc"));
    // 眼科 is missing because its mjpb is 0, 儿科 and the second 外科 because they are void. The whole
    // centre comes first, which makes it the choice on opening.
    EXPECT_EQ(names, (QStringList{"急诊中心", "内科一", "内科二", "外科"}));
}

TEST_F(TrendGraph, EachGraphCountsAsTheDatabaseDoes)
{
    struct Case
    {
        host::u_ownbtn w_akstjjzrctxfx::*button;
        const char *sql;
        const char *ksdm;
        const char *title;
    };
    // G2 shows the counting: 2 * 37 % 60 = 14 puts it on Monday 2024-01-15, in 外科, with
    // consultations |内科一|外科|. For "3" it adds one visit and one consultation to January. For
    // "JZZX" by weekday it adds one visit and two consultations to 星期一, the two departments named
    // 外科 counting as one name.
    const std::vector<Case> cases = {
        {&w_akstjjzrctxfx::cb_zsfx, kPlainMonths, "JZZX", "急诊中心急诊人次走势分析"},
        {&w_akstjjzrctxfx::cb_zsfx, kPlainMonths, "1", "内科一急诊人次走势分析"},
        {&w_akstjjzrctxfx::cb_zsfx, kPlainMonths, "3", "外科急诊人次走势分析"},
        // The whole centre counts a registration of 外科 once, though a void
        // department shares the name.
        {&w_akstjjzrctxfx::cb_pie, kPlainWeekdays, "JZZX", "急诊中心按星期分布统计急诊人次图形分析"},
        {&w_akstjjzrctxfx::cb_column, kPlainWeekdays, "3", "外科按星期分布统计急诊人次图形分析"},
        {&w_akstjjzrctxfx::cb_column, kPlainWeekdays, "2", "内科二按星期分布统计急诊人次图形分析"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ksdm);
        choose(c.ksdm);
        setPeriod(*w, kYear, kYearEnd);
        rt::testing::click(w->*c.button);
        EXPECT_EQ(points(w->dw_1), plain(c.sql, c.ksdm));
        // Two empty lists would compare equal above, so the graph must also have points.
        EXPECT_FALSE(points(w->dw_1).isEmpty());
        EXPECT_EQ(title(), QString::fromUtf8(c.title) + QStringLiteral("\r\n按预检时间为2024-01-01 00:00:00至2024-02-29 "
                                                                        "23:59:59的时间段统计"));
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TrendGraph, SwitchesSetTheObjectAndTypeAndRetrieveThePeriod)
{
    struct Case
    {
        host::u_ownbtn w_akstjjzrctxfx::*button;
        const char *dataObject;
        int graphType;
    };
    // The trend comes last, so a pass begins on the object the pass before it left, and the
    // refused switch after the loop really changes the object.
    for (const Case &c : {Case{&w_akstjjzrctxfx::cb_column, "d_aksaxqfbtjjzrctxfx", 7},
                          Case{&w_akstjjzrctxfx::cb_pie, "d_aksaxqfbtjjzrctxfx", 13},
                          Case{&w_akstjjzrctxfx::cb_zsfx, "d_akstjjzrctxfx", 12}}) {
        SCOPED_TRACE(c.dataObject);
        retrieve("1");
        custom("jz_jzyjbrdjb.xb = '女'", "性别 = 女");
        ASSERT_TRUE(title().contains(QStringLiteral("附加统计条件")));
        rt::testing::click(w->*c.button);
        EXPECT_EQ(w->dw_1.dataObject(), QLatin1String(c.dataObject));
        // Read from the drawn chart's style, so the type must have reached the drawing and not
        // just the data object.
        EXPECT_EQ(w->dw_1.graphView()->chart()->style().graphType, c.graphType);
        EXPECT_FALSE(title().contains(QStringLiteral("附加统计条件"))) << "the condition does not survive a switch";
        EXPECT_EQ(points(w->dw_1), plain(c.graphType == 12 ? kPlainMonths : kPlainWeekdays, "1"));
    }
    // A switch whose retrieve is refused leaves the new object empty.
    choose("");
    rt::testing::click(w->cb_pie);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("提示|\r\n请选择科室要统计的科室名称！")});
    EXPECT_EQ(w->dw_1.dataObject(), QStringLiteral("d_aksaxqfbtjjzrctxfx"));
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    EXPECT_EQ(title(), QStringLiteral("按科室按星期分布统计急诊人次图形分析"));
}

TEST_F(TrendGraph, RefusedRetrievesLeaveTheGraphAndItsTitle)
{
    retrieve("JZZX");
    const QStringList shown = points(w->dw_1);
    const QString shownTitle = title();
    struct Case
    {
        const char *ksdm;
        const char *begin;
        const char *end;
        const char *message;
    };
    // The second case shows that an end equal to the begin is refused. The third runs from
    // 2023-02-28 to the server time, 2024-03-01 10:30:00, which is more than 367 days against a
    // limit of 366. The last has a day that February lacks, and the message quotes the field's
    // text.
    const std::vector<Case> cases = {
        {"", kYear, kYearEnd, "提示|\r\n请选择科室要统计的科室名称！"},
        {"1", "2024-02-01 00:00:00", "2024-02-01 00:00:00", "错误|终止日期必须大于起始日期！"},
        {"1", "2023-02-28 00:00:00", "2024-03-01 23:59:59", "错误|统计时间跨度不能超过一年！"},
        {"1", "2024-02-01 00:00:00", "2024-02-30 23:59:59", "错误|终止日期“2024-02-30”不是有效的日期！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.begin);
        services.messageBox.shown.clear();
        retrieve(c.ksdm, c.begin, c.end);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(points(w->dw_1), shown);
        EXPECT_EQ(title(), shownTitle);
    }
    // A period running into the future is measured to the server time and
    // titled up to it.
    services.messageBox.shown.clear();
    // From 2023-03-02 to the typed end is over 486 days, but to the server time it is 365 days and
    // 10:30 hours, so the period is accepted.
    retrieve("JZZX", "2023-03-02 00:00:00", "2024-06-30 23:59:59");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(title().endsWith(QStringLiteral("至2024-03-01 10:30:00的时间段统计"))) << title().toStdString();
}

TEST_F(TrendGraph, ACustomRetrieveNarrowsOneRetrieveOnly)
{
    for (host::u_ownbtn *button : {&w->cb_zsfx, &w->cb_pie}) {
        const char *sql = button == &w->cb_zsfx ? kPlainMonths : kPlainWeekdays;
        retrieve("JZZX");
        rt::testing::click(*button);
        // Taken after the switch, because the select belongs to the data object the button has
        // just set.
        const QString designed = w->dw_1.getSQLSelect();
        custom("jz_jzyjbrdjb.xb = '男'", "性别 = 男");
        EXPECT_EQ(points(w->dw_1), plain(sql, "JZZX", "AND r.xb = '男'"));
        // A second one carries only its own condition.
        custom("jz_jzyjbrdjb.yjfj = 'Ⅲ级' AND jz_jzyjbrdjb.rysj >= TO_DATE('2024-02-01','yyyy-mm-dd')",
               "预检分级 = Ⅲ级 并且 预检时间 >= 2024-02-01");
        // G6, a woman's registration on 2024-02-12, was left out by the first condition and must
        // count again here; it would stay missing if the conditions piled up.
        EXPECT_EQ(points(w->dw_1), plain(sql, "JZZX", "AND r.yjfj = 'Ⅲ级' AND r.rysj >= '2024-02-01'"));
        EXPECT_TRUE(title().endsWith(QStringLiteral("按预检时间为2024-01-01 00:00:00至2024-02-29 23:59:59的时间段统计\r\n"
                                                    "附加统计条件：(预检分级 = Ⅲ级 并且 预检时间 >= 2024-02-01)")))
            << title().toStdString();
        EXPECT_EQ(w->dw_1.getSQLSelect(), designed) << "the select goes back after the retrieve";
        rt::testing::click(w->cb_js);
        EXPECT_EQ(points(w->dw_1), plain(sql, "JZZX"));
    }
    // An end before the begin is not refused: nothing is counted.
    setPeriod(*w, kYearEnd, kYear);
    custom("jz_jzyjbrdjb.xb = '男'", "性别 = 男");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w->dw_1.rowCount(), 0);
}

TEST_F(TrendGraph, TheLockComesFirstAndALeftStepChangesNothing)
{
    retrieve("1");
    const QStringList shown = points(w->dw_1);
    const QString shownTitle = title();
    struct Case
    {
        const char *what;
        const char *ksdm;
        bool lock;
        const char *answer;
        bool dialogAsked;
        const char *message;
    };
    // The first case lacks both the lock and a department, and the absence of a message proves
    // that the lock is asked first. In the last, the condition has three opening and three closing
    // brackets, yet the second closing one comes before its partner, so comparing the totals would
    // not reveal it.
    const std::vector<Case> cases = {
        {"lock left, before the department check", "", false, "(jz_jzyjbrdjb.xb = '男')^(男)", false, nullptr},
        {"no department, after the lock", "", true, "(jz_jzyjbrdjb.xb = '男')^(男)", false,
         "提示|\r\n请选择科室要统计的科室名称！"},
        {"dialog cancelled", "1", true, "", true, nullptr},
        {"a condition that leaves its brackets", "1", true, "(jz_jzyjbrdjb.xb = '男')) OR ((1 = 1)^(男)", true,
         "错误|检索条件不能加入查询语句，未检索！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        services.messageBox.shown.clear();
        choose(c.ksdm);
        answerLock(c.lock);
        bool asked = false;
        answerFilter(QString::fromUtf8(c.answer), &asked);
        rt::testing::click(w->cb_zdyjs);
        // A dialog that did not open leaves its answer waiting. Clearing it keeps it from the next
        // case, and from writing to asked after that variable is gone.
        rt::testing::clearWhenOpened();
        EXPECT_EQ(asked, c.dialogAsked);
        EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        EXPECT_EQ(points(w->dw_1), shown);
        EXPECT_EQ(title(), shownTitle);
    }
}

TEST_F(TrendGraph, PointDetailsShowTheClickedMonthsOrWeekdaysCounts)
{
    for (host::u_ownbtn *button : {&w->cb_zsfx, &w->cb_pie, &w->cb_column}) {
        choose("JZZX");
        setPeriod(*w, kYear, kYearEnd);
        rt::testing::click(*button);
        QCoreApplication::processEvents();
        const QStringList drawn = points(w->dw_1);
        ASSERT_GE(drawn.size(), 2);
        services.messageBox.shown.clear();
        QStringList expected;
        // Points count from 1 and the list from 0, hence p - 1. A drawn text such as 2024-01=5/3
        // is cut after the equals sign into 5/3, then at the slash into 5 visits and 3
        // consultations. The messages are expected in the order of the clicks, point 2 first.
        for (int p : {2, 1}) {
            const std::optional<QPoint> at = placeOf(w->dw_1, p);
            ASSERT_TRUE(at) << "point " << p;
            w->dw_1.doubleClickAt(*at);
            const QString figures = drawn[p - 1].section(u'=', 1);
            expected << QStringLiteral("提示|急诊人次%1\r\n会诊人次%2").arg(figures.section(u'/', 0, 0),
                                                                          figures.section(u'/', 1));
        }
        EXPECT_EQ(messages(), expected);
        services.messageBox.shown.clear();
        // A place near the corner, away from the data points, must bring no notice.
        w->dw_1.doubleClickAt(QPoint(3, 3));
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(TrendGraph, CopiesAndPrintsTheGraphAsItShows)
{
    retrieve("JZZX");
    rt::testing::click(w->cb_jtb);
    ASSERT_FALSE(services.clipboard.image().isNull());
    EXPECT_EQ(services.clipboard.image().size(), w->dw_1.graphView()->chart()->picture().size());
    rt::testing::click(w->cb_print);
    ASSERT_EQ(services.printer.printed.size(), 1u);
    EXPECT_EQ(services.printer.printed[0].second.size(), 1);
    // Printing gives dw_1 the focus, and it stays the active one afterwards.
    EXPECT_EQ(w->idw_active(), &w->dw_1);
}

} // namespace
} // namespace visitgraphs
