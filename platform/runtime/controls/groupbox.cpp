#include "platform/runtime/controls/groupbox.h"

#include <QGroupBox>
#include <QRect>

namespace rt {

GroupBox::GroupBox()
    : Control(std::make_unique<QGroupBox>())
{
    declareClass(QStringLiteral("groupbox"));
    // A frame only: the box must not take mouse clicks from what lies over it.
    widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget()->setFocusPolicy(Qt::NoFocus);
}

QString GroupBox::text() const { return box()->title(); }
void GroupBox::setText(const QString &text) { box()->setTitle(text); }

bool GroupBox::encloses(const Control &control) const
{
    const QRect outer(x(), y(), width(), height());
    const QRect inner(control.x(), control.y(), control.width(), control.height());
    return outer.contains(inner);
}

// A box frames the controls inside it: whenever it is added, it goes behind
// them, so a box with a back colour never covers controls added before it.
void GroupBox::attached()
{
    widget()->lower();
}

QGroupBox *GroupBox::box() const
{
    return widgetAs<QGroupBox>();
}

} // namespace rt
