// The triage statistics, visit graph, proportion and monthly windows on the
// generated year (bench/demo_year.h: the same parameters and seed) loaded into
// a PostgreSQL cluster this program starts itself on a private socket
// (bench/pg_year.h): each select as the window writes it, translated and
// stepped to its last row through the PostgreSQL session, against the same
// query written by hand for PostgreSQL and run on libpq alone. Target: within
// 1.5×.
//
// The windows' selects are taken from the windows themselves: each is opened
// on the year's frame, given the whole year and retrieved once by its button;
// its grid's select and the arguments it bound are then what the translated
// side runs. The proportion's counts are the condition dialog's statements.
//
// The server does the work in processes of its own, which the counter
// "ratio" (this process's processor time) does not see: "wall_ratio" is the
// figure to hold. A select the translation still refuses (ORA-03001: a call
// not translated yet) is listed as "not translated" and skipped; it does not
// fail the run.
//
//     build/relwithdebinfo/bench/bench_postgres_stats

#include "bench/pg_year.h"
#include "kelvra_report/monthlyreports/w_report.h"
#include "kelvra_report/proportions/proportionstatements.h"
#include "kelvra_report/triagestats/w_jzrcfktj.h"
#include "kelvra_report/triagestats/w_jzrcfstj.h"
#include "kelvra_report/triagestats/w_jzyjrjrcfktj.h"
#include "kelvra_report/visitgraphs/w_akstjjzrctxfx.h"
#include "kelvra_report/visitgraphs/w_jzrcaksfltxfx.h"
#include "platform/datawindow/values.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/userinput.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using backend::Datum;
using bench::Binds;
using bench::PgYear;
using bench::ReportSelect;

QString table(const char *name)
{
    return bench::pgTable(name);
}

// A select as a window ran it, with the arguments it bound.
struct Retrieved
{
    QString select;
    Binds binds;
};

// The grid's select after a retrieve, with the retrieve's arguments under
// the names the select uses (a data window binds only those).
Retrieved retrievedBy(const dw::DataWindow &grid)
{
    Retrieved r{grid.getSQLSelect(), {}};
    backend::Error error;
    const auto st = PgYear::get().connect()->prepare(r.select, error);
    const QStringList used = st ? st->parameterNames() : QStringList();
    const auto &arguments = grid.definition().arguments;
    for (size_t i = 0; i < arguments.size() && long(i) < grid.retrievalArgumentCount(); ++i) {
        if (!st || used.contains(arguments[i].name, Qt::CaseInsensitive))
            r.binds.emplace_back(arguments[i].name, dw::toDatum(grid.retrievalArgument(int(i))));
    }
    return r;
}

// The window of the class open on the year's frame, closed again when done.
template <class W>
class OpenWindow
{
public:
    explicit OpenWindow(const QString &className, const rt::OpenParm &parm = {})
    {
        bench::pgFrame().openSheet(className, parm);
        m_window = dynamic_cast<W *>(bench::pgFrame().sheet(className));
        if (!m_window)
            qFatal("bench: %s did not open", qPrintable(className));
        QCoreApplication::processEvents();
    }
    ~OpenWindow() { m_window->close(); }
    OpenWindow(const OpenWindow &) = delete;
    OpenWindow &operator=(const OpenWindow &) = delete;
    W &operator*() const { return *m_window; }
    W *operator->() const { return m_window; }

private:
    W *m_window = nullptr;
};

// The whole generated year in a window's date fields.
template <class W>
void wholeYear(W &w)
{
    w.uo_1.em_1.setText(PgYear::get().begin().date().toString(Qt::ISODate));
    w.uo_1.em_2.setText(PgYear::get().end().date().toString(Qt::ISODate));
}

// What a window ran, once a process: the window is opened, prepared, retrieved
// by its button and closed again.
const Retrieved &retrieved(const char *name, const std::function<Retrieved()> &run)
{
    static std::map<std::string, Retrieved> done;
    auto it = done.find(name);
    if (it == done.end())
        it = done.emplace(name, run()).first;
    return it->second;
}

