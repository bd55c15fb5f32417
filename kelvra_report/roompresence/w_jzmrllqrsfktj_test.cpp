/*
 * Tests the presence report against three sources: counts worked out by hand, a plain SQLite query
 * over the same tables, and a select that counts each day in blocks of its own. The fixture opens
 * the window with the server's clock fixed, replaces the stays for a case, types the dates and
 * clicks the retrieve button. The grid is then read as cells keyed by day, column key and title,
 * and these are compared. Refusals are checked through the messages shown and through cells that
 * stay as they were.
 */
#include "kelvra_report/roomcounts/roomcount_testing.h"
#include "kelvra_report/roompresence/w_jzmrllqrsfktj.h"
#include "platform/testing/driving.h"

namespace roompresence {
namespace {

using triagestats::testing::Cells;

// The presence of day i as two blocks per day, each counting every stay
// before the day's end: the form the report's rows are held to.
QString perDayBlocks(int days)
{
    // Day i ends at the midnight :RQ1 + i + 1, so for i = 0 an entry counts when lqsj < :RQ1 + 1.
    // The outer join leaves c.lqsj null for a stay without a departure row, so IS NULL covers both
    // that stay and a departure without its time.
    const auto block = [](int i, bool total) {
        const QString n = QString::number(i), next = QString::number(i + 1);
        return (total ? QStringLiteral("SELECT -1 xh, \r\n'合计' title, ") : QStringLiteral("SELECT b.xh xh, \r\na.ksmc title, "))
               + QStringLiteral("\r\nTO_CHAR(:RQ1 +%1,'yyyy-mm-dd') rysj, \r\nNVL(COUNT(*),0) lqrc  "
                                "\r\nFROM jz_jzlqxxdjb a,ksdmb b,jz_jzlqxxdjb0 c \r\nWHERE a.ksdm = b.ksdm "
                                "\r\nAND a.yjjlxh = c.yjjlxh(+) \r\nAND a.lqsj < :RQ1 + %2 "
                                "\r\nAND (c.lqsj >= :RQ1 + %2 OR c.lqsj IS NULL) \r\nAND b.mjpb = 1 ")
                     .arg(n, next)
               + (total ? QStringLiteral("\r\nGROUP BY -1,'合计' ") : QStringLiteral("\r\nGROUP BY b.xh,a.ksmc "))
               + QStringLiteral(" \r\nUNION ALL \r\n");
    };
    QString sql;
    // The last day is included: days = 0 still gives one total block and one department block.
    for (int i = 0; i <= days; ++i)
        sql += block(i, true) + block(i, false);
    // The filler's DECODE takes :RQ2 once the server time has passed it and the server time
    // otherwise: with the clock at 2024-03-01, an end of 2024-03-05 puts the row on 2024-03-01.
    // The closing UNION ALL expects the design's select to be appended.
    return sql
           + QStringLiteral("SELECT 999 xh, \r\n'' title, "
                            "\r\nTO_CHAR(DECODE(SIGN(sysdate - :RQ2),1,:RQ2,sysdate),'yyyy-mm-dd') rysj, "
                            "\r\n0 lqrc  \r\nFROM dual  \r\nUNION ALL \r\n");
}

// The same report in plain SQLite over the days from `begin` to `last`: the
// presence at each day's end, the entries of departments counted in
// statistics, every departure by its destination's code of the destinations'
// own category, and the filler on `filler`.
QString plainPresence(const char *begin, const char *last, const char *end, const char *filler)
{
    // One row per day, s being its midnight and n the next one. The recursion tests s before it
    // steps, so the row of `last` is the final one: 2024-02-05 to 2024-02-11 gives seven rows, and
    // equal dates give one.
    const QString days = QStringLiteral("WITH RECURSIVE d(s, n) AS (SELECT '%1 00:00:00', datetime('%1', '+1 day')"
                                        " UNION ALL SELECT datetime(s, '+1 day'), datetime(n, '+1 day') FROM d"
                                        " WHERE s < '%2 00:00:00') ")
                             .arg(QLatin1String(begin), QLatin1String(last));
    // The times are compared as text, which orders them rightly because both sides are written
    // yyyy-mm-dd hh:mm:ss. Against n, a departure at 2024-02-06 00:00:00 still counts for
    // 2024-02-05.
    const QString present = QStringLiteral(
        " FROM d, jz_jzlqxxdjb a JOIN ksdmb k ON a.ksdm = k.ksdm AND k.mjpb = 1"
        " LEFT JOIN jz_jzlqxxdjb0 c ON a.yjjlxh = c.yjjlxh WHERE a.lqsj < d.n AND (c.lqsj IS NULL OR c.lqsj >= d.n)");
    // Entries and departures are bounded by `end`, not by `last`: in a period that reaches past
    // today they are not cut at the server time as the days of presence are.
    const QString period = QStringLiteral(" BETWEEN '%1 00:00:00' AND '%2 23:59:59'")
                               .arg(QLatin1String(begin), QLatin1String(end));
    // The category test stands in the ON clause of the destination join. In the WHERE it would
    // drop departures whose destination has no code of that category; here they stay, with sycs
    // null and so the key 10000.
    return days + QStringLiteral("SELECT substr(d.s, 1, 10), -1, '合计', COUNT(*)") + present
           + QStringLiteral(" GROUP BY 1 UNION ALL SELECT substr(d.s, 1, 10), k.xh, a.ksmc, COUNT(*)") + present
           + QStringLiteral(" GROUP BY 1, 2, 3 UNION ALL SELECT '%1', 999, '', 0").arg(QLatin1String(filler))
           + QStringLiteral(" UNION ALL SELECT substr(a.lqsj, 1, 10), 9999, '留抢', COUNT(*) FROM jz_jzlqxxdjb a"
                            " JOIN ksdmb k ON a.ksdm = k.ksdm AND k.mjpb = 1 WHERE a.lqsj")
           + period
           + QStringLiteral(" GROUP BY 1 UNION ALL SELECT substr(a.lqsj, 1, 10), 10000 + IFNULL(g.sycs, 0), a.lqqx,"
                            " COUNT(*) FROM jz_jzlqxxdjb0 a LEFT JOIN gydmb g ON a.lqqx = g.dmmc AND g.dmlb = 'LQQX0'"
                            " WHERE a.lqsj")
           + period + QStringLiteral(" GROUP BY 1, 2, 3");
}

// A week, Monday 2024-02-05 to Sunday 2024-02-11, with the server's clock at
// 2024-03-01 10:30:00. Destinations: 住院 (1), 手术 (2, also a code of
// another category), 离院 (3); 观察 only a code of another category.
class RoomPresence : public roomcounts::testing::Rooms
{
protected:
    void SetUp() override
    {
        Rooms::SetUp();
        // The last two rows are traps for a join that forgets the category: 观察 would then get the
        // key 10007 instead of 10000, and a departure to 手术 would be counted twice, under 10002
        // and 10009.
        run({"INSERT INTO gydmb (dmlb, dmdm, dmmc, sycs) VALUES ('LQQX0', '01', '住院', 1)",
             "INSERT INTO gydmb (dmlb, dmdm, dmmc, sycs) VALUES ('LQQX0', '02', '手术', 2)",
             "INSERT INTO gydmb (dmlb, dmdm, dmmc, sycs) VALUES ('LQQX0', '03', '离院', 3)",
             "INSERT INTO gydmb (dmlb, dmdm, dmmc, sycs) VALUES ('ZLYY', '01', '观察', 7)",
             "INSERT INTO gydmb (dmlb, dmdm, dmmc, sycs) VALUES ('SSLB', '01', '手术', 9)"});
        w = openStats<w_jzmrllqrsfktj>("w_jzmrllqrsfktj");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use w without
        // checking it.
        ASSERT_TRUE(w);
    }

