#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_p.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/value.h"

namespace zivuz {

// The ancestor of the system's standard modal dialogs: a response window with
// a sign picture and the OK, cancel and help buttons. A press of cb_ok raises
// kfx_ok, which closes the dialog unless kfx_default answers 1; a press of
// cb_cancel raises kfx_cancel, which closes it. Neither writes an answer into
// Message: a descendant that answers closes itself with closeWithReturn().
class w_dialog : public host::w_base
{
    Q_OBJECT
public:
    w_dialog();
    ~w_dialog() override;

    host::u_qbv_p p_sign;
    host::u_ownbtn cb_ok{QStringLiteral("cb_ok")};
    host::u_ownbtn cb_cancel{QStringLiteral("cb_cancel")};
    host::u_ownbtn cb_help{QStringLiteral("cb_help")};

    virtual void kfx_ok();
    virtual void kfx_cancel();
    // A hook for descendants; the dialog base does nothing with it.
    virtual void kfx_apply() {}
    // Raised on every repaint of the window. The handle is the runtime's
    // stand-in for the device context and is not passed on.
    virtual qint32 paint(qint32 hdc);
    // 1 keeps the dialog open when kfx_ok asks; the base has no behaviour, so
    // it answers null.
    virtual rt::Value kfx_default() { return {}; }

    void kfx_postopen() override;

protected:
    // Raises kfx_paint on a picture of the window from its paint event.
    void repaintPicture(host::u_qbv_p &picture);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();

    // The window repaints under a picture each time kfx_paint redraws one
    // that lets the background show through: that repaint is the echo of
    // our own, not a new one, and raises no paint event.
    QRect m_echo;
};

} // namespace zivuz
