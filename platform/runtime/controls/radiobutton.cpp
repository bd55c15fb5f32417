/*
 * Makes radio buttons exclusive within a group box, or among those of the window outside any box,
 * instead of by Qt parent. A click and a setChecked(true) from code both end in
 * clearOthersOfChoice, but only the click raises clicked.
 */
#include "platform/runtime/controls/radiobutton.h"

#include "platform/runtime/controls/groupbox.h"

#include <QRadioButton>

namespace rt {

RadioButton::RadioButton()
    : Control(std::make_unique<QRadioButton>())
{
    declareClass(QStringLiteral("radiobutton"));
    // The choice is the group box's, not the Qt parent's.
    button()->setAutoExclusive(false);
    QObject::connect(button(), &QRadioButton::clicked, this, [this] {
        // A click on a chosen button keeps it chosen.
        button()->setChecked(true);
        clearOthersOfChoice();
        triggerEvent(QStringLiteral("clicked"));
    });
}

QString RadioButton::text() const { return button()->text(); }
void RadioButton::setText(const QString &text) { button()->setText(text); }
bool RadioButton::checked() const { return button()->isChecked(); }

void RadioButton::setChecked(bool on)
{
    button()->setChecked(on);
    // Unchecking a button leaves the others alone, so a choice may have none set.
    if (on)
        clearOthersOfChoice();
}

const GroupBox *RadioButton::enclosingGroup() const
{
    if (!parentWindow())
        return nullptr;
    for (const Control *control : parentWindow()->controls()) {
        const auto *group = qobject_cast<const GroupBox *>(control);
        // The first group box in the window's order wins when several enclose the button.
        if (group && group->encloses(*this))
            return group;
    }
    return nullptr;
}

void RadioButton::clearOthersOfChoice()
{
    if (!parentWindow())
        return;
    const GroupBox *group = enclosingGroup();
    for (Control *control : parentWindow()->controls()) {
        auto *other = qobject_cast<RadioButton *>(control);
        // Two null groups compare equal, which is how the buttons outside any box form one choice.
        if (other && other != this && other->enclosingGroup() == group)
            other->button()->setChecked(false);
    }
}

QRadioButton *RadioButton::button() const
{
    return widgetAs<QRadioButton>();
}

} // namespace rt
