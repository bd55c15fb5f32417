// The observation-room windows on the generated year (bench/demo_year.h: the same parameters and
// seed) loaded into a PostgreSQL cluster this program starts itself on a
// private socket (bench/pg_year.h): each select as the window writes it,
// translated and stepped to its last row through the PostgreSQL session,
// against the same query written by hand for PostgreSQL and run on libpq
// alone. Target: within 1.5×.
//
// The server does the work in processes of its own, which the counter
// "ratio" (this process's processor time) does not see: "wall_ratio" is the
// figure to hold. A select the translation still refuses (ORA-03001: a call
// not translated yet) is listed as "not translated" and skipped; it does not
// fail the run.
//
//     build/relwithdebinfo/bench/bench_postgres_rooms

#include "bench/pg_year.h"
#include "platform/testing/reportstatements.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using backend::Datum;
using bench::PgYear;
using bench::ReportSelect;
using bench::period;

QString table(const char *name)
{
    return bench::pgTable(name);
}

// The room window's daily counts for each day of the year, block by block
// as the window builds them, in PostgreSQL's own joins and date arithmetic.
QString dailyRoomCountsByHand(int days)
{
    QStringList blocks;
    for (int i = 0; i <= days; ++i) {
        const QString from = QStringLiteral(
            " FROM %1 a LEFT JOIN %2 b ON a.\"KSDM\" = b.\"KSDM\" LEFT JOIN %3 c ON a.\"YJJLXH\" = c.\"YJJLXH\""
            " WHERE a.\"LQSJ\" < $1::timestamp + %4 * interval '1 day'"
            " AND (c.\"LQSJ\" >= $1::timestamp + %4 * interval '1 day' OR c.\"LQSJ\" IS NULL)")
                                 .arg(table("jz_jzlqxxdjb"), table("ksdmb"), table("jz_jzlqxxdjb0"))
                                 .arg(i + 1);
        const QString day = QStringLiteral("to_char($1::timestamp + %1 * interval '1 day', 'YYYY-MM-DD')").arg(i);
        blocks << QStringLiteral("SELECT b.\"XH\" xh, a.\"KSMC\" title, %1 rysj, count(*) lqrc%2 GROUP BY b.\"XH\", a.\"KSMC\"")
                      .arg(day, from);
        // Grouped by the day, as the window's constant grouping: no row for no stays.
        blocks << QStringLiteral("SELECT 9999, '合计', %1, count(*)%2 GROUP BY 3").arg(day, from);
    }
    return blocks.join(QStringLiteral(" UNION ALL "));
}

// A year's room counts: the day blocks of the room window over the whole year.
int roomDays(const PgYear &y)
{
    return y.parameters().days - 1;
}

const std::vector<ReportSelect> &reportSelects()
{
    static const std::vector<ReportSelect> selects = {
        {"RoomDailyCounts", [] { return oracle::testing::dailyRoomCounts(roomDays(PgYear::get())); },
         [](const PgYear &y) { return std::vector<std::pair<QString, Datum>>{{QStringLiteral("RQ1"), Datum(y.begin())}}; },
         [] { return dailyRoomCountsByHand(roomDays(PgYear::get())); }, 1},
    };
    return selects;
}

const bool registered = bench::registerReportSelects(reportSelects());

} // namespace
