#pragma once

namespace rt {

class PowerObject;

// The rule of the modified event, shared by the edits: it follows a change the
// user made, once, when the user commits it (Enter, Tab or leaving the
// control); text set by code never raises it.
class EditModified
{
public:
    void userChanged() { m_pending = true; }
    void codeChanged() { m_pending = false; }
    // Raises modified on the control when a user change is pending.
    void commit(PowerObject &control);

private:
    bool m_pending = false;
};

} // namespace rt