template <class W>
Retrieved statisticsWindow(const char *className, const std::function<void(W &)> &prepare = {})
{
    const OpenWindow<W> w{QLatin1String(className)};
    wholeYear(*w);
    if (prepare)
        prepare(*w);
    rt::userinput::click(w->cb_js);
    return retrievedBy(w->dw_1);
}

template <class W>
Retrieved graphWindow(const char *className, const std::function<host::u_ownbtn &(W &)> &button)
{
    const OpenWindow<W> w{QLatin1String(className)};
    wholeYear(*w);
    rt::userinput::click(button(*w));
    return retrievedBy(w->dw_1);
}

Retrieved monthlyReport(const char *dataObject)
{
    const OpenWindow<monthlyreports::w_report> w(QStringLiteral("w_report"), rt::OpenParm(QLatin1String(dataObject)));
    wholeYear(*w);
    w->uo_1.em_3.setText(QStringLiteral("00:00:00"));
    w->uo_1.em_4.setText(QStringLiteral("23:59:59"));
    rt::userinput::click(w->cb_js);
    return retrievedBy(w->dw_1);
}

// The proportion condition dialog's two statements of a choice, the period
// bound as the proportion window binds it.
Retrieved proportionCount(const proportions::ProportionChoice &choice, bool part)
{
    const auto built = proportions::buildStatements(choice);
    if (const auto *refused = std::get_if<QString>(&built))
        qFatal("bench: the proportion is refused: %s", qPrintable(*refused));
    const auto &statements = std::get<proportions::ProportionStatements>(built);
    return {part ? statements.partSql : statements.wholeSql, bench::period(PgYear::get(), "RQ1", "RQ2")};
}

// The men among the triage visits.
proportions::ProportionChoice menOfTriage()
{
    proportions::ProportionChoice c;
    c.part.counted = {true, false, false};
    c.part.conditions[0] = QStringLiteral("( jz_jzyjbrdjb.xb = '男' )");
    c.part.labels[0] = QStringLiteral("性别 = 男");
    c.whole.counted = {true, false, false};
    c.timeBase = proportions::Table::Triage;
    return c;
}

// The observation stays that ended in admission among the triage visits that
// entered a room: three tables joined on the part's side.
proportions::ProportionChoice admittedOfEntered()
{
    proportions::ProportionChoice c;
    c.part.counted = {true, true, true};
    c.part.conditions[2] = QStringLiteral("( jz_jzlqxxdjb0.lqqx = '住院' )");
    c.part.labels[2] = QStringLiteral("离抢去向 = 住院");
    c.whole.counted = {true, true, false};
    c.timeBase = proportions::Table::Triage;
    return c;
}

// A select a window runs, against the same by hand.
ReportSelect windowSelect(const char *name, std::function<Retrieved()> run, std::function<QString()> byHand)
{
    return {name, [name, run] { return retrieved(name, run).select; },
            [name, run](const PgYear &) { return retrieved(name, run).binds; }, std::move(byHand)};
}

// The registrations of the period, with the day as the window writes it.
const char kPeriodDays[] = "SELECT to_char(\"RYSJ\", 'YYYY-MM-DD') d, %1 FROM %2 WHERE \"RYSJ\" BETWEEN $1 AND $2%3";

