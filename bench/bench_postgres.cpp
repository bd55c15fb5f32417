// The query windows on the generated year (bench/demo_year.h: the same
// parameters and seed) loaded into a PostgreSQL cluster this program starts
// itself on a private socket (bench/pg_year.h). The triage query window's
// year retrieve, its first screen drawn, against its translated select alone:
// under 2 s; that select against the same written by hand for PostgreSQL:
// within 1.5×. The same pair for the room entry and departure queries, the
// admission and trauma assessment queries and the triage query's custom
// retrieve (BM_PgReportSelect/…): each within 1.5×.
//
// The server does the work in processes of its own, which the counter
// "ratio" (this process's processor time) does not see: "wall_ratio" is the
// figure to hold.
//
//     build/relwithdebinfo/bench/bench_postgres

#include "bench/paired_runs.h"
#include "bench/pg_year.h"
#include "kelvra_report/assessments/w_jzcspgdjcx.h"
#include "kelvra_report/assessments/w_jzrypgdjcx.h"
#include "kelvra_report/regqueries/w_jzlqxxdjcx.h"
#include "kelvra_report/regqueries/w_jzlqxxdjcx0.h"
#include "kelvra_report/regqueries/w_jzyjbrdjcx.h"
#include "platform/base/backend.h"
#include "platform/host/windows/w_main.h"
#include "platform/oracle/pgconnection.h"
#include "platform/runtime/userinput.h"
#include "zivuz/conditions/conditionsplice.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using backend::Datum;
using bench::PgYear;
using bench::Binds;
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

// The period and the grading mode of a registration query's retrieve.
Binds periodAndGrading(const PgYear &y)
{
    Binds binds = period(y, "RQ1", "RQ2");
    binds.emplace_back(QStringLiteral("yjfjms"), Datum(0.0));
    return binds;
}

Binds periodOnly(const PgYear &y)
{
    return period(y, "RQ1", "RQ2");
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
    const ReportSelect alone{"TriageQuery", [&] { return window->is_oldselect; }, periodAndGrading, {}, 0};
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

// The select a query window writes on opening, from the window itself,
// opened on the frame and closed again.
template<typename Window>
QString windowSelect(const char *className)
{
    const QString name = QString::fromLatin1(className);
    frame().openSheet(name);
    auto *window = dynamic_cast<Window *>(frame().sheet(name));
    if (!window)
        qFatal("bench: the query window %s did not open", className);
    const QString select = window->is_oldselect;
    window->close();
    return select;
}

// The named columns of a table's alias, as PostgreSQL names them.
QString columnsOf(const char *alias, std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *name : names)
        out << QStringLiteral("%1.\"%2\"").arg(QString::fromLatin1(alias), QString::fromLatin1(name).toUpper());
    return out.join(QStringLiteral(", "));
}

// The triage grade as the windows show it, $3 the grading mode: the stored
// one, or the database's own grading of the stored signs.
QString gradeByHand(const char *alias)
{
    return QStringLiteral("CASE WHEN $3 = 1 THEN %1.\"YJFJ\" ELSE \"EDIS$SYS\".uf_get_yjfj(%2) END")
        .arg(QString::fromLatin1(alias),
             columnsOf(alias, {"cbzd", "hx", "xybhd", "ssy", "mb", "avpu", "gcs_e", "gcs_v", "gcs_m"}));
}

QString ewsByHand(const char *alias)
{
    return QStringLiteral("\"EDIS$SYS\".uf_get_ews(%1)").arg(columnsOf(alias, {"hx", "xybhd", "tw", "ssy", "mb", "avpu"}));
}

// The triage query window's select written by hand for PostgreSQL: the same
// columns, the database's own score, grade and age functions called on the
// stored values as they are (numbers, texts, dates), $3 the grading mode;
// and with a condition of the custom retrieve.
QString triageQueryByHand(const QString &condition = {})
{
    const QString plain = columnsOf(
        "j", {"jlxh", "djrq", "bah", "jzkh", "brxm", "csrq", "xb", "rysj", "lxdh", "zy", "lxdz", "ksmc", "cbzd", "tw",
              "mb", "ssy", "szy", "xybhd", "hx", "avpu", "ttpf", "jzfq", "brqx", "rytj", "rytjmx", "bz", "ksdm", "djr",
              "xgr", "xgrq", "hzksdm", "hzksmc", "ghyyxh", "ghjlxh", "ghsj", "jzjlxh", "jzsj", "yjfj"});
    return QStringLiteral("SELECT %1, \"EDIS$SYS\".uf_get_age(j.\"CSRQ\", j.\"RYSJ\", 1) nl, %2 xtyjfj, %3 ews, "
                          "coalesce(j.\"CSBZ\", 0) csbz "
                          "FROM %4 j WHERE j.\"RYSJ\" BETWEEN $1 AND $2%5 ORDER BY j.\"RYSJ\" DESC")
        .arg(plain, gradeByHand("j"), ewsByHand("j"), table("jz_jzyjbrdjb"), condition);
}

