#pragma once

#include "kelvra_report/assessments/w_assessmentquery.h"

namespace assessments {

// Trauma assessments by registration time, each with its triage registration.
class w_jzcspgdjcx : public w_assessmentquery
{
    Q_OBJECT
public:
    w_jzcspgdjcx();
};

} // namespace assessments
