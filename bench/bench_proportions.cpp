// The proportion graph on the demo year (bench/demo_year.h). Target: a
// proportion of two year-long counts (the male triage visits within all
// triage visits), counted and drawn by the window, under 500 ms; the
// baseline is the same two counts written by hand for SQLite.
//
//     build/relwithdebinfo/bench/bench_proportions

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "bench/plain_year.h"
#include "kelvra_report/proportions/w_jzrcbltxfx.h"
#include "platform/host/globals.h"
#include "platform/host/windows/w_main.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace {

using bench::Rows;

const QString kWhole =
    QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2");
const QString kPart = kWhole + QStringLiteral(" AND ( ( jz_jzyjbrdjb.xb = '男' ) )");

host::w_main &frame()
{
    static host::w_main *const opened = [] {
        bench::DemoYear::get().connect(host::sqlca);
        host::gi_xtxh = 1;
        rt::openWindow(QStringLiteral("w_main"));
        host::w_main *f = host::w_main::current();
        f->widget()->resize(1440, 900);
        return f;
    }();
    return *opened;
}

// The two counts straight through SQLite, dates being "yyyy-mm-dd hh:mm:ss" texts.
Rows handWritten(const bench::PlainYear &plain)
{
    const QByteArray begin = bench::DemoYear::get().begin().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    const QByteArray end = bench::DemoYear::get().end().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    auto count = [&](const char *sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(plain.handle(), sql, -1, &st, nullptr) != SQLITE_OK)
            qFatal("bench: %s", sqlite3_errmsg(plain.handle()));
        sqlite3_bind_text(st, 1, begin.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, end.constData(), -1, SQLITE_STATIC);
        const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    };
    const qint64 part = count("SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE rysj BETWEEN ?1 AND ?2 AND xb = '男'");
    const qint64 whole = count("SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE rysj BETWEEN ?1 AND ?2");
    return Rows(part, quint64(whole));
}

void BM_ProportionOfTwoYearLongCounts(benchmark::State &state)
{
    frame().openSheet(QStringLiteral("w_jzrcbltxfx"));
    auto *w = dynamic_cast<proportions::w_jzrcbltxfx *>(frame().sheet(QStringLiteral("w_jzrcbltxfx")));
    if (!w)
        qFatal("bench: w_jzrcbltxfx did not open");
    QCoreApplication::processEvents();
    const bench::DemoYear &year = bench::DemoYear::get();
    w->uo_1.em_1.setText(year.begin().date().toString(Qt::ISODate));
    w->uo_1.em_2.setText(year.end().date().toString(Qt::ISODate));
    const bench::PlainYear plain;
    // From the two counts to the pie drawn.
    auto subject = [&] {
        w->wf_retrieve(year.begin(), year.end(), year.end().addDays(1), kPart, kWhole, QStringLiteral("急诊人次比例分析"));
        benchmark::DoNotOptimize(w->widget()->grab());
        const double part = w->gr_1.getData(1, 1);
        return Rows(qint64(part), quint64(part + w->gr_1.getData(1, 2)));
    };
    bench::comparePair(state, subject, [&] { return handWritten(plain); });
    w->close();
}
BENCHMARK(BM_ProportionOfTwoYearLongCounts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

// Keeps the window class in this program, which opens it by name only.
const std::function<std::unique_ptr<rt::Window>()> reportClasses[] = {
    [] { return std::make_unique<proportions::w_jzrcbltxfx>(); },
};

} // namespace
