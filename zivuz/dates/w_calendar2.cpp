/*
 * Wraps the host's period object in a response window without a title bar and takes its caption
 * from Message.StringParm when open runs. The constructor builds the controls first and then
 * connects the scripts to them. Both buttons end in closeWithReturn with an empty string, so the
 * opener cannot tell from the answer which one was used.
 */
#include "zivuz/dates/w_calendar2.h"

#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/message.h"
#include "platform/runtime/windowregistry.h"

namespace zivuz {

namespace {
// Registers the class under the name that openers pass to rt::openWindow.
const rt::WindowClass<w_calendar2> registered(QStringLiteral("w_calendar2"));
}

w_calendar2::w_calendar2()
    : host::w_base(rt::WindowType::Response)
{
    declareClass(QStringLiteral("w_calendar2"));
    setTitle(QString());
    setTitleBar(false);
    setControlMenu(false);
    setMaxBox(false);
    resize(2990, 224);
    createControls();
    event(QStringLiteral("open"), &w_calendar2::open);
    host::scriptClick(cb_ok, [this] { cb_ok_clicked(); });
    host::scriptClick(cb_cancel, [this] { cb_cancel_clicked(); });
}

void w_calendar2::createControls()
{
    host::placeButton(cb_cancel, 2570, 60, QStringLiteral("取消(ESC)"), QStringLiteral("pic\\ico\\exit.ico&"));
    cb_cancel.setTabOrder(50);
    // Makes Esc act as a click on this button, so that key also ends in cb_cancel_clicked.
    cb_cancel.setCancel(true);
    host::placeButton(cb_ok, 2194, 59, QStringLiteral("确定"), QStringLiteral("pic\\ico\\ok.ico&"));
    cb_ok.setTabOrder(50);
    uo_1.setObjectName(QStringLiteral("uo_1"));
    uo_1.move(37, 64);
    uo_1.setTabOrder(40);
    host::place(gb_1, QStringLiteral("gb_1"), 4, 4, 2981, 200);
    for (rt::Control *c : std::initializer_list<rt::Control *>{&cb_cancel, &cb_ok, &uo_1, &gb_1})
        addControl(*c);
}

void w_calendar2::open()
{
    wf_setcenter();
    gb_1.setText(rt::message().StringParm);
}

void w_calendar2::cb_ok_clicked()
{
    closeWithReturn(QString());
}

void w_calendar2::cb_cancel_clicked()
{
    closeWithReturn(QString());
}

} // namespace zivuz
