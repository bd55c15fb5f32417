#pragma once

// For the tests of the leave reports: the department of the registration
// queries (a server file of its own, its clock fixed at kServerNow, sqlca
// connected), the frame open, and counts written by hand that read the same
// file straight through SQLite.

#include "kelvra_report/regqueries/regquery_testing.h"
#include "platform/host/windows/w_main.h"
#include "platform/testing/fakeservices.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace roomstays::testing {

using regqueries::testing::kInstitution;
using regqueries::testing::kServerNow;

class Leaves : public regqueries::testing::Department
{
protected:
    void SetUp() override
    {
        Department::SetUp();
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
        frame = host::w_main::current();
        ASSERT_NE(frame, nullptr);
    }

    // An entry (its department, nullptr: none) and the leave of the same
    // triage record, at its time with its stay reason (nullptr: none).
    QStringList stay(int n, const char *ksmc, const char *lqsj, const char *zlyy, bool withEntry = true,
                     const char *entered = "2024-01-31 09:00:00") const
    {
        const QString key = QStringLiteral("S%1").arg(n);
        auto text = [](const char *t) { return t ? QStringLiteral("'%1'").arg(QString::fromUtf8(t)) : QStringLiteral("NULL"); };
        QStringList out{triage(key, "2024-01-31 08:00:00", "Ⅲ级")};
        if (withEntry)
            out << QStringLiteral("INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj, ksmc) VALUES (%1, '%2', %3, %4)")
                       .arg(n).arg(key, date(entered), text(ksmc));
        out << QStringLiteral("INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj, zlyy) VALUES (%1, '%2', %3, %4)")
                   .arg(n).arg(key, date(lqsj), text(zlyy));
        return out;
    }

    // The rows of a select straight through SQLite, each row's values joined by "|".
    QStringList plain(const char *sql, const QStringList &binds) const
    {
        sqlite3 *db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(server.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // The text columns name the stand-in's GBK order; the counts here
        // group and compare texts, for which their bytes do.
        sqlite3_create_collation(db, "GBK", SQLITE_UTF8, nullptr, [](void *, int n1, const void *a, int n2, const void *b) {
            const int c = std::memcmp(a, b, size_t(std::min(n1, n2)));
            return c != 0 ? c : n1 - n2;
        });
        sqlite3_stmt *st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        QList<QByteArray> kept;
        for (int i = 0; i < binds.size(); ++i) {
            kept << binds[i].toUtf8();
            sqlite3_bind_text(st, i + 1, kept.last().constData(), -1, SQLITE_STATIC);
        }
        QStringList out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList values;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            out << values.join(u'|');
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : services.messageBox.shown)
            out << m.title + QLatin1Char('|') + m.text;
        return out;
    }

    rt::testing::FakeServices services;
    host::w_main *frame = nullptr;
};

} // namespace roomstays::testing
