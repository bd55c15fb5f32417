// The triage statistics windows on the generated year (bench/demo_year.h: the same parameters and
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
//     build/relwithdebinfo/bench/bench_postgres_stats

#include "bench/pg_year.h"
#include "platform/testing/reportstatements.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using bench::PgYear;
using bench::ReportSelect;
using bench::period;

QString table(const char *name)
{
    return bench::pgTable(name);
}

const std::vector<ReportSelect> &reportSelects()
{
    static const std::vector<ReportSelect> selects = {
        {"TriageStatisticsVisitsPerDepartmentAndDay", oracle::testing::visitsPerDepartmentAndDay,
         [](const PgYear &y) { return period(y, "RQ1", "RQ2"); },
         [] {
             return QStringLiteral(
                        "SELECT k.\"XH\" xh, k.\"KSMC\" ksmc, to_char(j.\"RYSJ\", 'YYYY-MM-DD') rysj, "
                        "coalesce(sum(CASE WHEN j.\"KSDM\" = k.\"KSDM\" THEN 1 ELSE 0 END), 0) jzrc, "
                        "coalesce(sum(CASE WHEN strpos(j.\"HZKSDM\", '|' || k.\"KSDM\" || '|') > 0 THEN 1 ELSE 0 END), 0) hzrc "
                        "FROM %1 j, %2 k WHERE j.\"RYSJ\" BETWEEN $1 AND $2 AND k.\"MJPB\" = 1 "
                        "GROUP BY k.\"XH\", k.\"KSMC\", to_char(j.\"RYSJ\", 'YYYY-MM-DD') "
                        "HAVING coalesce(sum(CASE WHEN j.\"KSDM\" = k.\"KSDM\" THEN 1 ELSE 0 END), 0) "
                        "+ coalesce(sum(CASE WHEN strpos(j.\"HZKSDM\", '|' || k.\"KSDM\" || '|') > 0 THEN 1 ELSE 0 END), 0) > 0 "
                        "ORDER BY k.\"XH\"")
                 .arg(table("jz_jzyjbrdjb"), table("ksdmb"));
         }},
        {"TriageStatisticsDepartmentsOfTheDay", oracle::testing::departmentsOfTheDay,
         [](const PgYear &y) { return period(y, "adt_rq1", "adt_rq2"); },
         [] {
             return QStringLiteral(
                        "SELECT CASE WHEN k.\"KSMC\" IS NULL THEN 99 ELSE k.\"XH\" END xh, "
                        "to_char(j.\"RYSJ\", 'YYYY-MM-DD') rysj, coalesce(j.\"KSMC\", '会诊科室') ksmc, count(*) rc "
                        "FROM %1 j LEFT JOIN %2 k ON j.\"KSDM\" = k.\"KSDM\" "
                        "WHERE j.\"RYSJ\" BETWEEN $1 AND $2 AND (j.\"KSDM\" IS NOT NULL OR j.\"HZKSDM\" IS NOT NULL) "
                        "GROUP BY 1, 2, 3 ORDER BY 1")
                 .arg(table("jz_jzyjbrdjb"), table("ksdmb"));
         }},
    };
    return selects;
}

const bool registered = bench::registerReportSelects(reportSelects());

} // namespace
