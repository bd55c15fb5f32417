#include "kelvra_report/monthlyreports/m_jzrctj.h"
#include "kelvra_report/monthlyreports/w_report.h"
#include "kelvra_report/roomcounts/roomcount_testing.h"
#include "platform/testing/driving.h"
#include "platform/testing/testserver.h"
#include "zivuz/dialogs/w_dberror.h"

#include <QCoreApplication>
#include <QMenu>

namespace monthlyreports {
namespace {

using triagestats::testing::Cells;

const std::function<std::unique_ptr<rt::Window>()> errorClass = [] { return std::make_unique<zivuz::w_dberror>(); };

const char kXt[] = "d_jzyjrctj_xtyjfj_month";
const char kRg[] = "d_jzyjrctj_rgyjfj_month";
const char kStays[] = "d_jzlqrctj0_zlsj_month";

// The stay bands as five blocks, one a band, each reading the departures: the
// select the report had before it read them once.
QString staysByBlock()
{
    const auto block = [](const char *band, const char *hours, const char *lqrs) {
        return QStringLiteral("select to_char(jz_jzlqxxdjb0.lqsj,'yyyy-mm') lqrq,\r\n'%1' zlsj,\r\ncount(*) rc,\r\n%2 lqrs\r\n"
                              "from jz_jzlqxxdjb0,jz_jzlqxxdjb,jz_jzyjbrdjb\r\n"
                              "where jz_jzlqxxdjb0.yjjlxh = jz_jzlqxxdjb.yjjlxh\r\n"
                              "and jz_jzlqxxdjb.yjjlxh = jz_jzyjbrdjb.jlxh\r\n"
                              "and jz_jzlqxxdjb0.lqsj between :adt_rq1 and :adt_rq2\r\n"
                              "and floor(to_number((jz_jzlqxxdjb0.lqsj - jz_jzlqxxdjb.lqsj)*24)) %3\r\n"
                              "and (1 = 1)\r\n"
                              "group by to_char(jz_jzlqxxdjb0.lqsj,'yyyy-mm')")
            .arg(QString::fromUtf8(band), QLatin1String(lqrs), QLatin1String(hours));
    };
    return QStringList{block("    < 6 小时    ", "< 6", "0"), block("   < 24 小时   ", "< 24", "0"),
                       block("  < 48 小时  ", "< 48", "0"), block(" < 72 小时 ", "< 72", "count(*)"),
                       block(">= 72 小时", ">= 72", "count(*)")}
        .join(QStringLiteral("\r\nunion all\r\n"));
}

// The server's clock stands at 2024-03-01 10:30:00.
class MonthlyReports : public roomcounts::testing::Rooms
{
protected:
    w_report *openReport(const char *dataObject)
    {
        const QList<rt::Window *> before = frame->sheets();
        EXPECT_EQ(frame->openSheet(QStringLiteral("w_report"), rt::OpenParm(QLatin1String(dataObject))), 1);
        QCoreApplication::processEvents();
        for (rt::Window *sheet : frame->sheets()) {
            if (!before.contains(sheet))
                return dynamic_cast<w_report *>(sheet);
        }
        ADD_FAILURE() << "no new sheet";
        return nullptr;
    }

    static void retrieve(w_report &w, const char *begin, const char *end)
    {
        setPeriod(w.uo_1.em_1, w.uo_1.em_3, w.uo_1.em_2, w.uo_1.em_4, begin, end);
        rt::testing::click(w.cb_js);
    }

    static void custom(w_report &w, const QString &answer)
    {
        answerFilter(answer);
        rt::testing::click(w.cb_zdyjs);
    }

    // The period line the report computes from its arguments.
    static QString periodOf(const w_report &w)
    {
        return w.dw_1.evaluate(QStringLiteral("st_tjrq"), 1).toString();
    }

