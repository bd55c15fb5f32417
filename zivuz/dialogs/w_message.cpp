/*
 * Builds a two-button box in the constructor, then adapts it in open to the parameter found in
 * Message. The layout from createControls must exist by then, because open only moves, relabels or
 * hides what is there. Each button closes the window with its own number. Arrow keys on the
 * buttons take a detour: eventFilter catches them and raises ue_keydown, and the scripts for that
 * event move the focus.
 */
#include "zivuz/dialogs/w_message.h"

#include "platform/host/controls/hostpictures.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/keys.h"
#include "platform/runtime/message.h"
#include "platform/runtime/text.h"
#include "platform/runtime/windowregistry.h"

#include <QFrame>
#include <QKeyEvent>

namespace zivuz {

namespace {

const rt::WindowClass<w_message> registered(QStringLiteral("w_message"));

} // namespace

w_message::w_message()
{
    declareClass(QStringLiteral("w_message"));
    resize(1673, 824);
    setTitle(QString());
    setControlMenu(false);
    createControls();
    event(QStringLiteral("open"), &w_message::open);
}

void w_message::createControls()
{
    host::place(p_sign, QStringLiteral("p_sign"), 0, 20, 219, 192);

    host::place(cb_ok, QStringLiteral("cb_ok"), 411, 624, 366, 108);
    cb_ok.setTabOrder(10);
    cb_ok.setText(QStringLiteral("是(&Y)"));
    cb_ok.setTag(QStringLiteral("pic\\ico\\ok.ico&"));
    // The host button's own click and key handling run before these.
    cb_ok.extendScript(QStringLiteral("clicked"), [this](const rt::ValueList &) { return rt::Value(cb_ok_clicked()); });
    cb_ok.extendScript(QStringLiteral("ue_keydown"), [this](const rt::ValueList &args) {
        cb_ok_ue_keydown(int(args.value(0).toLong()));
        return rt::Value();
    });

    host::place(cb_cancel, QStringLiteral("cb_cancel"), 891, 624, 366, 108);
    cb_cancel.setTabOrder(20);
    cb_cancel.setText(QStringLiteral("否(&N)"));
    cb_cancel.setTag(QStringLiteral("pic\\ico\\exit.ico&"));
    // This is what lets Escape answer 2, just as a click on the button does.
    cb_cancel.setCancel(true);
    cb_cancel.extendScript(QStringLiteral("clicked"),
                           [this](const rt::ValueList &) { return rt::Value(cb_cancel_clicked()); });
    cb_cancel.extendScript(QStringLiteral("ue_keydown"), [this](const rt::ValueList &args) {
        cb_cancel_ue_keydown(int(args.value(0).toLong()));
        return rt::Value();
    });

    cb_help.setVisible(false);

    host::place(mle_1, QStringLiteral("mle_1"), 242, 24, 1394, 564);
    mle_1.setDisplayOnly(true);
    mle_1.setFont(QStringLiteral("楷体_GB2312"), 12, 700);
    if (auto *frame = qobject_cast<QFrame *>(mle_1.widget()))
        frame->setFrameShape(QFrame::NoFrame);
    addControl(mle_1);
    mle_1.widget()->raise();

    // A filter sees a widget's events before the widget does, so eventFilter gets the keys ahead
    // of the buttons' own handling.
    cb_ok.widget()->installEventFilter(this);
    cb_cancel.widget()->installEventFilter(this);
}

void w_message::open()
{
    // Window and text field take the same colour; as the field also has no frame, the text appears
    // to lie directly on the window.
    setBackColor(host::gl_wincolor);
    mle_1.setBackColor(host::gl_wincolor);
    wf_setcenter();

    const host::n_tpn_publicfunction inv_function;
    const QString ls_msg = rt::message().StringParm;
    // For example "确认^\r\n保存失败！^3^2^2" gives the title 确认, picture 3, style 2 and default 2: no
    // picture, both buttons, focus on the second.
    const QString ls_title = inv_function.uf_getparameter(ls_msg, 1, QStringLiteral("^"));
    const QString ls_text = inv_function.uf_getparameter(ls_msg, 2, QStringLiteral("^"));
    const int li_bmp = rt::text::integer(inv_function.uf_getparameter(ls_msg, 3, QStringLiteral("^")));
    const int li_style = rt::text::integer(inv_function.uf_getparameter(ls_msg, 4, QStringLiteral("^")));
    const int li_default = rt::text::integer(inv_function.uf_getparameter(ls_msg, 5, QStringLiteral("^")));

    setTitle(ls_title);
    // Any other number sets no picture. Parts that are not numbers behave the same way: "^x^y^z"
    // at the end gives no picture, two buttons and no explicit focus.
    if (li_bmp == 1)
        host::setSystemPicture(p_sign, QStringLiteral("pic\\bmp\\error.bmp"));
    else if (li_bmp == 2)
        host::setSystemPicture(p_sign, QStringLiteral("pic\\bmp\\hello.bmp"));
    mle_1.setText(ls_text);

    if (li_style == 1) {
        // Centres the only button: (1673 - 366) * 0.5 = 653.5, cut to 653.
        cb_ok.move(int((width() - cb_ok.width()) * 0.5), cb_ok.y());
        cb_ok.setText(QStringLiteral("确定(&Y)"));
        cb_cancel.setVisible(false);
    }
    // Runs after the style is applied, because the test for the second button relies on its being
    // hidden by then. With style 1 and default 2 no focus is set here.
    if (li_default == 1)
        cb_ok.setFocus();
    else if (li_default == 2 && cb_cancel.visible())
        cb_cancel.setFocus();
}

qint32 w_message::cb_ok_clicked()
{
    // The answer is passed as a double because the caller reads it from Message.DoubleParm.
    closeWithReturn(1.0);
    return 0;
}

qint32 w_message::cb_cancel_clicked()
{
    closeWithReturn(2.0);
    return 0;
}

void w_message::cb_ok_ue_keydown(int key)
{
    // The second button is hidden in the one-button style and must not take the focus then.
    if (key == int(rt::KeyCode::RightArrow) && cb_cancel.visible())
        cb_cancel.setFocus();
}

void w_message::cb_cancel_ue_keydown(int key)
{
    if (key == int(rt::KeyCode::LeftArrow))
        cb_ok.setFocus();
}

bool w_message::eventFilter(QObject *watched, QEvent *event)
{
    // Qt's buttons move the focus on arrow keys themselves; here the buttons'
    // key scripts alone decide where it goes, so the arrow keys raise
    // ue_keydown and go no further.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const rt::KeyCode code = rt::keyCode(*key);
        const bool arrow = code == rt::KeyCode::LeftArrow || code == rt::KeyCode::RightArrow
                           || code == rt::KeyCode::UpArrow || code == rt::KeyCode::DownArrow;
        host::u_ownbtn *button = watched == cb_ok.widget()       ? &cb_ok
                                 : watched == cb_cancel.widget() ? &cb_cancel
                                                                 : nullptr;
        // Up and down are stopped as well, although neither key script acts on them; passed on,
        // they would still move the focus. Other keys, and events of other objects, go to the base
        // class.
        if (arrow && button) {
            button->trigger(QStringLiteral("ue_keydown"), int(code), rt::keyFlags(*key));
            return true;
        }
    }
    return w_dialog::eventFilter(watched, event);
}

} // namespace zivuz
