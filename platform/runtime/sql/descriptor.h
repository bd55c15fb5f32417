#pragma once

#include "platform/base/backend.h"
#include "platform/runtime/sql/values.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace rt {

// The types a description area reports for a statement's inputs and outputs.
enum class ParmType {
    TypeUnknown,
    TypeString,
    TypeInteger,
    TypeLong,
    TypeDecimal,
    TypeDouble,
    TypeDate,
    TypeDateTime,
    TypeTime,
    TypeBoolean,
};

// The dynamic description area (SQLDA) of dynamic SQL format 4: DESCRIBE fills
// in the statement's inputs and outputs, SetDynamicParm gives the inputs their
// values before OPEN or EXECUTE, and each FETCH … USING DESCRIPTOR leaves one row
// here to be read with the getDynamic… functions. Positions count from 1.
//
// Oracle reports a NUMBER column as decimal, a DATE column as a date-time and a
// text column as a string, whatever its rows hold.
class DynamicDescriptionArea {
public:
    int numInputs() const { return int(m_inputs.size()); }
    // Oracle cannot describe a placeholder: every input is a string until set.
    ParmType inParmType(int n) const;
    // False when n is not an input of the described statement.
    bool setDynamicParm(int n, const SqlValue &value);

    int numOutputs() const { return int(m_outTypes.size()); }
    ParmType outParmType(int n) const;

    // Output n of the fetched row. A NULL (isDynamicNull) reads as a null text,
    // 0, or an invalid date; so does a position that is not an output, or a
    // value that cannot be read as that type.
    QString getDynamicString(int n) const;
    double getDynamicNumber(int n) const;
    QDate getDynamicDate(int n) const;
    QDateTime getDynamicDateTime(int n) const;
    bool isDynamicNull(int n) const;

private:
    friend class Cursor;
    friend class DynamicStagingArea;

    void describe(int inputs, const QList<backend::ColumnKind> &outputs);
    QList<backend::Datum> inputValues() const { return m_inputs; }
    void setRow(const QList<backend::Datum> &row) { m_row = row; }
    backend::Datum output(int n) const;

    QList<backend::Datum> m_inputs;
    QList<ParmType> m_inTypes;
    QList<ParmType> m_outTypes;
    QList<backend::Datum> m_row;
};

} // namespace rt
