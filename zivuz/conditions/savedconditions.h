#pragma once

#include <QString>

namespace rt {
class PowerObject;
class Transaction;
}

namespace zivuz {

// Deleting saved conditions (tjtjb) always takes their lines (tjtjmxb) with
// them in the same transaction: lines left behind would wait forever under a
// number no condition carries. Nothing here commits or rolls back; the
// caller does, and reads a failure's reason from the transaction.

// The user's automatic entries for the grid's data window object: 0 when
// done (also when there was none), -1 on failure.
int deleteAutomaticEntries(rt::Transaction &trans, qint16 xtxh, const QString &dataobject, const QString &userid);

// The condition al_jlxh, only when it is the user's and the running system's:
// the conditions deleted (0 when it is not the user's or is gone), -1 on failure.
long deleteOwnCondition(rt::Transaction &trans, qint64 al_jlxh, const QString &userid, qint16 xtxh);

// A save or delete of conditions on sqlca that failed: the error record is
// filled before anything else touches the transaction, all of the work is
// rolled back, and w_dberror shows the error (the object in error, when
// given, goes with the record).
void showSaveFailure(rt::PowerObject *inError);

} // namespace zivuz