    // The texts of the items cb_config pops up.
    static QStringList popped(w_report &w)
    {
        rt::testing::click(w.cb_config);
        QStringList texts;
        if (rt::Menu *menu = w.popup()) {
            for (rt::Menu *family : menu->items()) {
                if (family->popupMenu() && family->popupMenu()->isVisible()) {
                    for (rt::Menu *item : family->items())
                        texts << item->text();
                }
            }
        }
        return texts;
    }

    // Departures that left `hours` (and seconds) after their entry.
    void departures(std::initializer_list<std::pair<const char *, const char *>> stays)
    {
        int jlxh = 200;
        for (const auto &[entry, leave] : stays)
            stay(++jlxh, "1", "内科", entry, leave);
    }

    // A select's rows over January and February, in order, as text.
    QStringList rowsOf(const QString &select)
    {
        const std::unique_ptr<backend::Session> session = server.connect();
        oracle::Error error;
        QStringList rows = oracle::testing::TestServer::rows(
            *session, select,
            {{QStringLiteral("adt_rq1"), QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
             {QStringLiteral("adt_rq2"), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
             {QStringLiteral("yjfjms"), qint64(1)}},
            error);
        EXPECT_TRUE(error.ok()) << error.text.toStdString();
        rows.sort();
        return rows;
    }
};

TEST_F(MonthlyReports, OpensOnTheNamedReportAndOffersItsFamily)
{
    const struct
    {
        const char *dataObject;
        const char *shown;
        const char *title;
        QStringList items;
    } cases[] = {
        {kXt, kXt, "急诊预检人次统计（每月按系统预检分级）", {"每月按系统预检分级", "每月按人工预检分级"}},
        {kRg, kRg, "急诊预检人次统计（每月按人工预检分级）", {"每月按系统预检分级", "每月按人工预检分级"}},
        {kStays, kStays, "急诊离抢人次统计（每月按滞留时间）", {"每月按滞留时间"}},
        // A name no report bears keeps the design's report.
        {"d_no_such_report", kXt, "急诊预检人次统计（每月按系统预检分级）", {"每月按系统预检分级", "每月按人工预检分级"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dataObject);
        w_report *w = openReport(c.dataObject);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->title(), QStringLiteral("急诊预检人次统计"));
        EXPECT_EQ(w->dw_1.dataObject(), QLatin1String(c.shown));
        EXPECT_EQ(line(*w, "st_title"), QString::fromUtf8(regqueries::testing::kInstitution) + QString::fromUtf8(c.title));
        EXPECT_EQ(w->uo_1.em_1.text(), "2024-03-01");
        EXPECT_EQ(w->uo_1.em_2.text(), "2024-03-01");
        EXPECT_EQ(w->is_oldselect, w->dw_1.getSQLSelect());
        EXPECT_TRUE(w->is_oldselect.contains(QStringLiteral("and (1 = 1)")));
        EXPECT_FALSE(w->dw_2.visible());
        EXPECT_EQ(w->dw_1.rowCount(), 0);
        EXPECT_EQ(popped(*w), c.items);
        w->close();
        QCoreApplication::processEvents();
    }
}

// Two monthly windows (the frame keeps one sheet a class, the other stands
// beside it): the menu popped up by one switches that one only, and goes once
// it has done so.
TEST_F(MonthlyReports, TheMenuSwitchesTheWindowThatPoppedItUp)
{
    w_report *second = nullptr;
    rt::testing::whenOpened(QStringLiteral("w_report"), [&second](rt::Window &w) {
        second = dynamic_cast<w_report *>(&w);
    });
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_report"), rt::OpenParm(QLatin1String(kXt))), 1);
    QCoreApplication::processEvents();
    w_report *first = openReport(kRg);
    ASSERT_TRUE(first && second && first != second);
    popped(*first);
    ASSERT_NE(first->popup(), nullptr);
    auto *menu = dynamic_cast<m_jzrctj *>(first->popup());
    ASSERT_NE(menu, nullptr);
    menu->m_jzyjrctj_xtyjfj_month.choose();
    EXPECT_EQ(first->dw_1.dataObject(), QLatin1String(kXt));
    EXPECT_EQ(first->is_oldselect, first->dw_1.getSQLSelect());
    EXPECT_EQ(line(*first, "st_title"), QStringLiteral("急诊预检人次统计（每月按系统预检分级）")) << "the design title";
    EXPECT_EQ(second->dw_1.dataObject(), QLatin1String(kXt));
    QCoreApplication::processEvents();
    EXPECT_EQ(first->popup(), nullptr);
    // Choosing the report shown changes nothing.
    popped(*second);
    const QString select = second->is_oldselect;
    const QString title = line(*second, "st_title");
    dynamic_cast<m_jzrctj *>(second->popup())->m_jzyjrctj_xtyjfj_month.choose();
    EXPECT_EQ(line(*second, "st_title"), title);
    EXPECT_EQ(second->is_oldselect, select);
    // Back to the manual grades; the custom retrieve works on the report shown.
    popped(*first);
    dynamic_cast<m_jzrctj *>(first->popup())->m_jzyjrctj_rgyjfj_month.choose();
    EXPECT_EQ(first->dw_1.dataObject(), QLatin1String(kRg));
    EXPECT_TRUE(first->is_oldselect.contains(QStringLiteral("jz_jzyjbrdjb.yjfj rgyjfj")));
}

// Registrations of two months with stored grades; one without a department
// counts nowhere.
TEST_F(MonthlyReports, TheGradeReportsCountEachRegistrationOnceByMonthAndGrade)
{
    run({triage("T1", "2024-01-10 08:00:00", "Ⅰ级", {"ksdm = '1'"}), triage("T2", "2024-01-31 23:59:59", "Ⅲ级", {"ksdm = '1'"}),
         triage("T3", "2024-02-01 00:00:00", "Ⅲ级", {"ksdm = '2'"}), triage("T4", "2024-02-15 09:00:00", "Ⅲ级", {"ksdm = '2'"}),
         triage("T5", "2024-02-15 10:00:00", "Ⅴ级", {"ksdm = '2'"}), triage("T6", "2024-02-16 10:00:00", "Ⅱ级"),
         triage("T7", "2024-03-01 11:00:00", "Ⅱ级", {"ksdm = '2'"})});   // after the server time
    w_report *w = openReport(kRg);
    ASSERT_TRUE(w);
    retrieve(*w, "2024-01-01 00:00:00", "2024-03-31 23:59:59");
    const Cells shown = cells(*w);
    EXPECT_EQ(shown, plainCells(QStringLiteral("SELECT substr(rysj, 1, 7), yjfj, COUNT(*) FROM jz_jzyjbrdjb"
                                               " WHERE rysj BETWEEN '2024-01-01 00:00:00' AND '2024-03-01 10:30:00'"
                                               " AND ksdm IS NOT NULL GROUP BY 1, 2"),
                                1));
    EXPECT_EQ(shown.value("2024-02|Ⅲ级|1"), 2);
    EXPECT_EQ(periodOf(*w), QStringLiteral("统计条件：按预检时间2024-01-01 00:00:00至2024-03-01 10:30:00的时间段统计"))
        << "the end cut back to the server time";
    EXPECT_EQ(line(*w, "st_tjtj"), QStringLiteral("附加统计条件："));
    const long february = w->dw_1.getItemString(2, QStringLiteral("rysj")) == "2024-02" ? 2 : 1;
    EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("grand_sum_rc"), february).toDouble(), 3);
    EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("rc_hj"), 1).toDouble(), 5);
    // The system grades, as the database function gives them.
    popped(*w);
    dynamic_cast<m_jzrctj *>(w->popup())->m_jzyjrctj_xtyjfj_month.choose();
    retrieve(*w, "2024-01-01 00:00:00", "2024-03-31 23:59:59");
    double counted = 0;
    for (double cell : cells(*w))
        counted += cell;
    EXPECT_EQ(counted, 5);
    EXPECT_EQ(w->dw_1.rowCount(), 2);
}

