// The grid dialogs: find next that finds nothing over the demo year's triage
// registrations (bench/demo_year.h: about 146,000 rows of the triage query's
// 43 columns) in the triage query's grid, which reads every row (target under
// 200 ms), against the same cells read and compared by hand; and Replace All
// over 10,000 matching cells (target under 1 s) of a grid a user may change,
// which the query's grid is not.
//
//     build/relwithdebinfo/bench/bench_findreplace

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "platform/datawindow/loader.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/testing/fakeservices.h"
#include "platform/runtime/sql/transaction.h"
#include "zivuz/findreplace/w_find.h"
#include "zivuz/findreplace/w_replace.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kReplaced = 10000;

dw::Definition registrations()
{
    QString yaml = QStringLiteral("name: d_reg\ncolumns:\n");
    for (int i = 0; i < 24; ++i)
        yaml += QStringLiteral("  - {name: t%1, type: char(100), x: %2, width: 200, tabsequence: %3}\n")
                    .arg(i)
                    .arg(i * 210)
                    .arg(10 + i);
    for (int i = 0; i < 10; ++i)
        yaml += QStringLiteral("  - {name: n%1, type: decimal(2), x: %2, width: 150}\n").arg(i).arg(5100 + i * 160);
    for (int i = 0; i < 6; ++i)
        yaml += QStringLiteral("  - {name: d%1, type: datetime, x: %2, width: 300}\n").arg(i).arg(6800 + i * 310);
    yaml += QStringLiteral("bands:\n  header: {height: 80}\n  detail: {height: 72}\n");
    QString error;
    auto d = dw::parseDefinition(yaml.toUtf8(), QStringLiteral("d_reg"), error);
    if (!d)
        qFatal("bench: %s", qPrintable(error));
    return *d;
}

// The grid with its rows put straight into the storage, as a retrieve stores
// them: the bench measures the dialogs, not the fetching.
void fill(host::u_qbv_dw &grid, int rows, const QString &text)
{
    grid.setDefinition(registrations());
    std::vector<dw::Cell> cells(40);
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
    dw::DataSet &storage = const_cast<dw::DataSet &>(grid.data());
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < 24; ++i)
            cells[size_t(i)] = i == 5 ? text : QStringLiteral("R%1-%2 张三").arg(r).arg(i);
        for (int i = 0; i < 10; ++i)
            cells[size_t(24 + i)] = double(r % 1000) / 10.0;
        for (int i = 0; i < 6; ++i)
            cells[size_t(34 + i)] = start.addSecs(qint64(r) * 210);
        storage.appendRetrieved(cells);
    }
    grid.modify(QStringLiteral("datawindow.print.preview=no")); // the rows are read anew
}

// The triage query's grid over the year, as the query window shows it.
struct Year
{
    rt::testing::FakeServices fakes;
    rt::Transaction sqlca;
    host::u_qbv_dw grid;

    Year()
    {
        const bench::DemoYear &year = bench::DemoYear::get();
        year.connect(sqlca);
        QString error;
        if (!grid.setDataObject(QStringLiteral("d_jzyjbrdjcx"), &error))
            qFatal("bench: %s", qPrintable(error));
        grid.setTransObject(&sqlca);
        if (grid.retrieve({rt::Value(year.begin()), rt::Value(year.end()), rt::Value(0.0)}) <= 0)
            qFatal("bench: the year did not retrieve: %s", qPrintable(sqlca.sqlErrText()));
    }

    qint32 rows() const { return qint32(grid.rowCount()); }
};

// Find next from the first row to the last for a value no row holds: the
// row found (none) and, as the rows, every row there is.
void findMiss(benchmark::State &state, const char *column, const char *value, bool wholeCell)
{
    Year year;
    zivuz::w_find dialog;
    dialog.setActiveGrid(&year.grid);
    dialog.is_column = QLatin1String(column);
    dialog.sle_value.setText(QString::fromUtf8(value));
    dialog.cbx_wholeword.setChecked(wholeCell);
    const QString wanted = QString::fromUtf8(value).toLower();
    const int columnNumber = year.grid.columnNumber(QLatin1String(column));
    bench::comparePair(
        state,
        [&] {
            const qint32 found = dialog.wf_find(1, year.rows());
            return bench::Rows(year.rows(), quint64(found));
        },
        // The floor: the same cells read and compared by hand, with no expression.
        [&] {
            qint32 found = 0;
            for (qint32 row = 1; row <= year.rows() && found == 0; ++row) {
                const QString cell = year.grid.getItem(row, columnNumber).toString().toLower();
                if (wholeCell ? cell == wanted : cell.contains(wanted))
                    found = row;
            }
            return bench::Rows(year.rows(), quint64(found));
        });
}

// Text anywhere in the cell, without regard to case: Pos(Lower(brxm), …) > 0.
void BM_FindNextMissInText(benchmark::State &state)
{
    findMiss(state, "brxm", "不在这一年里", false);
}
BENCHMARK(BM_FindNextMissInText)->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(10));

void BM_FindNextMissWholeCell(benchmark::State &state)
{
    findMiss(state, "brxm", "不在这一年里", true);
}
BENCHMARK(BM_FindNextMissWholeCell)->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(10));

// A temperature no patient had, compared as a number.
void BM_FindNextMissInNumbers(benchmark::State &state)
{
    Year year;
    zivuz::w_find dialog;
    dialog.setActiveGrid(&year.grid);
    dialog.is_column = QStringLiteral("tw");
    dialog.sle_value.setText(QStringLiteral("12.3"));
    bench::measure(state, [&] {
        const qint32 found = dialog.wf_find(1, year.rows());
        if (found != 0)
            bench::fail(state, QStringLiteral("12.3 was found in row %1").arg(found));
        return bench::Rows(year.rows());
    });
}
BENCHMARK(BM_FindNextMissInNumbers)->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(10));

void BM_ReplaceAllTenThousandCells(benchmark::State &state)
{
    rt::testing::FakeServices fakes;
    host::u_qbv_dw grid;
    // On screen, as a user replaces in it: each change is gathered until the run ends.
    grid.widget()->resize(1280, 800);
    grid.widget()->show();
    zivuz::w_replace dialog;
    dialog.setActiveGrid(&grid);
    for (auto _ : state) {
        state.PauseTiming();
        fill(grid, kReplaced, QStringLiteral("急诊内科 abc 第五列"));
        dialog.is_column = QStringLiteral("t5");
        dialog.sle_value.setText(QStringLiteral("ABC"));
        dialog.sle_replace.setText(QStringLiteral("abcd"));
        fakes.messageBox.shown.clear();
        state.ResumeTiming();
        dialog.triggerEvent(QStringLiteral("kfx_replaceall"));
        if (dialog.ii_counter != kReplaced)
            bench::fail(state, fakes.messageBox.shown.value(0).text);
    }
    state.counters["cells"] = double(dialog.ii_counter);
}
BENCHMARK(BM_ReplaceAllTenThousandCells)->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(5));

} // namespace
