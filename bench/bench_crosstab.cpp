// Pivoting the demo year's triage registrations (bench/demo_year.h: one source
// row per registration of a department, about 146,000) into a crosstab of the
// year's days by department, emergency and consultation visits under each
// department, with the day's totals per row; against the same table summed by
// hand in a map of days.
//
//     build/relwithdebinfo/bench/bench_crosstab
//
// The pivot must stay under 300 ms.

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "platform/datawindow/crosstab.h"
#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

const char *kVisits = R"yaml(name: d_jzrcfktj
processing: crosstab
columns:
  - {name: rysj, type: char(20), x: 10, width: 300}
  - {name: jzrc, type: number, x: 320, width: 100}
  - {name: hzrc, type: number, x: 430, width: 100}
objects:
  - {type: text, name: ksmc_t, band: header, x: 320, crosstab: {repeat: yes},
     text: "科    室\tif(rowcount() > 0, '@ksmc', '科    室')"}
  - {type: compute, name: val1, band: detail, x: 540, expression: "crosstabsum(1)"}
  - {type: compute, name: compute_1, band: summary, x: 320, crosstab: {repeat: yes},
     expression: "sum(jzrc for all)"}
crosstab:
  columns: xh, ksmc
  rows: rysj
  source: [xh number, ksmc char(20), rysj char(10), jzrc number, hzrc number]
  values: ["sum(jzrc for crosstab)", "sum(hzrc for crosstab)"]
)yaml";

// The source columns, numbered as crosstab.source lists them.
enum SourceColumn { Xh = 1, Ksmc, Rysj, Jzrc, Hzrc };

dw::Definition definition()
{
    QString error;
    auto d = dw::parseDefinition(kVisits, QStringLiteral("d_jzrcfktj.dw.yaml"), error);
    if (!d)
        qFatal("%s", qPrintable(error));
    return *d;
}

// One source row per registration of a department: its department and day,
// counted once as an emergency visit and as a consultation when it had one.
const dw::DataSet &year()
{
    static const dw::DataSet source = [] {
        std::vector<dw::ColumnType> types;
        for (const char *t : {"number", "char(20)", "char(10)", "number", "number"})
            types.push_back(*dw::ColumnType::parse(QString::fromLatin1(t)));
        dw::DataSet s(types);
        const bench::DemoYear &demo = bench::DemoYear::get();
        auto session = demo.connect();
        backend::Error error;
        auto st = session->prepare(
            QStringLiteral("SELECT k.xh, k.ksmc, TO_CHAR(r.rysj, 'yyyy-mm-dd'), 1, "
                           "DECODE(SIGN(NVL(LENGTH(r.hzksdm), 0) - 1), 1, 1, 0) "
                           "FROM jz_jzyjbrdjb r, ksdmb k WHERE r.ksdm = k.ksdm "
                           "AND r.rysj BETWEEN :RQ1 AND :RQ2"),
            error);
        if (!st)
            qFatal("bench: %s", qPrintable(error.text));
        st->bind(QStringLiteral("RQ1"), demo.begin());
        st->bind(QStringLiteral("RQ2"), demo.end());
        while (st->step() == backend::Statement::Step::Row)
            s.appendRetrieved({st->value(0), st->value(1), st->value(2), st->value(3), st->value(4)});
        if (!st->error().ok())
            qFatal("bench: %s", qPrintable(st->error().text));
        return s;
    }();
    return source;
}

// The crosstab's rows and, to tell a misplaced cell, each row's values summed
// and weighted by the row's place.
bench::Rows crosstabRows(const dw::DataWindow &window)
{
    quint64 checksum = 0;
    const int columns = int(window.definition().columns.size());
    for (long r = 1; r <= window.rowCount(); ++r) {
        double total = 0;
        for (int c = 1; c <= columns; ++c) {
            const rt::Value v = window.getItem(r, c);
            if (window.definition().columns[size_t(c - 1)].type.isNumber() && !v.isNull())
                total += v.toDouble();
        }
        checksum += quint64(r) * quint64(total);
    }
    return bench::Rows(window.rowCount(), checksum);
}

// The same table summed straight from the source's storage into a map of
// days, each day's departments in the order of their number and name.
struct HandPivot
{
    using Department = std::pair<double, QStringView>;
    std::map<QStringView, std::map<Department, std::pair<double, double>>> days;

    bench::Rows run(const dw::DataSet &source)
    {
        days.clear();
        const dw::CellColumn &xh = source.column(Xh), &ksmc = source.column(Ksmc), &rysj = source.column(Rysj),
                             &jzrc = source.column(Jzrc), &hzrc = source.column(Hzrc);
        for (const dw::DataSet::RowId id : source.rows(dw::Buffer::Primary)) {
            auto &cell = days[rysj.text(id)][{xh.number(id), ksmc.text(id)}];
            cell.first += jzrc.number(id);
            cell.second += hzrc.number(id);
        }
        return bench::Rows(qint64(days.size()));
    }

    bench::Rows table() const
    {
        quint64 sum = 0;
        quint64 row = 0;
        for (const auto &day : days) {
            double total = 0;
            for (const auto &department : day.second)
                total += department.second.first + department.second.second;
            sum += ++row * quint64(total);
        }
        return bench::Rows(qint64(days.size()), sum);
    }
};

// Each day's total, weighted by its place, compared once, untimed; the timed
// runs compare the rows.
void BM_PivotYear(benchmark::State &state)
{
    dw::DataWindow window;
    window.setDefinition(definition());
    HandPivot hand;
    bench::comparePair(
        state,
        [&](bool checksum) {
            const long rows = window.pivot(year());
            return checksum ? crosstabRows(window) : bench::Rows(rows);
        },
        [&](bool checksum) {
            const bench::Rows rows = hand.run(year());
            return checksum ? hand.table() : rows;
        });
    state.counters["source_rows"] = double(year().rowCount());
    state.counters["columns"] = double(window.definition().columns.size());
    state.counters["groups"] = double(window.crosstab()->groupCount());
}
BENCHMARK(BM_PivotYear)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(7));

} // namespace
