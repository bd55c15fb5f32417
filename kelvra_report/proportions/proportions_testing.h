#pragma once

// For the tests of the proportion graph: a small department on a server file
// (registrations of February 2024 with their room entries and departures),
// the condition library, the frame open, user 0002 signed in, fake services,
// and a plain SQLite connection to the same file for the independent counts.

#include "kelvra_report/regqueries/regquery_testing.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/message.h"
#include "platform/testing/fakeservices.h"
#include "zivuz/conditions/sqlliteral.h"
#include "zivuz/conditions/w_filter.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace proportions::testing {

class Proportions : public regqueries::testing::Department
{
protected:
    void SetUp() override
    {
        Department::SetUp();
        const QString db = zivuz::testing::dbFolder();
        ASSERT_TRUE(server.runScript(db + QStringLiteral("/schema/conditions.sql"))
                    && server.runScript(db + QStringLiteral("/schema/log.sql")))
            << server.error.text.toStdString();
        // Six triage registrations in February and one in January; four of
        // them entered the rooms, three of those left.
        run({triage(QStringLiteral("B1"), "2024-02-01 08:00:00", "Ⅰ级", {"ksmc = '内科'", "xb = '男'"}),
             triage(QStringLiteral("B2"), "2024-02-02 09:00:00", "Ⅱ级", {"ksmc = '外科'", "xb = '女'"}),
             triage(QStringLiteral("B3"), "2024-02-03 10:00:00", "Ⅲ级", {"ksmc = '内科'", "xb = '男'"}),
             triage(QStringLiteral("B4"), "2024-02-04 11:00:00", "Ⅳ级", {"ksmc = '儿科'", "xb = '男'"}),
             triage(QStringLiteral("B5"), "2024-02-05 12:00:00", "Ⅲ级", {"ksmc = '内科'", "xb = '女'"}),
             triage(QStringLiteral("B6"), "2024-02-29 23:00:00", "Ⅱ级", {"ksmc = '外科'", "xb = '女'"}),
             triage(QStringLiteral("B7"), "2024-01-31 23:59:00", "Ⅱ级", {"ksmc = '内科'", "xb = '男'"}),
             entry(1, "B1", "2024-02-01 09:00:00", "胸痛"), entry(2, "B2", "2024-02-02 10:00:00", "腹痛"),
             entry(3, "B3", "2024-02-03 11:00:00", "胸痛待查"), entry(4, "B7", "2024-02-01 01:00:00", "胸痛"),
             departure(1, "B1", "2024-02-05 09:00:00", "住院"), departure(2, "B2", "2024-02-05 08:00:00", "回家"),
             departure(3, "B7", "2024-02-02 09:00:00", "住院"),
             QStringLiteral("INSERT INTO yhb (xtxh, yhdm, yhm) VALUES (1, '0002', '张医生')")});
        zivuz::login.userid = QStringLiteral("0002");
        host::gnv_app.is_apppath = programFolder.path();
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
        frame = host::w_main::current();
    }

    QString entry(int jlxh, const char *yjjlxh, const char *lqsj, const char *lqzd) const
    {
        return QStringLiteral("INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj, ksmc, lqzd) VALUES (%1, '%2', %3, '内科', '%4')")
            .arg(jlxh).arg(QLatin1String(yjjlxh), date(lqsj), QString::fromUtf8(lqzd));
    }

    QString departure(int jlxh, const char *yjjlxh, const char *lqsj, const char *lqqx) const
    {
        return QStringLiteral("INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj, lqqx, ksmc) VALUES (%1, '%2', %3, '%4', '病区')")
            .arg(jlxh).arg(QLatin1String(yjjlxh), date(lqsj), QString::fromUtf8(lqqx));
    }

    // The rows of a select straight through SQLite over the same file, each
    // row's values joined by "|" (dates are stored as "yyyy-mm-dd hh:mm:ss").
    QStringList plainRows(const char *sql) const
    {
        sqlite3 *db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(server.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // The text columns name the stand-in's GBK order; these selects only
        // compare texts, for which their bytes do.
        sqlite3_create_collation(db, "GBK", SQLITE_UTF8, nullptr, [](void *, int n1, const void *a, int n2, const void *b) {
            const int c = std::memcmp(a, b, size_t(std::min(n1, n2)));
            return c != 0 ? c : n1 - n2;
        });
        sqlite3_stmt *st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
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

    qint64 plainCount(const char *sql) const { return plainRows(sql).value(0, QStringLiteral("-1")).toLongLong(); }

    // The filter dialog, when it opens next, answers one line: the column
    // under its heading equal to the value.
    static void answerFilter(const QString &heading, const QString &value)
    {
        rt::testing::whenOpened(QStringLiteral("w_filter"), [heading, value](rt::Window &window) {
            auto &f = static_cast<zivuz::w_filter &>(window);
            dw::DataWindow *columns = f.dw_filter.getChild(QStringLiteral("column_number"));
            const long at = columns->find(QStringLiteral("column_name = ") + zivuz::sqlLiteral(heading), 1, 500);
            ASSERT_GT(at, 0) << heading.toStdString();
            f.dw_filter.setItem(1, QStringLiteral("column_number"), columns->getItem(at, QStringLiteral("column_number")));
            f.dw_filter.setItem(1, QStringLiteral("value"), rt::Value(value));
            rt::testing::click(f.cb_ok);
        });
    }

    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : services.messageBox.shown)
            out << m.title + QLatin1Char('|') + m.text;
        return out;
    }

    rt::testing::FakeServices services;
    QTemporaryDir programFolder;
    host::w_main *frame = nullptr;
};

} // namespace proportions::testing
