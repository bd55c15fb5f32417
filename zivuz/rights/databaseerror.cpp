/*
 * Reports a failed statement in the database-error dialog and undoes its transaction.
 */
#include "zivuz/rights/databaseerror.h"

#include "platform/host/objects/n_tpn_dberrorattrib.h"
#include "platform/runtime/sql/transaction.h"
#include "platform/runtime/windowregistry.h"

namespace zivuz {

void showDatabaseError(rt::Transaction &transaction, rt::PowerObject *inError, const QString &errorMessage)
{
    host::n_tpn_dberrorattrib lnv_error;
    lnv_error.il_sqldbcode = qint32(transaction.sqlDbCode());
    lnv_error.is_sqlerrtext = transaction.sqlErrText();
    lnv_error.is_errormsg = errorMessage;
    lnv_error.ipo_inerror = inError;
    // Code and text are copied before this, so the record keeps those of the failed statement
    // whatever the rollback leaves in the transaction.
    transaction.rollback();
    rt::openWindow(QStringLiteral("w_dberror"), rt::OpenParm(&lnv_error));
}

} // namespace zivuz
