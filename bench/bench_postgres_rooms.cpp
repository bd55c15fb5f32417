// The observation-room windows on the generated year (bench/demo_year.h: the same parameters and
// seed) loaded into a PostgreSQL cluster this program starts itself on a
// private socket (bench/pg_year.h): each select as the window writes it,
// translated and stepped to its last row through the PostgreSQL session,
// against the same query written by hand for PostgreSQL and run on libpq
// alone. Target: within 1.5×.
//
// The room counts (every rule, daily and monthly), the daily presence, the
// leaves per day, reason and length over the whole year; the work report and
// the patient list on the year's last day.
//
// The server does the work in processes of its own, which the counter
// "ratio" (this process's processor time) does not see: "wall_ratio" is the
// figure to hold. A select the translation still refuses (ORA-03001: a call
// not translated yet) is listed as "not translated" and skipped; it does not
// fail the run.
//
//     build/relwithdebinfo/bench/bench_postgres_rooms

#include "bench/pg_year.h"
#include "kelvra_report/roomcounts/roomstatement.h"
#include "kelvra_report/roompresence/presenceselect.h"
#include "kelvra_report/roompresence/w_jzmrllqrsfktj.h"
#include "kelvra_report/roomstays/w_jzmrlqrcfktj0.h"
#include "kelvra_report/roomstays/w_jzmrlqzltj.h"
#include "platform/datawindow/loader.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/userinput.h"

#include <QCoreApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

using backend::Datum;
using bench::Binds;
using bench::PgYear;
using bench::ReportSelect;
using bench::period;
using roomcounts::CountRule;
using roomcounts::RoomStatement;

QString table(const char *name)
{
    return bench::pgTable(name);
}

// The period's last day index: the windows count days 0 to this one.
int lastDay()
{
    return PgYear::get().parameters().days - 1;
}

// ---------------------------------------------------------------- by hand

// The day index of a time: whole days after the period's first midnight.
QString dayIndex(const QString &time)
{
    return QStringLiteral("(%1::date - $1::timestamp::date)").arg(time);
}

// The midnight `days` days after the period's first.
QString midnight(const QString &days)
{
    return QStringLiteral("$1::timestamp + %1 * interval '1 day'").arg(days);
}

QString dayText(const QString &index, const char *picture = "YYYY-MM-DD")
{
    return QStringLiteral("to_char(%1, '%2')").arg(midnight(index), QLatin1String(picture));
}

// Counts per key (xh, t) and day index d, from events: n stays begin to
// count from index k on (n < 0: stop). The count of a day is the running sum
// of its key's events up to it; each sum holds until the key's next event.
// Only days with someone counted have a row.
QString runningCounts(const QString &events)
{
    return QStringLiteral(
               "ev AS (SELECT xh, t, k, sum(n) n FROM (%1) x GROUP BY 1, 2, 3), "
               "runs AS (SELECT xh, t, k, sum(n) OVER w c, lead(k) OVER w nk FROM ev "
               "WINDOW w AS (PARTITION BY xh, t ORDER BY k)), "
               "counts AS (SELECT xh, t, d, c n FROM runs, generate_series(greatest(k, 0), least(coalesce(nk - 1, %2), %2)) d "
               "WHERE c > 0)")
        .arg(events)
        .arg(lastDay());
}

