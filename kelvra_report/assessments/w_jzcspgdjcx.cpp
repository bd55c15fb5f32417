/*
 * Registers the trauma query window under its class name and hands the trauma record to the shared
 * design.
 */
#include "kelvra_report/assessments/w_jzcspgdjcx.h"

#include "platform/runtime/windowregistry.h"

namespace assessments {

namespace {
const rt::WindowClass<w_jzcspgdjcx> registered(QStringLiteral("w_jzcspgdjcx"));
}

w_jzcspgdjcx::w_jzcspgdjcx()
    : w_assessmentquery(AssessmentFamily::trauma())
{
    declareClass(QStringLiteral("w_jzcspgdjcx"));
}

} // namespace assessments
