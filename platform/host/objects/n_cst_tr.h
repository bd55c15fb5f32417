#pragma once

#include "platform/runtime/object.h"
#include "platform/runtime/sql/transaction.h"

namespace host {

// The host's transaction class, the class of sqlca, sqlca2, updatetrans and
// histrans. It is an object as well, so a window can be handed one in
// Message.PowerObjectParm (the connection dialog is).
class n_cst_tr : public rt::PowerObject, public rt::Transaction
{
    Q_OBJECT
public:
    explicit n_cst_tr(QObject *parent = nullptr);

    // CONNECT and DISCONNECT are the transaction's; QObject's signal
    // connections stay reachable as QObject::connect.
    using rt::Transaction::connect;
    using rt::Transaction::disconnect;

    bool of_isconnected() const { return isConnected(); }
    // DISCONNECT: 0, or -1 with the reason in SQLCode, SQLDBCode and SQLErrText.
    int of_disconnect() { return disconnect(); }
    // COMMIT and ROLLBACK: 0, or -1 with the reason as above.
    int of_commit() { return commit(); }
    int of_rollback() { return rollback(); }
};

} // namespace host
