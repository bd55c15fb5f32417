/*
 * Builds the base modal dialog and routes its events by name, so that a script or a descendant can
 * step in. Paint events of the client area arrive through eventFilter, which raises the window's
 * own paint event and leaves out repaints caused by drawing the sign picture.
 */
#include "zivuz/dialogs/w_dialog.h"

#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/message.h"
#include "platform/runtime/windowregistry.h"

#include <QPaintEvent>
#include <QWidget>

#include <utility>

namespace zivuz {

namespace {

const rt::WindowClass<w_dialog> registered(QStringLiteral("w_dialog"));

void setButtonFont(host::u_ownbtn &button)
{
    button.setFont(QStringLiteral("宋体"), 9, 400);
}

} // namespace

w_dialog::w_dialog()
    : host::w_base(rt::WindowType::Response)
{
    declareClass(QStringLiteral("w_dialog"));
    move(110, 80);
    resize(1632, 1184);
    setTitleBar(true);
    setControlMenu(true);
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    createControls();

    event(QStringLiteral("kfx_ok"), &w_dialog::kfx_ok);
    event(QStringLiteral("kfx_cancel"), &w_dialog::kfx_cancel);
    event(QStringLiteral("kfx_apply"), &w_dialog::kfx_apply);
    event(QStringLiteral("paint"), &w_dialog::paint);
    event(QStringLiteral("kfx_default"), &w_dialog::kfx_default);

    clientArea()->installEventFilter(this);
}

w_dialog::~w_dialog() = default;

void w_dialog::createControls()
{
    host::place(p_sign, QStringLiteral("p_sign"), 64, 52, 165, 144);
    p_sign.setTabOrder(0);

    host::place(cb_ok, QStringLiteral("cb_ok"), 105, 872, 366, 108);
    cb_ok.setTabOrder(10);
    cb_ok.setText(QStringLiteral("确定"));

    host::place(cb_cancel, QStringLiteral("cb_cancel"), 503, 880, 366, 108);
    cb_cancel.setTabOrder(20);
    cb_cancel.setText(QStringLiteral("取消"));

    host::place(cb_help, QStringLiteral("cb_help"), 910, 884, 366, 108);
    cb_help.setTabOrder(30);
    cb_help.setText(QStringLiteral("帮助(&H)"));
    cb_help.setTag(QStringLiteral("pic\\ico\\help.ico&显示帮助信息"));

    addControl(p_sign);
    for (host::u_ownbtn *button : {&cb_ok, &cb_cancel, &cb_help}) {
        setButtonFont(*button);
        addControl(*button);
    }
}

void w_dialog::kfx_ok()
{
    // A null answer, which is what the base kfx_default gives, lets the dialog close just as 0 or
    // 2 does.
    const rt::Value answer = triggerEvent(QStringLiteral("kfx_default"));
    if (!answer.isNull() && answer.toLongLong() == 1)
        return;
    close();
}

void w_dialog::kfx_cancel()
{
    close();
}

qint32 w_dialog::paint(qint32 hdc)
{
    Q_UNUSED(hdc);
    repaintPicture(p_sign);
    return rt::message().ReturnValue;
}

void w_dialog::repaintPicture(host::u_qbv_p &picture)
{
    picture.triggerEvent(QStringLiteral("kfx_paint"));
    // A hidden picture still gets kfx_paint but adds no area, so it cannot silence a later paint.
    if (picture.visible())
        m_echo = m_echo.united(picture.widget()->geometry());
}

void w_dialog::kfx_postopen()
{
    host::w_base::kfx_postopen();
    ib_disableclosequery = true;
    if (p_sign.visible())
        p_sign.triggerEvent(QStringLiteral("kfx_trans"));
}

bool w_dialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == clientArea() && event->type() == QEvent::Paint) {
        // Taken and cleared before paint is raised, because repaintPicture fills m_echo again
        // during that call. With an echo of 100 by 80 at the origin, a repaint of 50 by 50 inside
        // it is dropped, while one 200 wide reaches beyond it and raises paint.
        const QRect echo = std::exchange(m_echo, QRect());
        const QRect region = static_cast<QPaintEvent *>(event)->rect();
        if (echo.isNull() || !echo.contains(region))
            triggerEvent(QStringLiteral("paint"), {rt::Value(qint32(0))});
    }
    return host::w_base::eventFilter(watched, event);
}

} // namespace zivuz
