#pragma once

#include "platform/runtime/object.h"

#include <QPointer>
#include <QString>

namespace host {

// The database-error record that a failing window fills from its transaction
// and hands to the database-error dialog in Message.PowerObjectParm. It stays
// the window's object; the dialog reads it in place.
class n_tpn_dberrorattrib : public rt::PowerObject
{
    Q_OBJECT
public:
    explicit n_tpn_dberrorattrib(QObject *parent = nullptr);

    qint32 il_sqldbcode = 0;             // the transaction's SQLDBCode
    QString is_sqlerrtext;               // its SQLErrText
    QString is_errormsg;                 // the window's own words, or the grid's data object
    QString is_sqlsyntax;                // the statement, when the window knows it
    QPointer<rt::PowerObject> ipo_inerror; // the object in error, when there is one

    // The database-error log: dberror.log in the program folder.
    QString of_getlogfile() const;
    // Adds the record to the log, one entry of stamped lines; 1 when written,
    // -1 otherwise. The statement is logged as the window had it: its values
    // were bound, so none of them is in it.
    int of_writelog() const;
};

} // namespace host
