/*
 * Registers the entry query window by name and builds it from the entry record.
 */
#include "kelvra_report/regqueries/w_jzlqxxdjcx.h"

#include "platform/runtime/windowregistry.h"

namespace regqueries {

namespace {
const rt::WindowClass<w_jzlqxxdjcx> registered(QStringLiteral("w_jzlqxxdjcx"));
}

w_jzlqxxdjcx::w_jzlqxxdjcx()
    : w_roomquery(RegQueryFamily::entry())
{
    declareClass(QStringLiteral("w_jzlqxxdjcx"));
    // Called here because cb_1 is constructed only after the base class.
    createControls(cb_1, nullptr);
}

} // namespace regqueries
