#pragma once

// For the tests of the work reports: the department of the leave reports
// (its clock fixed at 2024-03-01 10:30:00, the frame open) with the
// destination list, and one hand-counted report day, 2024-02-29, of stays
// across its edges.

#include "kelvra_report/roomstays/roomstays_testing.h"
#include "kelvra_report/workreports/w_dayreport.h"

namespace workreports::testing {

using regqueries::testing::kInstitution;

class RoomDay : public roomstays::testing::Leaves
{
protected:
    void SetUp() override
    {
        Leaves::SetUp();
        ASSERT_TRUE(server.runScript(zivuz::testing::dbFolder() + QStringLiteral("/schema/codes.sql")))
            << server.error.text.toStdString();
        struct Stay
        {
            const char *key, *ksmc, *entered;
            const char *left;   // nullptr: no departure row; "" a row without a time
            const char *lqqx;
            const char *cwh;
        };
        const Stay stays[] = {
            {"A1", "内科", "2024-02-28 20:00:00", nullptr, nullptr, "10"},
            {"A2", "内科", "2024-02-28 10:00:00", "2024-02-29 08:00:00", "住院", "3"},
            {"A3", "内科", "2024-02-29 00:00:00", "2024-02-29 23:59:59", "回家", "9"},   // the day's edges
            {"A4", "内科", "2024-02-29 14:00:00", "2024-03-01 09:00:00", "住院", "2"},
            {"A5", "内科", "2024-02-28 23:00:00", "2024-02-29 00:00:00", "死亡", "5"},
            {"B1", "外科", "2024-02-29 23:59:59", nullptr, nullptr, "1"},                   // entered at the end
            {"B2", "外科", "2024-02-29 09:00:00", "2024-02-29 12:00:00", "转科", "7"},      // another category's code
            {"B3", "外科", "2024-02-29 10:00:00", "2024-02-29 11:00:00", nullptr, "8"},     // no destination
            {"C1", "儿科", "2024-02-27 08:00:00", "", nullptr, "4"},                        // its departure has no time
            {"C2", "O'Neil科", "2024-02-29 07:00:00", nullptr, nullptr, "6"},              // a quote in the name
        };
        auto text = [](const char *t) { return t ? QStringLiteral("'%1'").arg(QString::fromUtf8(t).replace(u'\'', QStringLiteral("''"))) : QStringLiteral("NULL"); };
        QStringList rows{
            QStringLiteral("INSERT INTO gydmb (dmlb, dmdm, dmmc, sycs, pxxh) VALUES ('LQQX0', '01', '住院', 1, 1)"),
            QStringLiteral("INSERT INTO gydmb (dmlb, dmdm, dmmc, sycs, pxxh) VALUES ('LQQX0', '02', '死亡', 2, 2)"),
            QStringLiteral("INSERT INTO gydmb (dmlb, dmdm, dmmc, sycs, pxxh) VALUES ('ZKLB', '01', '转科', 1, 3)"),
        };
        int n = 0;
        for (const Stay &s : stays) {
            ++n;
            const QString key = QLatin1String(s.key);
            rows << triage(key, "2024-02-01 08:00:00", "Ⅲ级",
                           {QStringLiteral("bah = 'BA%1'").arg(key), QStringLiteral("xb = '男'")});
            rows << QStringLiteral("INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj, ksmc, cwh, lqzd) VALUES (%1, '%2', %3, %4, %5, '胸痛')")
                        .arg(n).arg(key, date(s.entered), text(s.ksmc), text(s.cwh));
            if (s.left)
                rows << QStringLiteral("INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj, lqqx) VALUES (%1, '%2', %3, %4)")
                            .arg(n).arg(key, *s.left ? date(s.left) : QStringLiteral("NULL"), text(s.lqqx));
        }
        run(rows);
    }

    template <class W>
    W *sheet(const char *className) const
    {
        return dynamic_cast<W *>(frame->sheet(QLatin1String(className)));
    }

    // The day and minute, or up to now, as a user sets them.
    static void setDay(w_dayreport &w, const char *day, const char *time, bool upToNow = false)
    {
        w.uo_1.cbx_1.setChecked(upToNow);
        w.uo_1.cbx_1.triggerEvent(QStringLiteral("clicked"));
        w.uo_1.em_1.setText(QLatin1String(day));
        w.uo_1.em_2.setText(QLatin1String(time));
    }

    static void retrieveDay(w_dayreport &w, const char *day, const char *time, bool upToNow = false)
    {
        setDay(w, day, time, upToNow);
        rt::testing::click(w.cb_js);
    }

    // The triage keys of the stays present at the moment, straight from the
    // file: entered by then and not left by then.
    QStringList presentAt(const char *moment, const char *department) const
    {
        QStringList out = plain("SELECT e.yjjlxh FROM jz_jzlqxxdjb e LEFT JOIN jz_jzlqxxdjb0 d ON d.yjjlxh = e.yjjlxh"
                                " WHERE e.lqsj <= ?1 AND (d.lqsj > ?1 OR d.lqsj IS NULL) AND e.ksmc = ?2",
                                {QLatin1String(moment), QString::fromUtf8(department)});
        out.sort();
        return out;
    }
};

} // namespace workreports::testing
