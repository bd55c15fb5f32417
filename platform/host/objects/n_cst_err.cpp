/*
 * Passes one fixed file name to the shared errorlog functions, so the path reported is the log
 * written to.
 */
#include "platform/host/objects/n_cst_err.h"

#include "platform/host/objects/errorlog.h"

namespace host {

namespace {
const QString kLogFile = QStringLiteral("error.log");
}

n_cst_err error;

QString n_cst_err::of_getlogfile() const
{
    return errorlog::path(kLogFile);
}

int n_cst_err::of_writelog(const QString &text) const
{
    return errorlog::append(kLogFile, text);
}

} // namespace host
