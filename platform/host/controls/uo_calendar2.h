#pragma once

#include "platform/host/controls/daterangeobject.h"
#include "platform/runtime/controls/editmask.h"
#include "platform/runtime/controls/statictext.h"

namespace host {

// A period to the second: em_1 the begin date and em_3 its time, em_2 the end
// date and em_4 its time. The dates start as today, the times as "00:00:00"
// and "23:59:59", so an untouched object spans the whole of today.
class uo_calendar2 : public DateRangeObject
{
    Q_OBJECT
public:
    rt::StaticText st_1;
    rt::EditMask em_1;
    rt::EditMask em_3;
    rt::StaticText st_2;
    rt::EditMask em_2;
    rt::EditMask em_4;

    uo_calendar2();
};

} // namespace host
