#pragma once

#include "platform/runtime/controls/commandbutton.h"

namespace rt {

// A command button that shows a picture beside its text; the disabled picture
// stands in while the button is disabled.
class PictureButton : public CommandButton
{
    Q_OBJECT
public:
    PictureButton();

    QString pictureName() const { return m_pictureName; }
    void setPictureName(const QString &file);
    QString disabledName() const { return m_disabledName; }
    void setDisabledName(const QString &file);

private:
    void applyIcon();

    QString m_pictureName;
    QString m_disabledName;
};

} // namespace rt
