#pragma once

// For the tests of the observation-room counts: the statistics windows'
// department with stays in the rooms and their leaves.

#include "kelvra_report/triagestats/stats_testing.h"

namespace roomcounts::testing {

class Rooms : public triagestats::testing::Statistics
{
protected:
    // A stay in the rooms of a department (code and name) from its entry,
    // with its triage registration; a leave as given: none, one without a
    // time (an empty text), or one at that time.
    void stay(int jlxh, const char *ksdm, const char *ksmc, const char *entry, std::optional<const char *> leave)
    {
        const QString key = QStringLiteral("R%1").arg(jlxh);
        QStringList statements{
            triage(key, entry, "Ⅲ级", {QStringLiteral("xb = '%1'").arg(jlxh % 2 ? QStringLiteral("男") : QStringLiteral("女"))}),
            QStringLiteral("INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj, ksdm, ksmc) VALUES (%1, '%2', %3, '%4', '%5')")
                .arg(jlxh)
                .arg(key, date(entry), QLatin1String(ksdm), QString::fromUtf8(ksmc))};
        if (leave)
            statements << QStringLiteral("INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj) VALUES (%1, '%2', %3)")
                              .arg(jlxh)
                              .arg(key, **leave ? date(*leave) : QStringLiteral("NULL"));
        run(statements);
    }
};

} // namespace roomcounts::testing
