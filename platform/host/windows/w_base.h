#pragma once

#include "platform/host/controls/u_qbv_dw.h"
#include "platform/runtime/window.h"

#include <QPointer>
#include <QString>

namespace host {


// The ancestor of every window of the system. It turns the runtime's opening
// hooks into the framework's two events: kfx_preopen runs before the open event
// while Message still holds the opener's parameter, and kfx_postopen is posted
// after it, so it runs once the window is shown.
class w_base : public rt::Window, public ActiveGridWindow
{
    Q_OBJECT
public:
    explicit w_base(rt::WindowType type = rt::WindowType::Main);
    ~w_base() override;

    virtual void kfx_preopen() {}
    virtual void kfx_postopen() {}
    // Declared here for the find dialog, which answers the found row with it:
    // a long, so a row beyond 32,767 comes back as itself.
    virtual qint32 kfx_find() { return 0; }

    // The edit-field menu's commands, on the edit field (single-line, multi-line
    // or edit mask) that has the focus in the window, through the clipboard
    // service. Cut, copy and paste answer the characters moved, select all 1;
    // -1 when no edit field has the focus, the field takes no change (display
    // only) or, for cut and copy, it hides its text (a password).
    virtual qint32 kfx_cut();
    virtual qint32 kfx_copy();
    virtual qint32 kfx_paste();
    virtual qint32 kfx_selectall();

    // Centres the window on the screen.
    void wf_setcenter();
    // Moves the window to the top left: of the frame's sheet area for a
    // sheet, of the screen otherwise.
    void wf_setlefttop();
    // Centres the window over the frame's sheet area, or on the screen when no
    // frame is open.
    void wf_setcenter2();
    // Places the window's top left at x, y of its opener's client area, in
    // window units; of the screen for a window opened without one.
    void wf_setlefttop(int x, int y);
    // Accepted for the dialogs that ask for it; the window keeps no stored
    // preference of its own.
    void wf_setpreference(bool on);
    bool preference() const { return m_preference; }
    // Writes the text to the frame's status line; answers 1, or -1 when no
    // frame is open to show it.
    int wf_setmicrohelp(const QString &text, int = 0);

    // Set by the dialogs once open, for closing code that would otherwise ask
    // before closing; the ancestor itself never asks on close.
    bool ib_disableclosequery = false;

    // The grid that last got the focus (also a hidden one, focused by script).
    u_qbv_dw *idw_active() const { return m_active.data(); }
    void setActiveGrid(u_qbv_dw *grid) override;

protected:
    void beforeOpen() override;
    void afterOpen() override;

private:
    void centreIn(int left, int top, int width, int height);
    // The Qt widget of the edit field that has (or, with the window in the
    // background, last had) the focus; null when another kind of control has it.
    QWidget *focusedEdit() const;

    QPointer<u_qbv_dw> m_active;
    bool m_preference = false;
};

} // namespace host
