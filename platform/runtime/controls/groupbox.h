#pragma once

#include "platform/runtime/controls/control.h"

class QGroupBox;

namespace rt {

// A frame with a caption. Radio buttons that lie inside one group box form one
// choice; those outside any group box form the window's own choice.
class GroupBox : public Control
{
    Q_OBJECT
public:
    GroupBox();

    QString text() const;
    void setText(const QString &text);
    // True when the control lies wholly inside the box (positions in units).
    bool encloses(const Control &control) const;

protected:
    void attached() override;

private:
    QGroupBox *box() const;
};

} // namespace rt
