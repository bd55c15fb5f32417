#pragma once

#include <QString>

#include <vector>

namespace rt {
class PowerObject;
class Transaction;
}

namespace zivuz {

// Deleting saved conditions (tjtjb) always takes their lines (tjtjmxb) with
// them in the same transaction: lines left behind would wait forever under a
// number no condition carries. Nothing here commits or rolls back; the
// caller does, and reads a failure's reason from the transaction.

// The name of a user's automatic entry for a grid.
inline constexpr char16_t kAutomaticEntry[] = u"自动存档";

// One line of a saved condition as tjtjmxb keeps it: each code with the text
// the dialog showed for it.
struct StoredLine {
    QString sign, signName;            // the bracket
    qint32 column = 0;
    QString columnName;
    QString op, opName;
    QString value, valueName;
    QString join, joinName;            // the join to the next line
};

// Stores a condition and its lines under a new number (SEQ_TJTJB_JLXH) for
// the user's data window object; saved under the automatic entry's name, it
// replaces the user's earlier automatic entries. The number in jlxh; false
// at the first statement that fails.
bool storeCondition(rt::Transaction &trans, qint16 xtxh, const QString &dataobject, const QString &name,
                    const QString &condition, const QString &userid, const std::vector<StoredLine> &lines,
                    qint64 &jlxh);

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
