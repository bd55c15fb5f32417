#pragma once

// For the tests of the statistics windows: the registration queries' small
// department (regquery_testing.h) with a frame to open the windows in, a plain
// SQLite connection to the same file for the independent counts, and the
// crosstab's cells read out by row, column group and value.

#include "kelvra_report/regqueries/regquery_testing.h"
#include "kelvra_report/triagestats/rows_testing.h"
#include "kelvra_report/triagestats/w_statwindow.h"
#include "platform/base/backend.h"
#include "platform/datawindow/crosstab.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/controls/editmask.h"
#include "platform/testing/fakeservices.h"
#include "platform/testing/driving.h"
#include "zivuz/conditions/w_filter.h"

#include <QCoreApplication>
#include <QMap>

#include <sqlite3.h>

#include <cstring>
#include <memory>

namespace triagestats::testing {

// The filter dialog is opened by class name only; this keeps its class in
// the test program.
inline const std::function<std::unique_ptr<rt::Window>()> filterClass = [] {
    return std::make_unique<zivuz::w_filter>();
};

// "row key|column key…|value number" → the cell, for every cell that holds a value.
using Cells = QMap<QString, double>;

class Statistics : public regqueries::testing::Department
{
protected:
    void SetUp() override
    {
        Department::SetUp();
        ASSERT_TRUE(server.runScript(zivuz::testing::dbFolder() + QStringLiteral("/schema/codes.sql"))
                    && server.runScript(zivuz::testing::dbFolder() + QStringLiteral("/schema/conditions.sql")))
            << server.error.text.toStdString();
        run({"INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb) VALUES ('1', '内科', 1, 1)",
             "INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb) VALUES ('2', '外科', 2, 1)",
             "INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb) VALUES ('12', '儿科', 3, 1)",
             "INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb) VALUES ('5', '眼科', 5, 0)"});
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
        frame = host::w_main::current();
        ASSERT_NE(frame, nullptr);
    }

    template <class W>
    W *openStats(const char *className)
    {
        EXPECT_EQ(frame->openSheet(QLatin1String(className)), 1);
        auto *w = dynamic_cast<W *>(frame->sheet(QLatin1String(className)));
        EXPECT_NE(w, nullptr);
        QCoreApplication::processEvents();
        return w;
    }

    static void setPeriod(rt::EditMask &beginDate, rt::EditMask &beginTime, rt::EditMask &endDate,
                          rt::EditMask &endTime, const char *begin, const char *end)
    {
        const QString b = QLatin1String(begin), e = QLatin1String(end);
        beginDate.setText(b.left(10));
        beginTime.setText(b.mid(11));
        endDate.setText(e.left(10));
        endTime.setText(e.mid(11));
    }

    // Answers the filter dialog with the condition and its readable text, as
    // its OK does, or cancels it with an empty answer.
    static void answerFilter(const QString &answer)
    {
        rt::testing::whenOpened(QStringLiteral("w_filter"), [answer](rt::Window &dialog) {
            if (answer.isEmpty())
                dialog.close();
            else
                dialog.closeWithReturn(answer);
        });
    }

    static QString line(const w_statwindow &w, const char *object)
    {
        return w.dw_1.describe(QLatin1String(object) + QStringLiteral(".Text"));
    }

    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : services.messageBox.shown)
            out << m.title + QLatin1Char('|') + m.text;
        return out;
    }

    // The report's cells; the row key is the crosstab's first row column.
    static Cells cells(const w_statwindow &w)
    {
        Cells out;
        const dw::Crosstab *x = w.dw_1.crosstab();
        if (!x)
            return out;
        const QString rowColumn = x->design().crosstab->rows.first().trimmed();
        const int values = int(x->design().crosstab->values.size());
        for (long r = 1; r <= w.dw_1.rowCount(); ++r) {
            const QString rowKey = w.dw_1.getItemString(r, rowColumn);
            for (int g = 1; g <= x->groupCount(); ++g) {
                for (int v = 1; v <= values; ++v) {
                    const rt::Value cell = w.dw_1.getItem(r, x->valueColumns(v)[size_t(g - 1)]);
                    if (!cell.isNull())
                        out.insert(QStringList{rowKey, x->groupKeys(g).join(u'|'), QString::number(v)}.join(u'|'),
                                   cell.toDouble());
                }
            }
        }
        return out;
    }

    // The same cells from a hand-written query over the file in plain SQLite:
    // each result row is the row key, the column keys, then one number per
    // value.
    Cells plainCells(const QString &sql, int keys) const
    {
        Cells out;
        sqlite3 *db = nullptr;
        EXPECT_EQ(sqlite3_open(server.path.toUtf8().constData(), &db), SQLITE_OK);
        // The stand-in declares its texts in GBK order; equality is all these
        // queries ask of it.
        sqlite3_create_collation(db, "GBK", SQLITE_UTF8, nullptr,
                                 [](void *, int n1, const void *a, int n2, const void *b) {
                                     const int c = std::memcmp(a, b, size_t(std::min(n1, n2)));
                                     return c != 0 ? c : n1 - n2;
                                 });
        sqlite3_stmt *st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QStringList key;
            for (int k = 0; k <= keys; ++k)
                key << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, k)));
            const int columns = sqlite3_column_count(st);
            for (int v = keys + 1; v < columns; ++v) {
                if (sqlite3_column_type(st, v) != SQLITE_NULL)
                    out.insert((key + QStringList{QString::number(v - keys)}).join(u'|'), sqlite3_column_double(st, v));
            }
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    // The rows of a select on the test's server, sorted (rows_testing.h).
    QStringList sortedRows(const QString &sql, const std::vector<std::pair<QString, backend::Datum>> &binds)
    {
        const std::unique_ptr<backend::Session> session = server.connect();
        EXPECT_TRUE(session);
        return session ? testing::sortedRows(*session, sql, binds) : QStringList();
    }

    rt::testing::FakeServices services;
    host::w_main *frame = nullptr;
};

} // namespace triagestats::testing
