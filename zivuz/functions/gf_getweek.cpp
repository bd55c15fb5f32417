/*
 * Looks the name up at the number minus one; the range check comes first and keeps that index from
 * 0 to 6.
 */
#include "zivuz/functions/gf_getweek.h"

#include <array>

namespace zivuz {

QString gf_getweek(std::optional<qint16> ai_weeknumber)
{
    static const std::array<const char *, 7> names = {"星期天", "星期一", "星期二", "星期三",
                                                      "星期四", "星期五", "星期六"};
    if (!ai_weeknumber || *ai_weeknumber < 1 || *ai_weeknumber > 7)
        return QStringLiteral("");
    return QString::fromUtf8(names[std::size_t(*ai_weeknumber - 1)]);
}

} // namespace zivuz
