#pragma once

#include <QString>

#include <optional>

namespace zivuz {

// The weekday's name for its number, the week beginning on Sunday: 1 "星期天"
// to 7 "星期六". Any other number, or none, answers an empty text.
QString gf_getweek(std::optional<qint16> ai_weeknumber);

} // namespace zivuz
