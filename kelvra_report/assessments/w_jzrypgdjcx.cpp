/*
 * Registers the admission query window under its class name and hands the admission record to the
 * shared design.
 */
#include "kelvra_report/assessments/w_jzrypgdjcx.h"

#include "platform/runtime/windowregistry.h"

namespace assessments {

namespace {
const rt::WindowClass<w_jzrypgdjcx> registered(QStringLiteral("w_jzrypgdjcx"));
}

w_jzrypgdjcx::w_jzrypgdjcx()
    : w_assessmentquery(AssessmentFamily::admission())
{
    declareClass(QStringLiteral("w_jzrypgdjcx"));
}

} // namespace assessments
