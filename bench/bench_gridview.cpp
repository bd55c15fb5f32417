// Showing the demo year's triage registrations (bench/demo_year.h) in the
// triage query's grid, retrieved once: the first screen after the rows arrive
// (target under 100 ms) and scrolling one page (target under 16 ms), drawn
// offscreen; each against Qt's own floor for the same screen, a table view of
// the same size, columns and row height over a plain model of the grid's
// texts.
//
//     build/relwithdebinfo/bench/bench_gridview

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "platform/datawindow/datawindowcontrol.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/runtime/sql/transaction.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

// Texts of the grid's first rows, repeated over as many rows as the grid has.
class PlainTexts : public QAbstractTableModel
{
public:
    PlainTexts(const QAbstractItemModel &grid, int poolRows)
        : m_rows(grid.rowCount()), m_columns(grid.columnCount()), m_pool(std::max(1, std::min(poolRows, m_rows)))
    {
        for (int r = 0; r < m_pool; ++r) {
            for (int c = 0; c < m_columns; ++c)
                m_texts.push_back(grid.data(grid.index(r, c)).toString());
        }
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return m_texts[size_t((index.row() % m_pool) * m_columns + index.column())];
    }

    // As a model does when its rows have arrived anew.
    void arrive()
    {
        beginResetModel();
        endResetModel();
    }

private:
    int m_rows;
    int m_columns;
    int m_pool;
    std::vector<QString> m_texts;
};

// The rows a table shows, and the first of them.
bench::Rows shownRows(const QTableView &table)
{
    const int first = table.rowAt(0);
    int last = table.rowAt(table.viewport()->height() - 1);
    if (last < 0)
        last = table.model()->rowCount() - 1;
    return bench::Rows(last - first + 1, quint64(first));
}

// The grid on the year, and Qt's floor beside it of the same geometry.
struct Shown
{
    rt::Transaction sqlca;
    dw::DataWindowControl control;
    QTableView *grid = nullptr;
    std::unique_ptr<PlainTexts> texts;
    QTableView plain;

    Shown()
    {
        const bench::DemoYear &year = bench::DemoYear::get();
        year.connect(sqlca);
        QString error;
        if (!control.setDataObject(QStringLiteral("d_jzyjbrdjcx"), &error))
            qFatal("bench: %s", qPrintable(error));
        control.setTransObject(&sqlca);
        control.setRedraw(false);
        if (control.retrieve({rt::Value(year.begin()), rt::Value(year.end()), rt::Value(0.0)}) <= 0)
            qFatal("bench: the year did not retrieve: %s", qPrintable(sqlca.sqlErrText()));
        control.modify(QStringLiteral("st_title.text='急诊预检病人登记查询'"));   // the view reads the rows at redraw
        control.widget()->resize(1280, 800);
        control.widget()->show();
        control.setRedraw(true);
        control.widget()->grab();
        QCoreApplication::processEvents();
        grid = control.view()->table();

        texts = std::make_unique<PlainTexts>(*grid->model(), 200);
        plain.setModel(texts.get());
        plain.resize(grid->size());
        plain.verticalHeader()->setDefaultSectionSize(grid->rowHeight(0));
        plain.verticalHeader()->setVisible(grid->verticalHeader()->isVisible());
        plain.horizontalHeader()->setVisible(grid->horizontalHeader()->isVisible());
        plain.horizontalHeader()->setFixedHeight(grid->horizontalHeader()->height());
        plain.setVerticalScrollMode(grid->verticalScrollMode());
        for (int c = 0; c < texts->columnCount(); ++c)
            plain.setColumnWidth(c, grid->columnWidth(c));
        plain.show();
        plain.grab();
        QCoreApplication::processEvents();
    }

    // What a retrieve ends with: the view reads the rows anew and draws.
    bench::Run firstScreen()
    {
        control.setRedraw(false);
        control.modify(QStringLiteral("st_title.text='x'"));   // makes the next redraw read everything
        const bench::Stopwatch watch;
        control.setRedraw(true);
        benchmark::DoNotOptimize(control.widget()->grab());
        return {bench::Rows(grid->model()->rowCount(), shownRows(*grid).count), watch.elapsed()};
    }

    bench::Run plainFirstScreen()
    {
        const bench::Stopwatch watch;
        texts->arrive();
        benchmark::DoNotOptimize(plain.grab());
        return {bench::Rows(plain.model()->rowCount(), shownRows(plain).count), watch.elapsed()};
    }
};

// One page further down, round to the top at the end; the same page in both.
bench::Run scrollPage(QTableView &table, int &value)
{
    QScrollBar *bar = table.verticalScrollBar();
    value = (value + bar->pageStep()) % std::max(1, bar->maximum());
    const bench::Stopwatch watch;
    bar->setValue(value);
    benchmark::DoNotOptimize(table.viewport()->grab());
    return {shownRows(table), watch.elapsed()};
}

void BM_FirstScreenAfterRetrieve(benchmark::State &state)
{
    Shown s;
    bench::compareTimedPair(state, [&] { return s.firstScreen(); }, [&] { return s.plainFirstScreen(); });
}
BENCHMARK(BM_FirstScreenAfterRetrieve)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(10));

void BM_ScrollOnePage(benchmark::State &state)
{
    Shown s;
    QScrollBar *bar = s.grid->verticalScrollBar();
    if (bar->maximum() <= 0 || bar->pageStep() <= 0)
        qFatal("bench: the grid has nothing to scroll (%d rows shown)", s.grid->model()->rowCount());
    int gridValue = 0, plainValue = 0;
    bench::compareTimedPair(
        state, [&] { return scrollPage(*s.grid, gridValue); }, [&] { return scrollPage(s.plain, plainValue); });
    state.counters["page_rows"] = double(bar->pageStep());
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(50));

} // namespace