// The stays' count per department and day index as `counts (xh, t, d, n)`:
// entries grouped by their day, or the stays present at each day's end from
// their entries and leaves.
QString roomCounts(CountRule rule)
{
    const int days = lastDay();
    const QString joined = QStringLiteral("%1 a LEFT JOIN %2 b ON a.\"KSDM\" = b.\"KSDM\"")
                               .arg(table("jz_jzlqxxdjb"), table("ksdmb"));
    const QString leaves = QStringLiteral(" LEFT JOIN %1 c ON a.\"YJJLXH\" = c.\"YJJLXH\"").arg(table("jz_jzlqxxdjb0"));
    const QString entryDay = dayIndex(QStringLiteral("a.\"LQSJ\""));
    switch (rule) {
    case CountRule::Entered:
    case CountRule::EnteredPresent: {
        QString sql = QStringLiteral("counts AS (SELECT b.\"XH\" xh, a.\"KSMC\" t, %1 d, count(*) n FROM %2")
                          .arg(entryDay, joined);
        if (rule == CountRule::EnteredPresent)
            sql += leaves;
        sql += QStringLiteral(" WHERE a.\"LQSJ\" >= $1::timestamp AND a.\"LQSJ\" < %1").arg(midnight(QString::number(days + 1)));
        if (rule == CountRule::EnteredPresent)
            sql += QStringLiteral(" AND (c.\"LQSJ\" IS NULL OR c.\"LQSJ\" >= a.\"LQSJ\"::date + 1)");
        return sql + QStringLiteral(" GROUP BY 1, 2, 3)");
    }
    case CountRule::Present:
    case CountRule::Continuing: {
        // Continuing counts a stay from the day after its entry's.
        const bool continuing = rule == CountRule::Continuing;
        const QString begins = continuing ? entryDay + QStringLiteral(" + 1") : entryDay;
        const QString stays =
            QStringLiteral("s AS (SELECT b.\"XH\" xh, a.\"KSMC\" t, greatest(%1, -1) e, "
                           "CASE WHEN c.\"LQSJ\" < %2 THEN greatest(%3, %1, -1) END l FROM %4%5 WHERE a.\"LQSJ\" < %6), ")
                .arg(begins, midnight(QString::number(days + 1)), dayIndex(QStringLiteral("c.\"LQSJ\"")), joined, leaves,
                     midnight(QString::number(continuing ? days : days + 1)));
        return stays
               + runningCounts(QStringLiteral("SELECT xh, t, e k, 1 n FROM s UNION ALL SELECT xh, t, l, -1 FROM s WHERE l IS NOT NULL"));
    }
    }
    return {};
}

// The daily room counts: the departments' rows and each day's total; the
// monthly window's rows are the departments' with their month.
QString roomCountsByHand(CountRule rule, RoomStatement::Shape shape)
{
    const QString with = QStringLiteral("WITH ") + roomCounts(rule);
    if (shape == RoomStatement::Shape::Monthly)
        return with
               + QStringLiteral(" SELECT xh, t, %1, %2, n FROM counts")
                     .arg(dayText(QStringLiteral("d"), "YYYY-MM"), dayText(QStringLiteral("d")));
    return with
           + QStringLiteral(" SELECT xh, t, %1, n FROM counts UNION ALL SELECT 9999, '合计', %1, sum(n) FROM counts GROUP BY d")
                 .arg(dayText(QStringLiteral("d")));
}

// The daily presence: the stays of departments counted in statistics present
// at each day's end, per department and in total; the filler row; the
// entries and the leaves by destination of each day.
QString presenceByHand()
{
    const int days = lastDay();
    const QString stays =
        QStringLiteral("s AS (SELECT b.\"XH\" xh, a.\"KSMC\" t, greatest(%1, -1) e, "
                       "CASE WHEN c.\"LQSJ\" IS NOT NULL THEN greatest(%2, %1, -1) END l "
                       "FROM %3 a JOIN %4 b ON a.\"KSDM\" = b.\"KSDM\" AND b.\"MJPB\" = 1 "
                       "LEFT JOIN %5 c ON a.\"YJJLXH\" = c.\"YJJLXH\" "
                       "WHERE a.\"LQSJ\" < %6 AND (c.\"LQSJ\" IS NULL OR c.\"LQSJ\" >= %7)), ")
            .arg(dayIndex(QStringLiteral("a.\"LQSJ\"")), dayIndex(QStringLiteral("c.\"LQSJ\"")), table("jz_jzlqxxdjb"),
                 table("ksdmb"), table("jz_jzlqxxdjb0"), midnight(QString::number(days + 1)), midnight(QStringLiteral("1")));
    const QString events =
        QStringLiteral("SELECT xh, t, e k, 1 n FROM s UNION ALL SELECT xh, t, l, -1 FROM s WHERE l <= %1").arg(days);
    return QStringLiteral("WITH ") + stays + runningCounts(events)
           + QStringLiteral(
                 " SELECT xh, t, %1, n FROM counts UNION ALL SELECT -1, '合计', %1, sum(n) FROM counts GROUP BY d "
                 "UNION ALL SELECT 999, NULL, to_char(least(localtimestamp(0), $2::timestamp), 'YYYY-MM-DD'), 0 "
                 "UNION ALL SELECT 9999, '留抢', to_char(a.\"LQSJ\", 'YYYY-MM-DD'), count(*) FROM %2 a "
                 "JOIN %3 b ON a.\"KSDM\" = b.\"KSDM\" AND b.\"MJPB\" = 1 WHERE a.\"LQSJ\" BETWEEN $1 AND $2 GROUP BY 3 "
                 "UNION ALL SELECT 10000 + coalesce(g.\"SYCS\", 0), c.\"LQQX\", to_char(c.\"LQSJ\", 'YYYY-MM-DD'), count(*) "
                 "FROM %4 c LEFT JOIN %5 g ON c.\"LQQX\" = g.\"DMMC\" AND g.\"DMLB\" = 'LQQX0' "
                 "WHERE c.\"LQSJ\" BETWEEN $1 AND $2 GROUP BY 1, 2, 3 ORDER BY 1")
                 .arg(dayText(QStringLiteral("d")), table("jz_jzlqxxdjb"), table("ksdmb"), table("jz_jzlqxxdjb0"),
                      table("gydmb"));
}

