/*
 * Checks the daily crosstab window and the two select builders behind it. The fixture writes ten
 * leaves and opens the window; retrieve() then plays the user, and cells() turns the grid into
 * texts that are compared with hand counts or with counted(), an SQL count written independently
 * of the window. One test skips the window and runs both builders on the same data, which must
 * give equal rows. The expected texts rest on a server time of 2024-03-01 10:30:00.
 */
#include "kelvra_report/roomstays/roomstays_testing.h"

#include "kelvra_report/roomstays/w_jzmrlqrcfktj0.h"
#include "kelvra_report/triagestats/rows_testing.h"
#include "platform/datawindow/crosstab.h"
#include "platform/testing/driving.h"
#include "zivuz/signin/w_security.h"

#include <QDir>

namespace roomstays {
namespace {

using testing::kInstitution;

// The administrator lock is opened by class name only; this keeps its class
// in the test program.
const std::function<std::unique_ptr<rt::Window>()> lockClass = [] { return std::make_unique<zivuz::w_security>(); };

// The leaves sit on both sides of midnight and lack a destination, a ward or a stay in turn, so
// that either mode has leaves to count and leaves to pass over.
class DailyLeaves : public testing::Leaves
{
protected:
    struct Leave
    {
        const char *lqsj, *lqqx, *ward;   // the destination and the ward admitted to
        const char *stayDepartment;         // nullptr: no entry row
    };

    // The rows of leave n: its triage registration, its stay when it has
    // one, and the leave.
    QStringList leaveRows(int n, const Leave &l) const
    {
        // A nullptr becomes an unquoted NULL and an empty text becomes '', which lets fixtures
        // tell the two apart. Quotes inside a text are not escaped, so the fixture texts must not
        // contain any.
        auto text = [](const char *t) { return t ? QStringLiteral("'%1'").arg(QString::fromUtf8(t)) : QStringLiteral("NULL"); };
        // The key joins the triage, stay and leave rows. It is derived from n, so n must not
        // repeat within a test.
        const QString key = QStringLiteral("D%1").arg(n);
        QStringList rows{triage(key, "2024-02-01 08:00:00", "Ⅲ级")};
        // A null department leaves the stay row out altogether; a stay that exists without a
        // department cannot be written this way.
        if (l.stayDepartment)
            rows << QStringLiteral("INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj, ksmc) VALUES (%1, '%2', %3, %4)")
                        .arg(n).arg(key, date("2024-02-01 09:00:00"), text(l.stayDepartment));
        // The ksmc written here is the ward, counted in the admission mode; the one in the stay
        // row above is the observation department, counted in the other.
        rows << QStringLiteral("INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj, lqqx, ksmc) VALUES (%1, '%2', %3, %4, %5)")
                    .arg(n).arg(key, date(l.lqsj), text(l.lqqx), text(l.ward));
        return rows;
    }

    void SetUp() override
    {
        Leaves::SetUp();
        const Leave leaves[] = {
            {"2024-02-10 08:00:00", "住院", "心内科", "内科"},
            {"2024-02-10 23:59:59", "转手术", "普外科", "外科"},   // the day's last second; an operation is an admission
            {"2024-02-11 00:00:00", "住院", "心内科", "内科"},     // the next day's first
            {"2024-02-10 09:00:00", "回家", nullptr, "内科"},
            {"2024-02-10 10:00:00", "回家", nullptr, "外科"},
            {"2024-02-11 10:00:00", "死亡", nullptr, "内科"},
            {"2024-02-11 11:00:00", nullptr, nullptr, "内科"},     // no destination: in neither mode
            {"2024-02-12 12:00:00", "回家", nullptr, nullptr},     // no stay: not among the others
            {"2024-02-12 13:00:00", "住院", nullptr, "内科"},      // admitted to no ward
            {"2024-02-14 13:00:00", "回家", nullptr, "儿科"},
        };
        QStringList rows;
        int n = 0;
        // Numbers the leaves from 1, so the setup uses the keys D1 to D10.
        for (const Leave &l : leaves)
            rows << leaveRows(++n, l);
        run(rows);
        ASSERT_EQ(frame->openSheet(QStringLiteral("w_jzmrlqrcfktj0")), 1);
        w = dynamic_cast<w_jzmrlqrcfktj0 *>(frame->sheet(QStringLiteral("w_jzmrlqrcfktj0")));
        ASSERT_NE(w, nullptr);
    }