// Stays on both sides of every band's edge: the bands are cumulative, the
// totals the number of departures.
TEST_F(MonthlyReports, TheStayBandsAreCumulativeAndTheTotalsCountDepartures)
{
    departures({{"2024-01-10 08:00:00", "2024-01-10 13:59:00"},   // 5 hours
                {"2024-01-10 08:00:00", "2024-01-10 14:00:00"},   // 6
                {"2024-01-09 08:00:00", "2024-01-10 07:59:59"},   // 23
                {"2024-01-09 08:00:00", "2024-01-10 08:00:00"},   // 24
                {"2024-01-08 08:00:00", "2024-01-10 07:59:59"},   // 47
                {"2024-01-08 08:00:00", "2024-01-10 08:00:00"},   // 48
                {"2024-01-07 08:00:00", "2024-01-10 07:59:59"},   // 71
                {"2024-02-01 00:00:00", "2024-02-04 00:00:00"},   // 72
                {"2023-12-20 08:00:00", "2024-02-01 00:00:00"},   // entered before the period, on its first second
                {"2024-02-29 20:00:00", "2024-02-29 23:59:59"}});
    run({"INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj) VALUES (300, 'R300', "
         + date("2024-02-10 10:00:00") + ")"});   // no entry: not counted
    w_report *w = openReport(kStays);
    ASSERT_TRUE(w);
    retrieve(*w, "2024-01-01 00:00:00", "2024-02-29 23:59:59");
    const QString bands = QStringLiteral(
        "SELECT '    < 6 小时    ' b, 6 h UNION ALL SELECT '   < 24 小时   ', 24 UNION ALL SELECT '  < 48 小时  ', 48"
        " UNION ALL SELECT ' < 72 小时 ', 72");
    const QString stays = QStringLiteral(
        "SELECT substr(c.lqsj, 1, 7) m, CAST((julianday(c.lqsj) - julianday(a.lqsj)) * 24 AS INTEGER) h"
        " FROM jz_jzlqxxdjb0 c JOIN jz_jzlqxxdjb a ON c.yjjlxh = a.yjjlxh JOIN jz_jzyjbrdjb t ON a.yjjlxh = t.jlxh"
        " WHERE c.lqsj BETWEEN '2024-01-01 00:00:00' AND '2024-02-29 23:59:59'");
    const Cells shown = cells(*w);
    EXPECT_EQ(shown, plainCells(QStringLiteral("WITH s AS (") + stays + QStringLiteral("), b AS (") + bands
                                    + QStringLiteral(") SELECT s.m, b.b, COUNT(*), CASE WHEN b.h = 72 THEN COUNT(*) ELSE 0 END"
                                                     " FROM s JOIN b ON s.h < b.h GROUP BY 1, 2 UNION ALL"
                                                     " SELECT m, '>= 72 小时', COUNT(*), COUNT(*) FROM s WHERE h >= 72 GROUP BY 1"),
                                1));
    // By hand, January: 5 hours counts in the four "<" bands, 6 in three.
    EXPECT_EQ(shown.value("2024-01|    < 6 小时    |1"), 1);
    EXPECT_EQ(shown.value("2024-01|   < 24 小时   |1"), 3);
    EXPECT_EQ(shown.value("2024-01|  < 48 小时  |1"), 5);
    EXPECT_EQ(shown.value("2024-01| < 72 小时 |1"), 7);
    EXPECT_FALSE(shown.contains("2024-01|>= 72 小时|1"));
    EXPECT_EQ(shown.value("2024-02|>= 72 小时|1"), 2);
    ASSERT_EQ(w->dw_1.rowCount(), 2);
    EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("grand_sum_rc"), 1).toDouble(), 7) << "January's departures";
    EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("grand_sum_rc"), 2).toDouble(), 3);
    EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("rc_hj"), 1).toDouble(), 10);
    EXPECT_NEAR(w->dw_1.evaluate(QStringLiteral("bl"), 1).toDouble(), 1.0 / 7, 1e-9) << "a share of the departures";
    // Headings in band order without their blanks.
    const dw::Crosstab *x = w->dw_1.crosstab();
    ASSERT_NE(x, nullptr);
    QStringList headings;
    for (int g = 1; g <= x->groupCount(); ++g)
        headings << x->groupKeys(g).join(u'|').trimmed();
    EXPECT_EQ(headings, (QStringList{"< 6 小时", "< 24 小时", "< 48 小时", "< 72 小时", ">= 72 小时"}));
}