    // One stay of a fixture. A null entry means a departure that has no entry, and then `leave`
    // must hold a value. A `leave` of nullopt stands for a stay that has not ended.
    struct Stay
    {
        int jlxh;
        const char *ksdm, *ksmc, *entry;
        std::optional<const char *> leave;   // "" a departure without its time
        const char *destination = nullptr;
    };

    // Empties the tables first, so a call replaces the previous fixture instead of adding to it,
    // and record numbers can be used again from case to case.
    void stays(const std::vector<Stay> &list)
    {
        run({"DELETE FROM jz_jzlqxxdjb", "DELETE FROM jz_jzlqxxdjb0", "DELETE FROM jz_jzyjbrdjb"});
        for (const Stay &s : list) {
            // Without an entry only the departure row is written, and *s.leave is read unchecked.
            // The report must still count such a departure by destination but never as presence.
            if (s.entry)
                stay(s.jlxh, s.ksdm, s.ksmc, s.entry, s.leave);
            else
                run({QStringLiteral("INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj) VALUES (%1, 'R%1', %2)")
                         .arg(s.jlxh)
                         .arg(date(*s.leave))});
            // Set afterwards by record number, so a destination needs a departure row to land on.
            // Where none is given lqqx stays null, which the report shows as key 10000 with an
            // empty title.
            if (s.destination)
                run({QStringLiteral("UPDATE jz_jzlqxxdjb0 SET lqqx = '%1' WHERE jlxh = %2")
                         .arg(QString::fromUtf8(s.destination))
                         .arg(s.jlxh)});
        }
    }

