/*
 * Runs each case through a real statistics window, then puts the blocks' statement into the same
 * window and expects equal rows and equal cells. A fixture's stays are inserted once and compared
 * for both report shapes, each under the four rules, by period and with filter conditions. The
 * statement the window ran is also rebuilt from RoomStatement, which ties the shape, rule, day
 * count and condition to what the window really used.
 */
#include "kelvra_report/roomcounts/roomcount_testing.h"
#include "kelvra_report/roomcounts/roomstatement.h"
#include "kelvra_report/roomcounts/w_jzlqrjrcfktj.h"
#include "kelvra_report/roomcounts/w_jzmrlqrcfktj.h"
#include "platform/host/globals.h"
#include "platform/testing/driving.h"
#include "zivuz/dialogs/w_dberror.h"

namespace roomcounts {
namespace {

using triagestats::testing::Cells;

// The database-error dialog is opened by class name only; this keeps its
// class in the test program.
const std::function<std::unique_ptr<rt::Window>()> errorClass = [] { return std::make_unique<zivuz::w_dberror>(); };

// The one-pass statements of the four rules (grouped by the entry's day, or
// running counts of the stays present at the day's end) against the
// day-by-day blocks they stand in for: the same rows, and so the same report
// cells, for every fixture, rule, shape and condition.
class OnePassCounts : public testing::Rooms
{
protected:
    // Times are texts. A leave has three states: nullopt inserts no leave row, an empty text
    // inserts one with a NULL time, and other text is its time. The first two both pass the
    // presence test, as the outer join gives NULL for a missing row too.
    struct Stay
    {
        const char *ksdm;
        const char *ksmc;
        const char *entry;
        std::optional<const char *> leave;
    };

    // Numbers restart at 1 on each call and make up the registration keys, so the tables must be
    // emptied first. Their parity also sets the sex: odd stays are 男, which the condition on xb
    // relies on.
    void add(const std::vector<Stay> &stays)
    {
        int jlxh = 0;
        for (const Stay &s : stays)
            stay(++jlxh, s.ksdm, s.ksmc, s.entry, s.leave);
    }

    // The window's report, then the blocks' rows in the same window.
    template <class W>
    void compare(const char *className, RoomStatement::Shape shape, const char *begin, const char *end)
    {
        W *w = openStats<W>(className);
        ASSERT_TRUE(w);
        // Counts the cases whose report shows cells. One call makes 19 cases, four rules by five
        // conditions less the one skipped for Entered, so the check at the end asks for more than
        // half.
        int filled = 0;
        // The null entry stands for the retrieve by period. The last condition has an OR at its
        // top level: without the brackets the statement puts round it, the OR would bypass the
        // joins and the day tests.
        const char *conditions[] = {nullptr, "jz_jzlqxxdjb.ksmc = '内科'", "jz_jzyjbrdjb.xb = '男'",
                                    "jz_jzlqxxdjb0.lqsj IS NULL", "ksdmb.xh > 1 OR jz_jzlqxxdjb.ksdm = '1'"};
        for (const CountRule rule :
             {CountRule::Entered, CountRule::Present, CountRule::EnteredPresent, CountRule::Continuing}) {
            for (const char *condition : conditions) {
                // Only the rules of stays present at the day's end read the leaves.
                if (rule == CountRule::Entered && condition && std::strstr(condition, "jz_jzlqxxdjb0."))
                    continue;
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(className).arg(int(rule)).arg(QLatin1String(condition ? condition : "-")).toStdString());
                // The rule's number serves as its place in the list, so the enum and the items
                // must keep the same order.
                w->ddlb_1.setText(countRuleItems().value(int(rule)));
                w->uo_1.em_1.setText(QLatin1String(begin));
                w->uo_1.em_2.setText(QLatin1String(end));
                rt::testing::whenOpened(QStringLiteral("w_dberror"), [](rt::Window &dialog) {
                    ADD_FAILURE() << static_cast<zivuz::w_dberror &>(dialog).mle_errmsg.text().toStdString();
                    dialog.close();
                });
                if (condition) {
                    // Only the text before the ^ is expected in the SQL: the statement rebuilt
                    // below gets the bare condition and must equal the one that ran.
                    answerFilter(QString::fromUtf8(condition) + QStringLiteral("^…"));
                    rt::testing::click(w->cb_zdyjs);
                } else {
                    rt::testing::click(w->cb_js);
                }
                ASSERT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
                // Both are read now because setSQLSelect() and the second retrieve below replace
                // the window's statement and rows.
                const QString running = w->dw_1.getSQLSelect();
                const Cells shown = cells(*w);
                // The last day index, with the end capped at 2024-03-01. From 2024-02-05 to
                // 2024-02-11 it is 6, so seven days; from 2024-02-28 to 2024-03-05 the cap makes
                // it 2.
                const int days = int(QDate::fromString(QLatin1String(begin), Qt::ISODate)
                                         .daysTo(std::min(QDate::fromString(QLatin1String(end), Qt::ISODate),
                                                          QDate(2024, 3, 1))));
                const RoomStatement statement{shape, rule, days,
                                              condition ? std::optional<QString>(QString::fromUtf8(condition)) : std::nullopt};
                ASSERT_EQ(running, statement.text());
                // Were the two texts the same, the comparisons below would only set the blocks
                // against themselves.
                ASSERT_NE(running, statement.blocksText());
                const QDateTime first(QDate::fromString(QLatin1String(begin), Qt::ISODate), QTime(0, 0));
                const QDateTime last(QDate::fromString(QLatin1String(end), Qt::ISODate), QTime(23, 59, 59));
                // Daily statements name RQ1 and monthly ones adt_rq1, so both are offered. The
                // period's end needs no bind, as the day count is written into the text.
                const std::vector<std::pair<QString, backend::Datum>> binds{
                    {QStringLiteral("RQ1"), first}, {QStringLiteral("adt_rq1"), first}, {QStringLiteral("yjfjms"), qint64(1)}};
                // Neither statement orders its final rows, so they are compared sorted.
                EXPECT_EQ(sortedRows(running, binds), sortedRows(statement.blocksText(), binds));
                ASSERT_EQ(w->dw_1.setSQLSelect(statement.blocksText()), 1);
                ASSERT_GE(w->dw_1.retrieve({rt::Value(first), rt::Value(last), rt::Value(host::gi_yjfjms)}), 0);
                filled += !shown.isEmpty();
                EXPECT_EQ(shown, cells(*w));
            }
        }
        // Most cases count something, so that equal means more than empty twice.
        EXPECT_GT(filled, 10);
        w->close();
    }

