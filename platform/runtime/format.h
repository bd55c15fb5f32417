#pragma once

#include "platform/runtime/value.h"

#include <QString>

namespace rt {

// A value through one of the runtime's display masks.
//
// Numbers: "0" a digit always shown, "#" a digit shown when it counts, "," groups
// of thousands, "." the decimal point, "%" shows hundredths; up to three
// sections "positive;negative;zero" (the negative section shows the value
// without its sign). Rounding is half away from zero on the exact decimal.
// Dates and times: yyyy yy, m mm mmm mmmm (month), d dd ddd dddd, h hh,
// m mm after an hour or before seconds (minutes), s ss, f… (fractions);
// "quoted" text and \x stand as they are.
// Other values, and an empty mask, give String(value). A null gives "".
QString formatValue(const Value &value, const QString &mask);

} // namespace rt
