/*
 * Turns the record's fields into lines and appends them to the database-error log as one text.
 */
#include "platform/host/objects/n_tpn_dberrorattrib.h"

#include "platform/host/objects/errorlog.h"

namespace host {

namespace {
const QString kLogFile = QStringLiteral("dberror.log");
}

n_tpn_dberrorattrib::n_tpn_dberrorattrib(QObject *parent)
    : rt::PowerObject(parent)
{
    declareClass(QStringLiteral("n_tpn_dberrorattrib"));
}

QString n_tpn_dberrorattrib::of_getlogfile() const
{
    return errorlog::path(kLogFile);
}

int n_tpn_dberrorattrib::of_writelog() const
{
    // The code and the server's text are written even when empty; the later lines appear only when
    // there is something to say.
    QStringList lines{QStringLiteral("SQLDBCode: %1").arg(il_sqldbcode),
                      QStringLiteral("SQLErrText: ") + is_sqlerrtext};
    if (!is_errormsg.isEmpty())
        lines << QStringLiteral("Message: ") + is_errormsg;
    if (!is_sqlsyntax.isEmpty())
        lines << QStringLiteral("SQL: ") + is_sqlsyntax;
    // The guarded pointer becomes null when its object is destroyed, so a record may outlive it.
    if (ipo_inerror)
        lines << QStringLiteral("Object: ") + ipo_inerror->className();
    return errorlog::append(kLogFile, lines.join(QStringLiteral("\r\n")));
}

} // namespace host
