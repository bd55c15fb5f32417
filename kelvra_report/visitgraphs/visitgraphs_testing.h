#pragma once

// For the tests of the visit graph windows: the registration queries' small
// department (regquery_testing.h) with departments whose names share a prefix,
// a void department sharing a live one's name, a department not counted in
// emergency statistics, two months of registrations spread over the days of
// the week, a frame to open the windows in, and a plain SQLite connection to
// the same file for the independent counts.

#include "kelvra_report/regqueries/regquery_testing.h"
#include "platform/datawindow/graphchart.h"
#include "platform/datawindow/graphview.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/windows/w_main.h"
#include "platform/testing/driving.h"
#include "platform/testing/fakeservices.h"
#include "zivuz/conditions/w_filter.h"
#include "zivuz/dialogs/w_dberror.h"
#include "zivuz/signin/w_security.h"

#include <QCoreApplication>
#include <QDateTime>

#include <sqlite3.h>

#include <cstring>

namespace visitgraphs::testing {

// The dialogs are opened by class name only; these keep their classes in the
// test program.
inline const std::function<std::unique_ptr<rt::Window>()> filterClass = [] {
    return std::make_unique<zivuz::w_filter>();
};
inline const std::function<std::unique_ptr<rt::Window>()> lockClass = [] {
    return std::make_unique<zivuz::w_security>();
};
inline const std::function<std::unique_ptr<rt::Window>()> errorClass = [] {
    return std::make_unique<zivuz::w_dberror>();
};

class Graphs : public regqueries::testing::Department
{
protected:
    void SetUp() override
    {
        Department::SetUp();
        ASSERT_TRUE(server.runScript(zivuz::testing::dbFolder() + QStringLiteral("/schema/codes.sql"))
                    && server.runScript(zivuz::testing::dbFolder() + QStringLiteral("/schema/conditions.sql")))
            << server.error.text.toStdString();
        run({"INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb) VALUES ('1', '内科一', 1, 1)",
             "INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb) VALUES ('2', '内科二', 2, 1)",
             "INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb) VALUES ('3', '外科', 3, 1)",
             "INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb) VALUES ('4', '眼科', 4, 0)",
             "INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb) VALUES ('5', '儿科', 5, 1, 1)",
             "INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb) VALUES ('6', '外科', 6, 1, 1)"});
        run(registrations());
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
        frame = host::w_main::current();
        ASSERT_NE(frame, nullptr);
    }

    // Forty-three registrations from December to March, the departments,
    // consultations, sexes and days of the week in turn.
    QStringList registrations() const
    {
        struct Department
        {
            const char *ksdm;
            const char *ksmc;
        };
        const Department departments[] = {{"1", "内科一"}, {"2", "内科二"}, {"3", "外科"}, {"1", "内科一"},
                                          {"4", "眼科"},   {"5", "儿科"},   {"3", "外科"}};
        struct Consultation
        {
            const char *hzksdm;
            const char *hzksmc;
        };
        const Consultation consultations[] = {{"", ""}, {"|2|", "|内科二|"}, {"|1|3|", "|内科一|外科|"}, {"", ""},
                                              {"|3|", "|外科|"}};
        QStringList out;
        for (int i = 0; i < 40; ++i) {
            const QDateTime at(QDate(2024, 1, 1).addDays(i * 37 % 60), QTime(i * 7 % 24, i % 60, 0), Qt::UTC);
            const Department &d = departments[i % 7];
            const Consultation &c = consultations[i % 5];
            out << triage(QStringLiteral("G%1").arg(i), at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1().constData(),
                          "Ⅲ级",
                          {QStringLiteral("ksdm = '%1'").arg(QLatin1String(d.ksdm)),
                           QStringLiteral("ksmc = '%1'").arg(QString::fromUtf8(d.ksmc)),
                           QStringLiteral("hzksdm = '%1'").arg(QLatin1String(c.hzksdm)),
                           QStringLiteral("hzksmc = '%1'").arg(QString::fromUtf8(c.hzksmc)),
                           QStringLiteral("xb = '%1'").arg(i % 3 == 0 ? QStringLiteral("女") : QStringLiteral("男"))});
        }
        out << triage(QStringLiteral("D1"), "2023-12-31 23:59:59", "Ⅲ级", {"ksdm = '1'", "ksmc = '内科一'"})
            << triage(QStringLiteral("M1"), "2024-03-01 08:00:00", "Ⅲ级", {"ksdm = '2'", "ksmc = '内科二'"})
            << triage(QStringLiteral("N1"), "2024-02-10 10:00:00", "Ⅲ级");
        return out;
    }