// The stay bands read the departures once; they must give the rows the five
// blocks gave, with no condition and with conditions the server writes in.
TEST_F(MonthlyReports, TheStayBandsReadOnceGiveTheRowsOfOneBlockPerBand)
{
    struct Stay
    {
        int jlxh;
        const char *ksdm, *entry;
        std::optional<const char *> leave;
    };
    const struct
    {
        const char *name;
        std::vector<Stay> stays;
        QStringList more;
    } fixtures[] = {
        {"both sides of every band edge",
         {{201, "1", "2024-01-10 08:00:00", "2024-01-10 13:59:59"},    // 5 hours
          {202, "2", "2024-01-10 08:00:00", "2024-01-10 14:00:00"},    // 6
          {203, "1", "2024-01-09 08:00:00", "2024-01-10 07:59:59"},    // 23
          {204, "2", "2024-01-09 08:00:00", "2024-01-10 08:00:00"},    // 24
          {205, "1", "2024-01-08 08:00:00", "2024-01-10 07:59:59"},    // 47
          {206, "2", "2024-01-08 08:00:00", "2024-01-10 08:00:00"},    // 48
          {207, "1", "2024-01-07 08:00:00", "2024-01-10 07:59:59"},    // 71
          {208, "2", "2024-01-07 08:00:00", "2024-01-10 08:00:00"},    // 72
          {209, "1", "2024-01-01 08:00:00", "2024-01-10 08:00:00"},    // 216
          {210, "2", "2024-01-20 08:00:01", "2024-01-20 08:00:00"},    // left a second before entering
          {211, "1", "2024-01-20 08:00:00", "2024-01-20 08:00:00"},    // 0
          {212, "1", "2024-02-01 00:00:00", "2024-02-04 00:00:00"},    // 72, the next month
          {213, "2", "2024-02-28 20:00:00", "2024-02-29 23:59:59"},    // 27, on the period's last second
          {214, "1", "2023-12-31 20:00:00", "2024-01-01 00:00:00"},    // 4, on its first
          {215, "2", "2024-02-29 20:00:00", "2024-03-01 00:00:00"}},   // after the period
         {}},
        {"no leave time, no entry time",
         {{221, "1", "2024-01-10 08:00:00", ""},
          {222, "2", "2024-01-10 08:00:00", std::nullopt},
          {223, "1", "2024-01-10 08:00:00", "2024-01-10 09:00:00"},
          {224, "2", "2024-02-10 08:00:00", "2024-02-10 09:00:00"},
          {225, "1", "2024-02-10 08:00:00", "2024-02-14 09:00:00"},
          {227, "1", "2024-01-12 08:00:00", "2024-01-12 20:00:00"}},
         {"UPDATE jz_jzlqxxdjb SET lqsj = NULL WHERE jlxh IN (223, 225)"}},
        {"no departures", {}, {}},
    };
    const QString conditions[] = {
        QStringLiteral("(jz_jzyjbrdjb.xb = '男')"),
        QStringLiteral("((jz_jzyjbrdjb.xb = '女') OR (jz_jzlqxxdjb.ksdm = '2'))"),
    };
    w_report *w = openReport(kStays);
    ASSERT_TRUE(w);
    const QString stored = w->is_oldselect;
    EXPECT_EQ(stored.count(QStringLiteral("jz_jzlqxxdjb0.lqsj between")), 1) << "the departures read once";
    for (const auto &f : fixtures) {
        SCOPED_TRACE(f.name);
        run({"DELETE FROM jz_jzlqxxdjb0", "DELETE FROM jz_jzlqxxdjb", "DELETE FROM jz_jzyjbrdjb"});
        for (const Stay &s : f.stays)
            stay(s.jlxh, s.ksdm, "内科", s.entry, s.leave);
        run(f.more);
        retrieve(*w, "2024-01-01 00:00:00", "2024-02-29 23:59:59");
        const QStringList all = rowsOf(stored);
        EXPECT_EQ(all, rowsOf(staysByBlock()));
        EXPECT_EQ(f.stays.empty(), all.isEmpty());
        for (const QString &condition : conditions) {
            SCOPED_TRACE(condition.toStdString());
            const QString answer = condition + QStringLiteral("^(…)");
            custom(*w, answer);
            const QString once = w->dw_1.getSQLSelect();
            const Cells shown = cells(*w);
            const double total = w->dw_1.evaluate(QStringLiteral("rc_hj"), 1).toDouble();
            w->is_oldselect = staysByBlock();
            custom(*w, answer);
            const QString byBlock = w->dw_1.getSQLSelect();
            w->is_oldselect = stored;
            const QString spliced = QStringLiteral(" AND ") + condition + QLatin1Char(' ');
            EXPECT_EQ(once.count(spliced), 1);
            EXPECT_EQ(byBlock.count(spliced), 5);
            const QStringList rows = rowsOf(once);
            EXPECT_EQ(rows, rowsOf(byBlock));
            EXPECT_EQ(cells(*w), shown);
            EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("rc_hj"), 1).toDouble(), total);
            if (!all.isEmpty()) {
                EXPECT_NE(rows, all) << "the condition leaves some departures out";
            }
        }
    }
}

