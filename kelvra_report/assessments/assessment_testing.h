#pragma once

// For the tests of the assessment queries: the department of the
// registration queries (a server file of its own, its clock fixed at
// kServerNow, sqlca connected) with triage registrations of patients born in
// 1900, 1980, the server's year and on no known day, and admission and trauma
// assessments of them on the edges of February, one of a triage record that
// is not there. Counts written by hand read the same file straight through
// SQLite.

#include "kelvra_report/assessments/w_assessmentquery.h"
#include "kelvra_report/regqueries/regquery_testing.h"
#include "platform/host/windows/w_main.h"
#include "platform/testing/fakeservices.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace assessments::testing {

using regqueries::testing::kInstitution;
using regqueries::testing::kServerNow;

// One window of the family and what its rows come from.
struct Query
{
    const char *window;
    const char *table;
    const char *entryWindow;
    bool lockLiftsYear;
};
inline constexpr Query kQueries[] = {
    {"w_jzrypgdjcx", "jz_jzrypgdjb", "w_jzrypgdj", true},
    {"w_jzcspgdjcx", "jz_jzcspgdjb", "w_jzcspgdj", false},
};

class Assessments : public regqueries::testing::Department
{
protected:
    void SetUp() override
    {
        Department::SetUp();
        run({triage(QStringLiteral("T1"), "2024-01-31 23:00:00", "Ⅰ级",
                    {QStringLiteral("csrq = ") + date("1900-01-01 00:00:00"), QStringLiteral("xb = '男'")}),
             triage(QStringLiteral("T2"), "2024-02-15 11:00:00", "Ⅱ级", {QStringLiteral("xb = '女'")}),
             triage(QStringLiteral("T3"), "2024-02-29 23:00:00", "Ⅲ级",
                    {QStringLiteral("csrq = NULL"), QStringLiteral("xb = '男'")}),
             triage(QStringLiteral("T4"), "2024-03-01 07:00:00", "Ⅳ级",
                    {QStringLiteral("csrq = ") + date("2024-01-02 00:00:00"), QStringLiteral("xb = '女'")})});
        for (const Query &q : kQueries) {
            const QString table = QLatin1String(q.table);
            auto row = [&](int jlxh, const char *yjjlxh, const char *djrq) {
                return QStringLiteral("INSERT INTO %1 (jlxh, yjjlxh, mbxh, djr, djrq, xgr, xgrq) "
                                      "VALUES (%2, '%3', 1, '0002', %4, '0003', %4)")
                    .arg(table)
                    .arg(jlxh)
                    .arg(QLatin1String(yjjlxh), date(djrq));
            };
            run({row(1, "T1", "2024-02-01 00:00:00"),   // on the begin
                 row(2, "T2", "2024-02-15 12:00:00"),
                 row(3, "T3", "2024-02-29 23:59:59"),   // on the end
                 row(4, "T4", "2024-03-01 08:00:00"),
                 row(5, "GONE", "2024-02-10 09:00:00"),   // its triage record is not there
                 row(6, "T2", "2023-01-15 08:00:00")});
        }
        run({"UPDATE jz_jzcspgdjb SET crams = 7, rts = 11, gcs = 13 WHERE jlxh = 2"});
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
        frame = host::w_main::current();
        ASSERT_NE(frame, nullptr);
    }

    w_assessmentquery *openQuery(const char *className)
    {
        EXPECT_EQ(frame->openSheet(QLatin1String(className)), 1);
        auto *w = dynamic_cast<w_assessmentquery *>(frame->sheet(QLatin1String(className)));
        EXPECT_NE(w, nullptr);
        QCoreApplication::processEvents();
        return w;
    }

    static void setPeriod(w_assessmentquery &w, const char *beginDate, const char *beginTime, const char *endDate,
                          const char *endTime)
    {
        w.uo_1.em_1.setText(QLatin1String(beginDate));
        w.uo_1.em_3.setText(QLatin1String(beginTime));
        w.uo_1.em_2.setText(QLatin1String(endDate));
        w.uo_1.em_4.setText(QLatin1String(endTime));
    }

    static QStringList records(const w_assessmentquery &w)
    {
        QStringList out;
        for (long r = 1; r <= w.dw_1.rowCount(); ++r)
            out << w.dw_1.getItemString(r, QStringLiteral("jlxh"));
        return out;
    }

    static QString line(const w_assessmentquery &w, const char *object)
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

    // The record numbers of the assessments with their triage registration
    // in the period, newest first, that also meet the condition (over "a",
    // the assessment, and "t", the triage registration), counted straight
    // through SQLite on the server's file.
    QStringList counted(const Query &q, const char *begin, const char *end, const char *where = "1 = 1") const
    {
        sqlite3 *db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(server.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // The text columns name the stand-in's GBK order; these counts only
        // compare texts for equality, for which the bytes do.
        sqlite3_create_collation(db, "GBK", SQLITE_UTF8, nullptr, [](void *, int n1, const void *a, int n2, const void *b) {
            const int c = std::memcmp(a, b, size_t(std::min(n1, n2)));
            return c != 0 ? c : n1 - n2;
        });
        const QByteArray sql = QStringLiteral("SELECT a.jlxh FROM %1 a JOIN jz_jzyjbrdjb t ON a.yjjlxh = t.jlxh "
                                              "WHERE a.djrq BETWEEN ?1 AND ?2 AND (%2) ORDER BY a.djrq DESC")
                                   .arg(QLatin1String(q.table), QString::fromUtf8(where))
                                   .toUtf8();
        sqlite3_stmt *st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_bind_text(st, 1, begin, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, end, -1, SQLITE_STATIC);
        QStringList out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::number(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    rt::testing::FakeServices services;
    host::w_main *frame = nullptr;
};

} // namespace assessments::testing