// The leaves of the period per department, destination and day, counted
// once; the destinations' subtotals and the days' totals summed from them.
QString dailyLeavesByHand(bool admission)
{
    const QString test = QStringLiteral("(strpos(a.\"LQQX\", '住院') > 0 OR strpos(a.\"LQQX\", '手术') > 0)");
    const QString from = admission ? QStringLiteral("%1 a").arg(table("jz_jzlqxxdjb0"))
                                   : QStringLiteral("%1 a JOIN %2 b ON a.\"YJJLXH\" = b.\"YJJLXH\"")
                                         .arg(table("jz_jzlqxxdjb0"), table("jz_jzlqxxdjb"));
    return QStringLiteral("WITH c AS (SELECT %1 k, a.\"LQQX\" q, to_char(a.\"LQSJ\", 'YYYY-MM-DD') d, count(*) n FROM %2 "
                          "WHERE a.\"LQSJ\" >= $1::timestamp AND a.\"LQSJ\" < %3 AND %4 GROUP BY 1, 2, 3) "
                          "SELECT 0, k, q, n, d FROM c UNION ALL SELECT 1, '小计', q, sum(n), d FROM c GROUP BY q, d "
                          "UNION ALL SELECT 2, '合计', NULL, sum(n), d FROM c GROUP BY d")
        .arg(admission ? QStringLiteral("a.\"KSMC\"") : QStringLiteral("b.\"KSMC\""), from,
             midnight(QString::number(lastDay() + 1)), admission ? test : QStringLiteral("NOT ") + test);
}

QString leavesByReasonByHand()
{
    return QStringLiteral("SELECT b.\"KSMC\", a.\"ZLYY\", count(*) FROM %1 a JOIN %2 b ON a.\"YJJLXH\" = b.\"YJJLXH\" "
                          "WHERE a.\"LQSJ\" BETWEEN $1 AND $2 AND b.\"KSMC\" IS NOT NULL AND a.\"ZLYY\" IS NOT NULL "
                          "GROUP BY 1, 2 ORDER BY 1")
        .arg(table("jz_jzlqxxdjb0"), table("jz_jzlqxxdjb"));
}

// The leave-length window's bounds in hours, as typed into it.
constexpr int kShortestStay = 0;
constexpr int kLongestStay = 999;

QString leaveLengthsByHand()
{
    const QString hours = QStringLiteral("extract(epoch FROM c.\"LQSJ\" - a.\"LQSJ\") / 3600");
    return QStringLiteral("SELECT to_char(c.\"LQSJ\", 'YYYY-MM-DD') lqrq, a.\"KSMC\" lqks, a.\"CWH\", t.\"BRXM\", t.\"XB\", "
                          "\"EDIS$SYS\".uf_get_age(t.\"CSRQ\", a.\"LQSJ\", 1), a.\"LQZD\", round(%1, 2), c.\"LQQX\", "
                          "c.\"ZLYY\", c.\"YJJLXH\" FROM %2 c JOIN %3 t ON c.\"YJJLXH\" = t.\"JLXH\" "
                          "JOIN %4 a ON c.\"YJJLXH\" = a.\"YJJLXH\" "
                          "WHERE c.\"LQSJ\" >= $1::timestamp AND c.\"LQSJ\" < %5 AND %1 BETWEEN %6 AND %7 ORDER BY 1, 2")
        .arg(hours, table("jz_jzlqxxdjb0"), table("jz_jzyjbrdjb"), table("jz_jzlqxxdjb"),
             midnight(QString::number(lastDay() + 1)))
        .arg(kShortestStay)
        .arg(kLongestStay);
}