TEST_F(MonthlyReports, ACustomRetrievePutsTheConditionIntoEveryBlock)
{
    departures({{"2024-02-01 08:00:00", "2024-02-01 10:00:00"}, {"2024-02-02 08:00:00", "2024-02-05 10:00:00"}});
    run({"UPDATE jz_jzyjbrdjb SET brxm = 'smith' WHERE jlxh = 'R201'"});
    w_report *w = openReport(kStays);
    ASSERT_TRUE(w);
    w->uo_1.em_1.setText(QStringLiteral("2024-02-01"));
    custom(*w, QStringLiteral("(jz_jzyjbrdjb.brxm = 'smith')^(病人姓名 等于 ‘smith’)"));
    const QString select = w->dw_1.getSQLSelect();
    EXPECT_EQ(select.count(QStringLiteral(" AND (jz_jzyjbrdjb.brxm = 'smith') ")), 1) << "in its own case";
    EXPECT_FALSE(select.contains(QStringLiteral("AND (1 = 1)")));
    EXPECT_EQ(line(*w, "st_tjtj"), QStringLiteral("附加统计条件：(病人姓名 等于 ‘smith’)"));
    EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("rc_hj"), 1).toDouble(), 1);
    EXPECT_EQ(w->is_oldselect.count(QStringLiteral("and (1 = 1)")), 1) << "the stored select stays";
    // A cancelled dialog leaves everything; a second condition replaces the first.
    const Cells before = cells(*w);
    custom(*w, QString());
    EXPECT_EQ(cells(*w), before);
    EXPECT_EQ(w->dw_1.getSQLSelect(), select);
    custom(*w, QStringLiteral("(jz_jzyjbrdjb.brxm <> 'smith')^(病人姓名 不等于 ‘smith’)"));
    EXPECT_EQ(line(*w, "st_tjtj"), QStringLiteral("附加统计条件：(病人姓名 不等于 ‘smith’)"));
    EXPECT_FALSE(w->dw_1.getSQLSelect().contains(QStringLiteral("= 'smith'")));
    EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("rc_hj"), 1).toDouble(), 1);
    // By period again: the whole report and the bare condition line.
    rt::testing::click(w->cb_js);
    EXPECT_EQ(line(*w, "st_tjtj"), QStringLiteral("附加统计条件："));
    EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("rc_hj"), 1).toDouble(), 2);
}

