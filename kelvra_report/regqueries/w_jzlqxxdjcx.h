#pragma once

#include "kelvra_report/regqueries/w_roomquery.h"

namespace regqueries {

// The observation-room entry query: entries by entry time, each with its
// triage registration.
class w_jzlqxxdjcx : public w_roomquery
{
    Q_OBJECT
public:
    host::u_ownbtn cb_1{QStringLiteral("cb_1")};

    w_jzlqxxdjcx();
};

} // namespace regqueries
