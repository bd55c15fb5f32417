#pragma once

#include <QDateTime>

#include <optional>

namespace zivuz {

// Checks a report period before a report retrieves. An end that is not after
// the begin is refused with "终止日期必须大于起始日期！"; otherwise the server
// counts the whole calendar days from the begin's day to the end's day, or to
// its own current day when that is earlier, and a count above 366 is refused
// with "统计时间跨度不能超过一年！". Both refusals show the host's error
// message and answer -1 once it is closed. Any other answer passes: the count,
// none when the server could not count (a missing begin), 0 when the select
// failed. A missing (invalid) date-time skips the order check. Runs on sqlca.
std::optional<qint32> gf_check_tjrq(const QDateTime &adt_begintime, const QDateTime &adt_endtime);

} // namespace zivuz