// The filter's computed grade names the query's :yjfjms, which the reports bind.
TEST_F(MonthlyReports, AConditionOnTheComputedGradeIsBound)
{
    run({triage("T1", "2024-02-10 08:00:00", "Ⅰ级", {"ksdm = '1'"}), triage("T2", "2024-02-11 08:00:00", "Ⅲ级", {"ksdm = '1'"})});
    host::gi_yjfjms = 1;
    w_report *w = openReport(kRg);
    ASSERT_TRUE(w);
    w->uo_1.em_1.setText(QStringLiteral("2024-02-01"));
    custom(*w, QStringLiteral("(decode(:yjfjms,1,jz_jzyjbrdjb.yjfj,uf_get_yjfj(jz_jzyjbrdjb.cbzd,jz_jzyjbrdjb.hx,"
                              "jz_jzyjbrdjb.xybhd,jz_jzyjbrdjb.ssy,jz_jzyjbrdjb.mb,jz_jzyjbrdjb.avpu,jz_jzyjbrdjb.gcs_e,"
                              "jz_jzyjbrdjb.gcs_v,jz_jzyjbrdjb.gcs_m)) = 'Ⅰ级')^(预检分级 等于 ‘Ⅰ级’)"));
    EXPECT_EQ(cells(*w), (Cells{{"2024-02|Ⅰ级|1", 1}}));
}

