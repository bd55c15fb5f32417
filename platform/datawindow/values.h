#pragma once

#include "platform/base/backend.h"
#include "platform/datawindow/cellcolumn.h"
#include "platform/datawindow/columntype.h"
#include "platform/runtime/value.h"

namespace dw {

// The runtime type a column's values have in scripts: char → string,
// decimal → decimal, number and real → double, long → long, int → integer,
// date, time, datetime, blob.
rt::Type runtimeType(const ColumnType &type);

// A stored cell as the script sees it, typed by its column (a null keeps the
// column's type).
rt::Value toValue(const Cell &cell, const ColumnType &type);

// A script's value for a column of that type; false when the column cannot
// hold it (a text for a number column, a number for a date …), as SetItem
// refuses it.
bool toCell(const rt::Value &value, const ColumnType &type, Cell &out);

// A retrieval argument or other script value bound to a statement.
backend::Datum toDatum(const rt::Value &value);

} // namespace dw
