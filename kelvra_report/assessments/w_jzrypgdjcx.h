#pragma once

#include "kelvra_report/assessments/w_assessmentquery.h"

namespace assessments {

// Admission assessments by registration time, each with its triage registration.
class w_jzrypgdjcx : public w_assessmentquery
{
    Q_OBJECT
public:
    w_jzrypgdjcx();
};

} // namespace assessments
