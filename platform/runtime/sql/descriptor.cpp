/*
 * Holds the inputs, output types and current row of a dynamic statement. describe() sizes the
 * lists and drops the old row, setDynamicParm() fills inputs before the statement runs, and the
 * getters convert values from the latest row. Positions from callers count from 1 and are checked
 * before being turned into list indexes.
 */
#include "platform/runtime/sql/descriptor.h"

namespace rt {

namespace {

ParmType typeOfColumn(backend::ColumnKind kind)
{
    switch (kind) {
    case backend::ColumnKind::Number:
        return ParmType::TypeDecimal;
    case backend::ColumnKind::Text:
        return ParmType::TypeString;
    case backend::ColumnKind::Date:
        return ParmType::TypeDateTime;
    // A blob has no matching ParmType and reports TypeUnknown.
    case backend::ColumnKind::Blob:
        break;
    }
    return ParmType::TypeUnknown;
}

ParmType typeOfValue(const backend::Datum &d)
{
    if (std::holds_alternative<qint64>(d))
        return ParmType::TypeLong;
    if (std::holds_alternative<double>(d))
        return ParmType::TypeDouble;
    if (std::holds_alternative<QDateTime>(d))
        return ParmType::TypeDateTime;
    if (std::holds_alternative<QByteArray>(d))
        return ParmType::TypeUnknown;
    // Text ends up here, and so does a NULL, which carries no type of its own.
    return ParmType::TypeString;
}

} // namespace

void DynamicDescriptionArea::describe(int inputs, const QList<backend::ColumnKind> &outputs)
{
    // Each input starts as a default-constructed Datum, so values set for an earlier statement
    // cannot carry over.
    m_inputs = QList<backend::Datum>(inputs);
    m_inTypes = QList<ParmType>(inputs, ParmType::TypeString);
    m_outTypes.clear();
    for (backend::ColumnKind kind : outputs)
        m_outTypes << typeOfColumn(kind);
    m_row.clear();
}

ParmType DynamicDescriptionArea::inParmType(int n) const
{
    return n >= 1 && n <= m_inTypes.size() ? m_inTypes.at(n - 1) : ParmType::TypeUnknown;
}

bool DynamicDescriptionArea::setDynamicParm(int n, const SqlValue &value)
{
    // With two inputs, 1 and 2 are accepted while 0 and 3 are refused. A refusal leaves both value
    // and type unchanged.
    if (n < 1 || n > m_inputs.size() || !value.isBindable())
        return false;
    m_inputs[n - 1] = value.datum();
    m_inTypes[n - 1] = typeOfValue(value.datum());
    return true;
}

ParmType DynamicDescriptionArea::outParmType(int n) const
{
    return n >= 1 && n <= m_outTypes.size() ? m_outTypes.at(n - 1) : ParmType::TypeUnknown;
}

backend::Datum DynamicDescriptionArea::output(int n) const
{
    // The bound is the row's size, not the number of described outputs, so before the first fetch
    // each position gives a default Datum.
    return n >= 1 && n <= m_row.size() ? m_row.at(n - 1) : backend::Datum();
}

bool DynamicDescriptionArea::isDynamicNull(int n) const
{
    return std::holds_alternative<std::monostate>(output(n));
}

QString DynamicDescriptionArea::getDynamicString(int n) const
{
    QString v;
    backend::Error error;
    // The conversion error is dropped here: the caller sees only a null string.
    return sqlconv::toText(output(n), v, error) ? v : QString();
}

double DynamicDescriptionArea::getDynamicNumber(int n) const
{
    double v = 0;
    backend::Error error;
    return sqlconv::toDouble(output(n), v, error) ? v : 0;
}

QDateTime DynamicDescriptionArea::getDynamicDateTime(int n) const
{
    QDateTime v;
    backend::Error error;
    return sqlconv::toDateTime(output(n), v, error) ? v : QDateTime();
}

QDate DynamicDescriptionArea::getDynamicDate(int n) const
{
    return getDynamicDateTime(n).date();
}

} // namespace rt
