// Saving the demo year's triage registrations (bench/demo_year.h: about
// 146,000 rows of the triage grid's 38 stored columns, numbers and dates with
// a display format) from a data window to a tab-separated text file, a
// comma-separated one and an .xlsx workbook, as the export of the report
// windows does; against the same file written by hand from the data window's
// storage on one thread (the text files compared byte for byte, the
// workbooks' rows read back).
//
//     build/relwithdebinfo/bench/bench_saveas
//
// Goals: text under 2 s, workbook under 10 s.

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "bench/registrations.h"
#include "bench/workbook_rows.h"
#include "platform/base/gbk.h"
#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/saveas.h"
#include "platform/runtime/sql/transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>

namespace {

constexpr char kNumberFormat[] = "#,##0.00";
constexpr char kDateFormat[] = "yyyy-mm-dd hh:mm";

// A data window of the registrations: every column with a heading and a
// width, numbers and dates with a display format.
dw::Definition definition()
{
    QString yaml = QStringLiteral("name: d_reg\ncolumns:\n");
    QString headings;
    int x = 9;
    for (const bench::RegistrationColumn &c : bench::registrationColumns()) {
        const dw::ColumnType type = *dw::ColumnType::parse(c.type);
        QString format;
        if (type.isNumber())
            format = QStringLiteral(", format: \"%1\"").arg(QLatin1String(kNumberFormat));
        else if (c.type == QLatin1String("datetime"))
            format = QStringLiteral(", format: \"%1\"").arg(QLatin1String(kDateFormat));
        yaml += QStringLiteral("  - {name: %1, dbname: %2, type: %3, x: %4, width: 300%5}\n")
                    .arg(c.name, c.dbName, c.type)
                    .arg(x)
                    .arg(format);
        headings += QStringLiteral("  - {type: text, name: %1_t, band: header, text: %1}\n").arg(c.name);
        x += 310;
    }
    yaml += QStringLiteral("objects:\n") + headings;
    QString error;
    auto d = dw::parseDefinition(yaml.toUtf8(), QStringLiteral("d_reg"), error);
    if (!d)
        qFatal("bench: %s", qPrintable(error));
    return *d;
}

// The year's registrations in the data window, retrieved once.
struct Year
{
    rt::Transaction sqlca;
    dw::DataWindow dw;
    QTemporaryDir dir;

    Year()
    {
        dw::Definition d = definition();
        d.select = bench::registrationsSelect();
        d.arguments = {dw::Argument{QStringLiteral("RQ1"), dw::Argument::Type::DateTime}};
        dw.setDefinition(d);
        bench::DemoYear::get().connect(sqlca);
        dw.setTransObject(&sqlca);
        if (dw.retrieve({rt::Value(bench::DemoYear::get().begin())}) <= 0)
            qFatal("bench: the year did not retrieve: %s", qPrintable(sqlca.sqlErrText()));
    }