    // The week worked out by hand below.
    static std::vector<Stay> week()
    {
        return {{1, "1", "内科", "2024-02-04 22:00:00", "2024-02-06 00:00:00", "住院"},   // left at day 0's midnight
               {2, "1", "内科", "2024-02-05 23:59:59", "2024-02-07 12:00:00", "离院"},
               {3, "2", "外科", "2024-02-06 00:00:00", std::nullopt},                    // no departure
               {4, "2", "外科", "2024-02-07 08:00:00", "", "住院"},                      // a departure without its time
               {5, "5", "眼科", "2024-02-08 10:00:00", "2024-02-08 23:59:59", "观察"},   // not counted in statistics
               {6, "12", "儿科", "2024-02-09 09:00:00", "2024-02-10 15:00:00", "手术"},
               {7, nullptr, nullptr, nullptr, "2024-02-10 11:00:00"},                     // no entry, no destination
               {8, nullptr, nullptr, nullptr, "2024-02-10 12:00:00", "自行离开"},         // a destination without code
               {9, "1", "内科", "2024-02-11 00:00:00", std::nullopt},                    // entered at a midnight
               {10, "1", "内科", "2024-01-30 10:00:00", std::nullopt}};                  // before the period
    }

    // Goes through the window's own button, so the period checks run as well. A refusal is not
    // returned; a test sees it in messages() and in the unchanged cells.
    void retrieve(const char *begin = "2024-02-05", const char *end = "2024-02-11")
    {
        w->uo_1.em_1.setText(QLatin1String(begin));
        w->uo_1.em_2.setText(QLatin1String(end));
        rt::testing::click(w->cb_js);
    }

