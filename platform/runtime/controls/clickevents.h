#pragma once

class QEvent;

namespace rt {

class PowerObject;

// Raises clicked or doubleclicked on the control for a mouse release or a
// double click of the left button, for widgets that have no signal of their own.
void raiseClickEvents(PowerObject &control, const QEvent &event);

} // namespace rt