// Counted per day and code, and per day and consultation text, before the
// departments are met, as the window does.
QString visitsPerDepartmentAndDay()
{
    const QString visits =
        QString::fromLatin1(kPeriodDays).arg(QStringLiteral("\"KSDM\" ksdm, count(*) n"), table("jz_jzyjbrdjb"), QString());
    const QString consultations = QString::fromLatin1(kPeriodDays)
                                      .arg(QStringLiteral("\"HZKSDM\" hz, count(*) n"), table("jz_jzyjbrdjb"),
                                           QStringLiteral(" AND \"HZKSDM\" IS NOT NULL"));
    return QStringLiteral("SELECT v.xh, v.ksmc, v.d, sum(v.j) jzrc, sum(v.h) hzrc FROM ("
                          "SELECT k.\"XH\" xh, k.\"KSMC\" ksmc, e.d, e.n j, 0 h FROM (%1 GROUP BY 1, 2) e "
                          "JOIN %3 k ON k.\"KSDM\" = e.ksdm WHERE k.\"MJPB\" = 1 UNION ALL "
                          "SELECT k.\"XH\", k.\"KSMC\", c.d, 0, c.n FROM (%2 GROUP BY 1, 2) c "
                          "JOIN %3 k ON strpos(c.hz, '|' || k.\"KSDM\" || '|') > 0 WHERE k.\"MJPB\" = 1) v "
                          "GROUP BY 1, 2, 3 ORDER BY 1")
        .arg(visits, consultations, table("ksdmb"));
}

QString departmentsOfTheDay()
{
    return QStringLiteral("SELECT CASE WHEN k.\"KSMC\" IS NULL THEN 99 ELSE k.\"XH\" END xh, "
                          "to_char(j.\"RYSJ\", 'YYYY-MM-DD') rysj, coalesce(j.\"KSMC\", '会诊科室') ksmc, count(*) rc "
                          "FROM %1 j LEFT JOIN %2 k ON j.\"KSDM\" = k.\"KSDM\" "
                          "WHERE j.\"RYSJ\" BETWEEN $1 AND $2 AND (j.\"KSDM\" IS NOT NULL OR j.\"HZKSDM\" IS NOT NULL) "
                          "GROUP BY 1, 2, 3 ORDER BY 1")
        .arg(table("jz_jzyjbrdjb"), table("ksdmb"));
}

// The window's default interval, every 2 hours: counted per day and interval
// number, the label written for each count.
QString visitsPerTimeOfDay()
{
    return QStringLiteral(
               "SELECT v.rq, to_char(v.s / 60, 'FM00') || ':' || to_char(v.s % 60, 'FM00') || '至' "
               "|| to_char((v.s + 120) % 1440 / 60, 'FM00') || ':' || to_char((v.s + 120) % 1440 % 60, 'FM00'), v.rc "
               "FROM (SELECT to_char(\"RYSJ\", 'YYYY-MM-DD') rq, "
               "(extract(hour FROM \"RYSJ\")::int * 60 + extract(minute FROM \"RYSJ\")::int) / 120 * 120 s, count(*) rc "
               "FROM %1 WHERE \"RYSJ\" BETWEEN $1 AND $2 AND (\"KSDM\" IS NOT NULL OR \"HZKSDM\" IS NOT NULL) "
               "GROUP BY 1, 2) v")
        .arg(table("jz_jzyjbrdjb"));
}

// The departments of each day and month, within the day's whole window of
// 00:00:00 to 23:59:59.
QString monthlyTriageFigures()
{
    return QStringLiteral("SELECT CASE WHEN k.\"KSMC\" IS NULL THEN 99 ELSE k.\"XH\" END xh, "
                          "to_char(j.\"RYSJ\", 'YYYY-MM') AS month, to_char(j.\"RYSJ\", 'YYYY-MM-DD') AS day, "
                          "coalesce(j.\"KSMC\", '会诊科室') ksmc, count(*) rc "
                          "FROM %1 j LEFT JOIN %2 k ON j.\"KSDM\" = k.\"KSDM\" "
                          "WHERE j.\"RYSJ\" BETWEEN $1 AND $2 AND (j.\"KSDM\" IS NOT NULL OR j.\"HZKSDM\" IS NOT NULL) "
                          "AND j.\"RYSJ\"::time BETWEEN '00:00:00' AND '23:59:59' "
                          "GROUP BY 1, 2, 3, 4 ORDER BY 1")
        .arg(table("jz_jzyjbrdjb"), table("ksdmb"));
}

