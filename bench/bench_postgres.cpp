// The query windows on the generated year (bench/demo_year.h: the same
// parameters and seed) loaded into a PostgreSQL cluster this program starts
// itself on a private socket (bench/pg_year.h). The triage query window's
// year retrieve, its first screen drawn, against its translated select alone:
// under 2 s; that select against the same written by hand for PostgreSQL:
// within 1.5×.
//
// The server does the work in processes of its own, which the counter
// "ratio" (this process's processor time) does not see: "wall_ratio" is the
// figure to hold.
//
//     build/relwithdebinfo/bench/bench_postgres

#include "bench/paired_runs.h"
#include "bench/pg_year.h"
#include "kelvra_report/regqueries/w_jzyjbrdjcx.h"
#include "platform/base/backend.h"
#include "platform/host/windows/w_main.h"
#include "platform/oracle/pgconnection.h"
#include "platform/runtime/userinput.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using backend::Datum;
using bench::PgYear;
using bench::ReportSelect;
using bench::period;
using bench::stepByHand;
using bench::stepTranslated;
using bench::untranslated;

QString table(const char *name)
{
    return bench::pgTable(name);
}

host::w_main &frame()
{
    return bench::pgFrame();
}

// The triage query window's year retrieve to its first screen, against the
// same translated select alone; the first screen is the figure under 2 s.
void BM_PgYearIntoTriageQuery(benchmark::State &state)
{
    frame().openSheet(QStringLiteral("w_jzyjbrdjcx"));
    auto *window = dynamic_cast<regqueries::w_jzyjbrdjcx *>(frame().sheet(QStringLiteral("w_jzyjbrdjcx")));
    if (!window)
        qFatal("bench: the triage query window did not open");
    QCoreApplication::processEvents();
    const PgYear &year = PgYear::get();
    const auto session = year.connect();
    // An untranslated select would stop the window on its error dialog.
    if (const QString why = untranslated(*session, window->is_oldselect); !why.isEmpty()) {
        std::fprintf(stderr, "bench: not translated: the triage query window's select: %s\n", qPrintable(why));
        state.SkipWithError(qPrintable(QStringLiteral("not translated: ") + why));
        window->close();
        return;
    }
    window->uo_1.em_1.setText(year.parameters().firstDay.toString(Qt::ISODate));
    window->uo_1.em_2.setText(year.end().date().toString(Qt::ISODate));
    const ReportSelect alone{"TriageQuery", [&] { return window->is_oldselect; },
                             [](const PgYear &y) {
                                 auto binds = period(y, "RQ1", "RQ2");
                                 binds.emplace_back(QStringLiteral("yjfjms"), Datum(0.0));
                                 return binds;
                             },
                             {}, 0};
    bench::comparePair(
        state,
        [&] {
            rt::userinput::click(window->cb_js);
            benchmark::DoNotOptimize(window->widget()->grab());
            return bench::Rows(window->dw_1.rowCount());
        },
        [&] { return stepTranslated(*session, alone, year); });
    window->close();
}
BENCHMARK(BM_PgYearIntoTriageQuery)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

// The triage query window's select written by hand for PostgreSQL: the same
// columns, the database's own score, grade and age functions called on the
// stored values as they are (numbers, texts, dates), $3 the grading mode.
QString triageQueryByHand()
{
    QStringList plain;
    for (const char *column :
         {"jlxh", "djrq", "bah", "jzkh", "brxm", "csrq", "xb", "rysj", "lxdh", "zy", "lxdz", "ksmc", "cbzd", "tw", "mb",
          "ssy", "szy", "xybhd", "hx", "avpu", "ttpf", "jzfq", "brqx", "rytj", "rytjmx", "bz", "ksdm", "djr", "xgr",
          "xgrq", "hzksdm", "hzksmc", "ghyyxh", "ghjlxh", "ghsj", "jzjlxh", "jzsj", "yjfj"})
        plain << QStringLiteral("j.\"%1\"").arg(QString::fromLatin1(column).toUpper());
    const auto column = [](const char *name) { return QStringLiteral("j.\"%1\"").arg(QString::fromLatin1(name).toUpper()); };
    QStringList grade, ews;
    for (const char *name : {"cbzd", "hx", "xybhd", "ssy", "mb", "avpu", "gcs_e", "gcs_v", "gcs_m"})
        grade << column(name);
    for (const char *name : {"hx", "xybhd", "tw", "ssy", "mb", "avpu"})
        ews << column(name);
    return QStringLiteral("SELECT %1, \"EDIS$SYS\".uf_get_age(j.\"CSRQ\", j.\"RYSJ\", 1) nl, "
                          "CASE WHEN $3 = 1 THEN j.\"YJFJ\" ELSE \"EDIS$SYS\".uf_get_yjfj(%2) END xtyjfj, "
                          "\"EDIS$SYS\".uf_get_ews(%3) ews, coalesce(j.\"CSBZ\", 0) csbz "
                          "FROM %4 j WHERE j.\"RYSJ\" BETWEEN $1 AND $2 ORDER BY j.\"RYSJ\" DESC")
        .arg(plain.join(QStringLiteral(", ")), grade.join(QStringLiteral(", ")), ews.join(QStringLiteral(", ")),
             table("jz_jzyjbrdjb"));
}

// The triage query window's select, translated and stepped, against the same
// select written by hand for PostgreSQL: within 1.5×.
void BM_PgTriageQuerySelect(benchmark::State &state)
{
    frame().openSheet(QStringLiteral("w_jzyjbrdjcx"));
    auto *window = dynamic_cast<regqueries::w_jzyjbrdjcx *>(frame().sheet(QStringLiteral("w_jzyjbrdjcx")));
    if (!window)
        qFatal("bench: the triage query window did not open");
    const QString select = window->is_oldselect;
    window->close();
    const PgYear &year = PgYear::get();
    const auto session = year.connect();
    if (const QString why = untranslated(*session, select); !why.isEmpty()) {
        state.SkipWithError(qPrintable(QStringLiteral("not translated: ") + why));
        return;
    }
    const ReportSelect triage{"TriageQuerySelect", [&] { return select; },
                              [](const PgYear &y) {
                                  auto binds = period(y, "RQ1", "RQ2");
                                  binds.emplace_back(QStringLiteral("yjfjms"), Datum(0.0));
                                  return binds;
                              },
                              triageQueryByHand, 3};
    const auto conn = year.plain();
    const QString byHand = triage.postgres();
    bench::comparePair(
        state, [&] { return stepTranslated(*session, triage, year); },
        [&] { return stepByHand(*conn, triage, byHand, year); });
}
BENCHMARK(BM_PgTriageQuerySelect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

// Keeps the window class in this program, which opens it by name only.
const std::function<std::unique_ptr<rt::Window>()> triageQueryClass = [] {
    return std::make_unique<regqueries::w_jzyjbrdjcx>();
};

} // namespace
