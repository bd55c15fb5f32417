#include "kelvra_report/triagestats/stats_testing.h"
#include "kelvra_report/triagestats/w_jzrcfstj.h"
#include "platform/testing/driving.h"

#include <map>

namespace triagestats {
namespace {

using testing::Cells;

// One row per counted registration, labelled with its interval: what the
// report counts, written without the counting, to hold the report's own
// select to.
const char kPerRegistration[] =
    "SELECT TO_CHAR(rysj,'yyyy-mm-dd'),\r\n"
    "SUBSTR(TO_CHAR(TRUNC(TRUNC((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')))/:MIN)*:MIN/60),'00'),2,2)||':'||SUBSTR(TO_CHAR(MOD(TRUNC((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')))/:MIN)*:MIN,60),'00'),2,2)||'至'||SUBSTR(TO_CHAR(TRUNC(MOD(TRUNC((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')))/:MIN)*:MIN+:MIN,1440)/60),'00'),2,2)||':'||SUBSTR(TO_CHAR(MOD(MOD(TRUNC((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')))/:MIN)*:MIN+:MIN,1440),60),'00'),2,2)\r\n"
    "FROM jz_jzyjbrdjb\r\n"
    "WHERE rysj BETWEEN :RQ1 AND :RQ2\r\n"
    "AND (ksdm IS NOT NULL OR hzksdm IS NOT NULL)";

// One registration in every minute of 2024-02-10, and a few around it.
class VisitsPerInterval : public testing::Statistics
{
protected:
    void SetUp() override
    {
        Statistics::SetUp();
        QStringList rows;
        for (int m = 0; m < 1440; ++m) {
            const QByteArray time = QStringLiteral("2024-02-10 %1:%2:%3")
                                        .arg(m / 60, 2, 10, QLatin1Char('0'))
                                        .arg(m % 60, 2, 10, QLatin1Char('0'))
                                        .arg(m % 7 * 8, 2, 10, QLatin1Char('0'))
                                        .toLatin1();
            rows << triage(QStringLiteral("M%1").arg(m), time.constData(), "Ⅲ级",
                           {m % 2 ? "ksdm = '1'" : "hzksdm = '|2|'"});
        }
        rows << triage(QStringLiteral("N1"), "2024-02-11 13:45:00", "Ⅲ级")   // no department: not counted
             << triage(QStringLiteral("E1"), "2024-02-11 00:00:00", "Ⅲ级", {"ksdm = '1'"})
             << triage(QStringLiteral("E2"), "2024-02-11 23:59:59", "Ⅲ级", {"ksdm = '1'"});
        run(rows);
        w = openStats<w_jzrcfstj>("w_jzrcfstj");
        ASSERT_TRUE(w);
    }

    void retrieve(const char *begin, const char *end)
    {
        setPeriod(w->uo_1.em_1, w->uo_1.em_3, w->uo_1.em_2, w->uo_1.em_4, begin, end);
        rt::testing::click(w->cb_js);
    }

    QStringList labels() const
    {
        QStringList out;
        for (int g = 1; g <= w->dw_1.crosstab()->groupCount(); ++g)
            out << w->dw_1.crosstab()->groupKeys(g).join(u'|');
        return out;
    }

