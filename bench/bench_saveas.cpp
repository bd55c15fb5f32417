// Saving a year of triage registrations (150,000 rows of 40 columns) from a
// data window to a tab-separated text file and to an .xlsx workbook, as the
// export of the report windows does.
//
//     build/relwithdebinfo/bench/bench_saveas
//
// Goals: text under 2 s, workbook under 10 s.

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/saveas.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// BENCH_ROWS makes a smaller year, for profiling.
const int kRows = qEnvironmentVariableIsSet("BENCH_ROWS") ? qEnvironmentVariableIntValue("BENCH_ROWS") : 150000;
constexpr int kTextColumns = 24;
constexpr int kNumberColumns = 10;
constexpr int kDateColumns = 6;

const char *const kDepartments[] = {"内科", "外科", "儿科", "妇产科", "骨科", "神经内科", "眼科", "急诊"};

// An external data window of the registrations' shape: texts, numbers with a
// display format, datetimes, every column with a heading and a width.
dw::Definition definition()
{
    QString yaml = QStringLiteral("name: d_reg\ncolumns:\n");
    QString headings;
    int x = 9;
    const auto column = [&](const QString &name, const QString &rest) {
        yaml += QStringLiteral("  - {name: %1, x: %2, width: 300, %3}\n").arg(name).arg(x).arg(rest);
        headings += QStringLiteral("  - {type: text, name: %1_t, band: header, text: 列%1}\n").arg(name);
        x += 310;
    };
    for (int i = 0; i < kTextColumns; ++i)
        column(QStringLiteral("t%1").arg(i), QStringLiteral("type: char(100)"));
    for (int i = 0; i < kNumberColumns; ++i)
        column(QStringLiteral("n%1").arg(i), QStringLiteral("type: decimal(2), format: \"#,##0.00\""));
    for (int i = 0; i < kDateColumns; ++i)
        column(QStringLiteral("d%1").arg(i), QStringLiteral("type: datetime, format: \"yyyy-mm-dd hh:mm\""));
    yaml += QStringLiteral("objects:\n") + headings;
    QString error;
    auto d = dw::parseDefinition(yaml.toUtf8(), QStringLiteral("d_reg"), error);
    if (!d)
        qFatal("bench: %s", qPrintable(error));
    return *d;
}

struct Year
{
    dw::DataWindow dw;
    QTemporaryDir dir;

    Year()
    {
        dw.setDefinition(definition());
        std::mt19937 rng(7);
        const QDateTime start(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
        for (int r = 0; r < kRows; ++r) {
            const long row = dw.insertRow(0);
            int c = 1;
            for (int i = 0; i < kTextColumns; ++i) {
                dw.setItem(row, c++, i % 3 == 0 ? rt::Value(QString::fromUtf8(kDepartments[rng() % 8]))
                                                : rt::Value(QStringLiteral("R%1-%2").arg(r).arg(rng() % 1000)));
            }
            for (int i = 0; i < kNumberColumns; ++i)
                dw.setItem(row, c++, rt::Value(*rt::Decimal::fromDouble(double(rng() % 20000) / 100.0)));
            for (int i = 0; i < kDateColumns; ++i)
                dw.setItem(row, c++, rt::Value(start.addSecs(qint64(r) * 210 + i * 60)));
        }
    }
};

Year &year()
{
    static Year y;
    return y;
}

void save(benchmark::State &state, dw::SaveAsType type, const char *name)
{
    const QString path = year().dir.filePath(QString::fromLatin1(name));
    for (auto _ : state) {
        QString error;
        if (dw::saveAs(year().dw, path, type, true, &error) != 1)
            state.SkipWithError(qPrintable(error));
    }
    state.counters["rows"] = double(year().dw.rowCount());
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

void BM_SaveText(benchmark::State &state) { save(state, dw::SaveAsType::Text, "reg.txt"); }
BENCHMARK(BM_SaveText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveCsv(benchmark::State &state) { save(state, dw::SaveAsType::Csv, "reg.csv"); }
BENCHMARK(BM_SaveCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveXlsx(benchmark::State &state) { save(state, dw::SaveAsType::Xlsx, "reg.xlsx"); }
BENCHMARK(BM_SaveXlsx)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    year();   // the rows are made once, outside the measurements
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