    void retrieve(const char *begin, const char *end, const char *mode)
    {
        // Sets both dates and the mode and then clicks, so a refused period leaves the new mode
        // standing in ddlb_1 while the grid keeps the old one.
        w->uo_1.em_1.setText(QLatin1String(begin));
        w->uo_1.em_2.setText(QLatin1String(end));
        w->ddlb_1.setText(QString::fromUtf8(mode));
        rt::testing::click(w->cb_js);
    }

    // The grid's cells as "day|xh|department|destination|count", sorted.
    QStringList cells() const
    {
        QStringList out;
        const dw::Crosstab *x = w->dw_1.crosstab();
        for (long r = 1; r <= w->dw_1.rowCount(); ++r) {
            for (int g = 1; g <= x->groupCount(); ++g) {
                const rt::Value v = w->dw_1.getItem(r, x->valueColumns(1)[size_t(g - 1)]);
                // A null marks a day on which the column's combination does not occur. The SQL
                // count has no row for it, so it is left out here.
                if (!v.isNull())
                    out << w->dw_1.getItemString(r, QStringLiteral("lqsj")) + QLatin1Char('|') + x->groupKeys(g).join(u'|')
                               + QLatin1Char('|') + v.toString();
            }
        }
        out.sort();
        return out;
    }

    // The same counts straight from the file.
    QStringList counted(const char *begin, const char *end, bool admission) const
    {
        // Written out again and not taken from the window's code, so that a mistake there is not
        // repeated in the expected counts.
        const QString test = QStringLiteral("(instr(a.lqqx, '住院') > 0 OR instr(a.lqqx, '手术') > 0)");
        // The dates are completed to the first and the last second of their days, and BETWEEN
        // includes both.
        const QString where = QStringLiteral(" WHERE a.lqsj BETWEEN ?1 || ' 00:00:00' AND ?2 || ' 23:59:59' AND ")
                              + (admission ? test : QStringLiteral("NOT ") + test);
        const QString from = admission ? QStringLiteral(" FROM jz_jzlqxxdjb0 a")
                                       : QStringLiteral(" FROM jz_jzlqxxdjb0 a JOIN jz_jzlqxxdjb b ON a.yjjlxh = b.yjjlxh");
        const QString department = admission ? QStringLiteral("a.ksmc") : QStringLiteral("b.ksmc");
        // The first ten characters of the stored time are the day, so here days are cut by text
        // and not by date arithmetic as in the window's select.
        const QString day = QStringLiteral("substr(a.lqsj, 1, 10)");
        // The three parts match xh 0, 1 and 2. coalesce turns a missing ward into an empty text,
        // the form in which cells() shows it, as in 2024-02-12|0||住院|1.
        const QString sql =
            QStringLiteral("SELECT %1, 0, coalesce(%2, ''), coalesce(a.lqqx, ''), count(*)%3%4 GROUP BY %1, %2, a.lqqx "
                           "UNION ALL SELECT %1, 1, '小计', coalesce(a.lqqx, ''), count(*)%3%4 GROUP BY %1, a.lqqx "
                           "UNION ALL SELECT %1, 2, '合计', '', count(*)%3%4 GROUP BY %1")
                .arg(day, department, from, where);
        QStringList out = plain(sql.toUtf8().constData(), {QLatin1String(begin), QLatin1String(end)});
        out.sort();
        return out;
    }

    QString line(const char *object) const { return w->dw_1.describe(QLatin1String(object) + QStringLiteral(".Text")); }

