#pragma once

#include "platform/runtime/value.h"

#include <QString>

namespace dw {
class DataWindow;
}

namespace host {

// The host's grid utility object.
class n_tpn_utility
{
public:
    // The column's type as Describe gives it ("char(18)", "decimal(2)",
    // "datetime", "number"); "!" for a column the grid does not have.
    QString of_getcolumntype(const dw::DataWindow &grid, const QString &column) const;
    // "editable" when the user may change the cell: a tab order above 0, not
    // display only, and neither protected nor hidden for that row (their
    // expressions evaluated there). Otherwise why not: "notaborder",
    // "displayonly", "protected", "invisible", or "invalid" for a column or
    // row the grid does not have.
    QString of_getcolumneditstatus(const dw::DataWindow &grid, long row, const QString &column) const;
    // The cell as a text: through its edit mask for a masked column, else the
    // value as String() gives it (a code, not the code table's display). A
    // null item, or a column or row the grid does not have, gives a null
    // string value.
    rt::Value of_getitemany(const dw::DataWindow &grid, long row, const QString &column) const;
};

} // namespace host
