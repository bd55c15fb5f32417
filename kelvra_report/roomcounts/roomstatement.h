#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace roomcounts {

// The four counting rules of the observation-room counts, in the order of the
// rule list.
enum class CountRule {
    Entered,          // "新进发生留抢": stays begun during the day
    Present,          // "现有留抢": stays present at the end of the day
    EnteredPresent,   // "现有新留抢": begun during the day and present at its end
    Continuing,       // "现有继续留抢": begun before the day and present at its end
};

QStringList countRuleItems();
std::optional<CountRule> countRule(const QString &item);
// The report's condition line for the rule.
QString countRuleLine(CountRule rule);

// The end of day i as the statements write it: (i + 1) - 0.00001 with its
// five decimals ("0.99999", "12.99999"), in whole-number arithmetic.
QString dayEnd(int day);

// What the statement of one report is made of. Each day from 0 to `days`
// gets its own blocks, joined by " \r\nUNION ALL \r\n":
//   - Daily: a department block and a total block (xh 9999, "合计") with the
//     columns xh, title, rysj, lqrc, over :RQ1;
//   - Monthly: a department block with the columns xh, title, month, day, rc,
//     over :adt_rq1.
// By period every entry counts, its department joined outer; with a condition
// only departments counted in statistics (ksdmb.mjpb = 1) count, joined
// inner, and the condition stands in its own brackets in every block. The
// triage registration is joined outer then, so that a condition may name its
// columns and an entry without one is kept for the others.
struct RoomStatement
{
    enum class Shape { Daily, Monthly };
    Shape shape = Shape::Daily;
    CountRule rule = CountRule::Entered;
    int days = 0;
    std::optional<QString> condition;

    // What the report runs: the rows of the blocks, which each read the
    // stays once more, in one pass over them: grouped by the entry's day for
    // the rules of stays begun that day (groupedText()), from running counts
    // for the others (presentText()).
    QString text() const;
    // The blocks, one day apiece.
    QString blocksText() const;
    // The rows of the blocks of Entered and EnteredPresent: the entries from
    // the first day's start to the last day's end, each counted on its day
    // index (whole days after the period's begin, floored) and, for
    // EnteredPresent, only while present at that day's end. The daily totals
    // are summed from the departments' counts, which are made once.
    QString groupedText() const;
    // The rows of the blocks of Present and Continuing in one pass over the
    // stays. A joined stay counts on day d when its entry's day index is at
    // most d - shift (shift 0 for Present, 1 for Continuing) and its leave's
    // index is above d; so each stay adds one from the index where it begins
    // to count and takes it away at the index where it stops, and a
    // department's count on a day is the running sum of those events
    // (runningCounts()); the daily totals are summed from the departments'.
    QString presentText() const;

private:
    struct Tables;
    struct Day;
    Tables tables() const;
    QString beginBind() const;
    QString block(const Day &day, bool total) const;
    QString entries(const Day &day) const;
    QString countedOnce(const Day &day) const;
    QString countedRows() const;
    QString presentStays() const;
};

} // namespace roomcounts
