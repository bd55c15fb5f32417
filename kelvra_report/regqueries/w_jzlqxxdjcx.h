#pragma once

#include "kelvra_report/regqueries/w_regquery.h"

namespace regqueries {

// The observation-room entry query: entries by entry time, each with its
// triage registration.
class w_jzlqxxdjcx : public w_regquery
{
    Q_OBJECT
public:
    host::u_ownbtn cb_1{QStringLiteral("cb_1")};

    // The condition a drill-down caller sets for the custom retrieve, and its
    // readable text.
    QString is_syntax;
    QString is_tjxx;

    w_jzlqxxdjcx();
};

} // namespace regqueries