    w_jzrcfstj *w = nullptr;
};

QString clock(int minuteOfDay)
{
    return QStringLiteral("%1:%2").arg(minuteOfDay / 60 % 24, 2, 10, QLatin1Char('0')).arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'));
}

TEST_F(VisitsPerInterval, OpensWithTwoHoursAndTheNineLengthsInListOrder)
{
    EXPECT_EQ(w->ddlb_1.text(), QStringLiteral("每2小时"));
    EXPECT_EQ(w->mle_1.text(), QStringLiteral("时间  间隔"));
    EXPECT_FALSE(w->cb_exit.cancel()) << "Esc presses no button here";
    EXPECT_EQ(line(*w, "st_title"), QString::fromUtf8(regqueries::testing::kInstitution) + w->title());
}

// Every minute of the day, for every length of the list: each interval holds
// its own minutes, labelled from its start to its end, the last one ending
// at 00:00, and the counts are those of the database.
TEST_F(VisitsPerInterval, EveryMinuteFallsInTheIntervalThatHoldsIt)
{
    const struct
    {
        const char *item;
        int minutes;
    } lengths[] = {{"每10分钟", 10}, {"每20分钟", 20}, {"每30分钟", 30}, {"每1小时", 60}, {"每2小时", 120},
                   {"每3小时", 180}, {"每4小时", 240}, {"每6小时", 360}, {"每8小时", 480}};
    for (const auto &length : lengths) {
        SCOPED_TRACE(length.item);
        EXPECT_EQ(w_jzrcfstj::intervalMinutes(QString::fromUtf8(length.item)), length.minutes);
        w->ddlb_1.setText(QString::fromUtf8(length.item));
        retrieve("2024-02-10 00:00:00", "2024-02-10 23:59:59");
        QStringList expected;
        for (int start = 0; start < 1440; start += length.minutes)
            expected << clock(start) + QStringLiteral("至") + clock(start + length.minutes);
        EXPECT_EQ(labels(), expected);
        Cells plain = plainCells(QStringLiteral("SELECT substr(rysj, 1, 10),"
                                                " printf('%02d:%02d至%02d:%02d', s / 60, s % 60, (s + %1) % 1440 / 60, (s + %1) % 60),"
                                                " COUNT(*)"
                                                " FROM (SELECT rysj, (CAST(substr(rysj, 12, 2) AS INTEGER) * 60"
                                                "                     + CAST(substr(rysj, 15, 2) AS INTEGER)) / %1 * %1 s"
                                                "       FROM jz_jzyjbrdjb"
                                                "      WHERE rysj BETWEEN '2024-02-10 00:00:00' AND '2024-02-10 23:59:59'"
                                                "        AND (ksdm IS NOT NULL OR hzksdm IS NOT NULL))"
                                                " GROUP BY 1, 2")
                                     .arg(length.minutes),
                                 1);
        EXPECT_EQ(cells(*w), plain);
        for (double count : plain)
            EXPECT_EQ(count, length.minutes);
        EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("sum(grand_count_val for all)"), 1).toDouble(), 1440);
    }
}

