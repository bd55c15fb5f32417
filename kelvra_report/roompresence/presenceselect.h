#pragma once

#include <QString>

namespace roompresence {

// What the daily presence report puts in front of its entries and departures:
// for each day 0..days (days >= 0) of the period from :RQ1, the stays present
// at the day's end per department counted in statistics (key ksdmb.xh, the
// stay's stored name) and in total (key -1, "合计"), then the filler row (key
// 999) on the day of the earlier of :RQ2 and the server time. A day or
// department with nobody present has no row. The text ends with
// " \r\nUNION ALL \r\n".
//
// A stay counts at the end of day d when it entered before the midnight
// :RQ1 + d + 1 and has no departure, or one without a time, or one at or
// after that midnight. Counting that day by day would read every stay once a
// day; instead the stays are read once, grouped by department and the days
// they enter and leave on, and each group counts from the one day until the
// other as a running sum per department; the total sums the departments'
// counts.
QString presenceSelect(int days);

} // namespace roompresence
