#pragma once

#include "platform/host/controls/daterangeobject.h"
#include "platform/runtime/controls/editmask.h"
#include "platform/runtime/controls/statictext.h"

namespace host {

// Whole days and a time of day within each: em_1 the begin date and em_2 the
// end date ("yyyy-mm-dd", today at first), em_3 the start and em_4 the end
// of the daily window ("hh:mm:ss", "00:00:00" and "23:59:59" at first, which
// is the whole day).
class uo_calendar5 : public DateRangeObject
{
    Q_OBJECT
public:
    rt::StaticText st_1;
    rt::EditMask em_1;
    rt::StaticText st_2;
    rt::EditMask em_2;
    rt::StaticText st_3;
    rt::EditMask em_3;
    rt::StaticText st_4;
    rt::EditMask em_4;

    uo_calendar5();
};

} // namespace host
