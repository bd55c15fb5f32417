/*
 * Names the class to the runtime when a transaction is constructed.
 */
#include "platform/host/objects/n_cst_tr.h"

namespace host {

n_cst_tr::n_cst_tr(QObject *parent)
    : rt::PowerObject(parent)
{
    declareClass(QStringLiteral("n_cst_tr"));
}

} // namespace host
