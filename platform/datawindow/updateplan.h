#pragma once

#include "platform/datawindow/dataset.h"
#include "platform/datawindow/definition.h"

#include <QString>

#include <vector>

namespace dw {

// One statement of a save, with its values to bind in the order of its
// placeholders (:1, :2, …).
struct UpdateStatement
{
    enum class Kind { Delete, Update, Insert };
    Kind kind = Kind::Update;
    QString sql;
    std::vector<Cell> binds;
    DataSet::RowId row = 0;
};

struct UpdatePlan
{
    std::vector<UpdateStatement> statements;
    QString error;   // set when the data window cannot be saved at all
    bool ok() const { return error.isEmpty(); }
};

// The statements Update() sends for the rows' states, in the runtime's order:
// the deleted rows, then the changed and new rows of the primary buffer and of
// the filter buffer. Rows are found again by their key values as retrieved
// (and, by the where rule, the other updatable or changed columns); a value
// that was null is matched with IS NULL. Only updatable columns of the update
// table are written; a retrieved row whose changes touch none of them and a new
// row nobody changed send nothing.
UpdatePlan planUpdate(const Definition &d, const DataSet &data);

} // namespace dw
