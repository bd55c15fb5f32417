#pragma once

#include "platform/runtime/controls/picturebutton.h"

namespace host {

// The system's button. Its tag is its picture text, "icon&tooltip": the icon
// (a path in the program folder) and the tooltip it shows. Its own clicked
// runs before a window's script and never closes the window. A press of the
// window's cb_ok or cb_cancel that has no click script of the window raises
// the window's kfx_ok or kfx_cancel. Esc presses the button marked cancel. Each
// key pressed in it raises ue_keydown(key, key flags).
class u_ownbtn : public rt::PictureButton
{
    Q_OBJECT
public:
    // The name is the control's name in its window ("cb_ok").
    explicit u_ownbtn(const QString &name = {});

    QString name() const { return objectName(); }
    // Sets the picture text and shows its icon and tooltip.
    void setTag(const QString &pictureText);
    QString tooltip() const;

    virtual qint32 clicked();

protected:
    void keyPressed(QKeyEvent &event) override;
};

} // namespace host
