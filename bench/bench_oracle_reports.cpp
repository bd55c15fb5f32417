// The report selects through the Oracle translator against the same queries
// written by hand for SQLite, on a generated year of a busy department (400
// triage registrations a day). Each pair runs in one process on one file, so
// the ratio of the two times is what to read; the rows of the two are checked
// equal before anything is timed. The triage list runs the triage query
// window's own select on the demo generator's year (built by edis-demo-db
// beside this program's build folder, or BENCH_DEMO_DB: an existing demo
// server file, account edis, password EDIS_DEMO_DB_PASSWORD or "demo").
//
//   build/relwithdebinfo/bench/bench_oracle_reports

#include "platform/datawindow/loader.h"
#include "platform/oracle/functions.h"
#include "platform/oracle/gbk.h"
#include "platform/oracle/server.h"
#include "platform/oracle/session.h"
#include "platform/oracle/translator.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using namespace oracle;

constexpr int kDays = 366;
constexpr int kPerDay = 400;
const QDateTime kBegin(QDate(2023, 1, 1), QTime(0, 0), Qt::UTC);

void must(bool ok, const Error &error)
{
    if (!ok) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text));
        std::abort();
    }
}

// A year of registrations, observation stays and leaves, made once.
struct Year {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Session> session;
    sqlite3 *raw = nullptr;     // the same file, for the hand-written queries

