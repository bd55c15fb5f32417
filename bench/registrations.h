#pragma once

#include <QString>

#include <vector>

namespace bench {

// One column of the year's triage registrations as a data window holds it.
struct RegistrationColumn
{
    QString name;
    QString dbName;
    QString type;   // as a data window object writes it: "char(18)", "decimal(1)", "datetime"
};

// The columns of the triage query's grid that are columns of the registrations
// table, with the grid's names and types, in the grid's order; its computed
// columns are left out, so that a select of these reads stored values only.
std::vector<RegistrationColumn> registrationColumns();

// Those columns of the registrations that arrived from :RQ1 on.
QString registrationsSelect();

} // namespace bench
