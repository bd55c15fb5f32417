/*
 * Wraps a Qt progress bar that starts at 0 in a range of 0 to 100 and shows no percentage text.
 */
#include "platform/runtime/controls/progressbar.h"

#include <QProgressBar>

namespace rt {

HProgressBar::HProgressBar()
    : Control(std::make_unique<QProgressBar>())
{
    declareClass(QStringLiteral("hprogressbar"));
    bar()->setRange(0, 100);
    bar()->setValue(0);
    bar()->setTextVisible(false);
}

int HProgressBar::minPosition() const { return bar()->minimum(); }
void HProgressBar::setMinPosition(int position) { bar()->setMinimum(position); }
int HProgressBar::maxPosition() const { return bar()->maximum(); }
void HProgressBar::setMaxPosition(int position) { bar()->setMaximum(position); }
int HProgressBar::position() const { return bar()->value(); }

int HProgressBar::setPosition(int position)
{
    // Clamped here because QProgressBar ignores a value outside its range: from 95, a step of 10
    // ends at 100 instead of staying at 95.
    bar()->setValue(qBound(bar()->minimum(), position, bar()->maximum()));
    return bar()->value();
}

int HProgressBar::stepIt()
{
    return setPosition(position() + m_step);
}

QProgressBar *HProgressBar::bar() const
{
    return widgetAs<QProgressBar>();
}

} // namespace rt
