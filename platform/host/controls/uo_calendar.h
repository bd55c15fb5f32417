#pragma once

#include "platform/host/controls/daterangeobject.h"
#include "platform/runtime/controls/editmask.h"
#include "platform/runtime/controls/statictext.h"

namespace host {

// A period of whole days: em_1 the begin date, em_2 the end date, both
// "yyyy-mm-dd" and today until the window sets them.
class uo_calendar : public DateRangeObject
{
    Q_OBJECT
public:
    rt::StaticText st_1;
    rt::EditMask em_1;
    rt::StaticText st_2;
    rt::EditMask em_2;

    uo_calendar();
};

} // namespace host
