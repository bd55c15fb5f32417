// Fuzzes the data window expression language as data windows evaluate it:
// each input, read as UTF-8 text, is one expression, evaluated for every row
// of a small registration data window (and for rows that are not there), then
// used as a Find condition and as a filter, which is taken off again.

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

// Columns of every kind, a code table, a group and a computed field, so that
// names, #n, lookupdisplay, aggregates by group and describe all resolve.
const char *kRegistrations = R"yaml(name: d_fuzz
arguments:
  - {name: adt_begin, type: datetime}
  - {name: as_ksmc, type: string}
columns:
  - {name: jlxh, type: long}
  - {name: brxm, type: char(20)}
  - {name: ksmc, type: char(10), values: "内科\t1/外科\t2/"}
  - {name: tw, type: decimal(1)}
  - {name: nl, type: number}
  - {name: rysj, type: datetime}
  - {name: csrq, type: date}
  - {name: lksj, type: time}
groups:
  - {level: 1, columns: [ksmc]}
bands:
  header: {height: 80}
  detail: {height: 72}
  summary: {height: 72}
objects:
  - {type: compute, name: total, band: summary, expression: "sum(tw for all)"}
)yaml";

dw::DataWindow &registrations()
{
    static dw::DataWindow *dw = [] {
        auto *d = new dw::DataWindow;
        QString error;
        auto definition = dw::parseDefinition(kRegistrations, QStringLiteral("d_fuzz.dw.yaml"), error);
        if (!definition) {
            std::fprintf(stderr, "expression_fuzz: %s\n", qPrintable(error));
            std::abort();
        }
        d->setDefinition(*definition);
        d->setSort(QStringLiteral("jlxh A"));
        const QDateTime arrival(QDate(2014, 4, 23), QTime(8, 30, 0), Qt::UTC);
        for (int i = 0; i < 3; ++i) {
            const long row = d->insertRow(0);
            d->setItem(row, QStringLiteral("jlxh"), rt::Value(qint32(row)));
            d->setItem(row, QStringLiteral("brxm"), i == 2 ? rt::Value() : rt::Value(QStringLiteral("病人%1").arg(row)));
            d->setItem(row, QStringLiteral("ksmc"), rt::Value(QString::number(i % 2 + 1)));
            d->setItem(row, QStringLiteral("tw"), rt::Value(36.5 + i));
            d->setItem(row, QStringLiteral("nl"), rt::Value(double(30 * i)));
            d->setItem(row, QStringLiteral("rysj"), rt::Value(arrival.addSecs(3600 * i)));
            d->setItem(row, QStringLiteral("csrq"), rt::Value(QDate(1980 + i, 5, 6)));
            d->setItem(row, QStringLiteral("lksj"), rt::Value(QTime(9 + i, 15)));
        }
        return d;
    }();
    return *dw;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    dw::DataWindow &dw = registrations();
    const QString expression = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (long row = 0; row <= dw.rowCount() + 1; ++row) {
        QString error;
        dw.evaluate(expression, row, &error);
    }
    dw.find(expression, 1, dw.rowCount());
    dw.find(expression, dw.rowCount(), 1);
    if (dw.setFilter(expression) == 1) {
        dw.filter();
        dw.setFilter(QString());
        dw.filter();
        // The rows in their first order again, for the next input.
        dw.sort();
    }
    return 0;
}
