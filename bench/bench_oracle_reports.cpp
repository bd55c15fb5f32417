// The report selects through the Oracle translator against the same queries
// written by hand for SQLite, on the demo year (bench/demo_year.h). Each pair
// runs in one process on one file, so the ratio of the two times is what to
// read; the rows of the two are checked equal, value for value, before
// anything is timed. The triage list runs the triage query window's own
// select.
//
//   build/relwithdebinfo/bench/bench_oracle_reports

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "bench/plain_year.h"
#include "bench/steppedrows.h"
#include "platform/datawindow/loader.h"
#include "platform/oracle/session.h"
#include "platform/oracle/translator.h"
#include "platform/testing/reportstatements.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace oracle;

void must(bool ok, const Error &error)
{
    if (!ok) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text));
        std::abort();
    }
}

// The demo year, on one session for the translated selects and read straight
// through SQLite for the hand-written ones: with SQLite's functions only, and
// with the stand-in's for the triage list, whose columns call the database's
// own grade, age and early-warning score.
struct Year {
    std::unique_ptr<Session> session = bench::DemoYear::get().connect();
    bench::PlainYear plain;
    bench::PlainYear withFunctions{bench::PlainYear::Functions::StandIn};
    QString path = bench::DemoYear::get().path();
    sqlite3 *raw = plain.handle();
};

Year &year()
{
    static Year y;
    return y;
}

int days()
{
    return bench::DemoYear::get().parameters().days;
}

QDateTime begin()
{
    return bench::DemoYear::get().begin();
}

QDateTime end()
{
    return bench::DemoYear::get().end();
}

QString text(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// ---------------------------------------------------------------- the selects

// The system's selects, as the report tests run them.
const QString kCrosstab = oracle::testing::visitsPerDepartmentAndDay();
const char kCrosstabSqlite[] =
    "SELECT k.xh xh, k.ksmc ksmc, substr(r.rysj, 1, 10) rysj, "
    "coalesce(sum(CASE WHEN r.ksdm IS k.ksdm THEN 1 ELSE 0 END), 0) jzrc, "
    "coalesce(sum(CASE WHEN instr(r.hzksdm, '|' || k.ksdm || '|') > 0 THEN 1 ELSE 0 END), 0) hzrc "
    "FROM jz_jzyjbrdjb r, ksdmb k WHERE r.rysj BETWEEN ?1 AND ?2 AND k.mjpb = 1 "
    "GROUP BY k.xh, k.ksmc, substr(r.rysj, 1, 10) HAVING jzrc + hzrc > 0 ORDER BY k.xh";

const QString kTimeOfDay = oracle::testing::visitsPerTimeOfDay();
const char kTimeOfDaySqlite[] =
    "SELECT substr(rysj, 1, 10), printf('%02d:%02d至%02d:%02d', s / 60, s % 60, ((s + ?1) % 1440) / 60, "
    "((s + ?1) % 1440) % 60) FROM (SELECT rysj, ((CAST(substr(rysj, 12, 2) AS INTEGER) * 60 "
    "+ CAST(substr(rysj, 15, 2) AS INTEGER)) / ?1) * ?1 s FROM jz_jzyjbrdjb "
    "WHERE rysj BETWEEN ?2 AND ?3 AND (ksdm IS NOT NULL OR hzksdm IS NOT NULL))";

// Presence at each midnight of the year, two blocks a day.
QString presenceOracle()
{
    QStringList blocks;
    for (int i = 0; i < days(); ++i) {
        for (int block = 0; block < 2; ++block) {
            blocks << (block == 0 ? QStringLiteral("SELECT -1 xh, \r\n'合计' title, ")
                                  : QStringLiteral("SELECT b.xh xh, \r\na.ksmc title, "))
                          + QStringLiteral("\r\nTO_CHAR(:RQ1 +%1,'yyyy-mm-dd') rysj, \r\nNVL(COUNT(*),0) lqrc  "
                                           "\r\nFROM jz_jzlqxxdjb a,ksdmb b,jz_jzlqxxdjb0 c \r\nWHERE a.ksdm = b.ksdm "
                                           "\r\nAND a.yjjlxh = c.yjjlxh(+) \r\nAND a.lqsj < :RQ1 + %2 "
                                           "\r\nAND (c.lqsj >= :RQ1 + %2 OR c.lqsj IS NULL) \r\nAND b.mjpb = 1 ")
                                .arg(i)
                                .arg(i + 1)
                          + (block == 0 ? QStringLiteral("\r\nGROUP BY -1,'合计' ")
                                        : QStringLiteral("\r\nGROUP BY b.xh,a.ksmc "));
        }
    }
    return blocks.join(QStringLiteral(" \r\nUNION ALL \r\n")) + QStringLiteral(" ORDER BY xh ASC");
}

QString presenceSqlite()
{
    QStringList blocks;
    for (int i = 0; i < days(); ++i) {
        const QString day = QStringLiteral("datetime(?1, '+%1 days')").arg(i + 1);
        const QString from = QStringLiteral(
                                 " FROM jz_jzlqxxdjb a JOIN ksdmb b ON a.ksdm = b.ksdm LEFT JOIN jz_jzlqxxdjb0 c "
                                 "ON a.yjjlxh = c.yjjlxh WHERE a.lqsj < %1 AND (c.lqsj >= %1 OR c.lqsj IS NULL) "
                                 "AND b.mjpb = 1")
                                 .arg(day);
        const QString label = QStringLiteral("date(?1, '+%1 days')").arg(i);
        blocks << QStringLiteral("SELECT -1 xh, '合计' title, %1 rysj, count(*) lqrc%2 GROUP BY NULL").arg(label, from);
        blocks << QStringLiteral("SELECT b.xh xh, a.ksmc title, %1 rysj, count(*) lqrc%2 GROUP BY b.xh, a.ksmc")
                      .arg(label, from);
    }
    // SQLite's compound limit: nest by 400 as the translator does
    QString sql = blocks[0];
    for (int i = 1; i < blocks.size(); ++i) {
        if (i % Translator::kCompoundChunk == 0)
            sql = QStringLiteral("SELECT * FROM (") + sql + QLatin1Char(')');
        sql += QStringLiteral(" UNION ALL ") + blocks[i];
    }
    return sql + QStringLiteral(" ORDER BY xh");
}

// ---------------------------------------------------------------- the triage list

// The triage list as the triage query window asks for it, and as one would
// write it for SQLite: the same columns and functions, newest first.
QString triageListOracle()
{
    QString error;
    const std::optional<dw::Definition> definition = dw::loadDefinition(QStringLiteral("d_jzyjbrdjcx"), error);
    if (!definition) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::abort();
    }
    return definition->select;
}

