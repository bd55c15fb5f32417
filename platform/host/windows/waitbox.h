#pragma once

#include <QString>

class QWidget;

namespace host::waitbox {

// The wait box of long retrieves and transfers: one small frameless box in
// front of the application with the text, a busy indicator (the system's
// animation files are not played; the indicator stands for them) and, during
// a retrieve, the rows read so far. Opening it while it is open changes its
// text. open() returns once the box is on the screen, so the user sees it
// before the long work starts.
void open(const QString &text);
void close();
// The rows the retrieve inside the box has read so far. A few times a second
// the box shows their number and the windows repaint what the desktop asks of
// them (the place a closed dialog left, a window moved away); the user's
// input waits until the work is done. Without a box open it does nothing.
void rowsRead(long rows);
// The box while it is shown, else null (for tests and screenshots).
QWidget *shown();

} // namespace host::waitbox