// $1 the day's first second, $2 its last.
QString workReportByHand()
{
    const QString entries = table("jz_jzlqxxdjb"), leaves = table("jz_jzlqxxdjb0");
    const QString present = QStringLiteral("SELECT %1, '留    抢', '%2', e.\"KSMC\", count(*) FROM %3 e "
                                           "LEFT JOIN %4 d ON d.\"YJJLXH\" = e.\"YJJLXH\" "
                                           "WHERE e.\"LQSJ\" < %5 AND (d.\"LQSJ\" > %5 OR d.\"LQSJ\" IS NULL) GROUP BY 4");
    return present.arg(QStringLiteral("10"), QStringLiteral("前日留抢"), entries, leaves,
                       QStringLiteral("$2::timestamp - interval '1 day'"))
           + QStringLiteral(" UNION ALL SELECT 20, '留    抢', '当日入抢', \"KSMC\", count(*) FROM %1 "
                            "WHERE \"LQSJ\" BETWEEN $1 AND $2 GROUP BY 4 UNION ALL ")
                 .arg(entries)
           + present.arg(QStringLiteral("30"), QStringLiteral("当日留抢"), entries, leaves, QStringLiteral("$2::timestamp"))
           + QStringLiteral(" UNION ALL SELECT 40, '离    抢', '当日离抢', e.\"KSMC\", count(*) FROM %1 d "
                            "JOIN %2 e ON e.\"YJJLXH\" = d.\"YJJLXH\" WHERE d.\"LQSJ\" BETWEEN $1 AND $2 GROUP BY 4 "
                            "UNION ALL SELECT 50 + coalesce(g.\"PXXH\", 0), '离    抢', d.\"LQQX\", e.\"KSMC\", count(*) "
                            "FROM %1 d JOIN %2 e ON e.\"YJJLXH\" = d.\"YJJLXH\" "
                            "LEFT JOIN %3 g ON g.\"DMMC\" = d.\"LQQX\" AND g.\"DMLB\" = 'LQQX0' "
                            "WHERE d.\"LQSJ\" BETWEEN $1 AND $2 GROUP BY 1, 3, 4 ORDER BY 1, 4")
                 .arg(leaves, entries, table("gydmb"));
}

// $1 the day's first second, $2 the moment reported.
QString patientListByHand()
{
    return QStringLiteral(
               "SELECT CASE WHEN e.\"LQSJ\" >= $1 THEN '现有新留抢的病人' ELSE '现有继续留抢病人' END brlx, e.\"YJJLXH\", "
               "e.\"KSMC\" ksmc, e.\"LQQX\", e.\"CWH\", e.\"LQZD\", floor(extract(epoch FROM $2::timestamp - e.\"LQSJ\") / 3600), "
               "t.\"BAH\", t.\"BRXM\", t.\"JZKH\", t.\"XB\", \"EDIS$SYS\".uf_get_age(t.\"CSRQ\", e.\"LQSJ\", 1), t.\"ZY\", "
               "t.\"LXDH\", t.\"LXDZ\" FROM %1 e JOIN %2 t ON t.\"JLXH\" = e.\"YJJLXH\" "
               "LEFT JOIN %3 d ON d.\"YJJLXH\" = e.\"YJJLXH\" "
               "WHERE e.\"LQSJ\" <= $2 AND (d.\"LQSJ\" > $2 OR d.\"LQSJ\" IS NULL) ORDER BY 1, 3")
        .arg(table("jz_jzlqxxdjb"), table("jz_jzyjbrdjb"), table("jz_jzlqxxdjb0"));
}

// ---------------------------------------------------------------- as the windows write them

// The year's last day, as the work reports report it.
Binds reportDay(const PgYear &y)
{
    const QDateTime end = y.end();
    return {{QStringLiteral("RQ1"), Datum(QDateTime(end.date(), QTime(0, 0), Qt::UTC))}, {QStringLiteral("RQ2"), Datum(end)}};
}

std::vector<Datum> reportDayByHand(const PgYear &y)
{
    std::vector<Datum> values;
    for (const auto &bind : reportDay(y))
        values.push_back(bind.second);
    return values;
}

QString dataObjectSelect(const char *dataObject)
{
    QString error;
    const std::optional<dw::Definition> definition = dw::loadDefinition(QLatin1String(dataObject), error);
    if (!definition)
        qFatal("bench: %s", qPrintable(error));
    return definition->select;
}