const char kTriageListSqlite[] =
    "SELECT jlxh, djrq, bah, jzkh, brxm, csrq, uf_get_age(csrq, rysj, 1) nl, xb, rysj, lxdh, zy, lxdz, ksmc, cbzd, "
    "CASE WHEN ?3 = 1 THEN yjfj ELSE uf_get_yjfj(cbzd, hx, xybhd, ssy, mb, avpu, gcs_e, gcs_v, gcs_m) END xtyjfj, "
    "tw, mb, ssy, szy, xybhd, hx, avpu, uf_get_ews(hx, xybhd, tw, ssy, mb, avpu) ews, ttpf, jzfq, brqx, "
    "coalesce(csbz, 0) csbz, rytj, rytjmx, bz, ksdm, djr, xgr, xgrq, hzksdm, hzksmc, ghyyxh, ghjlxh, ghsj, jzjlxh, "
    "jzsj, yjfj rgyjfj FROM jz_jzyjbrdjb WHERE rysj BETWEEN ?1 AND ?2 ORDER BY rysj DESC";

// ---------------------------------------------------------------- runners

// EDIS_BENCH_SHOW_SQL=1 prints what each translated select runs on SQLite,
// for the shape of its binds.
void showTranslation(const QString &sql, const std::vector<Datum> &binds)
{
    static QSet<QString> shown;
    if (!qEnvironmentVariableIsSet("EDIS_BENCH_SHOW_SQL") || shown.contains(sql))
        return;
    shown.insert(sql);
    auto *session = dynamic_cast<SqliteSession *>(year().session.get());
    Translator translator(session->catalog(), QStringLiteral("BENCH"));
    Error error;
    auto tr = translator.translate(sql, error);
    must(bool(tr), error);
    // as the session decides it: whole binds, equal ones read from the first
    Translator::BindShape shape(size_t(tr->parameterNames.size()), -1);
    for (int b : tr->shapeBinds) {
        if (size_t(b) >= binds.size() || !std::holds_alternative<qint64>(binds[size_t(b)]))
            continue;
        shape[size_t(b)] = b;
        for (int first : tr->shapeBinds) {
            if (first < b && shape[size_t(first)] == first && binds[size_t(first)] == binds[size_t(b)]) {
                shape[size_t(b)] = first;
                break;
            }
        }
    }
    tr = translator.translate(sql, shape, error);
    must(bool(tr), error);
    std::fprintf(stderr, "%s\n\n", qPrintable(tr->script.join(QStringLiteral(";\n")).left(4000)));
}

using bench::Rows;

Rows runOracle(Session &session, const QString &sql, const std::vector<Datum> &binds, bool digest)
{
    Error error;
    auto st = session.prepare(sql, error);
    must(bool(st), error);
    for (size_t i = 0; i < binds.size(); ++i)
        st->bind(int(i) + 1, binds[i]);
    return bench::stepRows(*st, digest);
}

