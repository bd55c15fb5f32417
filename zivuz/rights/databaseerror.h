#pragma once

#include <QString>

namespace rt {
class PowerObject;
class Transaction;
}

namespace zivuz {

// What a window of the rights editor does with a failed statement: fills the
// host's error record from the transaction, rolls the transaction back and
// shows the database-error dialog with the record.
void showDatabaseError(rt::Transaction &transaction, rt::PowerObject *inError, const QString &errorMessage);

} // namespace zivuz
