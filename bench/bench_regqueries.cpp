// Retrieving a year of the demo department's triage registrations (about
// 110,000 rows of 42 columns, the computed grade, age and early-warning score
// among them) into the triage query window and showing its first screen,
// against running the same translated select alone. Targets: the first screen
// within 2 s, and within 1.5 times the select alone.
//
//     build/relwithdebinfo/bench/bench_regqueries
//
// The year is built by edis-demo-db beside this program's build folder into a
// temporary folder; BENCH_DEMO_DB names an existing demo server file instead
// (its account edis, password EDIS_DEMO_DB_PASSWORD or "demo").

#include "kelvra_report/regqueries/w_jzyjbrdjcx.h"
#include "platform/base/backend.h"
#include "platform/host/globals.h"
#include "platform/host/windows/w_main.h"
#include "platform/oracle/connect.h"
#include "platform/runtime/userinput.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int kDays = 365;
constexpr int kPerDay = 300;
constexpr int kRounds = 5;

QString demoPassword()
{
    const QString p = qEnvironmentVariable("EDIS_DEMO_DB_PASSWORD");
    return p.isEmpty() ? QStringLiteral("demo") : p;
}

// The demo server file, built once.
struct Year
{
    QTemporaryDir dir;
    QString path;
    QDate firstDay;

    Year()
    {
        path = qEnvironmentVariable("BENCH_DEMO_DB");
        firstDay = QDate::currentDate().addDays(1 - kDays);
        if (!path.isEmpty())
            return;
        path = dir.filePath(QStringLiteral("demo.db"));
        const QString generator = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../db/demo/edis-demo-db"));
        const QString dbDir = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../db"));
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(generator, {QStringLiteral("--days"), QString::number(kDays), QStringLiteral("--per-day"),
                            QString::number(kPerDay), QStringLiteral("--db-dir"), dbDir, path});
        if (!p.waitForFinished(600000) || p.exitCode() != 0)
            qFatal("bench: %s did not build the demo year", qPrintable(generator));
    }
};

Year &year()
{
    static Year y;
    return y;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The query window as a user has it: a sheet of the frame on the demo
// database, the period set to the whole year, the computed grade shown.
struct QueryWindow
{
    regqueries::w_jzyjbrdjcx *window = nullptr;

    QueryWindow()
    {
        host::sqlca.setDbms(QStringLiteral("O84 Oracle8/8i"));
        host::sqlca.setServerName(year().path);
        host::sqlca.setLogId(QStringLiteral("edis"));
        host::sqlca.setLogPass(demoPassword());
        if (host::sqlca.connect() != 0)
            qFatal("bench: %s", qPrintable(host::sqlca.sqlErrText()));
        host::gi_xtxh = 1;
        host::gi_yjfjms = 0;
        rt::openWindow(QStringLiteral("w_main"));
        host::w_main *frame = host::w_main::current();
        frame->widget()->resize(1440, 900);
        frame->openSheet(QStringLiteral("w_jzyjbrdjcx"));
        window = dynamic_cast<regqueries::w_jzyjbrdjcx *>(frame->sheet(QStringLiteral("w_jzyjbrdjcx")));
        if (!window)
            qFatal("bench: the triage query window did not open");
        QCoreApplication::processEvents();
        window->uo_1.em_1.setText(year().firstDay.toString(Qt::ISODate));
        window->uo_1.em_2.setText(QDate::currentDate().toString(Qt::ISODate));
    }

    // From the click on cb_js to the first screen drawn.
    double retrieveAndShowMs() const
    {
        QElapsedTimer t;
        t.start();
        rt::userinput::click(window->cb_js);
        benchmark::DoNotOptimize(window->widget()->grab());
        return double(t.nsecsElapsed()) / 1e6;
    }

    // The same select, translated and stepped to its last row on a session
    // of its own, every value read.
    double selectAloneMs(long &rows) const
    {
        backend::Error error;
        auto session = oracle::connect(year().path, QStringLiteral("edis"), demoPassword(), error);
        if (!session)
            qFatal("bench: %s", qPrintable(error.text));
        QElapsedTimer t;
        t.start();
        auto st = session->prepare(window->is_oldselect, error);
        if (!st)
            qFatal("bench: %s", qPrintable(error.text));
        st->bind(QStringLiteral("RQ1"), QDateTime(year().firstDay, QTime(0, 0), Qt::UTC));
        st->bind(QStringLiteral("RQ2"), QDateTime(QDate::currentDate(), QTime(23, 59, 59), Qt::UTC));
        st->bind(QStringLiteral("yjfjms"), 0.0);
        rows = 0;
        while (st->step() == backend::Statement::Step::Row) {
            for (int c = 0; c < st->columnCount(); ++c)
                benchmark::DoNotOptimize(st->value(c));
            ++rows;
        }
        return double(t.nsecsElapsed()) / 1e6;
    }
};

// Both measured in turn and the medians compared: a busy machine slows both
// alike, so the ratio is the figure to hold (≤ 1.5), the first screen ≤ 2 s.
void BM_YearIntoTriageQuery(benchmark::State &state)
{
    QueryWindow q;
    for (auto _ : state) {
        std::vector<double> shown, alone;
        long rows = 0;
        for (int i = 0; i < kRounds; ++i) {
            alone.push_back(q.selectAloneMs(rows));
            shown.push_back(q.retrieveAndShowMs());
        }
        state.counters["rows"] = double(q.window->dw_1.rowCount());
        state.counters["select_rows"] = double(rows);
        state.counters["first_screen_ms"] = median(shown);
        state.counters["select_alone_ms"] = median(alone);
        state.counters["ratio"] = median(shown) / median(alone);
    }
}
BENCHMARK(BM_YearIntoTriageQuery)->Unit(benchmark::kMillisecond)->Iterations(1);

// Keeps the window class in this program, which opens it by name only.
const std::function<std::unique_ptr<rt::Window>()> triageQueryClass = [] {
    return std::make_unique<regqueries::w_jzyjbrdjcx>();
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    year();   // the year is built once, outside the measurements
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