    template <class W>
    W *openGraph(const char *className)
    {
        EXPECT_EQ(frame->openSheet(QLatin1String(className)), 1);
        auto *w = dynamic_cast<W *>(frame->sheet(QLatin1String(className)));
        EXPECT_NE(w, nullptr);
        QCoreApplication::processEvents();
        return w;
    }

    template <class W>
    static void setPeriod(W &w, const char *begin, const char *end)
    {
        const QString b = QLatin1String(begin), e = QLatin1String(end);
        w.uo_1.em_1.setText(b.left(10));
        w.uo_1.em_3.setText(b.mid(11));
        w.uo_1.em_2.setText(e.left(10));
        w.uo_1.em_4.setText(e.mid(11));
    }

    // Answers the next lock with "OK", or leaves it.
    static void answerLock(bool pass)
    {
        rt::testing::whenOpened(QStringLiteral("w_security"), [pass](rt::Window &lock) {
            if (pass)
                lock.closeWithReturn(QStringLiteral("OK"));
            else
                lock.close();
        });
    }

    // Answers the filter dialog with the condition and its readable text, as
    // its OK does, or cancels it with an empty answer.
    // Noting in asked that the dialog came up.
    static void answerFilter(const QString &answer, bool *asked = nullptr)
    {
        rt::testing::whenOpened(QStringLiteral("w_filter"), [answer, asked](rt::Window &dialog) {
            if (asked)
                *asked = true;
            if (answer.isEmpty())
                dialog.close();
            else
                dialog.closeWithReturn(answer);
        });
    }

    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : services.messageBox.shown)
            out << m.title + QLatin1Char('|') + m.text;
        return out;
    }

    // The graph as drawn: each point's category and value, and the
    // consultations of the row it is drawn from, in the graph's order.
    static QStringList points(const host::u_qbv_dw &dw)
    {
        QStringList out;
        const dw::GraphChart *chart = dw.graphView() ? dw.graphView()->chart() : nullptr;
        if (!chart)
            return out;
        for (int p = 1; p <= chart->data().categoryCount(); ++p) {
            double hzrc = 0;
            for (const long row : dw.graphRows(QStringLiteral("gr_1"), 1, p))
                hzrc += dw.getItemNumber(row, QStringLiteral("hzrc"));
            out << QStringLiteral("%1=%2/%3").arg(dw.categoryName(QStringLiteral("gr_1"), p))
                       .arg(dw.getData(QStringLiteral("gr_1"), 1, p))
                       .arg(hzrc);
        }
        return out;
    }

    // The same from a hand-written query over the file in plain SQLite: each
    // row is a category, the visits and the consultations; binds in order.
    QStringList plainPoints(const char *sql, const QStringList &binds = {}) const
    {
        QStringList out;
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
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        for (int i = 0; st && i < binds.size(); ++i) {
            const QByteArray t = binds[i].toUtf8();
            sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            out << QStringLiteral("%1=%2/%3")
                       .arg(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))))
                       .arg(sqlite3_column_int64(st, 1))
                       .arg(sqlite3_column_int64(st, 2));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    // Where the graph shows data point `point` of the first series: found by
    // asking the chart, across the view, what lies under each place.
    static std::optional<QPoint> placeOf(const host::u_qbv_dw &dw, int point)
    {
        const dw::GraphView *view = dw.graphView();
        for (int y = 2; view && y < view->height(); y += 3) {
            for (int x = 2; x < view->width(); x += 3) {
                const auto hit = view->hitAt(QPoint(x, y));
                if (hit && hit->type == dw::GraphObjectType::Data && hit->series == 1 && hit->point == point)
                    return QPoint(x, y);
            }
        }
        return std::nullopt;
    }

    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    rt::testing::FakeServices services;
    host::w_main *frame = nullptr;
};

} // namespace visitgraphs::testing
