#pragma once

#include <QString>

namespace rt {
class Transaction;
}

namespace host {

// The connection settings that the connection dialog stores for a
// transaction: registry strings under <application key>\Database\<path>,
// each enciphered with uf_encrypt under the settings key.
namespace storedconnection {

enum class Outcome {
    Read,          // the transaction holds the stored settings
    NothingStored, // no DBMS or no server name is stored: ask the user
    Unreadable,    // a stored value does not decipher (changed, or another key's)
};

// Puts the stored DBMS, Database, LogID, LogPassWord, ServerName, Lock, DBParm
// and AutoCommit into the transaction, all or none of them. A missing
// LogPassWord (the password vault holds it) leaves LogPass empty.
Outcome read(rt::Transaction &trans, const QString &appKey, const QString &transPath, const QString &key);

} // namespace storedconnection
} // namespace host
