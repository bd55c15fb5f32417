#pragma once

#include "platform/datawindow/dataset.h"
#include "platform/datawindow/definition.h"
#include "platform/runtime/value.h"

#include <QString>

namespace dw {

class Crosstab;

// What the expressions over a data window's rows read of the data window
// besides the rows: its definition, its code tables and drop-down data
// windows, its crosstab, its retrieval arguments and how far it has changed.
// DataWindow answers it; a RowsContext holds it while the context lives.
class RowsOwner
{
public:
    virtual const Definition &definition() const = 0;
    virtual const DataSet &data() const = 0;
    virtual int columnNumber(const QString &name) const = 0;   // by name or database name; 0 when unknown
    virtual QString displayValue(int column, const rt::Value &value) const = 0;
    virtual const Crosstab *crosstab() const = 0;
    virtual quint64 version() const = 0;
    virtual long retrievalArgumentCount() const = 0;
    virtual const rt::Value &retrievalArgument(int index) const = 0;

protected:
    ~RowsOwner() = default;
};

} // namespace dw
