// The filter dialog as a user waits for it on the triage query's grid (42
// columns): opening it until it shows, with the user's automatic entry loaded,
// and building the value choices of a column that holds 9,999 distinct values
// when the user enters its value cell. Targets: each under 50 ms.
//
//     build/relwithdebinfo/bench/bench_conditions
//
// The dialog reads and writes the condition library of a small demo server
// file, built by edis-demo-db beside this program's build folder into a
// temporary folder; BENCH_DEMO_DB names an existing demo server file instead
// (its account edis, password EDIS_DEMO_DB_PASSWORD or "demo").

#include "platform/host/globals.h"
#include "platform/host/u_qbv_dw.h"
#include "platform/host/w_main.h"
#include "platform/runtime/message.h"
#include "platform/runtime/testing.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/conditions/w_filter.h"
#include "zivuz/signin/str_login.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kRounds = 9;
constexpr long kDistinctValues = 9999;

QString demoPassword()
{
    const QString p = qEnvironmentVariable("EDIS_DEMO_DB_PASSWORD");
    return p.isEmpty() ? QStringLiteral("demo") : p;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A demo server file of one small day: the dialog needs its condition tables.
struct Library
{
    QTemporaryDir dir;
    QString path;

    Library()
    {
        path = qEnvironmentVariable("BENCH_DEMO_DB");
        if (!path.isEmpty())
            return;
        path = dir.filePath(QStringLiteral("demo.db"));
        const QString generator = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../db/demo/edis-demo-db"));
        const QString dbDir = QStringLiteral(EDIS_DB_DIR);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(generator, {QStringLiteral("--days"), QStringLiteral("1"), QStringLiteral("--per-day"),
                            QStringLiteral("10"), QStringLiteral("--db-dir"), dbDir, path});
        if (!p.waitForFinished(600000) || p.exitCode() != 0)
            qFatal("bench: %s did not build the demo database", qPrintable(generator));
    }
};

// The triage query's grid holding 9,999 registrations of as many patients,
// the signed-in user's automatic entry of three lines on it, and the frame.
struct TriageGrid
{
    Library library;
    host::u_qbv_dw grid;

    TriageGrid()
    {
        host::sqlca.setDbms(QStringLiteral("O84 Oracle8/8i"));
        host::sqlca.setServerName(library.path);
        host::sqlca.setLogId(QStringLiteral("edis"));
        host::sqlca.setLogPass(demoPassword());
        if (host::sqlca.connect() != 0)
            qFatal("bench: %s", qPrintable(host::sqlca.sqlErrText()));
        host::gi_xtxh = 1;
        host::gi_filter = 1;
        zivuz::login.userid = QStringLiteral("0002");
        rt::openWindow(QStringLiteral("w_main"));
        if (!grid.setDataObject(QStringLiteral("d_jzyjbrdjcx")))
            qFatal("bench: no d_jzyjbrdjcx");
        grid.setRedraw(false);
        for (long i = 1; i <= kDistinctValues; ++i) {
            const long r = grid.insertRow(0);
            grid.setItem(r, QStringLiteral("brxm"), rt::Value(QStringLiteral("病人%1").arg(i)));
        }
        grid.setRedraw(true);
        host::sqlca.execute(QStringLiteral("DELETE FROM tjtjmxb"));
        host::sqlca.execute(QStringLiteral("DELETE FROM tjtjb"));
        host::sqlca.execute(QStringLiteral("INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, yhdm) "
                                           "VALUES (1, 1, 'd_jzyjbrdjcx', '自动存档', '0002')"));
        for (int xh = 1; xh <= 3; ++xh)
            host::sqlca.execute(QStringLiteral("INSERT INTO tjtjmxb (jlxh, xh, code2, code3, code4, code5) "
                                               "VALUES (1, :xh, 13, '=', '内科', 'OR')"),
                                {xh});
        if (host::sqlca.commit() != 0)
            qFatal("bench: %s", qPrintable(host::sqlca.sqlErrText()));
    }

    // Runs the script in the dialog once it shows and answers the time from
    // the open call to then.
    double openFilter(std::function<void(zivuz::w_filter &)> script)
    {
        QElapsedTimer t;
        double shownMs = 0;
        rt::testing::whenOpened(QStringLiteral("w_filter"), [&](rt::Window &w) {
            shownMs = double(t.nsecsElapsed()) / 1e6;
            auto &f = static_cast<zivuz::w_filter &>(w);
            script(f);
            f.closeWithReturn(QString());
        });
        t.start();
        rt::openWindow(QStringLiteral("w_filter"), rt::OpenParm(static_cast<rt::PowerObject *>(&grid)));
        return shownMs;
    }
};

TriageGrid &triageGrid()
{
    static TriageGrid g;
    return g;
}

void BM_OpenFilterOnTheTriageGrid(benchmark::State &state)
{
    TriageGrid &g = triageGrid();
    for (auto _ : state) {
        std::vector<double> shown;
        long lines = 0;
        for (int i = 0; i < kRounds; ++i)
            shown.push_back(g.openFilter([&](zivuz::w_filter &f) { lines = f.dw_filter.rowCount(); }));
        state.counters["columns"] = double(g.grid.describe(QStringLiteral("DataWindow.Column.Count")).toLong());
        state.counters["lines_loaded"] = double(lines);
        state.counters["open_ms"] = median(shown);
    }
}
BENCHMARK(BM_OpenFilterOnTheTriageGrid)->Unit(benchmark::kMillisecond)->Iterations(1);

// From the move into the value cell of a line just set to the patient's name
// until the cell takes input, its 9,999 choices built.
void BM_ValueChoicesOfNineThousandNineHundredNinetyNineNames(benchmark::State &state)
{
    TriageGrid &g = triageGrid();
    for (auto _ : state) {
        std::vector<double> built;
        long choices = 0;
        g.openFilter([&](zivuz::w_filter &f) {
            const rt::Value brxm(qint32(g.grid.columnNumber(QStringLiteral("brxm"))));
            for (int i = 0; i < kRounds; ++i) {
                f.dw_filter.setColumn(QStringLiteral("column_number"));
                f.dw_filter.setItem(f.dw_filter.getRow(), QStringLiteral("column_number"), brxm);
                f.ib_change = true;
                QElapsedTimer t;
                t.start();
                f.dw_filter.setColumn(QStringLiteral("value"));
                built.push_back(double(t.nsecsElapsed()) / 1e6);
                choices = f.dw_filter.getChild(QStringLiteral("value"))->rowCount();
            }
        });
        state.counters["choices"] = double(choices);
        state.counters["build_ms"] = median(built);
    }
}
BENCHMARK(BM_ValueChoicesOfNineThousandNineHundredNinetyNineNames)->Unit(benchmark::kMillisecond)->Iterations(1);

// Keeps the window class in this program, which opens it by name only.
const std::function<std::unique_ptr<rt::Window>()> filterClass = [] { return std::make_unique<zivuz::w_filter>(); };

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    triageGrid();   // built once, outside the measurements
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
