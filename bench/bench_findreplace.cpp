// The grid dialogs over a year of triage registrations (150,000 rows of 40
// columns): find next that finds nothing, which reads every row (target under
// 200 ms), against the same reading written by hand; and Replace All over
// 10,000 matching cells (target under 1 s).
//
//     build/relwithdebinfo/bench/bench_findreplace

#include "platform/datawindow/loader.h"
#include "platform/host/u_qbv_dw.h"
#include "platform/runtime/services/fakes.h"
#include "zivuz/findreplace/w_find.h"
#include "zivuz/findreplace/w_replace.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kYear = 150000;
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

struct Year
{
    rt::testing::FakeServices fakes;
    host::u_qbv_dw grid;
    Year() { fill(grid, kYear, QStringLiteral("急诊内科 第五列")); }
};

void find(benchmark::State &state, const char *column, const char *value, bool wholeCell)
{
    Year year;
    zivuz::w_find dialog;
    dialog.setActiveGrid(&year.grid);
    dialog.is_column = QLatin1String(column);
    dialog.sle_value.setText(QString::fromUtf8(value));
    dialog.cbx_wholeword.setChecked(wholeCell);
    for (auto _ : state) {
        if (dialog.wf_find(1, kYear) != 0)
            state.SkipWithError("the value was found");
    }
    state.counters["rows"] = double(year.grid.rowCount());
}

// Text anywhere in the cell, without regard to case: Pos(Lower(t5), …) > 0.
void BM_FindNextMissInText(benchmark::State &state)
{
    find(state, "t5", "不在这一年里", false);
}
BENCHMARK(BM_FindNextMissInText)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FindNextMissWholeCell(benchmark::State &state)
{
    find(state, "t5", "不在这一年里", true);
}
BENCHMARK(BM_FindNextMissWholeCell)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FindNextMissInNumbers(benchmark::State &state)
{
    find(state, "n3", "12345.67", false);
}
BENCHMARK(BM_FindNextMissInNumbers)->Unit(benchmark::kMillisecond)->Iterations(10);

// The floor: the same cells read and compared by hand, with no expression.
void BM_MissReadByHand(benchmark::State &state)
{
    Year year;
    const QString wanted = QStringLiteral("不在这一年里");
    const int column = year.grid.columnNumber(QStringLiteral("t5"));
    for (auto _ : state) {
        long found = 0;
        for (long row = 1; row <= kYear && found == 0; ++row) {
            if (year.grid.getItem(row, column).toString().toLower().contains(wanted))
                found = row;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_MissReadByHand)->Unit(benchmark::kMillisecond)->Iterations(10);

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
            state.SkipWithError(qPrintable(fakes.messageBox.shown.value(0).text));
    }
    state.counters["cells"] = double(dialog.ii_counter);
}
BENCHMARK(BM_ReplaceAllTenThousandCells)->Unit(benchmark::kMillisecond)->Iterations(5);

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