// The graphs pair every registration with every department it names, by
// the department's code or name (key) in its own or its consultations'
// column: the visits and consultations of each pair, divided by `per`.
QString pairedCounts(const char *key, const char *consulted, const QString &per = {})
{
    return QStringLiteral("count(*) FILTER (WHERE j.\"%1\" = k.\"%1\")%3 jzrc, "
                          "count(*) FILTER (WHERE strpos(j.\"%2\", '|' || k.\"%1\" || '|') > 0)%3 hzrc ")
        .arg(QLatin1String(key), QLatin1String(consulted), per);
}

QString pairedJoin(const char *key, const char *consulted)
{
    return QStringLiteral("FROM %3 j JOIN %4 k ON j.\"%1\" = k.\"%1\" "
                          "OR (j.\"%2\" IS NOT NULL AND strpos(j.\"%2\", '|' || k.\"%1\" || '|') > 0) ")
        .arg(QLatin1String(key), QLatin1String(consulted), table("jz_jzyjbrdjb"), table("ksdmb"));
}

// Each counted department's visits and consultations, by code.
QString departmentGraph()
{
    return QStringLiteral("SELECT k.\"XH\" xh, substr(k.\"KSMC\", 1, 2) ksmc, ") + pairedCounts("KSDM", "HZKSDM")
           + pairedJoin("KSDM", "HZKSDM")
           + QStringLiteral("WHERE j.\"RYSJ\" BETWEEN $1 AND $2 AND k.\"MJPB\" = 1 "
                            "GROUP BY k.\"XH\", k.\"KSMC\" ORDER BY jzrc DESC");
}

// The whole centre's visits and consultations by month, by department name.
// The departments in use (not struck off: ZFPB 0 or NULL) are tested on the
// column itself, not through coalesce(), whose rows the planner cannot
// estimate.
QString centreTrend()
{
    return QStringLiteral("SELECT to_char(j.\"RYSJ\", 'YYYY-MM') rysj, ") + pairedCounts("KSMC", "HZKSMC")
           + pairedJoin("KSMC", "HZKSMC")
           + QStringLiteral("WHERE j.\"RYSJ\" BETWEEN $1 AND $2 AND k.\"MJPB\" = 1 "
                            "AND (k.\"ZFPB\" IS NULL OR k.\"ZFPB\" = 0) GROUP BY 1");
}

// The whole centre's days of the week, by department name, each count
// shared among the departments of that name.
QString centreWeekdays()
{
    return QStringLiteral("SELECT extract(dow FROM j.\"RYSJ\")::int + 1 xh, "
                          "(ARRAY['星期日','星期一','星期二','星期三','星期四','星期五','星期六'])"
                          "[extract(dow FROM j.\"RYSJ\")::int + 1] xq, k.\"KSMC\" ksmc, ")
           + pairedCounts("KSMC", "HZKSMC", QStringLiteral(" / count(DISTINCT k.\"KSDM\")")) + pairedJoin("KSMC", "HZKSMC")
           + QStringLiteral("WHERE j.\"RYSJ\" BETWEEN $1 AND $2 GROUP BY 1, 2, 3 ORDER BY 1");
}

QString menCount()
{
    return QStringLiteral("SELECT count(*) FROM %1 WHERE \"RYSJ\" BETWEEN $1 AND $2 AND \"XB\" = '男'")
        .arg(table("jz_jzyjbrdjb"));
}

QString triageCount()
{
    return QStringLiteral("SELECT count(*) FROM %1 WHERE \"RYSJ\" BETWEEN $1 AND $2").arg(table("jz_jzyjbrdjb"));
}

