#pragma once

#include <QString>

namespace host {

// The program-error object `error`: where program errors are logged.
class n_cst_err
{
public:
    // The program-error log: error.log in the program folder.
    QString of_getlogfile() const;
    // Adds a stamped entry to the log; 1 when written, -1 otherwise.
    int of_writelog(const QString &text) const;
};

// The program-error object of the host, among its globals as gnv_app is.
extern n_cst_err error;

} // namespace host
