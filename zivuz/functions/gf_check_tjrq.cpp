#include "zivuz/functions/gf_check_tjrq.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/runtime/sql/sql.h"

#include <cmath>

namespace zivuz {

std::optional<qint32> gf_check_tjrq(const QDateTime &adt_begintime, const QDateTime &adt_endtime)
{
    if (adt_begintime.isValid() && adt_endtime.isValid() && adt_begintime >= adt_endtime) {
        host::msg(QStringLiteral("错误"), QStringLiteral("终止日期必须大于起始日期！"), 1, 1, 1);
        return -1;
    }
    // The end is capped at the server's day; time of day plays no part.
    rt::Value lv_days;
    const int code = host::sqlca.selectInto(
        QStringLiteral("SELECT DECODE(SIGN(TRUNC(SYSDATE) - TRUNC(:adt_end)), 1, TRUNC(:adt_end), TRUNC(SYSDATE))"
                       " - TRUNC(:adt_begin) INTO :ll_days FROM dual"),
        {&lv_days}, {adt_endtime, adt_begintime});
    if (code != 0)
        return 0;
    if (lv_days.isNull())
        return std::nullopt;
    // Whole days either way; a fraction, should one come, is dropped toward zero.
    const qint32 ll_days = qint32(std::trunc(lv_days.toDouble()));
    if (ll_days > 366) {
        host::msg(QStringLiteral("错误"), QStringLiteral("统计时间跨度不能超过一年！"), 1, 1, 1);
        return -1;
    }
    return ll_days;
}

} // namespace zivuz
