#pragma once

#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/windows/w_base.h"

namespace zivuz {

// The grid commands that the maintenance windows' buttons share.

// Gives the grid the focus, so that it becomes the window's active grid, and
// triggers the event (kfx_finddlg, kfx_print …) on the active grid.
void triggerOnActiveGrid(host::w_base &window, host::u_qbv_dw &grid, const QString &event);

// Find mode of the filter dialog: the condition before "^" of its answer
// filters the grid's rows, then the filter expression is cleared without
// filtering again, so the rows stay filtered until the next retrieve and the
// next condition judges every row afresh. A cancelled dialog changes nothing;
// a condition that leaves no row says so on the status line.
void filterByFoundCondition(host::w_base &window, host::u_qbv_dw &grid);

} // namespace zivuz
