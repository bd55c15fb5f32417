// Showing a year of triage registrations (150,000 rows of 40 columns) in the data
// window control: the first screen after the rows arrive (target under 100 ms)
// and scrolling one page (target under 16 ms), drawn offscreen.
//
//     build/relwithdebinfo/bench/bench_gridview

#include "platform/datawindow/datawindowcontrol.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/view/datawindowview.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 150000;

dw::Definition registrations()
{
    QString yaml = QStringLiteral("name: d_reg\ncolumns:\n");
    for (int i = 0; i < 24; ++i)
        yaml += QStringLiteral("  - {name: t%1, dbname: reg.t%1, type: char(100), x: %2, width: 200}\n").arg(i).arg(i * 210);
    for (int i = 0; i < 10; ++i)
        yaml += QStringLiteral("  - {name: n%1, dbname: reg.n%1, type: decimal(2), x: %2, width: 150, format: \"0.00\"}\n")
                    .arg(i).arg(5100 + i * 160);
    for (int i = 0; i < 6; ++i)
        yaml += QStringLiteral("  - {name: d%1, dbname: reg.d%1, type: datetime, x: %2, width: 300, format: \"yyyy-mm-dd hh:mm\"}\n")
                    .arg(i).arg(6800 + i * 310);
    yaml += QStringLiteral("  - {name: g, dbname: reg.g, type: char(10), x: 9000, width: 150,\n"
                           "     background: {color: \"16777215\\tcase(g when 'Ⅰ级' then rgb(255,0,0) else rgb(236,242,249))\"}}\n"
                           "bands:\n  header: {height: 300}\n  detail: {height: 72}\n"
                           "objects:\n  - {type: text, name: st_title, band: header, x: 10, y: 10, width: 2000, height: 80, text: 急诊预检病人登记查询}\n");
    QString error;
    auto d = dw::parseDefinition(yaml.toUtf8(), QStringLiteral("d_reg"), error);
    if (!d)
        qFatal("bench: %s", qPrintable(error));
    return *d;
}

struct Shown
{
    dw::DataWindowControl control;
    Shown()
    {
        control.setDefinition(registrations());
        control.setRedraw(false);
        const QDateTime start(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
        std::vector<dw::Cell> cells(41);
        // Rows put straight into the storage, as a retrieve stores them, without
        // a server: the bench measures the drawing, not the fetching.
        dw::DataSet &rows = const_cast<dw::DataSet &>(control.data());
        for (int r = 0; r < kRows; ++r) {
            for (int i = 0; i < 24; ++i)
                cells[size_t(i)] = QStringLiteral("R%1-%2").arg(r).arg(i);
            for (int i = 0; i < 10; ++i)
                cells[size_t(24 + i)] = double(r % 1000) / 10.0;
            for (int i = 0; i < 6; ++i)
                cells[size_t(34 + i)] = start.addSecs(qint64(r) * 210);
            cells[40] = QString::fromUtf8(r % 7 == 0 ? "Ⅰ级" : "Ⅲ级");
            rows.appendRetrieved(cells);
        }
        control.modify(QStringLiteral("st_title.text='急诊预检病人登记查询'"));   // the view reads the rows at redraw
        control.widget()->resize(1280, 800);
        control.widget()->show();
    }
};

void BM_FirstScreenAfterRetrieve(benchmark::State &state)
{
    Shown s;
    for (auto _ : state) {
        // What a retrieve ends with: the view reads the rows anew and draws.
        s.control.setRedraw(true);
        benchmark::DoNotOptimize(s.control.widget()->grab());
        state.PauseTiming();
        s.control.setRedraw(false);
        s.control.modify(QStringLiteral("st_title.text='x'"));   // makes the next redraw read everything
        state.ResumeTiming();
    }
    state.counters["rows"] = double(s.control.rowCount());
}
BENCHMARK(BM_FirstScreenAfterRetrieve)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ScrollOnePage(benchmark::State &state)
{
    Shown s;
    s.control.setRedraw(true);
    QTableView *table = s.control.view()->table();
    QScrollBar *bar = table->verticalScrollBar();
    s.control.widget()->grab();
    QCoreApplication::processEvents();
    if (bar->maximum() <= 0 || bar->pageStep() <= 0)
        qFatal("bench: the grid has nothing to scroll (%d rows shown)", table->model()->rowCount());
    int value = 0;
    for (auto _ : state) {
        value = (value + bar->pageStep()) % std::max(1, bar->maximum());
        bar->setValue(value);
        benchmark::DoNotOptimize(table->viewport()->grab());
    }
    state.counters["page_rows"] = double(bar->pageStep());
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond)->Iterations(50);

// Qt's own floor for the same page: a plain item model of short texts in the
// same window, so the data window's share of a scroll can be told apart.
void BM_ScrollOnePagePlainQtModel(benchmark::State &state)
{
    QStandardItemModel model(5000, 41);
    for (int r = 0; r < 5000; ++r) {
        for (int c = 0; c < 41; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("R%1-%2").arg(r).arg(c)));
    }
    QTableView table;
    table.setModel(&model);
    table.resize(1280, 800);
    table.verticalHeader()->setDefaultSectionSize(18);
    for (int c = 0; c < 41; ++c)
        table.setColumnWidth(c, 44);   // the data window's 200 units: as many columns in view
    table.show();
    table.grab();
    QCoreApplication::processEvents();
    QScrollBar *bar = table.verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = (value + bar->pageStep()) % std::max(1, bar->maximum());
        bar->setValue(value);
        benchmark::DoNotOptimize(table.viewport()->grab());
    }
    state.counters["page_rows"] = double(bar->pageStep());
}
BENCHMARK(BM_ScrollOnePagePlainQtModel)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