Rows runSqlite(sqlite3 *db, const QString &sql, const std::vector<QVariant> &binds, bool digest)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::abort();
    }
    for (size_t i = 0; i < binds.size(); ++i) {
        if (binds[i].typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(st, int(i) + 1, binds[i].toLongLong());
        } else {
            const QByteArray t = binds[i].toString().toUtf8();
            sqlite3_bind_text(st, int(i) + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
    const Rows rows = bench::stepRows(st, digest);
    sqlite3_finalize(st);
    return rows;
}

Rows runOracle(const QString &sql, const std::vector<Datum> &binds, bool digest)
{
    showTranslation(sql, binds);
    return runOracle(*year().session, sql, binds, digest);
}

Rows runSqlite(const QString &sql, const std::vector<QVariant> &binds, bool digest)
{
    return runSqlite(year().raw, sql, binds, digest);
}

// Each pair's translated select is the subject, the hand-written one its
// baseline; "ratio" (target at most 1.5) is of their processor times.
using bench::comparePair;
using bench::rounds;

void Crosstab(benchmark::State &state)
{
    comparePair(
        state, [](bool digest) { return runOracle(kCrosstab, {Datum(begin()), Datum(end())}, digest); },
        [](bool digest) { return runSqlite(QString::fromUtf8(kCrosstabSqlite), {text(begin()), text(end())}, digest); });
}

void TimeOfDay(benchmark::State &state)
{
    std::vector<Datum> binds(9, Datum(qint64(120)));
    binds.push_back(Datum(begin()));
    binds.push_back(Datum(end()));
    comparePair(
        state, [&](bool digest) { return runOracle(kTimeOfDay, binds, digest); },
        [](bool digest) {
            return runSqlite(QString::fromUtf8(kTimeOfDaySqlite), {qint64(120), text(begin()), text(end())}, digest);
        });
}

void PresenceEachDay(benchmark::State &state)
{
    const QString oracleSql = presenceOracle();
    const QString sqliteSql = presenceSqlite();
    comparePair(
        state, [&](bool digest) { return runOracle(oracleSql, {Datum(begin())}, digest); },
        [&](bool digest) { return runSqlite(sqliteSql, {text(begin())}, digest); });
}

// A year of the triage list, newest first: the index on the arrival time
// gives the order on both sides.
void TriageList(benchmark::State &state)
{
    const QString oracleSql = triageListOracle();
    // the window binds its arguments by name
    const QHash<QString, Datum> arguments = {{QStringLiteral("RQ1"), Datum(begin())},
                                             {QStringLiteral("RQ2"), Datum(end())},
                                             {QStringLiteral("YJFJMS"), Datum(qint64(2))}};
    Error error;
    const auto prepared = year().session->prepare(oracleSql, error);
    must(bool(prepared), error);
    std::vector<Datum> binds;
    for (const QString &name : prepared->parameterNames())
        binds.push_back(arguments.value(name));
    comparePair(
        state, [&](bool digest) { return runOracle(*year().session, oracleSql, binds, digest); },
        [&](bool digest) {
            return runSqlite(year().withFunctions.handle(), QString::fromUtf8(kTriageListSqlite),
                             {text(begin()), text(end()), qint64(2)}, digest);
        });
}

// Translation alone of a select of 1,100 blocks (the longest day-by-day report).
void Translate1100Blocks(benchmark::State &state)
{
    QStringList blocks;
    for (int i = 0; i < 550; ++i) {
        blocks << QStringLiteral("SELECT b.xh xh, a.ksmc title, TO_CHAR(:RQ1 +%1,'yyyy-mm-dd') rysj, NVL(COUNT(*),0) lqrc "
                                 "FROM jz_jzlqxxdjb a,ksdmb b,jz_jzlqxxdjb0 c WHERE a.ksdm = b.ksdm(+) "
                                 "AND a.yjjlxh = c.yjjlxh(+) AND a.lqsj < :RQ1 + %2 "
                                 "AND (c.lqsj >= :RQ1 + %2 OR c.lqsj IS NULL) GROUP BY b.xh,a.ksmc")
                      .arg(i)
                      .arg(i + 1);
        blocks << QStringLiteral("SELECT 9999 xh, '合计' title, TO_CHAR(:RQ1 +%1,'yyyy-mm-dd') rysj, NVL(COUNT(*),0) lqrc "
                                 "FROM jz_jzlqxxdjb a,ksdmb b WHERE a.ksdm = b.ksdm(+) AND a.lqsj < :RQ1 + %2 "
                                 "GROUP BY 9999,'合计'")
                      .arg(i)
                      .arg(i + 1);
    }
    const QString sql = blocks.join(QStringLiteral(" UNION ALL "));
    auto *session = dynamic_cast<SqliteSession *>(year().session.get());
    for (auto _ : state) {
        // a translator of its own each time: nothing cached between runs
        auto translator = std::make_unique<Translator>(session->catalog(), QStringLiteral("BENCH"));
        Error error;
        auto tr = translator->translate(sql, error);
        must(bool(tr), error);
        benchmark::DoNotOptimize(tr);
        state.PauseTiming();    // freeing the tree is not translating
        tr.reset();
        translator.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(Crosstab)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(rounds(7));
BENCHMARK(TimeOfDay)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(rounds(15));
BENCHMARK(PresenceEachDay)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(rounds(3));
BENCHMARK(TriageList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(rounds(7));
BENCHMARK(Translate1100Blocks)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::minimumOf)
    ->ReportAggregatesOnly(true);

} // namespace