// The room entry query's select by hand: each entry with its triage record.
QString roomEntriesByHand()
{
    return QStringLiteral("SELECT %1, j.\"JZKH\", l.\"DJRQ\", l.\"DJR\", j.\"BAH\", j.\"BRXM\", "
                          "\"EDIS$SYS\".uf_get_age(j.\"CSRQ\", l.\"LQSJ\", 1) nl, j.\"CSRQ\", j.\"XB\", %2, "
                          "coalesce(l.\"LSTD\", 0) lstd, coalesce(l.\"JHC\", 0) jhc, coalesce(l.\"JTSG\", 0) jtsg, "
                          "j.\"LXDH\", j.\"LXDZ\", %3 xtyjfj, j.\"YJFJ\" rgyjfj "
                          "FROM %4 l JOIN %5 j ON l.\"YJJLXH\" = j.\"JLXH\" WHERE l.\"LQSJ\" BETWEEN $1 AND $2 "
                          "ORDER BY l.\"LQSJ\" DESC")
        .arg(columnsOf("l", {"jlxh", "yjjlxh", "lqsj"}), columnsOf("l", {"xgrq", "xgr", "ksmc", "lqzd", "lqqx", "cwh", "bz"}),
             gradeByHand("j"), table("jz_jzlqxxdjb"), table("jz_jzyjbrdjb"));
}

// The room departure query's select by hand: each departure with its
// entry, if any, and its triage record; the stay in days begun and in
// whole hours.
QString roomDeparturesByHand()
{
    return QStringLiteral(
               "SELECT o.\"JLXH\", o.\"YJJLXH\", o.\"LQSJ\" lqsj0, l.\"LQSJ\", %1 xtyjfj, coalesce(j.\"CSBZ\", 0) csbz, "
               "%2 ews, coalesce(ceil(extract(epoch FROM o.\"LQSJ\" - l.\"LQSJ\") / 86400), 0) lqts, l.\"KSMC\" ksmc2, "
               "l.\"CWH\", coalesce(l.\"LSTD\", 0) lstd, coalesce(l.\"JHC\", 0) jhc, coalesce(l.\"JTSG\", 0) jtsg, "
               "o.\"ZYH\", j.\"BRXM\", j.\"XB\", \"EDIS$SYS\".uf_get_age(l.\"CSRQ\", l.\"LQSJ\", 1) nl, j.\"ZY\", "
               "l.\"LQZD\", l.\"LQQX\" lqqx2, j.\"LXDH\", j.\"LXDZ\", %3, "
               "floor(extract(epoch FROM o.\"LQSJ\" - l.\"LQSJ\") / 3600) zlsj, %4, j.\"YJFJ\" rgyjfj, l.\"CSRQ\" "
               "FROM %5 o LEFT JOIN %6 l ON o.\"YJJLXH\" = l.\"YJJLXH\" JOIN %7 j ON o.\"YJJLXH\" = j.\"JLXH\" "
               "WHERE o.\"LQSJ\" BETWEEN $1 AND $2 ORDER BY o.\"LQSJ\" DESC")
        .arg(gradeByHand("j"), ewsByHand("j"), columnsOf("o", {"lqqx", "lqqxmx", "cwh", "ksmc", "zytj", "zytjmx"}),
             columnsOf("o", {"zlyy", "bz", "ttpf", "djrq", "djr", "xgrq", "xgr"}), table("jz_jzlqxxdjb0"),
             table("jz_jzlqxxdjb"), table("jz_jzyjbrdjb"));
}

