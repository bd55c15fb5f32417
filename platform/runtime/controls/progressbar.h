#pragma once

#include "platform/runtime/controls/control.h"

class QProgressBar;

namespace rt {

// A horizontal progress bar.
class HProgressBar : public Control
{
    Q_OBJECT
public:
    HProgressBar();

    int minPosition() const;
    void setMinPosition(int position);
    int maxPosition() const;
    void setMaxPosition(int position);
    int position() const;
    // Moves to the position, kept within the range; answers the position.
    int setPosition(int position);
    int setStep() const { return m_step; }
    void setSetStep(int step) { m_step = step; }
    // Advances by the step; answers the new position.
    int stepIt();

private:
    QProgressBar *bar() const;

    int m_step = 10;
};

} // namespace rt