    void compareBoth(const char *begin, const char *end)
    {
        {
            SCOPED_TRACE("daily");
            compare<w_jzmrlqrcfktj>("w_jzmrlqrcfktj", RoomStatement::Shape::Daily, begin, end);
        }
        {
            SCOPED_TRACE("monthly");
            compare<w_jzlqrjrcfktj>("w_jzlqrjrcfktj", RoomStatement::Shape::Monthly, begin, end);
        }
    }
};

TEST_F(OnePassCounts, GiveTheBlocksRows)
{
    struct Fixture
    {
        const char *name;
        std::vector<Stay> stays;
        const char *begin;
        const char *end;
    };
    // In "midnights" the first stay has entry index -1 and leave index 1, so it is present at the
    // end of day 0 only; the second enters and leaves on day 0, so Entered counts it and Present
    // does not. The last one enters at index 7, past the last day 6. In "entries before the
    // period" the final stay leaves before it enters: indexes 4 and -2 give a stop of
    // GREATEST(4,-2,-1) = 4 under Present, so it starts and stops together and adds nothing.
    const Fixture fixtures[] = {
        {"midnights",
         {{"1", "内科", "2024-02-04 22:00:00", "2024-02-06 00:00:00"},
          {"1", "内科", "2024-02-05 00:00:00", "2024-02-05 23:59:59"},
          {"2", "外科", "2024-02-05 23:59:59", "2024-02-07 00:00:01"},
          {"2", "外科", "2024-02-11 23:59:59", std::nullopt},
          {"1", "内科", "2024-02-08 00:00:00", "2024-02-12 00:00:00"},
          {"2", "外科", "2024-02-12 00:00:00", std::nullopt}},
         "2024-02-05", "2024-02-11"},
        {"leaves missing or without a time",
         {{"1", "内科", "2024-02-06 10:00:00", std::nullopt},
          {"2", "外科", "2024-02-07 08:00:00", ""},
          {"12", "儿科", "2024-02-07 09:00:00", "2024-02-09 12:00:00"}},
         "2024-02-05", "2024-02-11"},
        {"departments unknown or not counted",
         {{"9", "观察", "2024-02-06 09:00:00", std::nullopt},
          {"5", "眼科", "2024-02-06 10:00:00", "2024-02-08 23:59:59"},
          {"5", "眼科", "2024-02-07 10:00:00", std::nullopt},
          {"1", "内科", "2024-02-07 11:00:00", std::nullopt},
          {"9", "", "2024-02-08 11:00:00", "2024-02-10 11:00:00"}},
         "2024-02-05", "2024-02-11"},
        {"entries before the period",
         {{"1", "内科", "2023-11-20 08:00:00", std::nullopt},
          {"2", "外科", "2024-01-31 08:00:00", "2024-02-07 08:00:00"},
          {"2", "外科", "2024-01-15 08:00:00", "2024-02-01 08:00:00"},
          {"12", "儿科", "2024-02-04 23:59:59", "2024-02-05 00:00:00"},
          {"1", "内科", "2024-02-09 08:00:00", "2024-02-03 08:00:00"}},
         "2024-02-05", "2024-02-11"},
        {"a period reaching today",
         {{"1", "内科", "2024-02-27 08:00:00", std::nullopt},
          {"2", "外科", "2024-02-29 08:00:00", "2024-03-01 09:00:00"},
          {"12", "儿科", "2024-03-01 09:00:00", std::nullopt}},
         "2024-02-28", "2024-03-05"},
    };
    for (const Fixture &f : fixtures) {
        SCOPED_TRACE(f.name);
        // Stays left from the previous fixture would share keys with the new ones and be counted
        // with them.
        run({"DELETE FROM jz_jzlqxxdjb", "DELETE FROM jz_jzlqxxdjb0", "DELETE FROM jz_jzyjbrdjb"});
        add(f.stays);
        compareBoth(f.begin, f.end);
    }
}

} // namespace
} // namespace roomcounts