QString admittedCount()
{
    return QStringLiteral("SELECT count(*) FROM %1 j JOIN %2 a ON a.\"YJJLXH\" = j.\"JLXH\" "
                          "JOIN %3 c ON c.\"YJJLXH\" = a.\"YJJLXH\" "
                          "WHERE j.\"RYSJ\" BETWEEN $1 AND $2 AND c.\"LQQX\" = '住院'")
        .arg(table("jz_jzyjbrdjb"), table("jz_jzlqxxdjb"), table("jz_jzlqxxdjb0"));
}

QString enteredCount()
{
    return QStringLiteral("SELECT count(*) FROM %1 j JOIN %2 a ON a.\"YJJLXH\" = j.\"JLXH\" "
                          "WHERE j.\"RYSJ\" BETWEEN $1 AND $2")
        .arg(table("jz_jzyjbrdjb"), table("jz_jzlqxxdjb"));
}

QString manualGrades()
{
    return QStringLiteral("SELECT to_char(\"RYSJ\", 'YYYY-MM') rysj, \"YJFJ\" rgyjfj, count(*) rc FROM %1 "
                          "WHERE \"RYSJ\" BETWEEN $1 AND $2 AND \"KSDM\" IS NOT NULL GROUP BY 1, 2")
        .arg(table("jz_jzyjbrdjb"));
}

// The database's own grade function on the stored signs.
QString systemGrades()
{
    QStringList signs;
    for (const char *name : {"CBZD", "HX", "XYBHD", "SSY", "MB", "AVPU", "GCS_E", "GCS_V", "GCS_M"})
        signs << QStringLiteral("\"%1\"").arg(QLatin1String(name));
    return QStringLiteral("SELECT to_char(\"RYSJ\", 'YYYY-MM') rysj, \"EDIS$SYS\".uf_get_yjfj(%1) xtyjfj, count(*) rc "
                          "FROM %2 WHERE \"RYSJ\" BETWEEN $1 AND $2 AND \"KSDM\" IS NOT NULL GROUP BY 1, 2")
        .arg(signs.join(QStringLiteral(", ")), table("jz_jzyjbrdjb"));
}

// Each departure's whole hours once, then counted into the cumulative bands.
QString stayBands()
{
    return QStringLiteral(
               "SELECT s.m, b.zlsj, sum(s.rc), sum(s.rc * b.lqrs) FROM ("
               "SELECT to_char(c.\"LQSJ\", 'YYYY-MM') m, "
               "floor(extract(epoch FROM c.\"LQSJ\" - a.\"LQSJ\") / 3600) h, count(*) rc "
               "FROM %1 c JOIN %2 a ON c.\"YJJLXH\" = a.\"YJJLXH\" JOIN %3 t ON a.\"YJJLXH\" = t.\"JLXH\" "
               "WHERE c.\"LQSJ\" BETWEEN $1 AND $2 GROUP BY 1, 2) s "
               "JOIN (VALUES ('    < 6 小时    ', NULL::int, 6, 0), ('   < 24 小时   ', NULL, 24, 0), "
               "('  < 48 小时  ', NULL, 48, 0), (' < 72 小时 ', NULL, 72, 1), ('>= 72 小时', 72, NULL, 1)) "
               "b(zlsj, lo, hi, lqrs) ON (b.lo IS NULL OR s.h >= b.lo) AND (b.hi IS NULL OR s.h < b.hi) "
               "GROUP BY 1, 2")
        .arg(table("jz_jzlqxxdjb0"), table("jz_jzlqxxdjb"), table("jz_jzyjbrdjb"));
}

host::u_ownbtn &departmentGraphButton(visitgraphs::w_jzrcaksfltxfx &w)
{
    return w.cb_js;
}

// The whole centre picked, then the trend or the pie.
host::u_ownbtn &centre(visitgraphs::w_akstjjzrctxfx &w, bool pie)
{
    w.dw_2.setItem(1, QStringLiteral("select"), rt::Value(QStringLiteral("JZZX")));
    return pie ? w.cb_pie : w.cb_zsfx;
}

