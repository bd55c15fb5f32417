#pragma once

#include "platform/runtime/controls/picturelistbox.h"
#include "platform/runtime/window.h"

namespace zivuz {

// An off-screen utility window: of_loadbitmap turns a picture file into a
// compatible bitmap of the picture's size, painted by a hidden picture list
// box into a memory device context. The host opens it by class name and calls
// of_loadbitmap by name.
class w_bitmap : public rt::Window
{
    Q_OBJECT
public:
    w_bitmap();

    rt::PictureListBox plb_buttonbmp;

    static constexpr quint32 wm_paint = 15;

    // The handle of a new bitmap holding the picture, which the caller owns
    // and frees with DeleteObject; 0 when the bitmap or the memory device
    // context cannot be had, and then nothing is left behind.
    quint32 of_loadbitmap(const QString &as_picturename);

private:
    void createControls();
};

} // namespace zivuz
