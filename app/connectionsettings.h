#pragma once

#include <QString>

namespace rt {
class Transaction;
}

namespace app {

// Stores a transaction's connection settings where the start-up reads them,
// in the connection dialog's registry record (the path's sub-key under
// <application key>\Database, each value enciphered under gs_key): for setting up an installation
// or the demo without the dialog. As the dialog does, it stores only settings
// that connect: the transaction is connected first and disconnected after.
// False, with the reason, when the connection fails or a value cannot be
// written.
bool storeConnectionSettings(rt::Transaction &trans, const QString &transPath, QString &message);

} // namespace app