// The leave-length window's select for the year, as its retrieve writes it.
QString leaveLengthsSelect()
{
    static const QString select = [] {
        host::w_main &frame = bench::pgFrame();
        frame.openSheet(QStringLiteral("w_jzmrlqzltj"));
        auto *w = dynamic_cast<roomstays::w_jzmrlqzltj *>(frame.sheet(QStringLiteral("w_jzmrlqzltj")));
        if (!w)
            qFatal("bench: w_jzmrlqzltj did not open");
        QCoreApplication::processEvents();
        const PgYear &y = PgYear::get();
        w->uo_1.em_1.setText(y.begin().date().toString(Qt::ISODate));
        w->uo_1.em_2.setText(y.end().date().toString(Qt::ISODate));
        w->em_1.setText(QString::number(kShortestStay));
        w->em_2.setText(QString::number(kLongestStay));
        rt::userinput::click(w->cb_js);
        const QString text = w->dw_1.getSQLSelect();
        w->close();
        return text;
    }();
    return select;
}

ReportSelect roomCountSelect(CountRule rule, RoomStatement::Shape shape)
{
    const bool daily = shape == RoomStatement::Shape::Daily;
    static std::list<std::string> names;
    names.push_back(std::string(daily ? "RoomDailyCounts/" : "RoomMonthlyCounts/")
                    + roomcounts::countRuleItems().value(int(rule)).toStdString());
    return {names.back().c_str(), [rule, shape] { return RoomStatement{shape, rule, lastDay(), std::nullopt}.text(); },
            [daily](const PgYear &y) {
                return Binds{{daily ? QStringLiteral("RQ1") : QStringLiteral("adt_rq1"), Datum(y.begin())}};
            },
            [rule, shape] { return roomCountsByHand(rule, shape); }, 1};
}

const std::vector<ReportSelect> &reportSelects()
{
    static const std::vector<ReportSelect> selects = [] {
        std::vector<ReportSelect> all;
        for (const auto shape : {RoomStatement::Shape::Daily, RoomStatement::Shape::Monthly}) {
            for (const auto rule : {CountRule::Entered, CountRule::Present, CountRule::EnteredPresent, CountRule::Continuing})
                all.push_back(roomCountSelect(rule, shape));
        }
        const auto year = [](const PgYear &y) { return period(y, "RQ1", "RQ2"); };
        const auto begin = [](const PgYear &y) { return Binds{{QStringLiteral("RQ1"), Datum(y.begin())}}; };
        all.push_back({"RoomPresence",
                       [] {
                           static const QString select =
                               roompresence::presenceSelect(lastDay()) + roompresence::w_jzmrllqrsfktj().dw_1.getSQLSelect();
                           return select;
                       },
                       year, presenceByHand});
        all.push_back({"DailyLeavesToAdmission",
                       [] { return roomstays::w_jzmrlqrcfktj0::groupedSelect(QStringLiteral("住院离抢"), lastDay()); }, begin,
                       [] { return dailyLeavesByHand(true); }, 1});
        all.push_back({"DailyOtherLeaves",
                       [] { return roomstays::w_jzmrlqrcfktj0::groupedSelect(QStringLiteral("非住院离抢"), lastDay()); },
                       begin, [] { return dailyLeavesByHand(false); }, 1});
        all.push_back({"LeavesByReason", [] { return dataObjectSelect("d_jzlqzlyyrctj"); }, year, leavesByReasonByHand});
        all.push_back({"LeaveLengths", leaveLengthsSelect,
                       [](const PgYear &y) {
                           Binds binds{{QStringLiteral("RQ1"), Datum(y.begin())}};
                           binds.emplace_back(QStringLiteral("ai_zlsj1"), Datum(double(kShortestStay)));
                           binds.emplace_back(QStringLiteral("ai_zlsj2"), Datum(double(kLongestStay)));
                           return binds;
                       },
                       leaveLengthsByHand, 1});
        all.push_back({"WorkReport", [] { return dataObjectSelect("d_jzllqgzrbb"); }, reportDay, workReportByHand, 2,
                       reportDayByHand});
        all.push_back({"PatientList", [] { return dataObjectSelect("d_jzlqbrrbb"); }, reportDay, patientListByHand, 2,
                       reportDayByHand});
        return all;
    }();
    return selects;
}

const bool registered = bench::registerReportSelects(reportSelects());

// Keeps the window classes in this program, which opens them by name only.
const std::function<std::unique_ptr<rt::Window>()> classes[] = {
    [] { return std::make_unique<roomstays::w_jzmrlqzltj>(); },
};

} // namespace