    w_jzmrllqrsfktj *w = nullptr;
};

TEST_F(RoomPresence, OpensOnTodayWithItsTitleAndKeepsTheDesignSelect)
{
    EXPECT_EQ(w->title(), QStringLiteral("急诊每日留、离抢人数分科统计"));
    EXPECT_EQ(line(*w, "st_title"),
              QString::fromUtf8(regqueries::testing::kInstitution) + QStringLiteral("急诊每日留、离抢人数分科统计"));
    EXPECT_EQ(w->uo_1.em_1.text(), "2024-03-01");
    EXPECT_EQ(w->uo_1.em_2.text(), "2024-03-01");
    // The kept text starts with the entries' select, key 9999, so no presence block stands in
    // front of it yet.
    EXPECT_TRUE(w->is_oldselect.startsWith(QStringLiteral("SELECT 9999 xh,")));
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    EXPECT_EQ(w->cb_exit.text(), QStringLiteral("退出(&E)"));
    EXPECT_TRUE(w->cb_exit.cancel());
    EXPECT_EQ(w->cb_save.tag(), QStringLiteral("pic\\ico\\save.ico&保存急诊每日留、离抢人数分科统计信息"));
}

TEST_F(RoomPresence, TheWeekShowsPresenceEntriesAndDeparturesAsCountedByHand)
{
    stays(week());
    retrieve();
    const Cells shown = cells(*w);
    // Compares the whole set of cells, so a surplus cell fails as much as a lacking one. The list
    // by hand below catches a mistake that both queries might share.
    EXPECT_EQ(shown, plainCells(plainPresence("2024-02-05", "2024-02-11", "2024-02-11", "2024-02-11"), 2));
    const struct
    {
        const char *cell;
        double count;
    } byHand[] = {
        {"2024-02-05|-1|合计|1", 3},       // 1 left exactly at the midnight, 2, 10
        {"2024-02-05|1|内科|1", 3},
        {"2024-02-06|-1|合计|1", 3},       // 2, 3, 10
        {"2024-02-06|2|外科|1", 1},
        {"2024-02-07|2|外科|1", 2},        // 4's departure has no time
        {"2024-02-08|-1|合计|1", 3},       // 眼科 is not counted
        {"2024-02-09|3|儿科|1", 1},
        {"2024-02-10|-1|合计|1", 3},
        {"2024-02-11|1|内科|1", 2},        // 9 entered at the day's first second
        {"2024-02-11|-1|合计|1", 4},
        {"2024-02-05|9999|留抢|1", 1},
        {"2024-02-11|9999|留抢|1", 1},
        {"2024-02-06|10001|住院|1", 1},
        {"2024-02-07|10003|离院|1", 1},
        {"2024-02-08|10000|观察|1", 1},    // only another category's code: counted without one
        {"2024-02-10|10002|手术|1", 1},    // a code of two categories: counted once
        {"2024-02-10|10000||1", 1},
        {"2024-02-10|10000|自行离开|1", 1},
        {"2024-02-11|999||1", 0},
    };
    // The default -1 tells an absent cell from a count of 0, which the filler row really has.
    for (const auto &c : byHand)
        EXPECT_EQ(shown.value(QString::fromUtf8(c.cell), -1), c.count) << c.cell;
    EXPECT_FALSE(shown.contains("2024-02-08|9999|留抢|1")) << "眼科's entry";
    EXPECT_FALSE(shown.contains("2024-02-10|3|儿科|1")) << "left before the day's end";
    // One row per day of the week. Each day has at least a total, because stay 10 entered before
    // the period and does not leave.
    EXPECT_EQ(w->dw_1.rowCount(), 7);
    EXPECT_EQ(line(*w, "st_tjrq"), QStringLiteral("统计条件：按日期为2024-02-05至2024-02-11的时间段统计"));
    EXPECT_EQ(line(*w, "st_tjtj"),
              QStringLiteral("附加统计条件：①截至每日23：59：59，各留抢科室当时现有留抢病人人数（单位：人数）\r\n"
                             "             ②截至每日23：59：59，按留、离抢去向统计当日病人发生人数（单位：人数）"));
    // Columns by key, then title in GBK order: the total first, the filler
    // before the entries.
    const dw::Crosstab *x = w->dw_1.crosstab();
    ASSERT_NE(x, nullptr);
    QStringList keys;
    for (int g = 1; g <= x->groupCount(); ++g)
        keys << x->groupKeys(g).join(u'|');
    EXPECT_EQ(keys, (QStringList{"-1|合计", "1|内科", "2|外科", "3|儿科", "999|", "9999|留抢", "10000|", "10000|观察",
                                 "10000|自行离开", "10001|住院", "10002|手术", "10003|离院"}));
    // Retrieving again gives the same report.
    retrieve();
    // Were the second retrieve to extend the select left by the first instead of is_oldselect, the
    // presence rows would come in twice.
    EXPECT_EQ(cells(*w), shown);
}

// The running counts against the per-day blocks, over fixtures that reach
// every edge of a day's end.
TEST_F(RoomPresence, TheRowsEqualThoseOfThePerDayBlocks)
{
    struct Case
    {
        const char *name;
        std::vector<Stay> stays;
        const char *begin, *end;
    };
    // In "stays across day edges", stay 1 leaves a second before its day's end and is not counted
    // at all; stay 2 counts for 2024-02-05 alone; stay 3 counts for 2024-02-06 and 2024-02-07,
    // since it leaves one second into 2024-02-08; stay 4 enters and leaves on one day, so it
    // counts on none, although its departure comes first.
    const Case cases[] = {
        {"the week", week(), "2024-02-05", "2024-02-11"},
        {"stays across day edges",
         {{1, "1", "内科", "2024-02-05 00:00:00", "2024-02-05 23:59:59"},
          {2, "1", "内科", "2024-02-05 23:59:59", "2024-02-06 00:00:00"},
          {3, "2", "外科", "2024-02-06 00:00:00", "2024-02-08 00:00:01"},
          {4, "2", "外科", "2024-02-07 12:00:00", "2024-02-07 11:00:00"}},   // departure before its entry
         "2024-02-05", "2024-02-09"},
        {"patients still in the rooms up to today",
         {{1, "1", "内科", "2023-12-31 23:00:00", std::nullopt},
          {2, "12", "儿科", "2024-02-29 08:00:00", ""},
          {3, "2", "外科", "2024-03-01 09:00:00", std::nullopt},
          {4, "2", "外科", "2024-03-01 11:00:00", std::nullopt}},   // after the server time
         "2024-02-27", "2024-03-05"},
        {"departures without an entry and of other categories",
         {{1, nullptr, nullptr, nullptr, "2024-02-05 10:00:00", "观察"},
          {2, "5", "眼科", "2024-02-04 10:00:00", "2024-02-06 10:00:00", "手术"},
          {3, "1", "内科", "2024-02-05 10:00:00", "2024-02-06 10:00:00", "住院"}},
         "2024-02-05", "2024-02-06"},
        {"one day", {{1, "1", "内科", "2024-02-05 10:00:00", std::nullopt}}, "2024-02-05", "2024-02-05"},
        {"nobody", {}, "2024-02-12", "2024-02-14"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        stays(c.stays);
        retrieve(c.begin, c.end);
        // Read before the select is replaced below, as both forms are retrieved into the same
        // grid.
        const Cells running = cells(*w);
        // The blocks stop at the server's today, like the report: 2024-02-27 to 2024-03-05 gives
        // 3, which is the days 0 to 3 from 2024-02-27 through 2024-03-01 in a leap year.
        const qint32 days = qint32(QDate::fromString(QLatin1String(c.begin), Qt::ISODate)
                                       .daysTo(std::min(QDate::fromString(QLatin1String(c.end), Qt::ISODate),
                                                        QDate(2024, 3, 1))));
        // Built on is_oldselect, so the entries and departures are the same in both results and a
        // difference can come only from the presence rows or the filler.
        ASSERT_EQ(w->dw_1.setSQLSelect(perDayBlocks(days) + w->is_oldselect), 1);
        ASSERT_GE(w->dw_1.retrieve({rt::Value(QDateTime::fromString(QLatin1String(c.begin) + QStringLiteral(" 00:00:00"),
                                                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                                    rt::Value(QDateTime::fromString(QLatin1String(c.end) + QStringLiteral(" 23:59:59"),
                                                                     QStringLiteral("yyyy-MM-dd HH:mm:ss")))}),
                  0);
        EXPECT_EQ(running, cells(*w));
        // Two empty results would compare equal, so an empty report has to fail by itself.
        EXPECT_FALSE(running.isEmpty()) << "the filler row at least";
    }
}

TEST_F(RoomPresence, APeriodReachingTodayCountsUpToNowAndEndsItsLineWithTheServerTime)
{
    stays({{1, "1", "内科", "2024-02-29 08:00:00", std::nullopt},
           {2, "1", "内科", "2024-03-01 09:00:00", std::nullopt},
           {3, "2", "外科", "2024-03-01 11:00:00", std::nullopt}});
    retrieve("2024-02-28", "2024-03-05");
    EXPECT_EQ(line(*w, "st_tjrq"), QStringLiteral("统计条件：按日期为2024-02-28至2024-03-01 10:30:00的时间段统计"));
    const Cells shown = cells(*w);
    // Here `last` and `end` differ: the days stop at 2024-03-01 while the entries run to
    // 2024-03-05. Stay 3 enters at 11:00, after the clock's 10:30, yet before the next midnight,
    // and so counts as present on 2024-03-01.
    EXPECT_EQ(shown, plainCells(plainPresence("2024-02-28", "2024-03-01", "2024-03-05", "2024-03-01"), 2));
    EXPECT_EQ(shown.value("2024-03-01|999||1", -1), 0) << "the filler on today";
    EXPECT_FALSE(shown.contains("2024-03-02|-1|合计|1")) << "no day after today";
}

TEST_F(RoomPresence, RefusalsLeaveTheReportAndItsLines)
{
    stays(week());
    retrieve();
    const Cells before = cells(*w);
    const QString period = line(*w, "st_tjrq");
    struct Case
    {
        const char *begin, *end, *message;
    };
    // Each period breaks one rule alone, so exactly one message is expected. The second spans 367
    // days, one more than the limit lets through.
    const Case cases[] = {
        {"2024-02-11", "2024-02-05", "错误|终止日期必须大于起始日期！"},
        {"2023-02-27", "2024-02-29", "错误|统计时间跨度不能超过一年！"},
        {"2024-03-02", "2024-03-05", "错误|\r\n起始日期不能晚于当前日期！"},   // a begin after today
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.begin);
        // The list grows with each box shown; without clearing it, a case would also see the
        // message of the one before.
        services.messageBox.shown.clear();
        retrieve(c.begin, c.end);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(cells(*w), before);
        EXPECT_EQ(line(*w, "st_tjrq"), period);
    }
    // 366 days pass.
    services.messageBox.shown.clear();
    retrieve("2023-02-28", "2024-02-29");
    EXPECT_TRUE(messages().isEmpty());
    // The stays 3, 4, 9 and 10 have no departure time and are still present; stay 5 belongs to a
    // department that is not counted.
    EXPECT_EQ(cells(*w).value("2024-02-29|-1|合计|1"), 4);
}

} // namespace
} // namespace roompresence