    QString file(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

Year &year()
{
    static Year y;
    return y;
}

// What a text field holds when the separator or a line end is in it.
QString field(QStringView text, QChar separator)
{
    const bool quoted = text.contains(separator) || text.contains(u'\n') || text.contains(u'\r')
        || (separator != u'\t' && text.contains(u'"'));
    if (!quoted)
        return text.toString();
    return u'"' + text.toString().replace(u'"', QLatin1String("\"\"")) + u'"';
}

// A naive date-time of seconds since 1970 as "yyyy-mm-dd hh:mm" shows it.
void appendDateTime(QString &text, qint64 seconds)
{
    const qint64 days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const qint64 minute = (seconds - days * 86400) / 60;
    const QDate date = QDate::fromJulianDay(QDate(1970, 1, 1).toJulianDay() + days);
    char out[32];
    const int n = std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d", date.year(), date.month(), date.day(),
                                int(minute / 60), int(minute % 60));
    text += QLatin1StringView(out, n);
}

// A number as "#,##0.00" shows it.
void appendGrouped(QString &text, double value)
{
    char digits[64];
    const int n = std::snprintf(digits, sizeof digits, "%.2f", value);
    const int sign = digits[0] == '-' ? 1 : 0;
    const int whole = n - 3 - sign;
    text += QLatin1StringView(digits, sign);
    for (int i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0)
            text += u',';
        text += QLatin1Char(digits[sign + i]);
    }
    text += QLatin1StringView(digits + n - 3, 3);
}

// The delimited file written by hand: headings, then every cell as its
// format shows it, read straight from the storage; GBK, CR LF.
bench::Rows writeDelimited(const dw::DataWindow &window, const QString &path, QChar separator)
{
    const dw::DataSet &rows = window.data();
    const dw::Definition &d = window.definition();
    QString number;
    QString text;
    for (size_t c = 0; c < d.columns.size(); ++c)
        text += (c ? QString(separator) : QString()) + d.columns[c].name;
    text += QLatin1String("\r\n");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("bench: %s: %s", qPrintable(path), qPrintable(out.errorString()));
    out.write(gbk::encode(text));
    qint64 written = 0;
    for (const dw::DataSet::RowId id : rows.rows(dw::Buffer::Primary)) {
        text.clear();
        for (int c = 1; c <= rows.columnCount(); ++c) {
            if (c > 1)
                text += separator;
            const dw::CellColumn &column = rows.column(c);
            if (column.isNull(id))
                continue;
            if (column.storesText()) {
                text += field(column.text(id), separator);
            } else if (column.storesDates()) {
                appendDateTime(text, column.seconds(id));
            } else {
                number.clear();
                appendGrouped(number, column.number(id));
                text += field(number, separator);
            }
        }
        text += QLatin1String("\r\n");
        out.write(gbk::encode(text));
        ++written;
    }
    return bench::Rows(written);
}

// The workbook written by hand through the same library on one thread:
// headings in bold, texts, numbers and dates as numbers with their formats.
bench::Rows writeWorkbook(const dw::DataWindow &window, const QString &path)
{
    const dw::DataSet &rows = window.data();
    const dw::Definition &d = window.definition();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "d_reg");
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *number = workbook_add_format(book);
    format_set_num_format(number, kNumberFormat);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, kDateFormat);
    for (size_t c = 0; c < d.columns.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), d.columns[c].name.toUtf8().constData(), bold);
    lxw_row_t row = 1;
    for (const dw::DataSet::RowId id : rows.rows(dw::Buffer::Primary)) {
        for (int c = 1; c <= rows.columnCount(); ++c) {
            const dw::CellColumn &column = rows.column(c);
            const auto col = lxw_col_t(c - 1);
            if (column.isNull(id))
                continue;
            if (column.storesText()) {
                worksheet_write_string(sheet, row, col, column.text(id).toUtf8().constData(), nullptr);
            } else if (column.storesDates()) {
                const QDateTime at = QDateTime::fromSecsSinceEpoch(column.seconds(id), Qt::UTC);
                lxw_datetime dt{at.date().year(), at.date().month(), at.date().day(),
                                at.time().hour(), at.time().minute(), double(at.time().second())};
                worksheet_write_number(sheet, row, col, lxw_datetime_to_excel_datetime(&dt), date);
            } else {
                worksheet_write_number(sheet, row, col, column.number(id), number);
            }
        }
        ++row;
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        qFatal("bench: %s: the workbook did not close", qPrintable(path));
    return bench::Rows(qint64(row) - 1);
}

// The bytes of a file, as a checksum.
quint64 contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? bench::Rows::checksumOf(file.readAll()) : 0;
}

bench::Rows save(const QString &path, dw::SaveAsType type)
{
    QString error;
    if (dw::saveAs(year().dw, path, type, true, &error) != 1)
        qFatal("bench: %s: %s", qPrintable(path), qPrintable(error));
    return bench::Rows(year().dw.rowCount());
}

// The two files compared byte for byte once, untimed.
void compareDelimited(benchmark::State &state, dw::SaveAsType type, QChar separator, const char *name,
                      const char *byHand)
{
    const QString saved = year().file(name), written = year().file(byHand);
    bench::comparePair(
        state,
        [&](bool checksum) {
            const bench::Rows rows = save(saved, type);
            return checksum ? bench::Rows(rows.count, contents(saved)) : rows;
        },
        [&](bool checksum) {
            const bench::Rows rows = writeDelimited(year().dw, written, separator);
            return checksum ? bench::Rows(rows.count, contents(written)) : rows;
        });
    state.counters["file_MB"] = double(QFileInfo(saved).size()) / 1e6;
}

void BM_SaveText(benchmark::State &state)
{
    compareDelimited(state, dw::SaveAsType::Text, u'\t', "reg.txt", "hand.txt");
}
BENCHMARK(BM_SaveText)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

void BM_SaveCsv(benchmark::State &state)
{
    compareDelimited(state, dw::SaveAsType::Csv, u',', "reg.csv", "hand.csv");
}
BENCHMARK(BM_SaveCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

// The workbooks' rows, headings included, read back once, untimed.
void BM_SaveXlsx(benchmark::State &state)
{
    const QString saved = year().file("reg.xlsx"), written = year().file("hand.xlsx");
    bench::comparePair(
        state,
        [&](bool checksum) {
            const bench::Rows rows = save(saved, dw::SaveAsType::Xlsx);
            return checksum ? bench::Rows(bench::workbookRows(saved)) : bench::Rows(rows.count + 1);
        },
        [&](bool checksum) {
            const bench::Rows rows = writeWorkbook(year().dw, written);
            return checksum ? bench::Rows(bench::workbookRows(written)) : bench::Rows(rows.count + 1);
        });
    state.counters["file_MB"] = double(QFileInfo(saved).size()) / 1e6;
}
BENCHMARK(BM_SaveXlsx)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(3));

} // namespace
