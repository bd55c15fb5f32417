#pragma once

#include <QString>

class QWidget;

namespace host::waitbox {

// The wait box of long retrieves and transfers: one small frameless box in
// front of the application with the text and a busy indicator (the system's
// animation files are not played; the indicator stands for them). Opening it
// while it is open changes its text. It is painted at once, before the long
// work starts, without running any queued event of the application.
void open(const QString &text);
void close();
// The box while it is shown, else null (for tests and screenshots).
QWidget *shown();

} // namespace host::waitbox