    w_jzmrlqrcfktj0 *w = nullptr;
};

TEST_F(DailyLeaves, OpensInTheAdmissionMode)
{
    EXPECT_EQ(w->ddlb_1.text(), QStringLiteral("住院离抢"));
    EXPECT_EQ(line("st_title"), QString::fromUtf8(kInstitution) + QStringLiteral("急诊每日住院离抢人次分科统计"));
    EXPECT_EQ(w->uo_1.em_1.text(), "2024-03-01");
    // Opening sets up the mode, title and dates but does not retrieve.
    EXPECT_EQ(w->dw_1.rowCount(), 0);
}

TEST_F(DailyLeaves, CountsEachDayAsTheDatabaseDoes)
{
    struct Case
    {
        const char *mode;
        bool admission;
        QStringList expected;   // by hand
    };
    // On 2024-02-10 the two 回家 from 内科 and 外科 stay apart with xh 0 and meet in a subtotal of 2.
    // The 回家 of 2024-02-12 has no stay and is missing from the second list, while the 住院 of that
    // day has no ward and appears in the first with an empty department. The leave without a
    // destination is in neither list.
    const Case cases[] = {
        {"住院离抢", true,
         {"2024-02-10|0|心内科|住院|1", "2024-02-10|0|普外科|转手术|1", "2024-02-10|1|小计|住院|1",
          "2024-02-10|1|小计|转手术|1", "2024-02-10|2|合计||2", "2024-02-11|0|心内科|住院|1", "2024-02-11|1|小计|住院|1",
          "2024-02-11|2|合计||1", "2024-02-12|0||住院|1", "2024-02-12|1|小计|住院|1", "2024-02-12|2|合计||1"}},
        {"非住院离抢", false,
         {"2024-02-10|0|内科|回家|1", "2024-02-10|0|外科|回家|1", "2024-02-10|1|小计|回家|2", "2024-02-10|2|合计||2",
          "2024-02-11|0|内科|死亡|1", "2024-02-11|1|小计|死亡|1", "2024-02-11|2|合计||1", "2024-02-14|0|儿科|回家|1",
          "2024-02-14|1|小计|回家|1", "2024-02-14|2|合计||1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // The period begins a day before the first leave, so the day index of the counted leaves
        // starts at 1 and a builder that ignored the index would give wrong days.
        retrieve("2024-02-09", "2024-02-14", c.mode);
        EXPECT_TRUE(messages().isEmpty());
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(cells(), expected);
        EXPECT_EQ(cells(), counted("2024-02-09", "2024-02-14", c.admission));
        EXPECT_EQ(line("st_title"),
                  QString::fromUtf8(kInstitution) + QStringLiteral("急诊每日") + QString::fromUtf8(c.mode) + QStringLiteral("人次分科统计"));
        EXPECT_EQ(line("st_tjrq"), QStringLiteral("统计条件：按日期为2024-02-09至2024-02-14的时间段统计"));
        EXPECT_EQ(line("st_tjtj"), QStringLiteral("附加统计条件：截至每日23：59：59，各留抢科室当日发生") + QString::fromUtf8(c.mode)
                                       + QStringLiteral("的病人人次（单位：人次）"));
    }
    // Days without a leave have no line; the department block comes first,
    // the subtotals after, the total last.
    QStringList days;
    // Reads the grid left by the last case, the mode 非住院离抢: 2024-02-09, 12 and 13 hold no leave
    // that counts there.
    for (long r = 1; r <= w->dw_1.rowCount(); ++r)
        days << w->dw_1.getItemString(r, QStringLiteral("lqsj"));
    EXPECT_EQ(days, (QStringList{"2024-02-10", "2024-02-11", "2024-02-14"}));
    const dw::Crosstab *x = w->dw_1.crosstab();
    EXPECT_EQ(x->groupKeys(1).first(), "0");
    EXPECT_EQ(x->groupKeys(x->groupCount()), (QStringList{"2", "合计", ""}));
    EXPECT_EQ(w->dw_1.describe(QStringLiteral("Evaluate('sum(rc for all )', 1)")), "1") << "内科|回家 over the period";
}

TEST_F(DailyLeaves, BuildsThreeBlocksADayThroughTheServersDay)
{
    struct Case
    {
        const char *begin, *end;
        int days;
        const char *line;
    };
    // The first period is a single day. The second is cut at the server's day, leaving 6 days from
    // 2024-02-25 to 2024-03-01. The third is the longest that is accepted, with 367 days counting
    // both ends.
    const Case cases[] = {
        {"2024-02-10", "2024-02-10", 1, "统计条件：按日期为2024-02-10至2024-02-10的时间段统计"},
        {"2024-02-25", "2024-03-10", 6, "统计条件：按日期为2024-02-25至2024-03-01 10:30:00的时间段统计"},
        {"2023-03-01", "2024-03-01", 367, "统计条件：按日期为2023-03-01至2024-03-01 10:30:00的时间段统计"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.begin);
        retrieve(c.begin, c.end, "住院离抢");
        EXPECT_TRUE(messages().isEmpty());
        // The window runs the grouped select, and its last index is one less than the number of
        // days. The checks on dailySelect below use the same index but look at the text alone.
        EXPECT_EQ(w->dw_1.getSQLSelect(), w_jzmrlqrcfktj0::groupedSelect(QStringLiteral("住院离抢"), c.days - 1));
        const QString select = w_jzmrlqrcfktj0::dailySelect(QStringLiteral("住院离抢"), c.days - 1);
        EXPECT_EQ(select.count(QStringLiteral("SELECT ")), 3 * c.days);
        EXPECT_EQ(select.count(QStringLiteral(" \r\nUNION ALL \r\n")), c.days - 1) << "the day joiners";
        // The last block must cover the last day up to its final second, and no block may start on
        // the day after.
        EXPECT_TRUE(select.contains(QStringLiteral("BETWEEN :RQ1 + %1 AND :RQ1 + %1.99999 ").arg(c.days - 1)));
        // The space at the end matters: without it the search for day 6 would also match a text
        // that begins with 6, such as 60.
        EXPECT_FALSE(select.contains(QStringLiteral(":RQ1 + %1 ").arg(c.days)));
        EXPECT_EQ(line("st_tjrq"), QString::fromUtf8(c.line));
        EXPECT_EQ(cells(), counted(c.begin, c.end, true));
    }
}

// The grouped select the window runs gives the day blocks' rows, row for row,
// in both modes, over fixtures at the edges of days and of the period.
TEST_F(DailyLeaves, TheGroupedSelectGivesTheDayBlocksRows)
{
    struct Fixture
    {
        const char *name;
        // An empty list keeps the leaves that are already in the tables.
        std::vector<Leave> leaves;
        const char *begin, *end;
        // Must agree with begin and end, as the builders take the number of days from here:
        // 2024-02-09 to 2024-02-14 is 5.
        int lastDay;
    };
    // In the second fixture the first and last leaves lie one second outside the period and must
    // not count, while 2024-02-12 23:59:59 must still fall on index 3. In the third, 门诊手术后回家
    // belongs to the admissions because it contains 手术, and the two leaves without a stay drop out
    // of the other mode.
    const Fixture fixtures[] = {
        {"the setup's leaves", {}, "2024-02-09", "2024-02-14 23:59:59", 5},
        {"midnights and the period's edges",
         {{"2024-02-08 23:59:59", "住院", "心内科", "内科"},
          {"2024-02-09 00:00:00", "住院", "心内科", "内科"},
          {"2024-02-09 23:59:59", "回家", nullptr, "内科"},
          {"2024-02-10 00:00:00", "回家", nullptr, "外科"},
          {"2024-02-12 23:59:59", "手术", "普外科", "外科"},
          {"2024-02-13 00:00:00", "住院", "心内科", "内科"}},
         "2024-02-09", "2024-02-12 23:59:59", 3},
        {"destinations and wards missing, stays missing",
         {{"2024-02-10 08:00:00", nullptr, "心内科", "内科"},
          {"2024-02-10 09:00:00", "住院", nullptr, "内科"},
          {"2024-02-10 10:00:00", "回家", nullptr, nullptr},
          {"2024-02-10 11:00:00", "死亡", nullptr, nullptr},
          {"2024-02-11 12:00:00", "", nullptr, "儿科"},
          {"2024-02-11 13:00:00", "门诊手术后回家", nullptr, "儿科"},
          {"2024-02-11 14:00:00", "转院", nullptr, "儿科"}},
         "2024-02-10", "2024-02-11 23:59:59", 1},
    };
    const std::unique_ptr<backend::Session> session = server.connect();
    ASSERT_TRUE(session);
    int filled = 0;
    // Starts beyond the setup's keys and runs on across the fixtures. The deletes below clear the
    // leaves and stays but not the triage rows, so a reused number would meet an existing key.
    int n = 100;
    for (const Fixture &f : fixtures) {
        QStringList rows;
        for (const Leave &l : f.leaves)
            rows << leaveRows(++n, l);
        if (!f.leaves.empty())
            run(QStringList{"DELETE FROM jz_jzlqxxdjb0", "DELETE FROM jz_jzlqxxdjb"} + rows);
        // The builders are run without the window, so the begin at midnight and the end in the
        // last second, which the window would derive from its date fields, are bound here by hand.
        const std::vector<std::pair<QString, backend::Datum>> binds{
            {QStringLiteral("RQ1"), QDateTime(QDate::fromString(QLatin1String(f.begin), Qt::ISODate), QTime(0, 0))},
            {QStringLiteral("RQ2"), QDateTime::fromString(QLatin1String(f.end), QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
        for (const char *mode : {"住院离抢", "非住院离抢"}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(f.name), QString::fromUtf8(mode)).toStdString());
            // Both results are sorted, because neither select has an ORDER BY and the database may
            // return the rows in any order.
            const QStringList blocks =
                triagestats::testing::sortedRows(*session, w_jzmrlqrcfktj0::dailySelect(QString::fromUtf8(mode), f.lastDay), binds);
            filled += !blocks.isEmpty();
            EXPECT_EQ(triagestats::testing::sortedRows(
                          *session, w_jzmrlqrcfktj0::groupedSelect(QString::fromUtf8(mode), f.lastDay), binds),
                      blocks);
        }
    }
    // Three fixtures in two modes make 6 cases.
    EXPECT_EQ(filled, 6) << "every case counts something, so that equal means more than empty twice";
}

TEST_F(DailyLeaves, RefusedPeriodsLeaveTheGridAndItsLines)
{
    // Retrieved in the mode the refused cases do not use, so that a title or condition line
    // rewritten too early would differ.
    retrieve("2024-02-09", "2024-02-14", "非住院离抢");
    const QStringList shown = cells();
    const QString title = line("st_title"), period = line("st_tjrq"), extra = line("st_tjtj");
    struct Case
    {
        const char *begin, *end;
        const char *message;
    };
    // The second begin spans 367 days up to the server's time, one more than allowed. The third
    // begins the day after the server's date and is refused for that reason, with its dates valid
    // and in order.
    const Case cases[] = {
        {"2024-02-14", "2024-02-13", "错误|终止日期必须大于起始日期！"},
        {"2023-02-28", "2024-03-01", "错误|统计时间跨度不能超过一年！"},   // 368 calendar days
        {"2024-03-02", "2024-03-05", "错误|\r\n起始日期晚于当前日期，没有可统计的离抢病人！"},
        {"2024-02-09", "2024-13-01", "错误|终止日期“2024-13-01”不是有效的日期！"},
    };
    // The lock would answer OK if it opened; the flag shows that none of these refusals asks for
    // it.
    bool lockOpened = false;
    rt::testing::whenOpened(QStringLiteral("w_security"), [&lockOpened](rt::Window &lock) {
        lockOpened = true;
        lock.closeWithReturn(QStringLiteral("OK"));
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.begin);
        services.messageBox.shown.clear();
        retrieve(c.begin, c.end, "住院离抢");
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(cells(), shown);
        EXPECT_EQ(line("st_title"), title) << "the mode changed, but nothing was retrieved";
        EXPECT_EQ(line("st_tjrq"), period);
        EXPECT_EQ(line("st_tjtj"), extra);
    }
    EXPECT_FALSE(lockOpened);

    services.messageBox.shown.clear();
    // Comes last, as the connection is not restored. The period is the one that succeeded at the
    // start, so the refusal can only come from the server's silence.
    host::sqlca.of_disconnect();
    retrieve("2024-02-09", "2024-02-14", "住院离抢");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("错误|\r\n无法从服务器取得统计时间跨度，请稍后重试！")});
    EXPECT_EQ(line("st_tjrq"), period);
}

TEST_F(DailyLeaves, ExportsTheCrosstabAsTextAfterTheLock)
{
    const QString programFolder = QDir::currentPath();
    host::gnv_app.is_apppath = programFolder;
    // Closed without a return value, the lock refuses and no file dialog is requested.
    rt::testing::whenOpened(QStringLiteral("w_security"), [](rt::Window &lock) { lock.close(); });
    rt::testing::click(w->cb_save);
    EXPECT_TRUE(services.fileDialog.saveRequests.isEmpty());
    rt::testing::whenOpened(QStringLiteral("w_security"), [](rt::Window &lock) { lock.closeWithReturn(QStringLiteral("OK")); });
    // Moves the working folder away, so that the last check proves the export sets it back to
    // is_apppath.
    QDir::setCurrent(QDir::tempPath());
    rt::testing::click(w->cb_save);
    ASSERT_EQ(services.fileDialog.saveRequests.size(), 1) << "before any retrieve too";
    EXPECT_EQ(services.fileDialog.saveRequests[0].extension, "txt");
    EXPECT_EQ(QDir::currentPath(), QDir(programFolder).canonicalPath());
}

} // namespace
} // namespace roomstays
