#pragma once

#include <QString>

namespace dw {

// What the pointer is over: the row (0 for a heading, a band or the empty area
// below the last row) and the name of the object ("" where there is none).
struct PointerHit
{
    long row = 0;
    QString object;
};

} // namespace dw