// An assessment query's select by hand: the assessments of the period with
// their triage record; the age in years counted from the years of birth and
// of the department's clock (read once), 不详 for a birth year of 1900.
QString assessmentsByHand(const char *assessments, std::initializer_list<const char *> scores)
{
    QString scored = columnsOf("a", scores);
    if (!scored.isEmpty())
        scored += QStringLiteral(", ");
    return QStringLiteral(
               "SELECT a.\"JLXH\", a.\"YJJLXH\", j.\"JZKH\", a.\"DJRQ\", a.\"DJR\", j.\"BRXM\", j.\"XB\", "
               "CASE WHEN extract(year FROM j.\"CSRQ\") = 1900 THEN '不详' "
               "ELSE CAST(extract(year FROM (SELECT \"EDIS$SYS\".ora_sysdate())) - extract(year FROM j.\"CSRQ\") + 1 AS text) "
               "END nl, "
               "j.\"CSRQ\", j.\"LXDH\", j.\"LXDZ\", a.\"XGRQ\", a.\"XGR\", %1a.\"MBXH\" "
               "FROM %2 a JOIN %3 j ON a.\"YJJLXH\" = j.\"JLXH\" WHERE a.\"DJRQ\" BETWEEN $1 AND $2 "
               "ORDER BY a.\"DJRQ\" DESC")
        .arg(scored, table(assessments), table("jz_jzyjbrdjb"));
}

// The condition the custom retrieve's benchmark answers the filter dialog
// with (bench_regqueries): every registration meets it.
const QString kEveryRegistration = QStringLiteral("( jz_jzyjbrdjb.jlxh IS NOT NULL )");

// The triage query window's select, translated and stepped, against the same
// select written by hand for PostgreSQL: within 1.5×.
void BM_PgTriageQuerySelect(benchmark::State &state)
{
    const QString select = windowSelect<regqueries::w_jzyjbrdjcx>("w_jzyjbrdjcx");
    const PgYear &year = PgYear::get();
    const auto session = year.connect();
    if (const QString why = untranslated(*session, select); !why.isEmpty()) {
        state.SkipWithError(qPrintable(QStringLiteral("not translated: ") + why));
        return;
    }
    const ReportSelect triage{"TriageQuerySelect", [&] { return select; }, periodAndGrading,
                              [] { return triageQueryByHand(); }, 3};
    oracle::PgConnection &conn = PgYear::plainOf(*session);
    const QString byHand = triage.postgres();
    bench::comparePair(
        state, [&] { return stepTranslated(*session, triage, year); },
        [&] { return stepByHand(conn, triage, byHand, year); });
}
BENCHMARK(BM_PgTriageQuerySelect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

// The other query windows' selects, each as its window writes it.
const std::vector<ReportSelect> &querySelects()
{
    static const std::vector<ReportSelect> selects = {
        {"RoomEntryQuery",
         [] {
             static const QString select = windowSelect<regqueries::w_regquery>("w_jzlqxxdjcx");
             return select;
         },
         periodAndGrading, roomEntriesByHand, 3},
        {"RoomDepartureQuery",
         [] {
             static const QString select = windowSelect<regqueries::w_regquery>("w_jzlqxxdjcx0");
             return select;
         },
         periodAndGrading, roomDeparturesByHand, 3},
        {"AdmissionAssessmentQuery",
         [] {
             static const QString select = windowSelect<assessments::w_assessmentquery>("w_jzrypgdjcx");
             return select;
         },
         periodOnly, [] { return assessmentsByHand("jz_jzrypgdjb", {}); }, 2},
        {"TraumaAssessmentQuery",
         [] {
             static const QString select = windowSelect<assessments::w_assessmentquery>("w_jzcspgdjcx");
             return select;
         },
         periodOnly, [] { return assessmentsByHand("jz_jzcspgdjb", {"crams", "rts", "gcs"}); }, 2},
        // the custom retrieve's select: the window's, the condition spliced in
        // as the window splices it
        {"TriageQueryCustomRetrieve",
         [] {
             static const QString select = *zivuz::spliceCondition(
                 windowSelect<regqueries::w_jzyjbrdjcx>("w_jzyjbrdjcx"), kEveryRegistration);
             return select;
         },
         periodAndGrading, [] { return triageQueryByHand(QStringLiteral(" AND j.\"JLXH\" IS NOT NULL")); }, 3},
    };
    return selects;
}

const bool registered = bench::registerReportSelects(querySelects());

// Keeps the window classes in this program, which opens them by name only.
const std::function<std::unique_ptr<rt::Window>()> queryClasses[] = {
    [] { return std::make_unique<regqueries::w_jzyjbrdjcx>(); },
    [] { return std::make_unique<regqueries::w_jzlqxxdjcx>(); },
    [] { return std::make_unique<regqueries::w_jzlqxxdjcx0>(); },
    [] { return std::make_unique<assessments::w_jzrypgdjcx>(); },
    [] { return std::make_unique<assessments::w_jzcspgdjcx>(); },
};

} // namespace
