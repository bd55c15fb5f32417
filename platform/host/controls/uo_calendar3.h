#pragma once

#include "platform/host/controls/daterangeobject.h"
#include "platform/runtime/controls/checkbox.h"
#include "platform/runtime/controls/editmask.h"
#include "platform/runtime/controls/statictext.h"

namespace host {

// One day up to a moment: em_1 the day ("yyyy-mm-dd", today at first), em_2
// the time of day ("hh:mm", "23:59" at first), and cbx_1 "up to now". While
// cbx_1 is ticked the window reports up to the present moment and writes the
// moment into the fields itself, so they are shown but not typed in; the
// clicked event of cbx_1 (a user's click, or a window's trigger after it set
// the box) brings the fields in line with the box and changes no text.
class uo_calendar3 : public DateRangeObject
{
    Q_OBJECT
public:
    rt::StaticText st_1;
    rt::EditMask em_1;
    rt::StaticText st_2;
    rt::EditMask em_2;
    rt::CheckBox cbx_1;

    uo_calendar3();

private:
    void followUpToNow();
};

} // namespace host