    Year()
    {
        path = dir.filePath(QStringLiteral("year.db"));
        Error error;
        must(Server::create(path, QStringLiteral("bench"), QStringLiteral("bench-pw"), error), error);
        session = connect(path, QStringLiteral("bench"), QStringLiteral("bench-pw"), error);
        must(bool(session), error);
        for (const char *ddl : {
                 "CREATE TABLE ksdmb (ksdm VARCHAR2(10) PRIMARY KEY, ksmc VARCHAR2(40), xh NUMBER(4), mjpb NUMBER(1))",
                 "CREATE TABLE jz_jzyjbrdjb (jlxh NUMBER(10) PRIMARY KEY, rysj DATE, ksdm VARCHAR2(10), "
                 "ksmc VARCHAR2(40), hzksdm VARCHAR2(100))",
                 "CREATE INDEX jz_jzyjbrdjb_rysj ON jz_jzyjbrdjb (rysj)",
                 "CREATE TABLE jz_jzlqxxdjb (jlxh NUMBER(10) PRIMARY KEY, yjjlxh NUMBER(10), ksdm VARCHAR2(10), "
                 "ksmc VARCHAR2(40), lqsj DATE)",
                 "CREATE INDEX jz_jzlqxxdjb_lqsj ON jz_jzlqxxdjb (lqsj)",
                 "CREATE TABLE jz_jzlqxxdjb0 (yjjlxh NUMBER(10) PRIMARY KEY, lqsj DATE, lqqx VARCHAR2(40))",
             })
            must(session->execute(QString::fromUtf8(ddl), error), error);
        fill();
        must(session->commit(error), error);
        // Move the year out of the write-ahead log into the file, so that neither
        // side pays for reading the log on its first run.
        // (on a connection of its own: a session's statements do not reach SQLite's pragmas)
        sqlite3 *checkpoint = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &checkpoint, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(checkpoint, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(checkpoint);
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        // the hand-written side sorts text as the tables declare it, and nothing more
        sqlite3_create_collation(raw, "GBK", SQLITE_UTF8, nullptr, [](void *, int an, const void *a, int bn, const void *b) {
            return gbk::compareUtf8(static_cast<const char *>(a), an, static_cast<const char *>(b), bn);
        });
    }

    ~Year() { sqlite3_close(raw); }

    void fill()
    {
        static const char *const names[] = {"内科", "外科", "儿科", "妇科", "骨科", "神经内科", "心内科", "眼科"};
        Error error;
        for (int d = 0; d < 8; ++d) {
            auto st = session->prepare(QStringLiteral("INSERT INTO ksdmb VALUES (:k, :m, :x, :j)"), error);
            must(bool(st), error);
            st->bind(1, Datum(QString::number(d + 1)));
            st->bind(2, Datum(QString::fromUtf8(names[d])));
            st->bind(3, Datum(qint64(d + 1)));
            st->bind(4, Datum(qint64(d < 7 ? 1 : 0)));
            must(st->step() == Statement::Step::Done, st->error());
        }
        auto reg = session->prepare(QStringLiteral("INSERT INTO jz_jzyjbrdjb VALUES (?, ?, ?, ?, ?)"), error);
        auto stay = session->prepare(QStringLiteral("INSERT INTO jz_jzlqxxdjb VALUES (?, ?, ?, ?, ?)"), error);
        auto leave = session->prepare(QStringLiteral("INSERT INTO jz_jzlqxxdjb0 VALUES (?, ?, ?)"), error);
        must(reg && stay && leave, error);
        QRandomGenerator random(20230101);
        qint64 id = 0;
        for (int day = 0; day < kDays; ++day) {
            for (int n = 0; n < kPerDay; ++n) {
                ++id;
                const QDateTime at = kBegin.addDays(day).addSecs(random.bounded(86400));
                const int dept = random.bounded(9);    // 8: no department
                QString hz;
                if (random.bounded(5) == 0)
                    hz = QStringLiteral("|%1|").arg(random.bounded(8) + 1);
                reg->reset();
                reg->bind(1, Datum(id));
                reg->bind(2, Datum(at));
                reg->bind(3, dept < 8 ? Datum(QString::number(dept + 1)) : Datum());
                reg->bind(4, dept < 8 ? Datum(QString::fromUtf8(names[dept])) : Datum());
                reg->bind(5, Datum(hz));
                must(reg->step() == Statement::Step::Done, reg->error());
                if (dept < 8 && random.bounded(5) == 0) {
                    const QDateTime in = at.addSecs(random.bounded(7200));
                    stay->reset();
                    stay->bind(1, Datum(id));
                    stay->bind(2, Datum(id));
                    stay->bind(3, Datum(QString::number(dept + 1)));
                    stay->bind(4, Datum(QString::fromUtf8(names[dept])));
                    stay->bind(5, Datum(in));
                    must(stay->step() == Statement::Step::Done, stay->error());
                    leave->reset();
                    leave->bind(1, Datum(id));
                    leave->bind(2, Datum(in.addSecs(3600 + random.bounded(3 * 86400))));
                    leave->bind(3, Datum(QStringLiteral("住院")));
                    must(leave->step() == Statement::Step::Done, leave->error());
                }
            }
        }
    }
};

Year &year()
{
    static Year y;
    return y;
}

const QDateTime kEnd = kBegin.addDays(kDays).addSecs(-1);

QString text(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// ---------------------------------------------------------------- the selects

const QString kCrosstab = QStringLiteral(
    "SELECT ksdmb.xh xh,\r\nksdmb.ksmc ksmc,\r\nTO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd') rysj,\r\n"
    "NVL(SUM(DECODE(jz_jzyjbrdjb.ksdm,ksdmb.ksdm,1,0)),0) jzrc,\r\n"
    "NVL(SUM(DECODE(SIGN(INSTR(jz_jzyjbrdjb.hzksdm,'|'||ksdmb.ksdm||'|')),1,1,0)),0) hzrc\r\n"
    "From jz_jzyjbrdjb,ksdmb\r\nWHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2\r\nAND ksdmb.mjpb = 1\r\n"
    "GROUP BY ksdmb.xh,ksdmb.ksmc,TO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd')\r\n"
    "HAVING NVL(SUM(DECODE(jz_jzyjbrdjb.ksdm,ksdmb.ksdm,1,0)),0) + "
    "NVL(SUM(DECODE(SIGN(INSTR(jz_jzyjbrdjb.hzksdm,'|'||ksdmb.ksdm||'|')),1,1,0)),0) > 0\r\n"
    "ORDER BY ksdmb.xh ASC");
const char kCrosstabSqlite[] =
    "SELECT k.xh xh, k.ksmc ksmc, substr(r.rysj, 1, 10) rysj, "
    "coalesce(sum(CASE WHEN r.ksdm IS k.ksdm THEN 1 ELSE 0 END), 0) jzrc, "
    "coalesce(sum(CASE WHEN instr(r.hzksdm, '|' || k.ksdm || '|') > 0 THEN 1 ELSE 0 END), 0) hzrc "
    "FROM jz_jzyjbrdjb r, ksdmb k WHERE r.rysj BETWEEN ?1 AND ?2 AND k.mjpb = 1 "
    "GROUP BY k.xh, k.ksmc, substr(r.rysj, 1, 10) HAVING jzrc + hzrc > 0 ORDER BY k.xh";

const QString kTimeOfDay = QStringLiteral(
    "SELECT TO_CHAR(rysj,'yyyy-mm-dd'),\r\n"
    "SUBSTR(TO_CHAR(TRUNC(TRUNC((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')))/60/(?/60),0)*(?/60),0),'00'),2,2)"
    "||':'||SUBSTR(TO_CHAR(TRUNC(MOD((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi'))),60)/?,0)*?,'00'),2,2)"
    "||'至'||TO_CHAR(TO_DATE(TO_CHAR(MOD(TRUNC(TRUNC((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')))/60/(?/60),0)*(?/60),0),24),'00')"
    "||':'||TO_CHAR(TRUNC(MOD((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi'))),60)/?,0)*?,'00'),'hh24:mi')+?/(24*60),'hh24:mi')\r\n"
    "FROM jz_jzyjbrdjb\r\nWHERE rysj BETWEEN ? AND ?\r\nAND (ksdm IS NOT NULL OR hzksdm IS NOT NULL)");
const char kTimeOfDaySqlite[] =
    "SELECT substr(rysj, 1, 10), printf('%02d:%02d至%02d:%02d', s / 60, s % 60, ((s + ?1) % 1440) / 60, "
    "((s + ?1) % 1440) % 60) FROM (SELECT rysj, ((CAST(substr(rysj, 12, 2) AS INTEGER) * 60 "
    "+ CAST(substr(rysj, 15, 2) AS INTEGER)) / ?1) * ?1 s FROM jz_jzyjbrdjb "
    "WHERE rysj BETWEEN ?2 AND ?3 AND (ksdm IS NOT NULL OR hzksdm IS NOT NULL))";

// Presence at each midnight of the year, two blocks a day.
QString presenceOracle()
{
    QStringList blocks;
    for (int i = 0; i < kDays; ++i) {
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
    for (int i = 0; i < kDays; ++i) {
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

// ---------------------------------------------------------------- the demo year

constexpr int kDemoDays = 366;
constexpr int kDemoPerDay = 400;

// The demo generator's year, the triage registrations with every column the
// triage query shows: a session on it, and the same file opened plainly with
// the stand-in's functions (the grade, age and early-warning score) for the
// hand-written side.
struct DemoYear {
    QTemporaryDir dir;
    QString path;
    QDate firstDay = QDate::currentDate().addDays(1 - kDemoDays);
    std::unique_ptr<Session> session;
    sqlite3 *raw = nullptr;
    Clock clock;

    DemoYear()
    {
        path = qEnvironmentVariable("BENCH_DEMO_DB");
        if (path.isEmpty())
            generate();
        QString password = qEnvironmentVariable("EDIS_DEMO_DB_PASSWORD");
        if (password.isEmpty())
            password = QStringLiteral("demo");
        Error error;
        session = connect(path, QStringLiteral("edis"), password, error);
        must(bool(session), error);
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        must(registerFunctions(raw, clock, error), error);
    }

    ~DemoYear() { sqlite3_close(raw); }

    void generate()
    {
        path = dir.filePath(QStringLiteral("demo.db"));
        const QDir here = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
        const QString generator = here.filePath(QStringLiteral("../db/demo/edis-demo-db"));
        const QString dbDir = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../db"));
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(generator, {QStringLiteral("--days"), QString::number(kDemoDays), QStringLiteral("--per-day"),
                            QString::number(kDemoPerDay), QStringLiteral("--db-dir"), dbDir, path});
        if (!p.waitForFinished(1800000) || p.exitCode() != 0) {
            std::fprintf(stderr, "bench: %s did not build the demo year\n", qPrintable(generator));
            std::abort();
        }
    }
};

DemoYear &demoYear()
{
    static DemoYear y;
    return y;
}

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

// What a run gives: its number of rows and, where asked, a digest of their
// values as text (NULL as "~"), sorted, so that rows in another order among
// equal keys still agree.
struct Rows {
    qint64 count = 0;
    QByteArray digest;
};

class RowDigest {
public:
    void add(QStringList row) { m_rows << row.join(QLatin1Char('|')); }
    QByteArray result()
    {
        m_rows.sort();
        return QCryptographicHash::hash(m_rows.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1);
    }

private:
    QStringList m_rows;
};

Rows runOracle(Session &session, const QString &sql, const std::vector<Datum> &binds, bool digest)
{
    Error error;
    auto st = session.prepare(sql, error);
    must(bool(st), error);
    for (size_t i = 0; i < binds.size(); ++i)
        st->bind(int(i) + 1, binds[i]);
    Rows rows;
    RowDigest values;
    Statement::Step step;
    while ((step = st->step()) == Statement::Step::Row) {
        QStringList row;
        for (int c = 0; c < st->columnCount(); ++c) {
            const Datum v = st->value(c);
            if (digest)
                row << (std::holds_alternative<std::monostate>(v) ? QStringLiteral("~") : datumText(v));
            benchmark::DoNotOptimize(v);
        }
        if (digest)
            values.add(row);
        ++rows.count;
    }
    must(step == Statement::Step::Done, st->error());
    if (digest)
        rows.digest = values.result();
    return rows;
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
    Rows rows;
    RowDigest values;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char *text = sqlite3_column_text(st, c);
            if (digest)
                row << (text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QStringLiteral("~"));
            benchmark::DoNotOptimize(text);
        }
        if (digest)
            values.add(row);
        ++rows.count;
    }
    sqlite3_finalize(st);
    if (digest)
        rows.digest = values.result();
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

// The time this thread has run: what a select costs, without the time other
// processes of a busy machine take from it.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Each iteration runs the translated select and the hand-written one back to
// back, in turns first and second, so that both see the same load on the
// machine and neither always finds the other's pages warm. "ratio" (target at
// most 1.5) is the median over the iterations of translated / hand-written
// thread time; "wall_ratio" the same of elapsed time, which a loaded machine
// disturbs more. The reported time is the translated side's elapsed time.
template<class Oracle, class Sqlite>
void comparePair(benchmark::State &state, Oracle oracle, Sqlite sqlite)
{
    using Clock = std::chrono::steady_clock;
    // untimed first runs: the first pass over the year reads it from the file
    // system cache into SQLite's pages, for either side
    const Rows first = oracle(true);
    const Rows baseline = sqlite(true);
    if (baseline.count != first.count || baseline.digest != first.digest) {
        std::fprintf(stderr, "the two selects disagree: %lld and %lld rows%s\n", qlonglong(first.count),
                     qlonglong(baseline.count), baseline.digest != first.digest ? ", other values" : "");
        std::abort();
    }
    const qint64 rows = first.count;
    struct Run {
        double wall;
        double cpu;
    };
    const auto timed = [](auto &&run) {
        const auto w0 = Clock::now();
        const double c0 = threadSeconds();
        benchmark::DoNotOptimize(run(false));
        return Run{std::chrono::duration<double>(Clock::now() - w0).count(), threadSeconds() - c0};
    };
    std::vector<double> oracleWall, sqliteWall, cpuRatios, wallRatios;
    bool oracleFirst = true;
    for (auto _ : state) {
        Run o{}, q{};
        if (oracleFirst) {
            o = timed(oracle);
            q = timed(sqlite);
        } else {
            q = timed(sqlite);
            o = timed(oracle);
        }
        oracleFirst = !oracleFirst;
        oracleWall.push_back(o.wall);
        sqliteWall.push_back(q.wall);
        cpuRatios.push_back(o.cpu / q.cpu);
        wallRatios.push_back(o.wall / q.wall);
        state.SetIterationTime(o.wall);
    }
    state.counters["rows"] = double(rows);
    state.counters["oracle_ms"] = median(oracleWall) * 1e3;
    state.counters["sqlite_ms"] = median(sqliteWall) * 1e3;
    state.counters["ratio"] = median(cpuRatios);
    state.counters["wall_ratio"] = median(wallRatios);
}

// Iterations: EDIS_BENCH_ROUNDS overrides the default (enough for a stable
// median on a loaded machine, few enough for the slow presence select).
int rounds(int fallback)
{
    const int n = qEnvironmentVariableIntValue("EDIS_BENCH_ROUNDS");
    return n > 0 ? n : fallback;
}

void Crosstab(benchmark::State &state)
{
    comparePair(
        state, [](bool digest) { return runOracle(kCrosstab, {Datum(kBegin), Datum(kEnd)}, digest); },
        [](bool digest) { return runSqlite(QString::fromUtf8(kCrosstabSqlite), {text(kBegin), text(kEnd)}, digest); });
}

void TimeOfDay(benchmark::State &state)
{
    std::vector<Datum> binds(9, Datum(qint64(120)));
    binds.push_back(Datum(kBegin));
    binds.push_back(Datum(kEnd));
    comparePair(
        state, [&](bool digest) { return runOracle(kTimeOfDay, binds, digest); },
        [](bool digest) {
            return runSqlite(QString::fromUtf8(kTimeOfDaySqlite), {qint64(120), text(kBegin), text(kEnd)}, digest);
        });
}

void Presence366Days(benchmark::State &state)
{
    const QString oracleSql = presenceOracle();
    const QString sqliteSql = presenceSqlite();
    comparePair(
        state, [&](bool digest) { return runOracle(oracleSql, {Datum(kBegin)}, digest); },
        [&](bool digest) { return runSqlite(sqliteSql, {text(kBegin)}, digest); });
}

// A year of the triage list, newest first: the index on the arrival time
// gives the order on both sides.
void TriageList(benchmark::State &state)
{
    DemoYear &demo = demoYear();
    const QDateTime begin(demo.firstDay, QTime(0, 0), Qt::UTC);
    const QDateTime end(QDate::currentDate(), QTime(23, 59, 59), Qt::UTC);
    const QString oracleSql = triageListOracle();
    // the window binds its arguments by name
    const QHash<QString, Datum> arguments = {{QStringLiteral("RQ1"), Datum(begin)},
                                             {QStringLiteral("RQ2"), Datum(end)},
                                             {QStringLiteral("YJFJMS"), Datum(qint64(2))}};
    Error error;
    const auto prepared = demo.session->prepare(oracleSql, error);
    must(bool(prepared), error);
    std::vector<Datum> binds;
    for (const QString &name : prepared->parameterNames())
        binds.push_back(arguments.value(name));
    comparePair(
        state, [&](bool digest) { return runOracle(*demo.session, oracleSql, binds, digest); },
        [&](bool digest) {
            return runSqlite(demo.raw, QString::fromUtf8(kTriageListSqlite), {text(begin), text(end), qint64(2)},
                             digest);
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
BENCHMARK(Presence366Days)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(rounds(3));
BENCHMARK(TriageList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(rounds(7));
BENCHMARK(Translate1100Blocks)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