// The report's select counts per day and interval start and labels only the
// counts; its rows are the registrations of the row-per-registration select
// counted per day and label, for every length of the list, over fixtures at
// the edges of intervals, days and the period.
TEST_F(VisitsPerInterval, TheCountedSelectGivesTheCountsOfTheRegistrationRows)
{
    struct Fixture
    {
        const char *name;
        std::vector<QStringList> visits;   // rysj first, then columns as "column = value"
        const char *begin;
        const char *end;
    };
    // Both seconds of every minute that starts or ends an interval of some
    // length, and the minutes either side of them.
    std::vector<QStringList> edges;
    for (int start = 0; start < 1440; start += 10) {
        for (int m : {start - 1, start, start + 1}) {
            for (const char *second : {"00", "59"}) {
                if (m >= 0 && m < 1440)
                    edges.push_back({QStringLiteral("2024-02-12 %1:%2").arg(clock(m), QLatin1String(second)),
                                     m % 3 ? "ksdm = '1'" : "hzksdm = '|2|'"});
            }
        }
    }
    const Fixture fixtures[] = {
        {"the edges of every interval", edges, "2024-02-12 00:00:00", "2024-02-12 23:59:59"},
        {"midnight and the period's ends",
         {{"2024-02-11 23:59:59", "ksdm = '1'"},
          {"2024-02-12 00:00:00", "ksdm = '1'"},
          {"2024-02-12 00:00:01", "hzksdm = '|1|'"},
          {"2024-02-12 23:59:59", "ksdm = '2'"},
          {"2024-02-13 00:00:00", "ksdm = '2'"},
          {"2024-02-13 08:30:00", "ksdm = '2'"},
          {"2024-02-13 08:30:01", "ksdm = '2'"}},
         "2024-02-12 00:00:00", "2024-02-13 08:30:00"},
        // Outside the period a consultation alone must not count: the test
        // of the departments keeps its OR in its own brackets.
        {"missing times and departments",
         {{"2024-02-12 10:00:00", "rysj = NULL", "ksdm = '1'"},
          {"2024-02-12 10:10:00"},
          {"2024-02-12 10:20:00", "ksdm = ''", "hzksdm = ''"},
          {"2024-02-12 10:30:00", "hzksdm = '|1|'"},
          {"2024-02-12 10:40:00", "ksdm = '1'"},
          {"2024-02-10 10:40:00", "hzksdm = '|1|'"},
          {"2024-02-14 10:40:00", "hzksdm = '|2|'"}},
         "2024-02-12 00:00:00", "2024-02-13 23:59:59"},
        {"departments unknown or not counted elsewhere",
         {{"2024-02-12 14:00:00", "ksdm = '9'"},
          {"2024-02-12 14:05:00", "ksdm = '5'", "hzksdm = '|5|9|'"},
          {"2024-02-12 15:59:00", "hzksdm = '|13|'"},
          {"2024-02-12 16:00:00", "ksdm = '12'"}},
         "2024-02-12 00:00:00", "2024-02-12 23:59:59"},
    };
    const int lengths[] = {10, 20, 30, 60, 120, 180, 240, 360, 480};
    const QString counted = w->dw_1.getSQLSelect();
    for (const Fixture &f : fixtures) {
        run({"DELETE FROM jz_jzyjbrdjb"});
        QStringList inserts;
        for (const QStringList &v : f.visits)
            inserts << triage(QStringLiteral("D%1").arg(inserts.size()), v.first().toLatin1().constData(), "Ⅲ级",
                              v.mid(1));
        run(inserts);
        const QDateTime begin = QDateTime::fromString(QLatin1String(f.begin), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QDateTime end = QDateTime::fromString(QLatin1String(f.end), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        for (int minutes : lengths) {
            SCOPED_TRACE(QStringLiteral("%1, %2 minutes").arg(QLatin1String(f.name)).arg(minutes).toStdString());
            const std::vector<std::pair<QString, backend::Datum>> binds{
                {QStringLiteral("RQ1"), begin}, {QStringLiteral("RQ2"), end}, {QStringLiteral("MIN"), qint64(minutes)}};
            std::map<QString, int> perLabel;
            for (const QString &row : sortedRows(QString::fromUtf8(kPerRegistration), binds))
                ++perLabel[row];
            QStringList expected;
            for (const auto &[row, count] : perLabel)
                expected << row + QLatin1Char('|') + QString::number(count);
            ASSERT_FALSE(expected.isEmpty());
            EXPECT_EQ(sortedRows(counted, binds), expected);
        }
    }
}

TEST_F(VisitsPerInterval, BothEndsOfThePeriodCountAndVisitsWithoutADepartmentDoNot)
{
    retrieve("2024-02-11 00:00:00", "2024-02-11 23:59:59");
    EXPECT_EQ(labels(), (QStringList{"00:00至02:00", "22:00至00:00"})) << "a quiet day has fewer columns";
    EXPECT_EQ(w->dw_1.rowCount(), 1);
    EXPECT_EQ(w->dw_1.evaluate(QStringLiteral("grand_count_val"), 1).toDouble(), 2);

    // A period shorter than a day over midnight gives two days.
    retrieve("2024-02-10 23:00:00", "2024-02-11 01:00:00");
    EXPECT_EQ(w->dw_1.rowCount(), 2);
    EXPECT_EQ(line(*w, "st_tjrq"), QStringLiteral("统计条件：按预检时间为2024-02-10 23:00:00至2024-02-11 01:00:00的时间段统计"));

    // Another length picked after a retrieve changes nothing until the next.
    w->ddlb_1.setText(QStringLiteral("每8小时"));
    EXPECT_EQ(w->dw_1.rowCount(), 2);
    EXPECT_EQ(labels(), (QStringList{"00:00至02:00", "22:00至00:00"}));
}

} // namespace
} // namespace triagestats