const std::vector<ReportSelect> &reportSelects()
{
    using namespace triagestats;
    using visitgraphs::w_akstjjzrctxfx;
    static const std::vector<ReportSelect> selects = {
        windowSelect("TriageStatisticsVisitsPerDepartmentAndDay",
                     [] { return statisticsWindow<w_jzrcfktj>("w_jzrcfktj"); }, visitsPerDepartmentAndDay),
        windowSelect("TriageStatisticsDepartmentsOfTheDay",
                     [] {
                         return statisticsWindow<w_jzrcfktj>("w_jzrcfktj",
                                                             [](w_jzrcfktj &w) { rt::userinput::click(w.cbx_1); });
                     },
                     departmentsOfTheDay),
        windowSelect("TriageStatisticsTimeOfDay", [] { return statisticsWindow<w_jzrcfstj>("w_jzrcfstj"); },
                     visitsPerTimeOfDay),
        windowSelect("TriageStatisticsMonthly",
                     [] {
                         return statisticsWindow<w_jzyjrjrcfktj>("w_jzyjrjrcfktj", [](w_jzyjrjrcfktj &w) {
                             w.uo_1.em_3.setText(QStringLiteral("00:00:00"));
                             w.uo_1.em_4.setText(QStringLiteral("23:59:59"));
                         });
                     },
                     monthlyTriageFigures),
        windowSelect("VisitGraphDepartments",
                     [] { return graphWindow<visitgraphs::w_jzrcaksfltxfx>("w_jzrcaksfltxfx", departmentGraphButton); },
                     departmentGraph),
        windowSelect("VisitGraphCentreTrend",
                     [] {
                         return graphWindow<w_akstjjzrctxfx>("w_akstjjzrctxfx",
                                                             [](w_akstjjzrctxfx &w) -> host::u_ownbtn & { return centre(w, false); });
                     },
                     centreTrend),
        windowSelect("VisitGraphCentreWeekdays",
                     [] {
                         return graphWindow<w_akstjjzrctxfx>("w_akstjjzrctxfx",
                                                             [](w_akstjjzrctxfx &w) -> host::u_ownbtn & { return centre(w, true); });
                     },
                     centreWeekdays),
        windowSelect("ProportionMenOfTriage", [] { return proportionCount(menOfTriage(), true); }, menCount),
        windowSelect("ProportionTriageWhole", [] { return proportionCount(menOfTriage(), false); }, triageCount),
        windowSelect("ProportionAdmittedOfEntered", [] { return proportionCount(admittedOfEntered(), true); },
                     admittedCount),
        windowSelect("ProportionEnteredWhole", [] { return proportionCount(admittedOfEntered(), false); }, enteredCount),
        windowSelect("MonthlyManualGrades", [] { return monthlyReport("d_jzyjrctj_rgyjfj_month"); }, manualGrades),
        windowSelect("MonthlySystemGrades", [] { return monthlyReport("d_jzyjrctj_xtyjfj_month"); }, systemGrades),
        windowSelect("MonthlyStayBands", [] { return monthlyReport("d_jzlqrctj0_zlsj_month"); }, stayBands),
    };
    return selects;
}

const bool registered = bench::registerReportSelects(reportSelects());


// Keeps the window classes in this program, which opens them by name only.
const std::function<std::unique_ptr<rt::Window>()> classes[] = {
    [] { return std::make_unique<triagestats::w_jzrcfktj>(); },
    [] { return std::make_unique<triagestats::w_jzrcfstj>(); },
    [] { return std::make_unique<triagestats::w_jzyjrjrcfktj>(); },
    [] { return std::make_unique<visitgraphs::w_jzrcaksfltxfx>(); },
    [] { return std::make_unique<visitgraphs::w_akstjjzrctxfx>(); },
    [] { return std::make_unique<monthlyreports::w_report>(); },
};

} // namespace
