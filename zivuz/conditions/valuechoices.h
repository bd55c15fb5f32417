#pragma once

#include <QStringList>

namespace dw {
class DataWindow;
}

namespace zivuz {

// The most rows a value list is drawn from: a column of more offers nothing
// rather than the first of them.
inline constexpr long kMostValueRows = 9999;

// The values a column of the target grid offers a condition line, stored
// values (codes), never the texts shown for them, by the column's edit style:
//   edit, edit mask   the values in the target's rows, each once, in the order
//                     they first appear (1 to 9,999 rows; else none)
//   drop-down window  the data column of its rows, as they stand (1 to 9,999)
//   drop-down list,   the stored values of the code table, in its order
//   radio buttons
//   check box         the value when ticked, when cleared, and the third
//                     state's where the box has three
// Nothing for another style or a column the target does not have.
QStringList valueChoices(dw::DataWindow &target, qint32 column);

} // namespace zivuz
