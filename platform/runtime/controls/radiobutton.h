#pragma once

#include "platform/runtime/controls/control.h"

class QRadioButton;

namespace rt {

class GroupBox;

// A radio button. Choosing one clears the others of its choice: the radio
// buttons of the window inside the same group box (or inside none).
class RadioButton : public Control
{
    Q_OBJECT
public:
    RadioButton();

    QString text() const;
    void setText(const QString &text);
    bool checked() const;
    void setChecked(bool on);

private:
    QRadioButton *button() const;
    const GroupBox *enclosingGroup() const;
    void clearOthersOfChoice();
};

} // namespace rt