TEST_F(MonthlyReports, RefusalsAndFailuresKeepTheReportOnScreen)
{
    run({triage("T1", "2024-02-10 08:00:00", "Ⅰ级", {"ksdm = '1'"})});
    w_report *w = openReport(kRg);
    ASSERT_TRUE(w);
    retrieve(*w, "2024-02-01 00:00:00", "2024-02-29 23:59:59");
    const Cells before = cells(*w);
    ASSERT_FALSE(before.isEmpty());
    const QString period = periodOf(*w);
    struct Case
    {
        const char *begin, *end, *message;
    };
    const Case cases[] = {
        {"2024-02-10 08:00:00", "2024-02-10 08:00:00", "错误|终止日期必须大于起始日期！"},
        {"2023-02-27 00:00:00", "2024-02-29 23:59:59", "错误|统计时间跨度不能超过一年！"},
        {"2024-03-02 00:00:00", "2024-03-05 23:59:59", "错误|\r\n起始日期不能晚于当前日期！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.begin);
        services.messageBox.shown.clear();
        retrieve(*w, c.begin, c.end);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(cells(*w), before);
        EXPECT_EQ(periodOf(*w), period);
    }
    // 366 days pass.
    services.messageBox.shown.clear();
    retrieve(*w, "2023-02-29 00:00:00", "2024-02-29 23:59:59");
    retrieve(*w, "2023-03-01 00:00:00", "2024-02-29 23:59:59");
    EXPECT_EQ(messages().size(), 1) << "2023-02-29 is no day";
    EXPECT_EQ(cells(*w), before);
    // A select the server refuses shows its error and puts the report back.
    QStringList errors;
    rt::testing::whenOpened(QStringLiteral("w_dberror"), [&](rt::Window &dialog) {
        errors << static_cast<zivuz::w_dberror &>(dialog).mle_errmsg.text();
        dialog.close();
    });
    retrieve(*w, "2024-02-01 00:00:00", "2024-02-29 23:59:59");
    const QString shownPeriod = periodOf(*w);
    custom(*w, QStringLiteral("(jz_jzyjbrdjb.no_such_column = 1)^(…)"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("ORA-00904"))) << errors.first().toStdString();
    EXPECT_EQ(cells(*w), before);
    EXPECT_EQ(line(*w, "st_tjtj"), QStringLiteral("附加统计条件："));
    EXPECT_EQ(periodOf(*w), shownPeriod);
    EXPECT_EQ(w->dw_1.getSQLSelect(), w->is_oldselect);
}

} // namespace
} // namespace monthlyreports
