#pragma once

#include "platform/runtime/controls/control.h"

class QCheckBox;

namespace rt {

// A check box; raises clicked after a click has changed its state.
class CheckBox : public Control
{
    Q_OBJECT
public:
    CheckBox();

    QString text() const;
    void setText(const QString &text);
    bool checked() const;
    void setChecked(bool on);
    bool threeState() const;
    void setThreeState(bool on);
    // The third state of a three-state box.
    bool thirdState() const;
    void setThirdState(bool on);

private:
    QCheckBox *box() const;
};

} // namespace rt
