#pragma once

#include "platform/runtime/controls/picture.h"

namespace host {

// The system's picture. kfx_paint redraws it; kfx_trans lets the window's
// background show through where the picture has none of its own. Picture
// names are the system's paths, relative to the program folder.
class u_qbv_p : public rt::Picture
{
    Q_OBJECT
public:
    u_qbv_p();
    // 1, or -1 when the file cannot be read as a picture.
    int setPictureName(const QString &systemPath);
    bool transparent() const { return m_transparent; }

    virtual void kfx_paint();
    virtual void kfx_trans();

private:
    bool m_transparent = false;
};

} // namespace host
